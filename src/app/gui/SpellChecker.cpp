/*
 * Answers spelling questions through Hunspell, converting between Qt's strings and the
 * dictionary's own encoding. open() loads the dictionary, then adds the personal words before
 * handing the checker out. Answers are cached in known_, which addToDictionary() must correct as
 * well as Hunspell. The const methods also change the shared converters and the cache, so calls
 * must not overlap between threads.
 */
#include "app/gui/SpellChecker.h"

#include <unistd.h>

#include <hunspell.hxx>

#include <cstdlib>
#include <exception>
#include <string_view>

#include "app/common/PersonalWords.h"

namespace tessaril {
namespace {

// Enough to stay small however long the story: the words of a whole book.
constexpr qsizetype kMostKnownWords = 200000;

bool readable(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::unique_ptr<SpellChecker> SpellChecker::forUserLanguage() {
    const std::optional<SpellDictionary> dictionary = SpellDictionary::forLanguage(
        [](const char* name) { return std::getenv(name); }, SpellDictionary::installedFolders());
    return dictionary ? open(*dictionary, PersonalWords::path()) : nullptr;
}

std::unique_ptr<SpellChecker> SpellChecker::open(const SpellDictionary& dictionary,
                                                 std::string personalWords) {
    // Hunspell tells no error: a file it cannot read is an empty dictionary.
    if (!readable(dictionary.affixFile) || !readable(dictionary.wordFile)) {
        return nullptr;
    }
    auto hunspell =
        std::make_unique<Hunspell>(dictionary.affixFile.c_str(), dictionary.wordFile.c_str());
    // The dictionary names its encoding, and words must reach Hunspell as those bytes: "é" is one
    // byte in ISO 8859-1 but two in UTF-8.
    const std::string encoding = hunspell->get_dic_encoding();
    QStringEncoder encoder(encoding.c_str());
    QStringDecoder decoder(encoding.c_str());
    if (!encoder.isValid() || !decoder.isValid()) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<SpellChecker> checker(new SpellChecker(
        std::move(hunspell), std::move(encoder), std::move(decoder), std::move(personalWords)));
    try {
        for (const std::string& word : PersonalWords::read(checker->personalWords_)) {
            checker->encoder_.resetState();
            // The personal list is read as UTF-8 whatever the dictionary's encoding, matching what
            // addToDictionary() writes.
            const QByteArray encoded = checker->encoder_.encode(QString::fromUtf8(word));
            (void)checker->hunspell_->add(encoded.toStdString());
        }
    } catch (const std::exception&) {
        // A list that cannot be read leaves the dictionary as it is.
    }
    return checker;
}

SpellChecker::SpellChecker(std::unique_ptr<Hunspell> hunspell, QStringEncoder encoder,
                           QStringDecoder decoder, std::string personalWords)
    : hunspell_(std::move(hunspell)),
      encoder_(std::move(encoder)),
      decoder_(std::move(decoder)),
      personalWords_(std::move(personalWords)) {}

// Defined here, where Hunspell is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SpellChecker::~SpellChecker() = default;

bool SpellChecker::isSpeltRight(const QString& word) const {
    if (const auto found = known_.constFind(word); found != known_.constEnd()) {
        return *found;
    }
    encoder_.resetState();
    // encode() converts lazily; storing the result as a QByteArray runs the conversion, so that
    // hasError() below speaks of this word. The reset clears any error left by an earlier one.
    const QByteArray encoded = encoder_.encode(word);
    // A word the dictionary's encoding cannot hold is no word of its language.
    const bool right = !encoder_.hasError() && hunspell_->spell(encoded.toStdString());
    // The whole cache is dropped at the limit, before the insert, so it holds at most 200000
    // answers.
    if (known_.size() >= kMostKnownWords) {
        known_.clear();
    }
    known_.insert(word, right);
    return right;
}

QStringList SpellChecker::suggestions(const QString& word) const {
    QStringList found;
    encoder_.resetState();
    const QByteArray encoded = encoder_.encode(word);
    if (encoder_.hasError()) {
        return found;
    }
    for (const std::string& suggestion : hunspell_->suggest(encoded.toStdString())) {
        decoder_.resetState();
        const QString decoded = decoder_.decode(
            QByteArrayView(suggestion.data(), static_cast<qsizetype>(suggestion.size())));
        found.append(decoded);
    }
    return found;
}

void SpellChecker::addToDictionary(const QString& word) {
    encoder_.resetState();
    const QByteArray encoded = encoder_.encode(word);
    (void)hunspell_->add(encoded.toStdString());
    // Overwrites a cached "wrong" from before; it must precede the signal, since the line fields
    // check their words again on it.
    known_.insert(word, true);
    Q_EMIT dictionaryChanged();
    // Last because it may throw: by then the word counts as right and the fields have been told.
    PersonalWords::add(personalWords_, word.toUtf8().toStdString());
}

}  // namespace tessaril
