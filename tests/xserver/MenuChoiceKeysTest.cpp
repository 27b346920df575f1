// Keys typed on a real X server right behind a choice in one of the main
// window's pop-up menus, which held the keyboard while it showed: the box the
// choice opens takes them, in order.
#include "controls/Coolbar.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xserver/Typist.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using xservertest::Typist;

// What the box opened by the choice showed, and how the window behind it
// was drawn while it did.
// Runs `typing` as the first pop-up menu of the program shows.
class AsAMenuShows : public QObject {
public:
    explicit AsAMenuShows(std::function<void()> typing) : m_typing(std::move(typing)) {
        qApp->installEventFilter(this);
    }
    ~AsAMenuShows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched) && m_typing)
            std::exchange(m_typing, nullptr)();
        return false;
    }

private:
    std::function<void()> m_typing;
};

struct BoxSeen {
    QString name;
    QString text;
    QImage behind;
};

// The text of the box's text field that has the keyboard; says so when the
// keyboard is elsewhere.
QString focusedText(const QDialog& box) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &box)
        return QStringLiteral("(the keyboard is not in the box)");
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->currentText();
    return QStringLiteral("(the keyboard is in a %1)")
        .arg(QString::fromLatin1(focus->metaObject()->className()));
}

// Watches for the first modal box: notes what `behind` draws as it shows
// and, once the typist is done and its keys had their time, what the box's
// text field holds, then closes the box.
BoxSeen watchTheBox(Typist& typist, const QString& expected, const std::function<QImage()>& behind) {
    BoxSeen seen;
    bool done = false;
    QElapsedTimer sinceTyped;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || done)
            return;
        if (seen.name.isEmpty()) {
            seen.name = box->objectName();
            seen.behind = behind();
        }
        if (typist.Running())
            return;
        if (!sinceTyped.isValid())
            sinceTyped.start();
        seen.text = focusedText(*box);
        if (seen.text == expected || sinceTyped.hasExpired(testenv::kWaitMs)) {
            done = true;
            box->reject();
        }
    });
    poll.start(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2 * testenv::kWaitMs)) << "no box opened";
    return seen;
}

// The program's main window as it starts, its boxes really shown, with a
// page open in the source editor.
struct MainWindowWithAPage {
    MainWindowWithAPage() {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        testenv::firstRunDone();
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        window.Load();
        window.resize(1000, 700);
        window.show();
        const QString file = testenv::makeTempDir("menu keys") + QStringLiteral("/page.html");
        testenv::writeFile(file, "<html><body><p>start</p></body></html>");
        window.documents().OpenDocument(file, false, false, false);
    }
    frmMain window;
};

// Opens a pop-up menu with `opening` (xdotool commands) and, once it shows
// and holds the keyboard, while the program handles nothing, chooses an item
// with `choosing` and types "gr33n" right behind: what the box the choice
// opened took, and how `behind` drew as the box showed.
BoxSeen typedBehindAChoice(const QStringList& opening, const QStringList& choosing,
                           const std::function<QImage()>& behind) {
    Typist opener;
    Typist typist;
    bool typed = false;
    AsAMenuShows typing([&] {
        // A moment for the window system to map the menu and give it the keyboard.
        QTimer::singleShot(300, [&] {
            typed = typist.CommandsNow(QStringList(choosing)
                                       << QStringLiteral("type") << QStringLiteral("--delay")
                                       << QStringLiteral("10") << QStringLiteral("gr33n"));
        });
    });
    opener.StartCommands(opening);
    const BoxSeen seen = watchTheBox(typist, QStringLiteral("gr33n"), behind);
    EXPECT_TRUE(opener.Succeeded()) << opener.Error();
    EXPECT_TRUE(typed) << typist.Error();
    return seen;
}

struct MenuChoice {
    const char* button;
    int downs; // the keys down to the item
    const char* box;
};

} // namespace

// A selector's drop part opens its menu under the pointer; the item is
// chosen by keys and a name typed at once behind it. The box takes every
// key, and the selector is drawn released while the box shows.
TEST(MenuChoiceKeys, KeysTypedBehindAToolbarMenuChoiceReachTheBoxItOpens) {
    const MenuChoice choices[] = {{"Open", 2, "frmOpenFromWeb"}, {"Save", 3, "InputBox"}};
    MainWindowWithAPage t;
    t.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window, testenv::kWaitMs));
    Coolbar* bar = t.window.controls()->cbrMain;
    for (const MenuChoice& choice : choices) {
        SCOPED_TRACE(choice.button);
        const clsCoolbarItem* item = bar->Item(QString::fromLatin1(choice.button));
        ASSERT_TRUE(item);
        const QRect button(QPoint(item->Left, item->Top), QPoint(item->Right, item->Bottom));
        const auto drawn = [&] { return bar->grab(button).toImage(); };
        const QImage released = drawn();
        const QPoint drop = bar->mapToGlobal(QPoint(item->Right - 4, (item->Top + item->Bottom) / 2));
        QStringList choosing = {QStringLiteral("key")};
        for (int i = 0; i < choice.downs; ++i)
            choosing << QStringLiteral("Down");
        choosing << QStringLiteral("Return");
        const BoxSeen seen =
            typedBehindAChoice({QStringLiteral("mousemove"), QString::number(drop.x()),
                                QString::number(drop.y()), QStringLiteral("click"), QStringLiteral("1")},
                               choosing, drawn);
        EXPECT_EQ(seen.name, QLatin1String(choice.box));
        EXPECT_EQ(seen.text, QStringLiteral("gr33n"));
        EXPECT_TRUE(seen.behind == released) << "the button was drawn pressed while the box showed";
    }
}

// The same behind a context menu's choice and a menu bar's: the source
// editor's menu (New, Open) under a right click, and the File menu's letter
// for Open from the Web.
TEST(MenuChoiceKeys, KeysTypedBehindAContextOrMenuBarChoiceReachTheBoxItOpens) {
    MainWindowWithAPage t;
    t.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window, testenv::kWaitMs));
    QWidget* editor = t.window.controls()->rtbText;
    const QPoint inEditor = editor->mapToGlobal(editor->rect().center());
    const auto nothing = [] { return QImage(); };
    BoxSeen seen = typedBehindAChoice(
        {QStringLiteral("mousemove"), QString::number(inEditor.x()), QString::number(inEditor.y()),
         QStringLiteral("click"), QStringLiteral("3")},
        {QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")},
        nothing);
    EXPECT_FALSE(seen.name.isEmpty()) << "no box opened";
    EXPECT_EQ(seen.text, QStringLiteral("gr33n")) << "behind the context menu";
    seen = typedBehindAChoice({QStringLiteral("key"), QStringLiteral("alt+f")},
                              {QStringLiteral("key"), QStringLiteral("w")}, nothing);
    EXPECT_EQ(seen.name, QStringLiteral("frmOpenFromWeb"));
    EXPECT_EQ(seen.text, QStringLiteral("gr33n")) << "behind the menu bar";
}
