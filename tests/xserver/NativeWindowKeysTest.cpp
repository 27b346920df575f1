// Keys typed on a real X server, where native windows are remade and the
// server queues each key for the native window that had the keyboard when
// it was typed: none is lost while a window changes under it.
#include "Dev/TQStyleEditor/SheetSourceView.h"
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "core/ProgramPath.h"
#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "documents/KeyboardHold.h"
#include "options/frmConfigurationWizard.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xserver/Typist.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using xservertest::Typist;

// Runs `typing` as the first dialog of the program is shown, before the
// window system has mapped it or given it the keyboard.
class AsADialogShows : public QObject {
public:
    explicit AsADialogShows(std::function<void()> typing) : m_typing(std::move(typing)) {
        qApp->installEventFilter(this);
    }
    ~AsADialogShows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) && m_typing)
            std::exchange(m_typing, nullptr)();
        return false;
    }

private:
    std::function<void()> m_typing;
};

// Runs `typing` as the native window of `window` is about to go, while the
// window system still sends the keys to it.
class AsTheNativeWindowGoes : public QObject {
public:
    AsTheNativeWindowGoes(QWindow& window, std::function<void()> typing) : m_typing(std::move(typing)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface && m_typing &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            std::exchange(m_typing, nullptr)();
        return false;
    }

private:
    std::function<void()> m_typing;
};

// The engine's makers, linked in, with the time the program spends loading
// the engine from its module before the first view is made: a typist types
// then, while the command handles nothing, so the keys wait in the server's
// queue for the native window that had the keyboard.
struct EngineLoad {
    static DesignSurface* design(QWidget* parent) {
        if (typist)
            typed = typist->TypeNow(text);
        return tqWebSurfaceMakers()->design(parent);
    }
    static inline Typist* typist = nullptr;
    static inline QString text;
    static inline bool typed = false;
    static const WebSurfaceMakers* Makers() {
        static WebSurfaceMakers makers = [] {
            WebSurfaceMakers linked = *tqWebSurfaceMakers();
            linked.design = &EngineLoad::design;
            return linked;
        }();
        return &makers;
    }
};

QString pageText(designtest::LiveDesignWindow& t) {
    return t.page(QStringLiteral("document.body.innerText")).toString();
}

// Loads and shows a style editor of a whole sheet, waits until it is the
// active window and chooses the H1 selector.
bool activeOnH1(frmStyleEditor& window) {
    window.Load();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, testenv::kWaitMs))
        return false;
    window.selectNode(window.model().Find(QStringLiteral("tags H1")));
    return true;
}

} // namespace

// The first Design of the run brings the engine's drawing into the main
// window, whose native window is remade for it as the command starts,
// before the engine loads: the keys typed while it loads and right after
// the command reach the page in order, none queued for a native window
// that then goes, and the window keeps its native window from then on.
TEST(NativeWindowKeys, KeysTypedWhileTheFirstDesignLoadsReachThePage) {
    WebEngineModule::UseLinked(EngineLoad::Makers());
    designtest::LiveDesignWindow t;
    // No window manager gives a window the keyboard as it shows.
    t.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window, testenv::kWaitMs));
    t.open(QStringLiteral("page.html"), "<html><body><p>start</p></body></html>");
    QSignalSpy loaded(t.design, &DesignSurface::DocumentComplete);
    Typist whileItLoads;
    EngineLoad::typist = &whileItLoads;
    EngineLoad::text = QStringLiteral("gr3");
    t.window.FunctionDispatch(QStringLiteral("Design"));
    EngineLoad::typist = nullptr;
    const WId afterTheCommand = t.window.winId();
    Typist typist;
    typist.Start(QStringLiteral("3n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, testenv::kWaitMs));
    EXPECT_EQ(t.window.winId(), afterTheCommand) << "the native window was remade after the command";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !typist.Running(); }, testenv::kWaitMs));
    ASSERT_TRUE(typist.Succeeded()) << typist.Error();
    EXPECT_TRUE(EngineLoad::typed) << whileItLoads.Error();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pageText(t).contains(QStringLiteral("gr33n")); }, testenv::kWaitMs))
        << pageText(t).toStdString();
    // Held and handed over, each key goes in once: nothing acted on it as it came.
    EXPECT_EQ(pageText(t).count(QStringLiteral("gr33n")), 1) << pageText(t).toStdString();
}

