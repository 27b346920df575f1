/*
 * Checks how KeyboardRouting decides what a key press does. From the key, the modifier mask, the
 * kind of control with the focus and the side pane in view, it runs a side-pane command, leaves
 * the key to the control, passes it on to the hot keys, or in some cases does two of these. The
 * table cases each run one key on a fresh recording window, with the hot-key dispatch logged
 * through a callback. ActiveControlOf, which classifies the focused widget by object names up its
 * parents and by widget type, is tested on its own. A last test sends real key clicks through
 * HotkeysEventFilter and MainWindowCommands.
 */
#include "mainwindow/KeyboardRouting.h"

#include "RecordingMainWindow.h"
#include "TempFile.h"
#include "mainwindow/HotkeysEventFilter.h"
#include "mainwindow/MainWindowCommands.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using AC = KeyboardRouting::ActiveControl;

// Key codes as Form_KeyDown takes them, named so that the case table reads clearly.
enum Key {
    Backspace = 8,
    End = 35,
    Home = 36,
    Left = 37,
    Down = 40,
    Delete = 46,
    F2 = 113,
    F5 = 116,
    A = 65,
    C = 67,
    S = 83,
    V = 86,
    X = 88,
    Z = 90
};
// Modifier bits, added together for combinations such as Ctrl + Shift.
enum Mask { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// The calls one key makes with a side-pane view and a files clipboard; the
// hot-key dispatch is logged as "hotkey".
QStringList press(int key, int mask, AC active, int pane, const QString& clipboard = QString()) {
    RecordingMainWindow w;
    w.state.SidePaneView = pane;
    w.state.FilesClipboard = clipboard;
    // The callback stands in for the hot-key dispatch and logs the code and mask it was given,
    // without changing the code.
    KeyboardRouting routing(w.dispatcher.context(), [&w](int& keyCode, int shift) {
        w.log.add(QString("hotkey(%1,%2)").arg(keyCode).arg(shift));
    });
    int keyCode = key;
    routing.Form_KeyDown(keyCode, mask, active);
    // Since the callback leaves keyCode alone, any change here could only come from the routing
    // table itself.
    EXPECT_EQ(keyCode, key) << "the table never uses a key up";
    return w.log.calls;
}

const QStringList kHotkey = {"hotkey"};

struct Case {
    int key;
    int mask;
    AC active;
    int pane;
    const char* clipboard;
    QStringList calls; // "hotkey" stands for the hot-key dispatch of this key
};

// An empty call list means the routing does nothing and the key stays with its control. As the
// expected commands show, pane 2 holds files, 3 projects and 7 snippets; pane 5 is none of these,
// so Delete there does nothing. The task list deletes whatever pane is shown, F5 in the folder box
// refreshes it and still reaches the hot keys, and Ctrl+V pastes only while the files clipboard
// holds something.
const Case kCases[] = {
    {Delete, None, AC::FileList, 2, "", {"panes.FilesCommand(FilesDelete)"}},
    {Delete, None, AC::FileList, 3, "", {"projects.ProjectCommand(ProjectRemove)"}},
    {Delete, None, AC::FileList, 7, "", {"panes.SnippetCommand(SnippetRemove)"}},
    {Delete, None, AC::FileList, 5, "", {}},
    {Delete, None, AC::TaskList, 2, "", {"panes.TasksCommand(TasksDelete)"}},
    {Delete, None, AC::TaskList, 0, "", {"panes.TasksCommand(TasksDelete)"}},
    {Delete, None, AC::Other, 2, "", kHotkey},
    {F2, None, AC::FileList, 2, "", {"panes.FilesCommand(FilesRename)"}},
    {F2, None, AC::FileList, 3, "", {"projects.ProjectCommand(ProjectRename)"}},
    {F2, None, AC::FileList, 7, "", {"panes.SnippetCommand(SnippetRename)"}},
    {F5, None, AC::FileList, 2, "", {"panes.FilesCommand(FilesRefresh)"}},
    {F5, None, AC::FileList, 3, "", {"projects.ProjectCommand(ProjectRefresh)"}},
    {F5, None, AC::FileList, 7, "", {}},
    {F5, None, AC::FolderBox, 4, "", {"folderBox.Refresh", "hotkey"}},
    {Delete, Shift, AC::FileList, 2, "", {"panes.FilesCommand(FilesFullDelete)"}},
    {Delete, Shift, AC::FileList, 3, "", {}},
    {A, Ctrl, AC::FileList, 3, "", {"panes.SelectAllFiles"}},
    {C, Ctrl, AC::FileList, 2, "", {"panes.FilesCommand(FilesCopy)"}},
    {C, Ctrl, AC::FileList, 7, "", {}},
    {X, Ctrl, AC::FileList, 2, "", {"panes.FilesCommand(FilesCut)"}},
    {X, Ctrl, AC::FileList, 3, "", {}},
    {V, Ctrl, AC::FileList, 2, "a.html", {"panes.FilesCommand(FilesPaste)"}},
    {V, Ctrl, AC::FolderBox, 2, "a.html", {"panes.FilesCommand(FilesPaste)"}},
    {V, Ctrl, AC::FileList, 3, "a.html", {}},
    {V, Ctrl, AC::FileList, 2, "", kHotkey},
    {V, Ctrl, AC::PropertyGrid, 2, "a.html", {}},
    {C, Ctrl, AC::PropertyGrid, 2, "", {}},
    {X, Ctrl, AC::PropertyGrid, 2, "", {}},
    {Z, Ctrl, AC::PropertyGrid, 2, "", {}},
    {A, Ctrl, AC::PropertyGrid, 2, "", kHotkey},
    {Z, Ctrl, AC::FileList, 2, "", kHotkey},
    // Other masks go to the hot keys whatever has the focus.
    {Delete, Ctrl + Shift, AC::FileList, 2, "", kHotkey},
    {F2, Alt, AC::FileList, 2, "", kHotkey},
    {C, Ctrl + Alt, AC::PropertyGrid, 2, "", kHotkey},
    // A text field's own editing keys are its own; other keys are the window's.
    {A, Ctrl, AC::TextField, 2, "", {}},
    {C, Ctrl, AC::TextField, 2, "", {}},
    {V, Ctrl, AC::TextField, 2, "a.html", {}},
    {X, Ctrl, AC::TextField, 2, "", {}},
    {Z, Ctrl, AC::TextField, 2, "", {}},
    {Z, Ctrl + Shift, AC::TextField, 2, "", {}},
    {Home, None, AC::TextField, 2, "", {}},
    {End, Shift, AC::TextField, 2, "", {}},
    {Left, Ctrl + Shift, AC::TextField, 2, "", {}},
    {Down, None, AC::TextField, 2, "", {}},
    {Delete, None, AC::TextField, 2, "", {}},
    {Backspace, Ctrl, AC::TextField, 2, "", {}},
    {F2, None, AC::TextField, 2, "", kHotkey},
    {S, Ctrl, AC::TextField, 2, "", kHotkey},
    {A, Ctrl + Alt, AC::TextField, 2, "", kHotkey},
    {Left, Alt, AC::TextField, 2, "", kHotkey},
    {Home, None, AC::Other, 2, "", kHotkey},
    // The design editor's keys are not handled here at all.
    {Delete, None, AC::DesignEditor, 2, "", {}},
    {F5, None, AC::DesignEditor, 2, "", {}},
};

} // namespace

