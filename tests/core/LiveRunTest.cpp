#include "core/LiveRun.h"

#include "core/WorkInFlight.h"
#include "projects/shared/PacedEvents.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Work beside the window that ends only once the window's messages have
// run: it waits for a flag that a message sets, and says whether it saw it.
struct WaitsForMessages {
    std::atomic<bool> ran{false};
    void post(std::function<void()> also = {}) {
        QMetaObject::invokeMethod(
            qApp,
            [this, also] {
                if (also)
                    also();
                ran = true;
            },
            Qt::QueuedConnection);
    }
    bool operator()() const {
        QElapsedTimer waited;
        waited.start();
        while (!ran && waited.elapsed() < testenv::kWaitMs)
            QThread::msleep(5);
        return ran;
    }
};

} // namespace

// Work on a large page done beside the window: the window's messages run
// while it works (it is drawn and hears an ending), and its result comes
// back to the caller.
TEST(LiveRun, WorkAsideLetsTheWindowsMessagesRunAndGivesItsResult) {
    WaitsForMessages work;
    work.post();
    EXPECT_TRUE(modMain::LiveRun::Aside(QStringLiteral("Working..."), [&work] { return work(); }));
}

// Told to end meanwhile, the work still comes to its end: its result is
// what the ending keeps.
TEST(LiveRun, AnEndingDuringWorkAsideLetsTheWorkEnd) {
    WaitsForMessages work;
    work.post([] { WorkInFlight::StopAll(); });
    const QString result = modMain::LiveRun::Aside(QStringLiteral("Working..."), [&work] {
        return work() ? QStringLiteral("whole") : QStringLiteral("not heard");
    });
    EXPECT_EQ(result, "whole");
    EXPECT_FALSE(WorkInFlight::Any());
}

