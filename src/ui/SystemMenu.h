#pragma once

#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace tessaril {

// The menu of a window's own commands (Close, and the program's About entry).
// Where the platform lets a program add to the title bar's menu, as Windows
// does, this is that menu; elsewhere the window offers a menu of its own.
// Either way a chosen entry reaches the window as a system command.
class SystemMenu {
public:
    using CommandHandler = std::function<void(unsigned commandId)>;

    virtual ~SystemMenu() = default;

    virtual void appendSeparator() = 0;
    // `text` may mark a mnemonic with "&".
    virtual void appendCommand(unsigned commandId, std::string_view text) = 0;
};

// The system menu of `window` on this platform; its commands go to `onCommand`.
[[nodiscard]] std::unique_ptr<SystemMenu> makeSystemMenu(QWidget& window,
                                                         SystemMenu::CommandHandler onCommand);

// Appends a separator and the About entry with `entryText`; nothing at all
// without a menu or without a text.
void appendAboutEntry(SystemMenu* menu, std::string_view entryText);

}  // namespace tessaril
