// Typing in the story field of a story of 100,000 lines, as the window has
// it: without spell checking, and with the user's dictionary underlining as
// it goes (the highlighter looks at the line typed in, not the story). Each
// iteration types one key of "and the storm " before the second word of a line
// in the middle of the story, over and over, a line at a time, and lets the
// field lay it out and paint it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "app/gui/SpellChecker.h"
#include "app/gui/StoryField.h"

namespace tessaril {
namespace {

const int kLines = std::getenv("LINES_N") ? std::atoi(std::getenv("LINES_N")) : 100000;

QString longStory() {
    QString story;
    // A slip of the keys every twentieth line or so.
    for (int line = 0; line < kLines; ++line) {
        story += QStringLiteral(
                     "The harbor festival <b>opened</b> despite the storm &amp; "
                     "the rain; %1 boats stayed in, line %2.\n")
                     .arg(line % 20 == 0 ? QStringLiteral("teh") : QStringLiteral("the"))
                     .arg(line);
    }
    return story;
}

void typeInALongStory(benchmark::State& state, bool spellChecking) {
    const std::unique_ptr<SpellChecker> checker =
        spellChecking ? SpellChecker::forUserLanguage() : nullptr;
    if (spellChecking && checker == nullptr) {
        state.SkipWithError("no dictionary is installed");
        return;
    }
    StoryField story;
    story.resize(700, 500);
    story.setSpellChecker(checker.get());
    story.setPlainText(longStory());
    story.show();
    QCoreApplication::processEvents();
    QTextCursor middle(story.document()->findBlockByNumber(kLines / 2));
    middle.movePosition(QTextCursor::NextWord);
    story.setTextCursor(middle);
    story.ensureCursorVisible();
    QCoreApplication::processEvents();
    const QString typed = QStringLiteral("and the storm ");
    qsizetype next = 0;
    for (auto _ : state) {
        QTest::keyClicks(&story, typed.mid(next, 1));
        QCoreApplication::processEvents();
        next = (next + 1) % typed.size();
        // A line of the length people type, not one that grows without end.
        if (next == 0) {
            QTextCursor nextLine = story.textCursor();
            nextLine.movePosition(QTextCursor::NextBlock);
            nextLine.movePosition(QTextCursor::NextWord);
            story.setTextCursor(nextLine);
        }
    }
}

void BM_typeInALongStory(benchmark::State& state) {
    typeInALongStory(state, false);
}
BENCHMARK(BM_typeInALongStory)->Unit(benchmark::kMicrosecond);

void BM_typeInALongStoryWithSpellChecking(benchmark::State& state) {
    typeInALongStory(state, true);
}
BENCHMARK(BM_typeInALongStoryWithSpellChecking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaril

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
