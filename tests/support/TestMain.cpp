// Test entry point: every test binary runs with a QApplication on the offscreen platform,
// so widget tests and plain tests share one main.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Qt is not built with ThreadSanitizer: its own worker threads (the thread pool behind item
// views and image scaling) synchronise in ways the tool cannot see. Our code is checked; Qt's
// internals are not. Read by ThreadSanitizer at start-up, in every test binary.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n"
           "race:libQt6Widgets.so.6\n";
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
