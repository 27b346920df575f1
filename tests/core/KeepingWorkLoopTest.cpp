// The event loop of a program that keeps its work when told to end.
#include "core/KeepingWorkLoop.h"

#include "core/WorkInFlight.h"
#include "platform/UiSeam.h"

#include <QDialog>
#include <QTimer>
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

// Told to end while a run that lets window messages run is on the stack,
// with a question of its own up, the program stops the run and cancels the
// question (nobody is there to answer it), and keeps its work and closes
// only once the run has returned.
TEST(KeepingWorkLoop, AnEndingWaitsForTheRunInFlight) {
    platform::ScriptedUi ui;
    QWidget window;
    QStringList order;
    QDialog question;
    const int result = modMain::RunKeepingWork(
        &window,
        [&] {
            order << "keep and close";
            return window.close();
        },
        [&] {
            QTimer::singleShot(0, &window, [&] {
                bool stopped = false;
                const WorkInFlight run([&] {
                    stopped = true;
                    order << "stop";
                });
                question.show();
                std::raise(SIGTERM);
                while (!stopped && !order.contains("keep and close"))
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                order << "run returned";
            });
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(order, QStringList({"stop", "run returned", "keep and close"}));
    EXPECT_FALSE(question.isVisible());
    EXPECT_EQ(question.result(), QDialog::Rejected);
}
