#include "mainwindow/KeysAwaitingFocus.h"

#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A view that passes the focus it is given on to its own keyboard widget as
// it comes in, as the design surface does with the engine's.
class PassingView : public QWidget {
public:
    explicit PassingView(QWidget* parent) : QWidget(parent), inner(new QLineEdit(this)) {
        setFocusPolicy(Qt::StrongFocus);
    }
    QLineEdit* inner;

protected:
    void focusInEvent(QFocusEvent*) override { inner->setFocus(); }
};

struct Window {
    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(view);
        window.show();
        window.activateWindow();
        box->setFocus();
    }
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    PassingView* view = new PassingView(&window);
};

// Keys typed to a window while its view cannot yet take them reach that
// view's keyboard widget in order once it can, also when a window of the
// program came over it meanwhile unasked: that window takes the keys typed
// to it, and the earlier ones wait until the window beneath is active again,
// none handed to the view while it cannot take them.
TEST(KeysAwaitingFocus, ReachTheViewOnceItHasTheFocusAlsoAfterAModalWindow) {
    for (const bool modalMeanwhile : {false, true}) {
        SCOPED_TRACE(modalMeanwhile ? "a modal window came meanwhile" : "no window came");
        Window w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window, testenv::kWaitMs));
        bool ready = false;
        KeysAwaitingFocus keys([&] { return ready; });
        keys.Await(&w.window, w.view);
        QTest::keyClicks(w.box, "ab");
        QDialog question(&w.window);
        auto* answer = new QLineEdit(&question);
        if (modalMeanwhile) {
            question.setWindowModality(Qt::ApplicationModal);
            question.show();
            question.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&question, testenv::kWaitMs));
            answer->setFocus();
            QTest::keyClicks(answer, "x");
        }
        // The view is ready and given the focus, under the question if there is one.
        ready = true;
        w.view->setFocus();
        keys.HandIfFocused();
        QApplication::processEvents();
        if (modalMeanwhile) {
            EXPECT_EQ(w.view->inner->text(), "") << "keys handed over beneath the question";
            question.hide();
            w.window.activateWindow();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.view->inner->text() == "ab"; }, testenv::kWaitMs))
            << w.view->inner->text().toStdString();
        EXPECT_EQ(w.box->text(), "");
        EXPECT_EQ(answer->text(), modalMeanwhile ? "x" : "");
        EXPECT_FALSE(keys.Awaiting());
    }
}

// A shortcut typed while the view cannot take keys waits with the keys before
// it and runs once, in its place, once they are in.
TEST(KeysAwaitingFocus, AShortcutAmongThemRunsOnceInItsPlace) {
    Window w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window, testenv::kWaitMs));
    std::vector<QString> ranWith;
    QShortcut accessKey(QKeySequence(Qt::ALT | Qt::Key_J), &w.window);
    QObject::connect(&accessKey, &QShortcut::activated, [&] { ranWith.push_back(w.view->inner->text()); });
    bool ready = false;
    KeysAwaitingFocus keys([&] { return ready; });
    keys.Await(&w.window, w.view);
    QTest::keyClicks(w.box, "ab");
    QTest::keyClick(w.box, Qt::Key_J, Qt::AltModifier);
    QTest::keyClicks(w.box, "c");
    EXPECT_TRUE(ranWith.empty()) << "the shortcut ran ahead of the keys before it";
    ready = true;
    w.view->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.view->inner->text() == "abc"; }, testenv::kWaitMs))
        << w.view->inner->text().toStdString();
    EXPECT_EQ(ranWith, std::vector<QString>{"ab"});
}

} // namespace
