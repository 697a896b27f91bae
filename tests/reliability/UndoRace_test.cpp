// An Undo and an Add started together on one document: the lock lets one go
// first, both get through, and the document is what the two make in one
// order or the other, with no brief lost or doubled.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

TEST(UndoRace, oneOfAnUndoAndAnAddGoesFirstAndNothingIsLost) {
    const std::string old = addedTo("", "First");
    const std::string afterAdd = addedTo(old, "Undone");
    // Undo first: the Add goes to the old document. Add first: the Undo takes
    // out the Add that came last, the racing one.
    const std::string undoFirst = addedTo(old, "Racing");
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    int undoWentFirst = 0;
    int addWentFirst = 0;
    const int runs = runsFromEnvironment("TESSARIL_RACE_RUNS", 20);
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        writeBytes(document, old);
        ASSERT_EQ(runAdd(addArguments(document, "Undone")).status, 0);
        AddProcess::Options quiet;
        quiet.standardOutput = "/dev/null";
        AddProcess undo(undoArguments(document), quiet);
        AddProcess add(addArguments(document, "Racing"));
        const AddResult undone = undo.finish();
        const AddResult added = add.finish();

        ASSERT_EQ(undone.status, 0) << undone.errors;
        ASSERT_EQ(added.status, 0) << added.errors;
        const std::string content = readFile(document);
        if (content == undoFirst) {
            ++undoWentFirst;
        } else {
            ASSERT_TRUE(sameBytes(content, afterAdd)) << "neither order";
            ++addWentFirst;
        }
    }
    std::cout << "[figure] undo-race runs=" << runs << " undo-first=" << undoWentFirst
              << " add-first=" << addWentFirst << '\n';
}

}  // namespace
}  // namespace tessaril::test