// The first Design of the run remakes the main window's native window for
// the engine's drawing: the keys typed as the old one goes, which the window
// system sends to it, reach the page in order.
TEST(NativeWindowKeys, KeysTypedAsTheWindowIsRemadeForTheFirstDesignReachThePage) {
    // Remade only where the views draw through OpenGL, chosen here as a user
    // may: the server's OpenGL draws on the processor, where they would not.
    qputenv("QSG_RHI_BACKEND", "opengl");
    designtest::LiveDesignWindow t;
    t.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window, testenv::kWaitMs));
    t.open(QStringLiteral("page.html"), "<html><body><p>start</p></body></html>");
    QSignalSpy loaded(t.design, &DesignSurface::DocumentComplete);
    const WId shown = t.window.winId();
    Typist typist;
    bool typed = false;
    const AsTheNativeWindowGoes typing(*t.window.windowHandle(),
                                       [&] { typed = typist.TypeNow(QStringLiteral("gr33n")); });
    t.window.FunctionDispatch(QStringLiteral("Design"));
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));
    ASSERT_NE(t.window.winId(), shown) << "no native window was remade: nothing was typed as one went";
    ASSERT_TRUE(typed) << typist.Error();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pageText(t).contains(QStringLiteral("gr33n")); }, testenv::kWaitMs))
        << pageText(t).toStdString();
    // Held and handed over, each key goes in once: nothing acted on it as it came.
    EXPECT_EQ(pageText(t).count(QStringLiteral("gr33n")), 1) << pageText(t).toStdString();
}

// Acts on a key at its offer as a shortcut, and at its press only when that
// press answers the offer before it, as the Design surface does.
class ActsAtTheOffer : public QWidget {
public:
    QString acted;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QWidget::event(event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            acted += key->text();
            m_offered = key->key();
            key->accept();
        } else if (std::exchange(m_offered, 0) != key->key()) {
            acted += key->text();
        }
        return true;
    }

private:
    int m_offered = 0;
};

// Keys typed while the keyboard is held for a window being remade act once
// each, in order, once handed over: none acts at its offer meanwhile.
TEST(NativeWindowKeys, KeysHeldWhileAWindowIsRemadeActOnceEach) {
    QWidget window;
    auto* surface = new ActsAtTheOffer;
    surface->setFocusPolicy(Qt::StrongFocus);
    (new QVBoxLayout(&window))->addWidget(surface);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    surface->setFocus();
    // "ab" waits for the window about to be remade, "c" comes to the hold.
    Typist typist;
    ASSERT_TRUE(typist.TypeNow(QStringLiteral("ab"))) << typist.Error();
    KeyboardHold* hold = KeyboardHold::Start(window);
    ASSERT_NE(hold, nullptr) << "the keyboard could not be held";
    ASSERT_TRUE(typist.TypeNow(QStringLiteral("c"))) << typist.Error();
    hold->EndOnceTheWindowHasTheKeyboard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->acted.size() >= 3; }, testenv::kWaitMs))
        << surface->acted.toStdString();
    QTest::qWait(100);
    EXPECT_EQ(surface->acted, QStringLiteral("abc"));
}

// A window with a line box that has the keyboard, shown and active.
struct ActiveBoxWindow {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);

    bool Activate() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, testenv::kWaitMs))
            return false;
        box->setFocus();
        return true;
    }
};

// Takes each key as text, from within the widget it is drawn in: as a page
// of the web engine does, it is the window's focus object, not a widget.
class TypedItem : public QQuickItem {
public:
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* key) override {
        typed += key->text();
        key->accept();
    }
};

// A window whose keys go to an item drawn in a widget, as a page's do, shown
// and active, with the keyboard held for it while keys are typed.
struct HeldPageWindow {
    QWidget window;
    QQuickWidget* surface = new QQuickWidget;
    TypedItem* item = new TypedItem;

    HeldPageWindow() {
        (new QVBoxLayout(&window))->addWidget(surface);
        item->setParentItem(surface->quickWindow()->contentItem());
    }
    // A command of the window, run by `key`.
    QAction* Command(QKeyCombination key) {
        auto* command = new QAction(&window);
        command->setShortcut(key);
        window.addAction(command);
        return command;
    }
    // Types `keys` (xdotool's names) while the keyboard is held, then lets
    // the hold end.
    ::testing::AssertionResult TypeHeld(const QStringList& keys) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, testenv::kWaitMs))
            return ::testing::AssertionFailure() << "the window never became active";
        surface->setFocus();
        item->forceActiveFocus();
        KeyboardHold* hold = KeyboardHold::Start(window);
        if (!hold)
            return ::testing::AssertionFailure() << "the keyboard could not be held";
        Typist typist;
        const bool typed = typist.CommandsNow(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
        hold->EndOnceTheWindowHasTheKeyboard();
        return typed ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << typist.Error();
    }
};

