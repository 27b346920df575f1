// The event loop of a program that keeps its work when told to end.
#include "core/KeepingWorkLoop.h"

#include "core/WorkInFlight.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

void endSoon() {
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
}

// A loop that would not end gives up once `stuck` runs out, for the test to
// fail rather than hang.
void giveUpAfterTheWait(QTimer& stuck, bool& waited) {
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [&waited] {
        waited = true;
        QCoreApplication::exit(1);
    });
}

} // namespace

// Told to end, a program asks nobody: a question raised while it keeps its
// work and closes takes the answer that changes nothing, no dialog shows,
// and the program ends.
TEST(KeepingWorkLoop, AnEndingAsksNothing) {
    platform::ScriptedUi ui;
    modMain::KeepingWorkLoop loop;
    QWidget window;
    std::vector<int> answers;
    const int result = loop.Run(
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
    modMain::KeepingWorkLoop loop;
    const int result = loop.Run(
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

// Told to end while its start-up has a question on screen (before its loop
// runs, in the offer of kept work, a dialog, a box over a dialog), the
// program takes that question as unanswered, asks nothing more, keeps its
// work and ends without running its loop.
TEST(KeepingWorkLoop, AnEndingDuringTheStartUpEndsTheProgram) {
    enum class Asked { BeforeTheLoop, InTheOffer, ADialog, ABoxOverADialog };
    for (const Asked asked :
         {Asked::BeforeTheLoop, Asked::InTheOffer, Asked::ADialog, Asked::ABoxOverADialog}) {
        platform::UiSeam* const seam = &platform::ui();
        modMain::KeepingWorkLoop loop;
        QWidget window;
        window.show();
        // What a program that would not end does: wait for a person.
        bool waited = false;
        QTimer stuck;
        giveUpAfterTheWait(stuck, waited);
        stuck.start(testenv::kWaitMs);
        std::vector<int> answers;
        const auto askTwice = [&] {
            endSoon();
            answers.push_back(platform::MsgBox("Open them now?", platform::vbYesNo | platform::vbQuestion));
            answers.push_back(platform::MsgBox(
                "Remove the copies?", platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2));
        };
        const auto startUp = [&] {
            QDialog dialog;
            if (asked == Asked::ADialog)
                endSoon();
            else if (asked == Asked::ABoxOverADialog)
                QTimer::singleShot(0, askTwice);
            answers.push_back(platform::ui().execDialog(dialog));
        };
        if (asked == Asked::BeforeTheLoop)
            askTwice();
        bool kept = false;
        const int result = loop.Run(
            &window,
            [&] {
                kept = true;
                return window.close();
            },
            [&] {
                if (asked == Asked::InTheOffer)
                    askTwice();
                else if (asked != Asked::BeforeTheLoop)
                    startUp();
            });
        EXPECT_FALSE(waited) << int(asked);
        EXPECT_EQ(result, 0) << int(asked);
        EXPECT_TRUE(kept) << int(asked);
        EXPECT_FALSE(window.isVisible()) << int(asked);
        std::vector<int> expected;
        if (asked != Asked::ADialog)
            expected = {platform::vbNo, platform::vbNo};
        if (asked == Asked::ADialog || asked == Asked::ABoxOverADialog)
            expected.push_back(QDialog::Rejected);
        EXPECT_EQ(answers, expected) << int(asked);
        EXPECT_EQ(&platform::ui(), seam) << "the seam is back";
    }
}

// A run of the start-up that lets window messages run (a large page opened
// from the command line, coloured live) hears the ending and stops: the
// start-up does not go on to its end first.
TEST(KeepingWorkLoop, AnEndingDuringTheStartUpStopsItsRuns) {
    modMain::KeepingWorkLoop loop;
    QWidget window;
    window.show();
    bool stopped = false;
    {
        const WorkInFlight run([&stopped] { stopped = true; }, true);
        endSoon();
        QDeadlineTimer wait(testenv::kWaitMs);
        while (!stopped && !wait.hasExpired())
            WorkInFlight::LetMessagesRun();
    }
    EXPECT_TRUE(stopped);
    bool kept = false;
    EXPECT_EQ(loop.Run(
                  &window,
                  [&] {
                      kept = true;
                      return window.close();
                  },
                  [] {}),
              0);
    EXPECT_TRUE(kept);
}

// The program's ending comes the moment its loop is left, whether it was
// told to end or its window was closed: a window deleted on close (the main
// window, its web views with it) is not yet taken apart, which would hold
// the ending up for nothing the user keeps.
TEST(KeepingWorkLoop, TheEndingComesBeforeTheClosedWindowIsTakenApart) {
    for (const bool told : {true, false}) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        const QPointer<QWidget> held(window);
        modMain::KeepingWorkLoop loop;
        int endings = 0;
        bool whole = false;
        const int result = loop.Run(
            window, [&] { return window->close(); },
            [&] {
                if (told)
                    endSoon();
                else
                    QTimer::singleShot(0, window, &QWidget::close);
            },
            [&] {
                ++endings;
                whole = !held.isNull();
            });
        EXPECT_EQ(result, 0) << told;
        EXPECT_EQ(endings, 1) << told;
        EXPECT_TRUE(whole) << told;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Told to end while the user has a dialog or a message box open (a modal
// loop of its own), the program keeps its work and ends as soon: the modal
// loop is left, and the dialog's own answer is never taken as given.
TEST(KeepingWorkLoop, AnEndingWhileAModalWindowIsOpenEndsTheProgram) {
    for (const bool box : {false, true}) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        modMain::KeepingWorkLoop loop;
        bool waited = false;
        QTimer stuck;
        giveUpAfterTheWait(stuck, waited);
        bool kept = false;
        int ended = 0;
        int answer = -1;
        const int result = loop.Run(
            window,
            [&] {
                kept = true;
                return window->close();
            },
            [&] {
                QTimer::singleShot(0, window, [&] {
                    stuck.start(testenv::kWaitMs);
                    endSoon();
                    if (box) {
                        answer = platform::MsgBox("Replace it?", platform::vbYesNo);
                    } else {
                        QDialog dialog(window);
                        answer = platform::ui().execDialog(dialog);
                    }
                });
            },
            [&] { ++ended; });
        EXPECT_FALSE(waited) << box;
        EXPECT_EQ(result, 0) << box;
        EXPECT_TRUE(kept) << box;
        EXPECT_EQ(ended, 1) << box;
        EXPECT_NE(answer, box ? int(platform::vbYes) : int(QDialog::Accepted)) << box;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
