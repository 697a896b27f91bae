#include "app/gui/AboutBox.h"

#include <QLabel>
#include <QPushButton>

#include "app/gui/DialogLayout.h"
#include "app/gui/ProgramIcon.h"

namespace tessaril {
namespace {

const QSize kClientSize(235, 55);
const QSize kIconSize(32, 32);

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, kDialogFrame) {
    setWindowTitle(QStringLiteral("About Tessaril"));
    DialogLayout layout(*this, kClientSize);

    // The icon keeps its own size, from the corner of its rectangle.
    auto* icon = layout.add<QLabel>("icon", {11, 17, 20, 20});
    icon->setPixmap(programIcon().pixmap(kIconSize));
    icon->resize(kIconSize);
    layout.addLabel("version", QStringLiteral("Tessaril Version 1.0"), {40, 10, 119, 8});
    layout.addLabel("notice", QStringLiteral("Copyright (C) 2026 Tessaril"), {40, 25, 119, 8});
    auto* ok = layout.addButton("ok", QStringLiteral("OK"), {178, 7, 50, 14});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tessaril
