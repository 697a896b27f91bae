#include "app/gui/AboutBox.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/gui/DialogFont.h"
#include "app/gui/DialogUnits.h"
#include "app/gui/FloorItem.h"
#include "app/gui/ProgramIcon.h"

namespace tessaril {
namespace {

// A title bar with its menu and a close box; no minimize or maximize box.
constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// The box as it was first drawn, in dialog units of the dialog font.
const QSize kClientSize(235, 55);
const QRect kIcon(11, 17, 20, 20);
const QRect kVersion(40, 10, 119, 8);
const QRect kNotice(40, 25, 119, 8);
const QRect kOk(178, 7, 50, 14);
constexpr int kTop = 7;
const QSize kIconSize(32, 32);

QLabel* addLabel(QDialog& box, const char* name, const QString& text) {
    auto* label = new QLabel(&box);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

// Three columns, each from the top: the icon, the two lines of text, and OK,
// each where the fixed box had it and never smaller; the box keeps the size
// that they take, at least its first 235 by 55 units.
AboutBox::AboutBox(QWidget* parent) : QDialog(parent, kDialogFrame) {
    setWindowTitle(tr("About Tessaril"));
    setFont(dialogFont(kClientSize, roomOnScreen(*this)));
    const DialogUnits units(font());
    const auto x = [&units](int dialogX) { return units.toPixels(QRect(dialogX, 0, 0, 0)).x(); };
    const auto y = [&units](int dialogY) { return units.toPixels(QRect(0, dialogY, 0, 0)).y(); };

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(programIcon().pixmap(kIconSize));
    icon->setFixedSize(kIconSize);
    auto* version = addLabel(*this, "version", tr("Tessaril Version 1.0"));
    auto* notice = addLabel(*this, "notice", tr("Copyright (C) 2026 Tessaril"));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* iconColumn = new QVBoxLayout;
    iconColumn->addSpacing(y(kIcon.y()) - y(kTop));
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(0);
    textColumn->addSpacing(y(kVersion.y()) - y(kTop));
    const QRect versionRect = units.toPixels(kVersion);
    textColumn->addItem(new FloorItem(version, versionRect.size()));
    textColumn->addSpacing(units.toPixels(kNotice).y() - versionRect.bottom() - 1);
    textColumn->addItem(new FloorItem(notice, units.toPixels(kNotice).size()));
    textColumn->addStretch();
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addItem(new FloorItem(ok, units.toPixels(kOk).size()));
    buttonColumn->addStretch();

    auto* columns = new QHBoxLayout(this);
    columns->setSpacing(0);
    const int right = units.toPixels(kClientSize).width() - units.toPixels(kOk).right() - 1;
    columns->setContentsMargins(x(kIcon.x()), y(kTop), right, 0);
    columns->addLayout(iconColumn);
    columns->addSpacing(x(kVersion.x()) - x(kIcon.x()) - kIconSize.width());
    columns->addLayout(textColumn);
    columns->addStretch();
    columns->addSpacing(x(kOk.x()) - versionRect.right() - 1);
    columns->addLayout(buttonColumn);
    setFixedSize(units.toPixels(kClientSize).expandedTo(minimumSizeHint()));
}

}  // namespace tessaril
