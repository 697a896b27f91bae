/*
 * Tests how text is escaped for XML, as character data by appendXmlText and as an attribute value
 * by appendXmlAttributeValue. Both append to an XmlOutput, and each row states the two results.
 * The rows cover markup, characters that XML allows, characters it forbids and bytes that are not
 * UTF-8; the last two kinds become U+FFFD. Escaping goes on straight after a broken sequence: E2
 * 82 followed by < gives one U+FFFD and then &lt;.
 */
#include "core/feed/XmlText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

// U+FFFD in UTF-8.
const std::string kR = "\xEF\xBF\xBD";

struct EscapeCase {
    const char* name;
    std::string text;
    std::string asText;
    // In these rows it differs from asText only where the text holds a double quote, a line feed
    // or a tab; same() builds the others.
    std::string asAttribute;
};

void PrintTo(const EscapeCase& row, std::ostream* out) {
    *out << row.name;
}

std::string asText(std::string_view text) {
    XmlOutput out;
    appendXmlText(out, text);
    return out.text();
}

std::string asAttribute(std::string_view value) {
    XmlOutput out;
    appendXmlAttributeValue(out, value);
    return out.text();
}

// Rows whose text and attribute forms are the same.
EscapeCase same(const char* name, std::string text, const std::string& written) {
    return {name, std::move(text), written, written};
}

// All four groups of rows use this fixture, so a row added to any of them is checked as text, as
// an attribute value and after earlier output.
class XmlEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(XmlEscape, writesCharacterData) {
    EXPECT_EQ(asText(GetParam().text), GetParam().asText);
}

TEST_P(XmlEscape, writesAnAttributeValue) {
    EXPECT_EQ(asAttribute(GetParam().text), GetParam().asAttribute);
}

// The two tests above start with empty output and would not notice if a call replaced what was
// there or escaped it again. Here the earlier <a> must stay as it is.
TEST_P(XmlEscape, appendsToWhatIsAlreadyWritten) {
    XmlOutput text;
    text.append("<a>");
    appendXmlText(text, GetParam().text);
    EXPECT_EQ(text.text(), "<a>" + GetParam().asText);
    XmlOutput attribute;
    // The quote is left open and the expected text has no closing one, because the function writes
    // the value alone and its caller writes the quotes.
    attribute.append("x=\"");
    appendXmlAttributeValue(attribute, GetParam().text);
    EXPECT_EQ(attribute.text(), "x=\"" + GetParam().asAttribute);
}

// A parser reads a raw CR LF or CR as LF, so a carriage return is written as &#13; in both forms.
// In an attribute it also turns a raw line feed or tab into a space, so these become &#10; and
// &#9; there. XML does not allow ]]> in character data, which is why > is escaped too. The
// ampersand of a typed &#13; is escaped, so that it reads back as typed and not as a carriage
// return.
INSTANTIATE_TEST_SUITE_P(
    Markup, XmlEscape,
    testing::Values(same("empty", "", ""), same("plainText", "It rained.", "It rained."),
                    same("ampersand", "Q & A", "Q &amp; A"),
                    same("tags", "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"),
                    same("endOfACharacterDataSection", "]]>", "]]&gt;"),
                    same("referenceWrittenAsText", "&amp; &#13;", "&amp;amp; &amp;#13;"),
                    EscapeCase{"quotes", "say \"hi\" 'x'", "say \"hi\" 'x'",
                               "say &quot;hi&quot; 'x'"},
                    EscapeCase{"carriageReturnAndLineFeed", "a\r\nb", "a&#13;\nb", "a&#13;&#10;b"},
                    EscapeCase{"loneLineFeed", "a\nb", "a\nb", "a&#10;b"},
                    EscapeCase{"tab", "a\tb", "a\tb", "a&#9;b"},
                    same("spaceKept", "  a  b  ", "  a  b  ")),
    test::caseName);