TEST(KeyboardRouting, TheKeyTableActsOnTheSidePaneListsOrPassesKeysToTheHotKeys) {
    for (const Case& c : kCases) {
        QStringList expected = c.calls;
        // Each hotkey placeholder becomes the logged form with this case's key and mask, so a case
        // need not repeat them.
        for (QString& call : expected) {
            if (call == "hotkey")
                call = QString("hotkey(%1,%2)").arg(c.key).arg(c.mask);
        }
        EXPECT_EQ(press(c.key, c.mask, c.active, c.pane, c.clipboard), expected)
            << "key " << c.key << " mask " << c.mask << " control " << int(c.active) << " pane " << c.pane;
    }
}

TEST(KeyboardRouting, AFailingPaneCommandIsSkippedSilently) {
    class FailingPanes : public RecordingPanes {
    public:
        using RecordingPanes::RecordingPanes;
        QString FilesCommand(const QString& c, bool) override {
            log.add("panes.FilesCommand(" + c + ")");
            throw platform::VbError(70, "Permission denied");
        }
    };
    RecordingMainWindow w;
    FailingPanes panes(w.log);
    w.dispatcher.context().panes = &panes;
    w.state.SidePaneView = 2;
    KeyboardRouting routing(w.dispatcher.context(), [&w](int&, int) { w.log.add("hotkey"); });
    int keyCode = Delete;
    // The pane command throws; the key press ends there, without reaching the hot keys and without
    // any report.
    routing.Form_KeyDown(keyCode, None, AC::FileList);
    EXPECT_EQ(w.log.calls, QStringList({"panes.FilesCommand(FilesDelete)"}));
    EXPECT_TRUE(w.reporter.numbers.empty());
}

TEST(KeyboardRouting, TheActiveControlIsFoundByNameUpTheParents) {
    QWidget window;
    auto* files = new QWidget(&window);
    files->setObjectName("lvwFiles");
    // A line edit inside the file list counts as a text field, while a plain widget inside the
    // same list counts as the list.
    auto* editorOfList = new QLineEdit(files); // an in-place rename box inside the list
    auto* design = new QWidget(&window);
    design->setObjectName("heDesign");
    auto* designFocus = new QWidget(design);
    auto* other = new QLineEdit(&window);
    const std::pair<const char*, AC> names[] = {
        {"lvwTasks", AC::TaskList}, {"fbFolders", AC::FolderBox}, {"psEditor", AC::PropertyGrid}};
    for (const auto& [name, control] : names) {
        auto* widget = new QWidget(&window);
        widget->setObjectName(name);
        EXPECT_EQ(KeyboardRouting::ActiveControlOf(widget), control) << name;
    }
    EXPECT_EQ(KeyboardRouting::ActiveControlOf(editorOfList), AC::TextField)
        << "keys of a name being edited stay there";
    EXPECT_EQ(KeyboardRouting::ActiveControlOf(new QWidget(files)), AC::FileList);
    EXPECT_EQ(KeyboardRouting::ActiveControlOf(designFocus), AC::DesignEditor);
    EXPECT_EQ(KeyboardRouting::ActiveControlOf(other), AC::TextField);
    // A null widget gives Other.
    EXPECT_EQ(KeyboardRouting::ActiveControlOf(nullptr), AC::Other);
}

