#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace tessaril {

class SpellChecker;

// Puts the spelling entries for a misspelt `word` at the top of a field's
// editing menu: its suggestions, each of which `replace` puts in its place,
// and Add to Dictionary. `field` is told when the word list cannot be written.
void addSpellingEntries(QMenu& menu, QWidget& field, SpellChecker& checker, const QString& word,
                        const std::function<void(const QString&)>& replace);

}  // namespace tessaril
