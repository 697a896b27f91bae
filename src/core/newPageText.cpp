#include "core/newPageText.h"

#include "core/MarkerLine.h"
#include "core/Utf8.h"

namespace tessaril {
namespace {

// The number of the marker lines of a page with no brief yet, as the first
// Add to a missing document writes them: the first brief is one past it.
constexpr std::string_view kNoBriefYet = "000";

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Read well at arm's length on a phone and in a column of a comfortable
// measure on a wide screen; dark where the reader's system is dark, and black
// on white without the contents on paper, from dark mode too. The byline class and the articles
// are what an Add writes into a page of this kind.
constexpr std::string_view kStyleSheet =
    "<style>\n"
    ":root { color-scheme: light dark; }\n"
    "body {\n"
    "  margin: 0 auto;\n"
    "  max-width: 42rem;\n"
    "  padding: 0 1rem 2rem;\n"
    "  font: 1.125rem/1.6 system-ui, sans-serif;\n"
    "  color: #1b1b1b;\n"
    "  background: #fdfdfc;\n"
    "  overflow-wrap: break-word;\n"
    "}\n"
    "a { color: #0b57a4; }\n"
    "h1, h2 { line-height: 1.25; }\n"
    "header h1 { font-size: 2rem; margin: 1.5rem 0 1rem; }\n"
    "nav ul { padding-left: 1.25rem; }\n"
    "nav li { margin: 0.25rem 0; }\n"
    "article { border-top: 1px solid #d5d5d5; margin-top: 1.5rem; }\n"
    "h2 { font-size: 1.375rem; margin: 1rem 0 0.5rem; }\n"
    ".byline { margin-top: 0; color: #595959; font-style: italic; }\n"
    "img, video { max-width: 100%; height: auto; }\n"
    "@media (prefers-color-scheme: dark) {\n"
    "  body { color: #e6e4e1; background: #17191a; }\n"
    "  a { color: #8ab4f8; }\n"
    "  article { border-top-color: #3b3f42; }\n"
    "  .byline { color: #aaa59f; }\n"
    "}\n"
    "@media print {\n"
    "  body { max-width: none; padding: 0; font: 11pt/1.4 Georgia, serif; color: #000; "
    "background: #fff; }\n"
    "  a { color: inherit; text-decoration: none; }\n"
    "  nav { display: none; }\n"
    "  .byline { color: #444; }\n"
    "  article { border-top-color: #999; break-inside: avoid; }\n"
    "  h2 { break-after: avoid; }\n"
    "}\n"
    "</style>\n";

// What HTML's parser reports as an error wherever it stands: controls other
// than white space, and noncharacters.
bool isForbidden(char32_t character) {
    const bool control = (character < 0x20 && character != '\t' && character != '\n' &&
                          character != '\f' && character != '\r') ||
                         (character >= 0x7F && character <= 0x9F);
    const bool noncharacter =
        (character >= 0xFDD0 && character <= 0xFDEF) || (character & 0xFFFEU) == 0xFFFEU;
    return control || noncharacter;
}

// Text as it goes into an element or a quoted attribute value.
std::string escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const DecodedCharacter decoded = decodeUtf8(text, index);
        const std::string_view bytes = text.substr(index, decoded.length);
        index += decoded.length;
        switch (decoded.codePoint) {
            case '&':
                result.append("&amp;");
                break;
            case '<':
                result.append("&lt;");
                break;
            case '>':
                result.append("&gt;");
                break;
            case '"':
                result.append("&quot;");
                break;
            case '\'':
                result.append("&#39;");
                break;
            case '\n':
            case '\r':
            case '\f':
                result.push_back(' ');
                break;
            default:
                if (decoded.codePoint == kReplacementCharacter || isForbidden(decoded.codePoint)) {
                    result.append(kReplacement);
                } else {
                    result.append(bytes);
                }
        }
    }
    return result;
}

}  // namespace

std::string newPageText(std::string_view title, std::string_view languageTag) {
    const std::string shownTitle = escaped(title);
    const std::string marker = MarkerLine::write(kNoBriefYet);
    std::string page;
    page.append("<!DOCTYPE html>\n")
        .append("<html lang=\"")
        .append(escaped(languageTag))
        .append("\">\n")
        .append("<head>\n")
        .append("<meta charset=\"utf-8\">\n")
        .append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
        .append("<title>")
        .append(shownTitle)
        .append("</title>\n")
        .append(kStyleSheet)
        .append("</head>\n")
        .append("<body>\n")
        .append("<header>\n")
        .append("<h1>")
        .append(shownTitle)
        .append("</h1>\n")
        .append("</header>\n")
        .append("<nav>\n")
        .append("<ul>\n")
        .append(marker)
        .append("</ul>\n")
        .append("</nav>\n")
        .append("<main>\n")
        .append(marker)
        .append("</main>\n")
        .append("</body>\n")
        .append("</html>\n");
    return page;
}

}  // namespace tessaril