TEST(KeyboardRouting, EveryKindOfTextFieldButTheSourceEditorIsOne) {
    QWidget window;
    auto* grid = new QWidget(&window);
    grid->setObjectName("psEditor");
    auto* source = new QWidget(&window);
    source->setObjectName("rtbText");
    auto* address = new QComboBox(&window);
    address->setEditable(true);
    // Each editable input counts as a text field, even inside the property grid, and so does a
    // combo box that is not editable. Inside rtbText a plain text edit is Other, as is a button,
    // and a plain widget in the grid counts as the grid.
    const std::pair<QWidget*, AC> cases[] = {
        {new QSpinBox(&window), AC::TextField},  {address, AC::TextField},
        {address->lineEdit(), AC::TextField},    {new QComboBox(&window), AC::TextField},
        {new QTextEdit(&window), AC::TextField}, {new QLineEdit(grid), AC::TextField},
        {new QPlainTextEdit(source), AC::Other}, {new QPushButton(&window), AC::Other},
        {new QWidget(grid), AC::PropertyGrid},
    };
    for (const auto& [widget, control] : cases)
        EXPECT_EQ(KeyboardRouting::ActiveControlOf(widget), control) << widget->metaObject()->className();
}

namespace {

// A control that records the keys it receives, modifier keys left out.
class KeyRecorder : public QLineEdit {
public:
    // Takes the object name that ActiveControlOf classifies, so each recorder poses as one of the
    // window's controls.
    KeyRecorder(const char* name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Control)
            keys << event->key();
        // Passes the key on, so the control still behaves as a line edit.
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

TEST(KeyboardRouting, KeysOfARealWindowReachTheTableAndTheHotKeys) {
    RecordingMainWindow w;
    w.state.SidePaneView = 2;
    // The commands own the hot-key table; only Ctrl+C and F5 are bound, so the other keys pressed
    // reach no command.
    MainWindowCommands commands(w.makeContext());
    commands.HotkeyTable.LoadHotkeys(
        writeFixture("Hotkeys.dat", "<H KEYCODE=\"Ctrl+C\" ACTION=\"Copy\"/>\r\n"
                                    "<H KEYCODE=\"F5\" ACTION=\"Refresh Syntax Highlighting\"/>\r\n"),
        w.reporter.reporter());
    QWidget window;
    auto* files = new KeyRecorder("lvwFiles", &window);
    auto* grid = new KeyRecorder("psEditor", &window);
    auto* folders = new KeyRecorder("fbFolders", &window);
    auto* text = new KeyRecorder("rtbText", &window);
    // Each key press in the window is expected to reach Form_KeyDown through this filter, together
    // with the widget that had the focus.
    HotkeysEventFilter filter(window, commands.HotkeyTable,
                              [&commands](int& keyCode, int shift, const QWidget* focus) {
                                  commands.Form_KeyDown(keyCode, shift, focus);
                              });
    window.show();
    // Waits for the window to become active, so that setFocus gives the recorders the focus the
    // routing reads.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    const auto click = [](KeyRecorder* control, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        control->setFocus();
        QTest::keyClick(control, key, modifiers);
    };
    // Drops the calls made while setting up, so only the five key presses are compared.
    w.log.calls.clear();
    click(files, Qt::Key_Delete);
    click(files, Qt::Key_C, Qt::ControlModifier);
    click(grid, Qt::Key_C, Qt::ControlModifier);
    click(folders, Qt::Key_F5);
    click(text, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C on the grid logs nothing; F5 on the folder box refreshes it and then runs the bound
    // refresh; Ctrl+C in rtbText, an Other control, runs the bound Copy.
    EXPECT_EQ(w.log.calls,
              QStringList({"panes.FilesCommand(FilesDelete)", "panes.FilesCommand(FilesCopy)",
                           "folderBox.Refresh", "seam.RefreshSyntaxHighlighting", "editor.Copy"}));
    // The table's keys still reach their control; a bound key is used up.
    EXPECT_EQ(files->keys, QList<int>({Qt::Key_Delete, Qt::Key_C}));
    EXPECT_EQ(grid->keys, QList<int>({Qt::Key_C}));
    // F5 and the Ctrl+C in the text control were bound, so both were used up before their controls
    // saw them, while the grid kept its Ctrl+C.
    EXPECT_TRUE(folders->keys.isEmpty());
    EXPECT_TRUE(text->keys.isEmpty());
}
