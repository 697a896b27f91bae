#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <memory>
#include <string>

#include "app/gui/SpellDictionary.h"

class Hunspell;

namespace tessaril {

// Hunspell behind the few questions the fields ask: is a word spelt right,
// what might it be instead, and take it as right from now on. The user's own
// words (PersonalWords) count as right too.
class SpellChecker : public QObject {
    Q_OBJECT

public:
    // The dictionary of the user's language among those installed, with the
    // user's word list; null when no dictionary is installed (or none can be
    // read), and then nothing is checked.
    [[nodiscard]] static std::unique_ptr<SpellChecker> forUserLanguage();

    // Null when the dictionary cannot be used: missing files, or an encoding
    // that Qt cannot convert.
    [[nodiscard]] static std::unique_ptr<SpellChecker> open(const SpellDictionary& dictionary,
                                                            std::string personalWords);

    ~SpellChecker() override;

    [[nodiscard]] bool isSpeltRight(const QString& word) const;
    [[nodiscard]] QStringList suggestions(const QString& word) const;

    // Takes `word` as right from now on, here and in every later run: it is
    // added to the personal word list. Throws std::system_error naming the list
    // when it cannot be written; the word counts as right in this run all the
    // same.
    void addToDictionary(const QString& word);

Q_SIGNALS:
    // A word counts as right now that did not before: the fields look again.
    void dictionaryChanged();

private:
    SpellChecker(std::unique_ptr<Hunspell> hunspell, QStringEncoder encoder, QStringDecoder decoder,
                 std::string personalWords);

    std::unique_ptr<Hunspell> hunspell_;
    mutable QStringEncoder encoder_;
    mutable QStringDecoder decoder_;
    std::string personalWords_;
    // The answers so far: the same words come again and again as a story is
    // typed and laid out.
    mutable QHash<QString, bool> known_;
};

}  // namespace tessaril