// A command over a whole page whose result goes in over the run's loop
// turns shows one bar that goes up once: working the result out fills its
// first half and putting it in the second, never starting again at 0.
TEST(LiveRun, AWholePageRunsBarGoesUpOnceOverWorkingOutAndPuttingIn) {
    QList<int> shown;
    const auto note = [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible())
                if (shown.isEmpty() || shown.back() != progress->value())
                    shown << progress->value();
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, note);
    watch.start(0);
    // Each step waits long enough for the run to let messages run.
    const auto steps = [&](const modMain::RunProgress& progress) {
        for (int done = 0; done <= 10; ++done) {
            QThread::msleep(done == 0 ? 1100 : 60); // the bar shows past the run's first second
            if (!progress(done, 10))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(modMain::RunWholePage(QStringLiteral("Working..."), steps, [&](modMain::LiveRun& live) {
        return steps([&live](qint64 done, qint64 total) { return live.Live(done, total); });
    }));
    ASSERT_GE(shown.size(), 4) << "the bar showed as the run went";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown.size();
    EXPECT_GE(shown.back(), 90);
    EXPECT_LE(shown.front(), 50);
}

// Working the result out may take most of the time before the window's
// turn is due, and what its first piece costs going in is not known: the
// window has a turn between the two. An ending heard in that turn keeps the
// page as it stood, the result not put in.
TEST(LiveRun, AWholePageRunsWindowHasATurnBeforeTheResultGoesIn) {
    struct Case {
        const char* name;
        bool ending;
    };
    for (const Case& c : {Case{"a message", false}, Case{"an ending", true}}) {
        bool heard = false;
        bool applied = false;
        const auto build = [&](const modMain::RunProgress& progress) {
            if (!progress(1, 1))
                return false;
            QMetaObject::invokeMethod(
                qApp,
                [&heard, ending = c.ending] {
                    heard = true;
                    if (ending)
                        WorkInFlight::StopAll();
                },
                Qt::QueuedConnection);
            return true;
        };
        const bool put = modMain::RunWholePage(QStringLiteral("Working..."), build, [&](modMain::LiveRun&) {
            applied = heard;
            return true;
        });
        QCoreApplication::processEvents(); // what was posted and not heard must not outlive the case
        EXPECT_TRUE(heard) << c.name;
        EXPECT_EQ(put, !c.ending) << c.name;
        EXPECT_EQ(applied, !c.ending) << c.name << ": heard before the result went in";
        EXPECT_FALSE(WorkInFlight::Any());
    }
}

// The window's turn never waits for a step of the work that would carry
// it past the interval, nor for one that would leave no room for a step
// longer than those before: with steps of a little over half the interval,
// and of two fifths of it, the window hears of what was posted before each
// step once that step is done, not every second step.
TEST(LiveRun, TheWindowsTurnComesBeforeAStepThatWouldHoldItPastTheInterval) {
    for (const int fifths : {3, 2}) {
        modMain::LiveRun live(QStringLiteral("Working..."));
        ASSERT_TRUE(live.Live(0, 6)); // the first call gives the window its turn
        for (int step = 1; step <= 5; ++step) {
            bool heard = false;
            QMetaObject::invokeMethod(
                qApp, [&heard] { heard = true; }, Qt::QueuedConnection);
            QThread::msleep(modMain::PendingEventsIntervalMs * fifths / 5);
            ASSERT_TRUE(live.Live(step, 6));
            EXPECT_TRUE(heard) << "steps of " << fifths << " fifths: the window waited past step " << step;
            // What was posted and not heard must not outlive this step.
            QCoreApplication::processEvents();
        }
    }
}

// The window's turn comes with a margin inside the interval, which a step
// longer than foreseen or a busy machine takes up: with steps of under a
// third of the interval, the window hears what was posted before a step
// once that step or the next is done, never a third step later.
TEST(LiveRun, TheWindowsTurnLeavesAMarginInsideTheInterval) {
    modMain::LiveRun live(QStringLiteral("Working..."));
    ASSERT_TRUE(live.Live(0, 9)); // the first call gives the window its turn
    for (int step = 1; step <= 8; step += 2) {
        bool heard = false;
        QMetaObject::invokeMethod(
            qApp, [&heard] { heard = true; }, Qt::QueuedConnection);
        for (int of = 0; of < 2; ++of) {
            QThread::msleep(modMain::PendingEventsIntervalMs * 3 / 10);
            ASSERT_TRUE(live.Live(step + of, 9));
        }
        EXPECT_TRUE(heard) << "the window waited past steps " << step << " and " << step + 1;
        QCoreApplication::processEvents();
    }
}

// A turn that paints a large page takes long itself: that time counts
// toward the wait for the next turn, or the window would wait the turn's
// time on top of the interval. After a turn of two fifths of the interval,
// with steps of a tenth, what was posted before the first step is heard once
// the second is done (not after the fourth, as when the turn took nothing).
TEST(LiveRun, ATurnsOwnTimeCountsTowardTheWaitForTheNext) {
    modMain::LiveRun live(QStringLiteral("Working..."));
    QMetaObject::invokeMethod(
        qApp, [] { QThread::msleep(modMain::PendingEventsIntervalMs * 2 / 5); }, Qt::QueuedConnection);
    ASSERT_TRUE(live.Live(0, 3)); // the first call gives the window its turn, which takes long
    bool heard = false;
    QMetaObject::invokeMethod(
        qApp, [&heard] { heard = true; }, Qt::QueuedConnection);
    for (int step = 1; step <= 2; ++step) {
        QThread::msleep(modMain::PendingEventsIntervalMs / 10);
        ASSERT_TRUE(live.Live(step, 3));
    }
    EXPECT_TRUE(heard) << "the window waited past the second step";
    QCoreApplication::processEvents();
}

namespace {

// A window beneath a run: a box that has its keyboard.
struct WindowBeneath {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    WindowBeneath() {
        window.resize(300, 80);
        window.show();
        window.activateWindow();
        box->setFocus();
    }
};

QProgressDialog* progressShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// A run over a whole page that goes on until its progress window has shown
// for a while, a key typed to the window beneath every 20 ms from its start,
// and `escape` typed once its window shows. What the box held each time the
// run let messages run is noted in `meanwhile`.
struct TypedDuringRun {
    QString typed;
    QStringList meanwhile;
    qsizetype typedBeforeShown = -1;
    bool stopped = false;
};

// afterTheRun: what the command does once its run is over, before it returns.
TypedDuringRun typeDuringRun(WindowBeneath& beneath, bool cancellable, bool escape,
                             const std::function<void()>& afterTheRun = {}) {
    TypedDuringRun run;
    QWindow* const target = beneath.window.windowHandle();
    QTimer typist;
    typist.setTimerType(Qt::PreciseTimer);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        run.typed += QChar(char16_t(u'a' + run.typed.size() % 26));
        const QString key(run.typed.back());
        qt_handleKeyEvent(target, QEvent::KeyPress, key.toUpper()[0].unicode(), Qt::NoModifier, key);
        qt_handleKeyEvent(target, QEvent::KeyRelease, key.toUpper()[0].unicode(), Qt::NoModifier, key);
    });
    {
        modMain::LiveRun live(QStringLiteral("Working..."), {}, cancellable);
        typist.start(20);
        QElapsedTimer shown;
        while (!live.Stopped() && (!shown.isValid() || shown.elapsed() < 600)) {
            QThread::msleep(2);
            live.Live(0, 0);
            run.meanwhile << beneath.box->text();
            if (!shown.isValid() && progressShown()) {
                shown.start();
                run.typedBeforeShown = run.typed.size();
                if (escape)
                    qt_handleKeyEvent(target, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            }
        }
        typist.stop();
        run.stopped = live.Stopped();
    }
    if (afterTheRun)
        afterTheRun();
    return run;
}

} // namespace