// A menu command's key typed while the keyboard is held runs the command
// once, handed over among the other keys in the order typed, as it would
// have after the hold: also where the window gets the keyboard back only
// once the hold has let it go at the end of its time, as here, where
// nothing asks the window system for it.
TEST(NativeWindowKeys, ACommandsKeyHeldWhileAWindowIsRemadeRunsItOnceInTurn) {
    HeldPageWindow t;
    QStringList savedWith;
    QObject::connect(t.Command(Qt::CTRL | Qt::Key_S), &QAction::triggered,
                     [&] { savedWith << t.item->typed; });
    ASSERT_TRUE(t.TypeHeld({QStringLiteral("x"), QStringLiteral("ctrl+s"), QStringLiteral("y")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.item->typed.size() >= 2; }, testenv::kWaitMs))
        << t.item->typed.toStdString();
    QTest::qWait(100);
    EXPECT_EQ(t.item->typed, QStringLiteral("xy"));
    EXPECT_EQ(savedWith, QStringList{QStringLiteral("x")});
}

// Keys held behind a command's key that opens a modal box reach the box, as
// they would have typed after the hold, not the window behind it once the box
// is closed.
TEST(NativeWindowKeys, KeysHeldBehindACommandThatOpensABoxReachTheBox) {
    HeldPageWindow t;
    QString named;
    QObject::connect(t.Command(Qt::CTRL | Qt::Key_O), &QAction::triggered, [&] {
        QDialog box(&t.window);
        auto* name = new QLineEdit(&box);
        QObject::connect(name, &QLineEdit::returnPressed, &box, &QDialog::accept);
        QTimer::singleShot(testenv::kWaitMs, &box, &QDialog::reject);
        box.exec();
        named += name->text();
    });
    ASSERT_TRUE(t.TypeHeld({QStringLiteral("x"), QStringLiteral("ctrl+o"), QStringLiteral("a"),
                            QStringLiteral("b"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named.isEmpty(); }, testenv::kWaitMs));
    EXPECT_EQ(named, QStringLiteral("ab"));
    EXPECT_EQ(t.item->typed, QStringLiteral("x"));
}

// Keys typed while the keyboard is held for one window, after another window
// of the program took the keyboard, go to that other window; those typed
// before it did go to the held window.
TEST(NativeWindowKeys, KeysHeldForOneWindowThatWereTypedIntoAnotherReachIt) {
    ActiveBoxWindow held;
    ActiveBoxWindow other;
    other.window.move(400, 0);
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(held.Activate());
    KeyboardHold* hold = KeyboardHold::Start(held.window);
    ASSERT_NE(hold, nullptr) << "the keyboard could not be held";
    Typist typist;
    ASSERT_TRUE(typist.TypeNow(QStringLiteral("ab"))) << typist.Error();
    other.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == other.window.windowHandle(); },
                                testenv::kWaitMs));
    ASSERT_TRUE(typist.TypeNow(QStringLiteral("cd"))) << typist.Error();
    hold->EndOnceTheWindowHasTheKeyboard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.box->text().size() + other.box->text().size() >= 4; },
                                testenv::kWaitMs))
        << held.box->text().toStdString() << " | " << other.box->text().toStdString();
    QTest::qWait(100);
    EXPECT_EQ(held.box->text(), QStringLiteral("ab"));
    EXPECT_EQ(other.box->text(), QStringLiteral("cd"));
}

