#pragma once

#include <QObject>

#include "ui/SystemMenu.h"

class QMenu;
class QPoint;

namespace tessaril {

// A system menu of the window's own, for platforms that keep the title bar's
// menu to themselves. It opens as the window's context menu: on a right click
// on the form outside the fields, and from the keyboard with the Menu key or
// Shift+F10 (a field answers those with its own editing menu). It starts with
// "Close", as a title bar's menu does.
class ContextSystemMenu : public QObject, public SystemMenu {
    Q_OBJECT

public:
    ContextSystemMenu(QWidget& window, CommandHandler onCommand);
    ~ContextSystemMenu() override;

    void appendSeparator() override;
    void appendCommand(unsigned commandId, std::string_view text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestFromKeyboard();
    void popup(const QPoint& globalPosition);

    QWidget& window_;
    CommandHandler onCommand_;
    QMenu* menu_;
};

}  // namespace tessaril
