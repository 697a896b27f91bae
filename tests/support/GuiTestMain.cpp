// main() of the GUI tests: real widgets on Qt's offscreen platform, and
// configuration, state and data folders of their own so that no test sees the
// user's settings, draft or word list.
// Test discovery runs the binary too, so this has to hold there as well. A
// run in one locale names it in TESSARIL_TEST_LANG: it becomes LANG, with
// nothing else of the locale set, whatever the environment the tests run in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include "support/TemporaryFolder.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const char* locale = ::getenv("TESSARIL_TEST_LANG")) {
        ::setenv("LANG", locale, 1);
        for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            ::unsetenv(overriding);
        }
    }
    const tessaril::test::TemporaryFolder configuration;
    ::setenv("XDG_CONFIG_HOME", configuration.path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", configuration.path().c_str(), 1);
    ::setenv("XDG_STATE_HOME", configuration.file("state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", configuration.file("data").c_str(), 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