// These rows stand at the edges of what XML 1.0 allows: U+D7FF and U+E000 on either side of the
// surrogates, U+FFFC shortly before the forbidden U+FFFE, and U+10FFFF at the top. U+1FFFF is a
// noncharacter, yet XML allows it. Literals such as "a\x7F" "b" are split because a hex escape
// would take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    CharactersKept, XmlEscape,
    testing::Values(same("latin", "Caf\xC3\xA9", "Caf\xC3\xA9"),
                    same("cyrillic", "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8",
                         "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8"),
                    same("cjk", "\xE6\x96\xB0\xE8\x81\x9E", "\xE6\x96\xB0\xE8\x81\x9E"),
                    same("emoji", "\xF0\x9F\x93\xB0", "\xF0\x9F\x93\xB0"),
                    same("replacementCharacterItself", kR, kR),
                    same("deleteControl",
                         "a\x7F"
                         "b",
                         "a\x7F"
                         "b"),
                    same("c1Control",
                         "a\xC2\x85"
                         "b",
                         "a\xC2\x85"
                         "b"),
                    same("lastBeforeSurrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"),
                    same("firstAfterSurrogates", "\xEE\x80\x80", "\xEE\x80\x80"),
                    same("justBeforeFffe", "\xEF\xBF\xBC", "\xEF\xBF\xBC"),
                    same("plane1Noncharacter", "\xF0\x9F\xBF\xBF", "\xF0\x9F\xBF\xBF"),
                    same("highestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF")),
    test::caseName);

// XML 1.0 forbids these even as character references, so they are replaced and not escaped. U+FFFE
// is a complete three-byte sequence and gives one U+FFFD, not three. The NUL row needs its length
// of 3, or the string would end after the a.
INSTANTIATE_TEST_SUITE_P(
    CharactersXmlForbids, XmlEscape,
    testing::Values(same("nul", std::string("a\0b", 3), "a" + kR + "b"),
                    same("startOfHeading",
                         "a\x01"
                         "b",
                         "a" + kR + "b"),
                    same("verticalTabAndFormFeed", "\x0B\x0C", kR + kR),
                    same("escape", "\x1B[1m", kR + "[1m"), same("unitSeparator", "\x1F", kR),
                    same("fffe", "\xEF\xBF\xBE", kR), same("ffff", "\xEF\xBF\xBF", kR),
                    same("forbiddenBesideMarkup", "<\x01&", "&lt;" + kR + "&amp;")),
    test::caseName);

// One U+FFFD for each byte that starts no sequence, and one for a sequence cut
// short, up to the byte that breaks it.
INSTANTIATE_TEST_SUITE_P(
    BytesThatAreNotUtf8, XmlEscape,
    testing::Values(same("latin1", "Caf\xE9!", "Caf" + kR + "!"),
                    same("latin1Word", "\xE9t\xE9", kR + "t" + kR),
                    same("overlongTwoBytes", "\xC0\xAF", kR + kR),
                    same("overlongC1", "\xC1\xBF", kR + kR),
                    same("overlongThreeBytes", "\xE0\x80\xAF", kR + kR + kR),
                    same("overlongFourBytes", "\xF0\x80\x80\xAF", kR + kR + kR + kR),
                    same("surrogate", "\xED\xA0\x80", kR + kR + kR),
                    same("lastSurrogate", "\xED\xBF\xBF", kR + kR + kR),
                    same("pastHighestCodePoint", "\xF4\x90\x80\x80", kR + kR + kR + kR),
                    same("leadByteF5", "\xF5\x80", kR + kR), same("byteFF", "\xFF", kR),
                    same("strayContinuation", "a\x80z", "a" + kR + "z"),
                    same("continuationPastTheSequence", "\xC3\xA9\xA9", "\xC3\xA9" + kR),
                    same("unfinishedAtTheEnd", "\xE2\x82", kR),
                    same("unfinishedFourBytesAtTheEnd", "\xF0\x9F\x93", kR),
                    same("unfinishedBeforeMarkup", "\xE2\x82<", kR + "&lt;"),
                    same("unfinishedBeforeALeadByte", "\xE2\xC3\xA9", kR + "\xC3\xA9"),
                    EscapeCase{"unfinishedBeforeALineFeed", "\xF0\x9F\n", kR + "\n", kR + "&#10;"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
