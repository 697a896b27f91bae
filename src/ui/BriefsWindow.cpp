/*
 * Builds the fixed form and carries text between its controls and fields_. The constructor only
 * creates the controls; the first setVisible(true) runs OnInitDialog(), which loads the output
 * path and fills them. From then on updateData(true) copies controls to fields_ and
 * updateData(false) copies back, with FieldText converting in both directions. Add and File...
 * hand the window itself to their command functions together with outputPath_, which is kept apart
 * from the copy in fields_.
 */
#include "ui/BriefsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <exception>

#include "briefs/AddCommand.h"
#include "settings/DocumentChooser.h"
#include "settings/FileCommand.h"
#include "settings/OutputPathSettings.h"
#include "ui/DialogUnits.h"
#include "ui/FieldText.h"
#include "ui/ProgramIcon.h"

namespace tessaril {
namespace {

constexpr std::string_view kSaveFailedTitle = "Save failed";
constexpr std::string_view kSaveFailedText =
    "Failed to write the output file. It keeps what it held before the Add.";

// In dialog units, like the rectangles in createControls(); DialogUnits turns them into pixels.
const QSize kClientSize(366, 278);

// The window becomes the control's parent and deletes it, so the raw pointers kept in members need
// no cleanup.
template <typename Control>
Control* placeControl(QWidget* window, const DialogUnits& units, const char* name,
                      const QRect& dialogRect) {
    auto* control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(units.toPixels(dialogRect));
    return control;
}

QPushButton* placeButton(QWidget* window, const DialogUnits& units, const char* name,
                         const QString& text, const QRect& dialogRect) {
    auto* button = placeControl<QPushButton>(window, units, name, dialogRect);
    button->setText(text);
    return button;
}

QLabel* placeLabel(QWidget* window, const DialogUnits& units, const char* name, const QString& text,
                   const QRect& dialogRect) {
    auto* label = placeControl<QLabel>(window, units, name, dialogRect);
    // QLabel guesses the format by default, so a path containing "<b>" could be drawn as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

BriefsWindow::BriefsWindow(std::string& outputPath, const std::string& settingsFilePath,
                           DocumentStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      outputPath_(outputPath),
      settingsFilePath_(settingsFilePath),
      store_(store),
      icon_(programIcon()) {
    setWindowTitle(QStringLiteral("Tessaril"));
    // Must precede createControls(), which measures its dialog units from font().
    setFont(dialogFont());
    createControls();
}

BriefsWindow::~BriefsWindow() = default;

// Created in the order of the form's template, which is also the tab order.
void BriefsWindow::createControls() {
    const DialogUnits units(font());
    // The rectangles below leave a margin of 7 units: the fields end at 7 + 352 = 359 of 366, the
    // buttons at 257 + 14 = 271 of 278.
    setFixedSize(units.toPixels(kClientSize));

    add_ = placeButton(this, units, "add", QStringLiteral("Add"), {39, 257, 72, 14});
    // Enter in the headline or byline presses Add; the story keeps Enter for new lines.
    add_->setDefault(true);
    exit_ = placeButton(this, units, "exit", QStringLiteral("Exit"), {145, 257, 72, 14});
    headline_ = placeControl<QLineEdit>(this, units, "headline", {7, 17, 352, 12});
    story_ = placeControl<QPlainTextEdit>(this, units, "story", {7, 71, 352, 167});
    // Otherwise Tab would be typed into the story and keyboard users could not move on to the
    // byline.
    story_->setTabChangesFocus(true);
    story_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    story_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the wrapping width constant when the story outgrows the
    // field.
    story_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    headlineLabel_ =
        placeLabel(this, units, "headlineLabel", QStringLiteral("Headline:"), {7, 7, 158, 8});
    byline_ = placeControl<QLineEdit>(this, units, "byline", {7, 44, 352, 12});
    bylineLabel_ =
        placeLabel(this, units, "bylineLabel", QStringLiteral("Byline:"), {7, 34, 158, 8});
    storyLabel_ = placeLabel(this, units, "storyLabel", QStringLiteral("Story:"), {7, 61, 158, 8});
    file_ = placeButton(this, units, "file", QStringLiteral("File..."), {251, 257, 72, 14});
    // Placeholder text, overwritten from fields_ by OnInitDialog().
    path_ = placeLabel(this, units, "path", QStringLiteral("Briefs.htm"), {7, 241, 352, 11});
    path_->setAlignment(Qt::AlignCenter);
    path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // The labels name their fields for screen readers; they carry no shortcut.
    headlineLabel_->setBuddy(headline_);
    bylineLabel_->setBuddy(byline_);
    storyLabel_->setBuddy(story_);

    // Each call puts its second widget right after its first, so the calls must follow the chain
    // from start to end. Story (y 71) comes before byline (y 44), against their order on the form.
    QWidget::setTabOrder(add_, exit_);
    QWidget::setTabOrder(exit_, headline_);
    QWidget::setTabOrder(headline_, story_);
    QWidget::setTabOrder(story_, byline_);
    QWidget::setTabOrder(byline_, file_);

    connect(add_, &QPushButton::clicked, this, &BriefsWindow::OnAdd);
    connect(exit_, &QPushButton::clicked, this, &BriefsWindow::OnExit);
    connect(file_, &QPushButton::clicked, this, &BriefsWindow::OnFile);
}

// exec() shows the dialog through setVisible(true), so the first run also initialises the form.
int BriefsWindow::DoModal() {
    return exec();
}

void BriefsWindow::setVisible(bool visible) {
    if (visible && !initialised_) {
        // Set before the call: a warning box in OnInitDialog() runs its own event loop, and a
        // second show during it must not initialise again.
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

// Runs once, after the controls exist and before the window first shows.
void BriefsWindow::OnInitDialog() {
    updateData(false);
    setWindowIcon(icon_);

    // Before the form shows, so that a warning comes first.
    loadOutputPath(outputPath_, settingsFilePath_, *this);

    // Loading fills outputPath_ alone; without this copy and the second updateData() the label
    // would keep its earlier text.
    fields_.outputPath = outputPath_;
    updateData(false);
    add_->setFocus();
}

// Writing to the controls replaces whatever was typed, so text that must survive has to be read
// with true first.
void BriefsWindow::updateData(bool fromControls) {
    DoDataExchange(fromControls);
}

// In the order of the form's exchange table: path, byline, headline, story.
void BriefsWindow::DoDataExchange(bool fromControls) {
    if (fromControls) {
        fields_.outputPath = FieldText::fromWidget(path_->text());
        fields_.byline = FieldText::fromWidget(byline_->text());
        fields_.headline = FieldText::fromWidget(headline_->text());
        // toPlainText() would turn no-break spaces into ordinary ones. The raw text keeps them but
        // separates paragraphs with U+2029, which storyFromWidget() receives.
        fields_.story = FieldText::storyFromWidget(story_->document()->toRawText());
    } else {
        path_->setText(FieldText::toWidget(fields_.outputPath));
        byline_->setText(FieldText::toWidget(fields_.byline));
        headline_->setText(FieldText::toWidget(fields_.headline));
        // setPlainText() also discards the editor's own undo history, even when the text is the
        // same.
        story_->setPlainText(FieldText::storyToWidget(fields_.story));
    }
}

void BriefsWindow::showWarning(std::string_view text, std::string_view title,
                               std::string_view detail) {
    QMessageBox box(QMessageBox::Warning, FieldText::toWidget(title), FieldText::toWidget(text),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    if (!detail.empty()) {
        // This creates the label searched for below, so it has to come first. If no label has that
        // name, the detail still shows, in Qt's default format.
        box.setInformativeText(FieldText::toWidget(detail));
        // A path may hold "<" and "&"; show it as typed, not as markup.
        if (auto* detailLabel =
                box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            detailLabel->setTextFormat(Qt::PlainText);
        }
    }
    (void)box.exec();
}

// A failure while the document is rewritten leaves it unchanged and the typed
// text in the form, so the user can try again.
void BriefsWindow::OnAdd() {
    // Qt does not support exceptions passing from a slot through its event loop, so they end here
    // as a warning.
    try {
        (void)runAddCommand(*this, outputPath_, store_);
    } catch (const std::exception& error) {
        showWarning(kSaveFailedText, kSaveFailedTitle, error.what());
    }
}

// As a dialog's OK: take the controls' texts, then end with Accepted.
void BriefsWindow::OnExit() {
    // Escape and the close box end in reject() and skip this copy.
    updateData(true);
    accept();
}

// File...: chooses the output path and remembers it in the settings file.
void BriefsWindow::OnFile() {
    // The chooser is passed as a callable, which leaves it to runFileCommand() when to open it.
    runFileCommand(*this, outputPath_, settingsFilePath_, [this] { return chooseDocument(*this); });
}

}  // namespace tessaril
