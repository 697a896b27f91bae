#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Brief.h"

// The draft: what the form's three fields held when typing last paused, kept
// so that nothing typed is lost when the program ends without an Add (a kill,
// a crash, a logout), and put back at the next start.
//
// Format, version 1: the line "Tessaril draft 1", then for the headline, the
// byline and the story in turn, its length in bytes in decimal on a line of its
// own, then exactly those bytes as the brief holds them (any bytes: the story's
// line breaks are CR LF), then a line end. Every line end is LF, and nothing
// follows the story's. Anything else is no draft of this version.
namespace tessaril::DraftFile {

// "draft" in the state folder.
[[nodiscard]] std::string path();

[[nodiscard]] std::string encode(const Brief& brief);
// Nothing unless `bytes` is a whole draft of version 1.
[[nodiscard]] std::optional<Brief> decode(std::string_view bytes);

// Thrown by read when the file is there but holds no draft that this version
// reads: one cut short, or another program's or version's file. It is left as
// it is.
class NotADraft : public std::system_error {
public:
    explicit NotADraft(const std::string& file);
};

// The draft in `file`, a regular file (links followed); nothing when there is
// none, not even a link (nor a folder for it). Throws NotADraft, or std::system_error naming the
// file when it cannot be read or is longer than any draft.
[[nodiscard]] std::optional<Brief> read(const std::string& file);

// Makes `brief` the whole content of `file`, as the settings file is saved: a
// temporary file beside it, synced and renamed over it, and the folder synced,
// so that the file holds the old draft or the new one, never a part. Missing
// folders are made readable by the owner only; the file is mode 0600. Throws
// std::system_error naming the file when it cannot.
void write(const std::string& file, const Brief& brief);

// Removes the temporary files that a write killed before its rename left.
// Failures are ignored: the next start tries again.
void removeLeftovers(const std::string& file);

}  // namespace tessaril::DraftFile
