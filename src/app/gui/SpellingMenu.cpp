/*
 * Builds the spelling part of a context menu: suggestions or a disabled placeholder, then Add to
 * Dictionary and a separator. The entries only connect actions; replacing or adding happens later,
 * when the user picks one. The menu owns the actions and is the context of their connections, so
 * both go when it does.
 */
#include "app/gui/SpellingMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <exception>

#include "app/gui/FieldText.h"
#include "app/gui/SpellChecker.h"

namespace tessaril {
namespace {

// Few enough to read at a glance, as desktop editors offer them.
constexpr qsizetype kMostSuggestions = 6;

// Runs from a menu action, so a failure to store the word is caught here and shown, not thrown
// into Qt's event loop.
void addWord(QWidget& field, SpellChecker& checker, const QString& word) {
    try {
        checker.addToDictionary(word);
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning,
                        QCoreApplication::translate("SpellingMenu", "Add to Dictionary"),
                        QCoreApplication::translate(
                            "SpellingMenu",
                            "The word counts as spelt right until Tessaril ends, but it "
                            "could not be kept in the personal word list."),
                        QMessageBox::Ok, field.window());
        // Plain text, so that a "<" in the message is not read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(FieldText::toWidget(error.what()));
        (void)box.exec();
    }
}

}  // namespace

void addSpellingEntries(QMenu& menu, QWidget& field, SpellChecker& checker, const QString& word,
                        const std::function<void(const QString&)>& replace) {
    // Everything below is inserted before this one action, which keeps the entries in the order
    // they are added. In an empty menu it is null, and inserting before null appends.
    QAction* const first = menu.actions().isEmpty() ? nullptr : menu.actions().constFirst();
    const QStringList suggestions = checker.suggestions(word).mid(0, kMostSuggestions);
    for (const QString& suggestion : suggestions) {
        // "&" would mark a shortcut key instead of showing.
        QString text = suggestion;
        auto* action = new QAction(text.replace(u'&', QStringLiteral("&&")), &menu);
        action->setObjectName(QStringLiteral("spellingSuggestion"));
        // Captured by value, since the action fires after this function has returned and its
        // locals are gone.
        QObject::connect(action, &QAction::triggered, &menu,
                         [replace, suggestion] { replace(suggestion); });
        menu.insertAction(first, action);
    }
    if (suggestions.isEmpty()) {
        auto* none =
            new QAction(QCoreApplication::translate("SpellingMenu", "No Suggestions"), &menu);
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    auto* add =
        new QAction(QCoreApplication::translate("SpellingMenu", "Add to Dictionary"), &menu);
    add->setObjectName(QStringLiteral("addToDictionary"));
    // The field and the checker are held by reference, so both must outlive the menu; the word is
    // copied.
    QObject::connect(add, &QAction::triggered, &menu,
                     [&field, &checker, word] { addWord(field, checker, word); });
    menu.insertAction(first, add);
    menu.insertSeparator(first);
}

}  // namespace tessaril
