/*
 * Checks that LoadResString decodes escapes, gives an empty string for ids it doesn't hold, and
 * gives the same whole string to threads that first read a table at once.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using platform::LoadResString;

TEST(Resources, EscapesAreDecodedAndUnknownIdsAreEmpty) {
    EXPECT_EQ(LoadResString(9999), QString("Line one\r\nLine two\tend\\"));
    EXPECT_EQ(LoadResString(-12345), QString());
    // Id 9999 holds a string in the table asked of above, but asked of TQFtp's table it gives
    // nothing.
    EXPECT_EQ(LoadResString(9999, platform::Program::TQFtp), QString());
}

// Several threads asking for a table nobody has read yet all see it whole.
TEST(Resources, FirstReadsFromSeveralThreadsSeeOneWholeTable) {
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element; `seen` is sized before any thread starts, so the
    // references stay valid.
    for (QString& text : seen)
        threads.emplace_back([&text] { text = LoadResString(2003, platform::Program::TQMapper); });
    for (std::thread& t : threads)
        t.join();
    for (const QString& text : seen)
        EXPECT_EQ(text, QString("URLs"));
}
