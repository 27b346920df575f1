#include "core/Subclass.h"

#include "core/SubclassTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace modSubclass;

namespace {

// A window that counts what reaches its own processing.
class Window : public QWidget {
public:
    int presses = 0;
    int commands = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        if (e->type() == MessageEvent::eventType() && static_cast<MessageEvent*>(e)->msg == WM_COMMAND) {
            ++commands;
            static_cast<MessageEvent*>(e)->result = 77;
            return true;
        }
        return QWidget::event(e);
    }
};

struct Log {
    std::vector<int> messages;
    std::vector<qintptr> lParams;
};

void record(Subclass& s, Log& log, qintptr result = 0, bool passOn = false) {
    QObject::connect(&s, &Subclass::WndProc,
                     [&s, &log, result, passOn](int& msg, qintptr&, qintptr& lParam, qintptr& r) {
                         log.messages.push_back(msg);
                         log.lParams.push_back(lParam);
                         r = passOn ? s.CallWndProc(msg, 0, lParam) : result;
                     });
}

void press(QWidget& w, QPoint pos) {
    QMouseEvent event(QEvent::MouseButtonPress, pos, w.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

} // namespace

TEST(Subclass, MessageListHasNoDuplicates) {
    Subclass s;
    s.setMessages(513, true);
    s.setMessages(513, true);
    s.setMessages(8, true);
    s.setMessages(99, false);
    EXPECT_TRUE(s.Messages(513));
    s.setMessages(513, false);
    EXPECT_FALSE(s.Messages(513));
    EXPECT_TRUE(s.Messages(8));
}

TEST(Subclass, ListedMessagesGoToTheHandlerOnlyUnlessPassedOn) {
    Window w;
    Subclass s;
    Log log;
    record(s, log);
    s.setMessages(WM_LBUTTONDOWN, true);
    s.setMessages(WM_COMMAND, true);
    s.setHWnd(&w);
    press(w, QPoint(3, 4));
    EXPECT_EQ(w.presses, 0) << "not passed to the window unless the handler does";
    ASSERT_EQ(log.messages, std::vector<int>({WM_LBUTTONDOWN}));
    EXPECT_EQ(log.lParams[0], 3 | (4 << 16));
    EXPECT_EQ(SendMessage(&w, WM_COMMAND, 1, 0), 0) << "a handler that does nothing returns 0";
    EXPECT_EQ(w.commands, 0);
    EXPECT_EQ(SendMessage(&w, 9999), 0) << "an unlisted message reaches the window as before";

    Subclass passing;
    Log passLog;
    record(passing, passLog, 0, true);
    passing.setMessages(WM_LBUTTONDOWN, true);
    passing.setMessages(WM_COMMAND, true);
    passing.setHWnd(&w);
    press(w, QPoint(1, 1));
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(SendMessage(&w, WM_COMMAND), 77);
    EXPECT_EQ(w.commands, 1);
}

TEST(Subclass, UnlistedMessagesAndWindowsWithoutHookGoStraightThrough) {
    Window w;
    Subclass s;
    Log log;
    record(s, log);
    s.setHWnd(&w);
    press(w, QPoint(1, 1));
    EXPECT_EQ(w.presses, 1);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(SendMessage(&w, WM_COMMAND), 77);
    Subclass idle;
    EXPECT_EQ(idle.CallWndProc(WM_COMMAND, 0, 0), 0);
}

TEST(Subclass, ATakeOverIsNotUndoneByTheFirstControlsDetach) {
    Window w;
    Subclass first;
    Subclass second;
    Log log1;
    Log log2;
    record(first, log1);
    record(second, log2);
    first.setMessages(WM_LBUTTONDOWN, true);
    second.setMessages(WM_LBUTTONDOWN, true);
    first.setHWnd(&w);
    second.setHWnd(&w);
    EXPECT_EQ(first.hWnd(), &w) << "the first control still names the window";
    press(w, QPoint(1, 1));
    EXPECT_TRUE(log1.messages.empty());
    EXPECT_EQ(log2.messages.size(), 1u);
    first.setHWnd(&w);
    press(w, QPoint(1, 1));
    EXPECT_EQ(log2.messages.size(), 2u) << "setting the same window again changes nothing";
    first.setHWnd(nullptr);
    press(w, QPoint(1, 1));
    EXPECT_EQ(log2.messages.size(), 3u) << "detaching removes only the first control's own hook";
    EXPECT_EQ(OwnerOf(&w), &second);
    EXPECT_EQ(w.presses, 0);
}

TEST(Subclass, DestroyedWindowRaisesNcDestroyAndLeavesTheTable) {
    const int entries = EntryCount();
    Subclass s;
    Log log;
    record(s, log);
    s.setMessages(WM_NCDESTROY, true);
    {
        Window w;
        s.setHWnd(&w);
        EXPECT_EQ(EntryCount(), entries + 1);
    }
    EXPECT_EQ(log.messages, std::vector<int>({WM_NCDESTROY}));
    EXPECT_EQ(s.hWnd(), nullptr);
    EXPECT_EQ(EntryCount(), entries);
    Window again;
    s.setHWnd(&again);
    press(again, QPoint(1, 1));
    EXPECT_EQ(again.presses, 1);
    EXPECT_EQ(EntryCount(), entries + 1);
}

TEST(Subclass, HandlerExceptionsStayInsideAndTheResultSoFarIsTaken) {
    Window w;
    Subclass s;
    s.setMessages(WM_COMMAND, true);
    QObject::connect(&s, &Subclass::WndProc, [](int&, qintptr&, qintptr&, qintptr& r) {
        r = 5;
        throw std::runtime_error("handler failed");
    });
    s.setHWnd(&w);
    EXPECT_EQ(SendMessage(&w, WM_COMMAND), 5);
}

TEST(Subclass, EventsTranslateToTheirMessages) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 3), QPointF(2, 3), Qt::RightButton,
                        Qt::LeftButton, Qt::ShiftModifier);
    const Translated t = TranslateEvent(&release);
    EXPECT_EQ(t.msg, WM_RBUTTONUP);
    EXPECT_EQ(t.wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(t.lParam, 2 | (3 << 16));
    QFocusEvent out(QEvent::FocusOut);
    EXPECT_EQ(TranslateEvent(&out).msg, WM_KILLFOCUS);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(TranslateEvent(&f5).msg, WM_KEYDOWN);
    EXPECT_EQ(TranslateEvent(&f5).wParam, 116);
    QEvent enter(QEvent::Enter);
    EXPECT_EQ(TranslateEvent(&enter).msg, 0);
    QMouseEvent negative(QEvent::MouseMove, QPointF(-1, 5), QPointF(-1, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    EXPECT_EQ(qint16(TranslateEvent(&negative).lParam & 0xFFFF), -1);
}
