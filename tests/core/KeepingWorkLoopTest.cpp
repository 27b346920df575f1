// The event loop of a program that keeps its work when told to end.
#include "core/KeepingWorkLoop.h"

#include "core/WorkInFlight.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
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

namespace {

// A window that, as the programs' windows do, closes only once the runs in
// flight have returned.
class WaitingWindow : public QWidget {
public:
    QStringList* order = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (WorkInFlight::Any()) {
            event->ignore();
            WorkInFlight::AfterWork(this, [this] { close(); });
            return;
        }
        *order << "closed";
    }
};

} // namespace

// Told to end while a run that lets window messages run is on the stack,
// with a question of its own up, the program keeps its work at once, stops
// the run and cancels the question (nobody is there to answer it); the
// window closes once the run has returned, and the program ends.
TEST(KeepingWorkLoop, AnEndingKeepsTheWorkAtOnceAndClosesAfterTheRunInFlight) {
    platform::ScriptedUi ui;
    QStringList order;
    WaitingWindow window;
    window.order = &order;
    window.show(); // the program's window stays up while the question goes
    QDialog question;
    const int result = modMain::RunKeepingWork(
        &window,
        [&] {
            order << "keep";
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
                // A run never stopped gives up at the deadline, for the test to fail rather than hang.
                const QDeadlineTimer deadline(testenv::kWaitMs);
                while (!stopped && !order.contains("closed") && !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                order << "run returned";
            });
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(order.mid(0, 4), QStringList({"stop", "keep", "run returned", "closed"}));
    EXPECT_FALSE(question.isVisible());
    EXPECT_EQ(question.result(), QDialog::Rejected);
}
