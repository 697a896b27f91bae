#include "ui/SystemMenu.h"

#include "ui/ContextSystemMenu.h"
#include "ui/Resources.h"

namespace tessaril {

// X11 and Wayland give a program no way into the title bar's menu.
std::unique_ptr<SystemMenu> makeSystemMenu(QWidget& window, SystemMenu::CommandHandler onCommand) {
    return std::make_unique<ContextSystemMenu>(window, std::move(onCommand));
}

void appendAboutEntry(SystemMenu* menu, std::string_view entryText) {
    if (menu == nullptr || entryText.empty()) {
        return;
    }
    menu->appendSeparator();
    menu->appendCommand(ID_SYS_ABOUT, entryText);
}

}  // namespace tessaril
