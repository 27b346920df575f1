// The event loop of a program that keeps its work when told to end.
#include "core/KeepingWorkLoop.h"

#include "platform/UiSeam.h"

#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

// Told to end, a program asks nobody: a question raised while it keeps its
// work and closes takes the answer that changes nothing, no dialog shows,
// and the program ends.
TEST(KeepingWorkLoop, AnEndingAsksNothing) {
    platform::ScriptedUi ui;
    QWidget window;
    std::vector<int> answers;
    const int result = modMain::RunKeepingWork(
        &window,
        [&] {
            for (int style : {platform::vbYesNoCancel, platform::vbYesNo, platform::vbOKOnly})
                answers.push_back(platform::MsgBox("Save changes?", style));
            return window.close();
        },
        [] { std::raise(SIGTERM); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(answers, (std::vector<int>{platform::vbCancel, platform::vbNo, platform::vbOK}));
    EXPECT_TRUE(ui.messages().empty()) << "nothing reached a person";
    EXPECT_EQ(&platform::ui(), &ui) << "the seam is back once the program has ended";
}
