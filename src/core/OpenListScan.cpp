/*
 * Runs a state machine byte by byte over HTML text and counts the lists left open. The state is
 * kept in members, so a tag or comment may be cut anywhere between two calls of add. Over
 * "<ul><li>a</ul><ol>" the count goes 1, 0, 1.
 */
#include "core/OpenListScan.h"

#include "core/AsciiCase.h"

namespace tessaril {
namespace {

bool isLetter(char byte) {
    const char lower = lowerCase(byte);
    return lower >= 'a' && lower <= 'z';
}

bool endsAName(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' ||
           byte == '/' || byte == '>';
}

}  // namespace

void OpenListScan::add(std::string_view text) {
    for (const char byte : text) {
        addByte(byte);
    }
}

void OpenListScan::addByte(char byte) {
    switch (place_) {
        case Place::Text:
            if (byte == '<') {
                place_ = Place::TagStart;
                endTag_ = false;
                nameLength_ = 0;
            }
            return;
        case Place::TagStart:
            if (byte == '/' && !endTag_) {
                endTag_ = true;
            } else if (byte == '!' && !endTag_) {
                place_ = Place::Bang;
            } else if (isLetter(byte)) {
                place_ = Place::TagName;
                // The letter is given again, so that it is stored as the first byte of the name.
                addByte(byte);
            } else {
                // "1 < 2": the "<" was text; another "<" may open a tag.
                place_ = Place::Text;
                addByte(byte);
            }
            return;
        case Place::TagName:
            if (endsAName(byte)) {
                endName();
                place_ = byte == '>' ? Place::Text : Place::InsideTag;
            } else {
                // The length counts on past the two stored bytes, so that "ulx" ends with length 3
                // and is not taken for "ul".
                if (nameLength_ < name_.size()) {
                    name_[nameLength_] = lowerCase(byte);
                }
                ++nameLength_;
            }
            return;
        case Place::InsideTag:
            if (byte == '>') {
                place_ = Place::Text;
            }
            return;
        case Place::Bang:
            // A declaration such as "<!doctype html>" is passed over like a tag, up to its ">".
            place_ = byte == '-' ? Place::BangDash : byte == '>' ? Place::Text : Place::InsideTag;
            return;
        case Place::BangDash:
            place_ = byte == '-' ? Place::Comment : byte == '>' ? Place::Text : Place::InsideTag;
            dashes_ = 0;
            return;
        case Place::Comment:
            // A longer run of dashes ends the comment too, as in "--->"; after "a-b->" the run is
            // only 1 and the comment goes on.
            if (byte == '>' && dashes_ >= 2) {
                place_ = Place::Text;
            }
            dashes_ = byte == '-' ? dashes_ + 1 : 0;
            return;
    }
}

void OpenListScan::endName() {
    const bool list = nameLength_ == 2 && (name_[0] == 'u' || name_[0] == 'o') && name_[1] == 'l';
    if (!list) {
        return;
    }
    // An end tag with no list open changes nothing: the unsigned count would wrap below zero.
    if (!endTag_) {
        ++openLists_;
    } else if (openLists_ > 0) {
        --openLists_;
    }
}

}  // namespace tessaril