// A box a command opens is up and has the keyboard before the program takes
// the keys typed while it opened: those the server queued for the window
// behind it, which the box blocks, reach the box in order, and Enter at
// their end takes the name.
TEST(NativeWindowKeys, KeysTypedWhileABoxOpensReachIt) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmStyleEditor window{QString()};
    ASSERT_TRUE(activeOnH1(window));
    Typist typist;
    bool typed = false;
    const AsADialogShows typing([&] { typed = typist.TypeNow(QStringLiteral("gr33n"), true); });
    // A box the keys never reach is given up at the end of the wait.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    giveUp.start(testenv::kWaitMs);
    window.ExecuteCommand(QStringLiteral("Add an HTML Tag Selector"));
    EXPECT_TRUE(typed) << typist.Error();
    EXPECT_TRUE(giveUp.isActive()) << "the box never took the keys";
    EXPECT_TRUE(window.sourceView()->Text().contains(QStringLiteral("H1 gr33n"), Qt::CaseInsensitive))
        << window.sourceView()->Text().toStdString();
}

// The style editor's first preview starts the web engine: the click into
// the preview file box and the keys typed behind the click on the Preview
// tab, while the engine starts, reach the box in order.
TEST(NativeWindowKeys, KeysTypedWhileTheStyleEditorsFirstPreviewStartsReachItsBox) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmStyleEditor window{QString()};
    ASSERT_TRUE(activeOnH1(window));
    ASSERT_EQ(window.tabs()->count(), 3);
    ASSERT_EQ(window.browser(), nullptr);
    QTabBar* tabs = window.tabs();
    const QPoint tab = tabs->mapToGlobal(tabs->tabRect(2).center());
    QComboBox* box = window.previewFileBox();
    const QPoint inBox = box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
    box->setCurrentText(QString());
    Typist typist;
    typist.StartCommands({QStringLiteral("mousemove"), QString::number(tab.x()), QString::number(tab.y()),
                          QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
                          QString::number(inBox.x()), QString::number(inBox.y()), QStringLiteral("click"),
                          QStringLiteral("1"), QStringLiteral("type"), QStringLiteral("--delay"),
                          QStringLiteral("20"), QStringLiteral("gr33n")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !typist.Running(); }, testenv::kWaitMs));
    ASSERT_TRUE(typist.Succeeded()) << typist.Error();
    EXPECT_NE(window.browser(), nullptr) << "the preview was not shown";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return box->currentText() == QStringLiteral("gr33n"); }, testenv::kWaitMs))
        << box->currentText().toStdString();
}

// A first start, on a server with no window manager, where a window is first
// activated by the user's first click into it: the configuration wizard comes
// as the window first shows, never in the middle of the work of a first click
// (a click on Design), and once it is finished the keys typed behind that
// click reach the page in order.
TEST(NativeWindowKeys, TheFirstStartWizardComesAsTheWindowShowsNotAtTheFirstClick) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "Version", "3.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    bool windowActive = false;
    bool wizardShown = false;
    const AsADialogShows finishing([&] {
        windowActive = QGuiApplication::focusWindow() != nullptr;
        QTimer::singleShot(0, [&] {
            auto* wizard = qobject_cast<frmConfigurationWizard*>(QApplication::activeModalWidget());
            if (!wizard)
                return;
            wizardShown = true;
            wizard->opgResolution()->button(2)->setChecked(true);
            for (int i = 0; i < 5; ++i)
                wizard->Next();
            wizard->Finish();
        });
    });
    frmMain window;
    window.Load();
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizardShown; }, testenv::kWaitMs))
        << "no wizard came with the window";
    EXPECT_FALSE(windowActive) << "the window had been activated before the wizard came";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, testenv::kWaitMs));
    EXPECT_FALSE(window.fields().FirstActivation);

    const QString file = testenv::makeTempDir(QStringLiteral("first")) + QStringLiteral("/page.html");
    testenv::writeFile(file, "<html><body><p>start</p></body></html>");
    window.documents().OpenDocument(file, false, false, false);
    // The user's first click into the window: on Design, then keys at once.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    QSignalSpy loaded(window.controls()->heDesign, &DesignSurface::DocumentComplete);
    window.FunctionDispatch(QStringLiteral("Design"));
    Typist typist;
    ASSERT_TRUE(typist.TypeNow(QStringLiteral("gr33n"))) << typist.Error();
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));
    auto* deferred = dynamic_cast<DeferredDesignSurface*>(window.controls()->heDesign);
    auto& editor = *dynamic_cast<HTMLEditor*>(deferred ? deferred->surface() : window.controls()->heDesign);
    const auto text = [&] {
        return designtest::RunInPage(editor, QStringLiteral("document.body.innerText"), testenv::kWaitMs)
            .toString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return text().contains(QStringLiteral("gr33n")); }, testenv::kWaitMs))
        << text().toStdString();
}
