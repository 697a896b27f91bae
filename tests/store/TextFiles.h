#pragma once

#include <fcntl.h>

#include <string>
#include <system_error>

#include "posix/FileDescriptor.h"
#include "posix/FileWriter.h"
#include "store/NewDocument.h"
#include "store/OldDocument.h"

namespace tessaril::test {

// The document at `path` as the merge reads it.
struct DocumentToRead {
    explicit DocumentToRead(const std::string& path)
        : file(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), document(file.get(), path) {
        if (!file.isOpen()) {
            throw fileError("Cannot open", path);
        }
    }

    FileDescriptor file;
    OldDocument document;
};

// Puts the next line into `line` without its line end and returns true; at the
// end of the document, empties `line` and returns false.
inline bool readLine(OldDocument& document, std::string& line) {
    line.clear();
    for (LinePiece piece; document.readPiece(piece);) {
        line.append(piece.text);
        if (piece.endsLine) {
            return true;
        }
    }
    return false;
}

// A new document at `path`, created or emptied, as the merge writes it.
struct DocumentToWrite {
    explicit DocumentToWrite(const std::string& path)
        : file(FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
               path) {}

    // Flushes and closes it.
    void close() {
        document.flush();
        file.close();
    }

    FileWriter file;
    NewDocument document{file};
};

}  // namespace tessaril::test