// A run that could not tell how far it was (a busy bar) shows how far it
// is again once it can tell: the bar does not stay busy for the rest.
TEST(LiveRun, ABusyBarShowsTheShareDoneOnceTheRunCanTellItAgain) {
    modMain::LiveRun live(QStringLiteral("Working..."));
    QThread::msleep(1100); // the bar shows past the run's first second
    ASSERT_TRUE(live.Waiting());
    QProgressDialog* shown = progressShown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->maximum(), 0) << "busy while it cannot tell";
    QThread::msleep(modMain::PendingEventsIntervalMs);
    ASSERT_TRUE(live.Live(5, 10));
    EXPECT_EQ(shown->maximum(), 100);
    EXPECT_EQ(shown->value(), 50);
}

// Keys typed while a run goes on, before its progress window shows and while
// it does, are the window's beneath: none reaches its box while the run could
// still change the document, and all of them do, in the order typed, once it
// is over. Escape is the window's Cancel where it has one; a run that has
// none holds it as any other key.
TEST(LiveRunInput, KeysTypedMeanwhileReachTheWindowBeneathInOrderAfterTheRun) {
    struct Case {
        bool cancellable;
        bool escape;
        bool stops;
    };
    for (const Case c : {Case{true, false, false}, Case{false, false, false}, Case{true, true, true},
                         Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "cancellable " << c.cancellable << ", escape " << c.escape);
        WindowBeneath beneath;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&beneath.window, testenv::kWaitMs));
        const TypedDuringRun run = typeDuringRun(beneath, c.cancellable, c.escape);
        EXPECT_EQ(run.stopped, c.stops);
        EXPECT_GT(run.typedBeforeShown, 0);
        if (!c.stops)
            EXPECT_GT(run.typed.size(), run.typedBeforeShown);
        EXPECT_EQ(run.meanwhile.filter(QRegularExpression(".+")), QStringList());
        EXPECT_TRUE(QTest::qWaitFor([&] { return beneath.box->text() == run.typed; }, testenv::kWaitMs))
            << beneath.box->text().toStdString();
        EXPECT_EQ(progressShown(), nullptr);
    }
}

// The keys typed during a run follow the whole command that ran it: where
// the command puts the caret once its run is over (as an indent selects the
// lines it indented), the keys held meanwhile are typed there, after it.
TEST(LiveRunInput, KeysTypedMeanwhileFollowWhatTheCommandDoesAfterItsRun) {
    WindowBeneath beneath;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&beneath.window, testenv::kWaitMs));
    beneath.box->setText(QStringLiteral("[page]"));
    beneath.box->setCursorPosition(0);
    const TypedDuringRun run = typeDuringRun(beneath, true, false, [&] { beneath.box->end(false); });
    ASSERT_FALSE(run.typed.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return beneath.box->text().size() == 6 + run.typed.size(); },
                                testenv::kWaitMs));
    EXPECT_EQ(beneath.box->text(), QStringLiteral("[page]") + run.typed);
}

// A shortcut or an access key typed during a run does its work once the run
// is over, once, in its place among the keys typed around it: Ctrl+S saves
// what the keys before it typed, Alt+F opens its menu and the letter typed
// behind it chooses there.
TEST(LiveRunInput, ShortcutsAndAccessKeysTypedMeanwhileRunOnceInTheirPlaceAfterTheRun) {
    WindowBeneath beneath;
    auto* bar = new QMenuBar(&beneath.window);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QStringList saved;
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(save, &QAction::triggered, [&] { saved << beneath.box->text(); });
    bar->show();
    beneath.box->move(0, 30);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&beneath.window, testenv::kWaitMs));
    QWindow* const target = beneath.window.windowHandle();
    const auto type = [target](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, text);
        qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, text);
    };
    {
        modMain::LiveRun live(QStringLiteral("Working..."));
        live.Live(0, 0);
        type(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        type(Qt::Key_S, Qt::ControlModifier, QString());
        type(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        type(Qt::Key_F, Qt::AltModifier, QString());
        type(Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        live.Live(0, 0);
        EXPECT_EQ(beneath.box->text(), QString()) << "a key reached the box during the run";
        EXPECT_EQ(saved, QStringList()) << "a shortcut ran during the run";
        EXPECT_FALSE(file->isVisible());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved.size() == 2; }, testenv::kWaitMs));
    EXPECT_EQ(saved, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_EQ(beneath.box->text(), QStringLiteral("ab"));
    EXPECT_FALSE(file->isVisible()) << "the menu's choice was not made";
}
