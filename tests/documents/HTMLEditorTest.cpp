// The design surface on the real web engine, offscreen.
#include "documents/HTMLEditor.h"

#include "platform/UiSeam.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

constexpr int kWait = testenv::kWaitMs;

class DesignEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(600, 400);
        editor.show();
    }

    bool load(const QString& html, const QString& base = QString()) {
        QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
        editor.SetDocumentHTML(html);
        editor.SetBaseURL(base);
        return done.wait(kWait) && !editor.Busy();
    }

    // Loads a first page, gives the view the keyboard and starts loading
    // `next`: the keyboard widget keys typed now go to, none where a step failed.
    QWidget* keysWhileLoading(const QString& next) {
        if (!load("<p>first</p>"))
            return nullptr;
        QWidget* keys = focusedKeys();
        if (!keys)
            return nullptr;
        editor.SetDocumentHTML(next);
        return editor.Busy() ? keys : nullptr;
    }

    // Gives the view the keyboard: the widget keys typed now go to, none
    // when it did not take the keyboard (keys reach a page only while its
    // view has it).
    QWidget* focusedKeys() {
        editor.activateWindow();
        editor.setFocus();
        QWidget* keys = editor.view()->focusProxy();
        return keys && QTest::qWaitFor([&] { return keys->hasFocus(); }, kWait) ? keys : nullptr;
    }

    // Runs a script in the editor's script world and gives its value.
    QVariant page(const QString& script) { return designtest::RunInPage(editor, script, kWait); }

    // Runs a script that moves the selection, and waits until the surface
    // has heard of it.
    void selectBy(const QString& script) {
        QSignalSpy changed(&editor, &DesignSurface::DisplayChanged);
        ASSERT_TRUE(page(script).toBool()) << script.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, kWait));
    }

    // The middle of the first element a selector finds, in the view's pixels.
    QPoint middleOf(const QString& selector) {
        const QVariantList xy =
            page(QStringLiteral("(() => { const b = document.querySelector(%1)"
                                ".getBoundingClientRect(); return [Math.round(b.x + b.width / 2),"
                                " Math.round(b.y + b.height / 2)]; })()")
                     .arg(designtest::Literal(selector)))
                .toList();
        return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
    }

    // Drops a text at a point of the view, as one dragged from another program.
    void dropText(const QPoint& at, const QString& text) { designtest::DropText(editor, at, text); }

    // Selects the first occurrence of a text in the body, across elements.
    void select(const QString& text) { selectBy(designtest::SelectTextScript(text)); }

    // Selects the contents of a table cell (0-based row and cell).
    void selectCell(int row, int cell) {
        selectBy(QStringLiteral("(() => { const c = document.querySelector('table').rows[%1].cells[%2];"
                                " const r = document.createRange(); r.selectNodeContents(c);"
                                " getSelection().removeAllRanges(); getSelection().addRange(r);"
                                " return true; })()")
                     .arg(row)
                     .arg(cell));
    }

    HTMLEditor editor;
};

TEST_F(DesignEditor, ReadsARealPageBackWithoutTracesOfTheEditing) {
    const QString original = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html><head><title>Trips</title><meta name=\"author\" content=\"me\">"
        "<style>p { color: navy }</style><script>document.write('never run')</script></head>"
        "<body bgcolor=\"#ffffff\"><!-- a note --><h1 align=\"center\">Trips &amp; walks</h1>"
        "<p>First <i>line</i>.</p><table border=\"1\"><tr><td>a</td><td>b</td></tr></table>"
        "<a name=\"end\"></a></body></html>");
    ASSERT_TRUE(load(original));
    EXPECT_FALSE(editor.IsDirty()) << "nothing changed yet";
    const QString read = editor.DocumentHTML();
    for (const char* kept : {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", "<title>Trips</title>",
                             "<!-- a note -->", "Trips &amp; walks", "<i>line</i>", "bgcolor=\"#ffffff\"",
                             "document.write('never run')", "<td>b</td>", "<a name=\"end\"></a>"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(kept))) << kept << "\n" << read.toStdString();
    for (const char* trace : {"designmode", "contenteditable", "never run</", "tq.", "outline", "~tqdesign"})
        EXPECT_FALSE(read.contains(QString::fromUtf8(trace), Qt::CaseInsensitive)) << trace;
    editor.SetShowBorders(true);
    editor.SetShowDetails(true);
    EXPECT_EQ(editor.DocumentHTML(), read) << "display aids are not part of the page";
    ASSERT_TRUE(load(read));
    EXPECT_EQ(editor.DocumentHTML(), read) << "a second round changes nothing";
}

// The page takes on the editing mode and display aids it was loaded with as
// soon as it is parsed; those changed while it still loads are the ones it
// is edited with.
TEST_F(DesignEditor, TheModeAndAidsChangedWhileAPageLoadsAreThoseItIsEditedWith) {
    struct Mode {
        bool borders, details, browse;
    };
    const struct {
        Mode atLoad, meanwhile;
    } cases[] = {{{false, false, false}, {true, true, false}},
                 {{true, true, false}, {false, false, true}},
                 {{false, false, true}, {false, false, false}},
                 {{true, false, false}, {true, false, false}}};
    const auto set = [this](const Mode& mode) {
        editor.SetShowBorders(mode.borders);
        editor.SetShowDetails(mode.details);
        editor.SetBrowseMode(mode.browse);
    };
    for (const auto& c : cases) {
        set(c.atLoad);
        QSignalSpy started(editor.view()->page(), &QWebEnginePage::loadStarted);
        QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
        editor.SetDocumentHTML("<p>Text</p><table><tr><td>cell</td></tr></table>");
        editor.SetBaseURL(QString());
        ASSERT_TRUE(!started.isEmpty() || started.wait(kWait));
        ASSERT_TRUE(editor.Busy()) << "changed while the page still loads";
        set(c.meanwhile);
        ASSERT_TRUE(done.wait(kWait) && !editor.Busy());
        const QVariantList shown =
            page("[document.designMode, getComputedStyle(document.querySelector('td')).outlineStyle,"
                 " getComputedStyle(document.querySelector('p'), '::after').content]")
                .toList();
        ASSERT_EQ(shown.size(), 3);
        const Mode& want = c.meanwhile;
        EXPECT_EQ(shown[0].toString(), want.browse ? "off" : "on");
        EXPECT_EQ(shown[1].toString() == "dotted", want.borders) << shown[1].toString().toStdString();
        EXPECT_EQ(shown[2].toString().contains(QChar(0x00b6)), want.details)
            << shown[2].toString().toStdString();
    }
}

TEST_F(DesignEditor, BaseUrlFormAndRelativePicturesFromTheBaseFolder) {
    for (const auto& [folder, url] :
         std::vector<std::pair<QString, QString>>{{"", "file://"},
                                                  {"/home/u/site/", "file:///home/u/site/"},
                                                  {"C:\\Web\\Site\\", "file://C|/Web/Site/"}}) {
        editor.SetBaseURL(folder);
        EXPECT_EQ(editor.BaseURL(), url);
    }
    const QString folder = testenv::makeTempDir("design base");
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/pic.png"));
    ASSERT_TRUE(load("<p><img src=\"pic.png\"></p>", folder + "/"));
    EXPECT_EQ(page("document.images[0].naturalWidth").toInt(), 7) << "the picture came from the base folder";
    EXPECT_TRUE(editor.DocumentHTML().contains("src=\"pic.png\"")) << "the reference stays relative";
}

TEST_F(DesignEditor, BoldOverASelectionIsLatchedAndUnknownOrDisabledCommandsChangeNothing) {
    ASSERT_TRUE(load("<p>plain words here</p>"));
    select("words"); // the selection change is reported
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == QString("Text"); }, kWait))
        << "got " << testing::PrintToString(editor.SelectionType());
    EXPECT_EQ(editor.QueryStatus(5000), 3);
    editor.ExecCommand(5000, 2);
    EXPECT_EQ(editor.QueryStatus(5000), 7);
    EXPECT_TRUE(editor.DocumentHTML().contains("<b>words</b>")) << editor.DocumentHTML().toStdString();
    EXPECT_TRUE(editor.IsDirty());

    select("plain");
    const QString before = editor.DocumentHTML();
    EXPECT_EQ(editor.QueryStatus(4242), 0);
    EXPECT_FALSE(editor.ExecCommand(4242, 2).isValid());
    EXPECT_EQ(editor.QueryStatus(5029), 1) << "merge needs cells";
    EXPECT_FALSE(editor.ExecCommand(5029, 2).isValid());
    EXPECT_FALSE(editor.ExecCommand(5021, 2).isValid()) << "no row outside a table";
    EXPECT_EQ(editor.DocumentHTML(), before);

    select("words");
    editor.ExecCommand(5000, 2);
    select("plain words");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5000) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5000)); // no longer bold
    editor.ExecCommand(5023, 2);
    select("plain words here");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5023) == 11; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5023)); // partly italic
}

TEST_F(DesignEditor, TableCommandsOnATwoByTwoTable) {
    const QString fixture = "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td "
                            "colspan=\"2\">d</td></tr></table>";
    struct Case {
        const char* name;
        int command;
        int row, cell;
        QList<int> cellsPerRow; // after the command; empty: the table is gone
    };
    const Case cases[] = {
        {"insert row", 5021, 0, 0, {2, 2, 2}},  {"insert column", 5020, 0, 1, {3, 3}},
        {"insert cell", 5019, 1, 0, {2, 3}},    {"delete rows", 5007, 1, 0, {2}},
        {"delete columns", 5006, 0, 0, {1, 1}}, {"delete cells", 5005, 0, 1, {1, 2}},
        {"split cell", 5047, 1, 1, {2, 3}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(fixture)) << c.name;
        selectCell(c.row, c.cell);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(c.command) >= 3; }, kWait)) << c.name;
        EXPECT_TRUE(editor.ExecCommand(c.command, 2).isValid()) << c.name;
        EXPECT_EQ(
            page("Array.from(document.querySelectorAll('tr')).map(r => r.cells.length)").toList().size(),
            c.cellsPerRow.size())
            << c.name;
        const QVariantList counts =
            page("Array.from(document.querySelectorAll('tr')).map(r => r.cells.length)").toList();
        for (int i = 0; i < counts.size() && i < c.cellsPerRow.size(); ++i)
            EXPECT_EQ(counts[i].toInt(), c.cellsPerRow[i]) << c.name << " row " << i;
        EXPECT_TRUE(editor.IsDirty()) << c.name;
    }

    ASSERT_TRUE(load(fixture));
    selectCell(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5021) >= 3; }, kWait));
    EXPECT_EQ(editor.QueryStatus(5047), 1) << "a single cell does not split";
    selectBy("(() => { const t = document.querySelector('table'); const r = document.createRange();"
             " r.setStart(t.rows[0].cells[0].firstChild, 0); r.setEnd(t.rows[0].cells[1].firstChild, 1);"
             " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5029) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5029));
    editor.ExecCommand(5029, 2);
    EXPECT_EQ(page("document.querySelector('tr').cells.length").toInt(), 1);
    EXPECT_EQ(page("document.querySelector('td').colSpan").toInt(), 2);
    EXPECT_EQ(page("document.querySelector('td').textContent").toString(), "a b");

    ASSERT_TRUE(load("<p>before</p><p>after</p>"));
    select("before");
    editor.InsertTable(2, 3, "border=\"2\" width=\"50%\"", "valign=\"top\"");
    EXPECT_EQ(page("document.querySelectorAll('table[border=\"2\"][width=\"50%\"] tr').length").toInt(), 2);
    EXPECT_EQ(page("document.querySelectorAll('td[valign=top]').length").toInt(), 6);
    EXPECT_TRUE(editor.DocumentHTML().contains("after"));
    editor.InsertTable(1, 1, "onclick=x><script>bad()</script", "");
    EXPECT_EQ(page("document.querySelectorAll('body script').length").toInt(), 0)
        << "attribute text never makes elements";
}

TEST_F(DesignEditor, TypingMarksTheDocumentChangedAndASwallowedKeyNeverArrives) {
    ASSERT_TRUE(load("<p>start</p>"));
    EXPECT_FALSE(editor.IsDirty());
    int heardShift = -1;
    QObject::connect(&editor, &DesignSurface::KeyDown, [&](int& KeyCode, int& Shift) {
        heardShift = Shift;
        if (KeyCode == 'X')
            KeyCode = 0;
    });
    editor.setFocus();
    QWidget* keys = editor.view()->focusProxy();
    ASSERT_NE(keys, nullptr);
    QTest::keyClicks(keys, "aXb");
    QTest::keyClick(keys, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(heardShift, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("abstart"); }, kWait));
    EXPECT_FALSE(editor.DocumentHTML().contains("X", Qt::CaseInsensitive));
    EXPECT_TRUE(editor.IsDirty());
}

// However a change reaches the page, the surface knows of it the moment it
// is asked, even when the page's own report of it is still on its way: keys,
// an input method's text, drops and the middle button come by a way of their
// own, and are awaited until the page reports taking them.
TEST_F(DesignEditor, AChangeJustMadeIsSeenWhateverMadeIt) {
    QGuiApplication::clipboard()->setText("pasted");
    const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> changes = {
        {"keys", [](QWidget& keys) { QTest::keyClicks(&keys, "typed"); }},
        {"an input method's text",
         [](QWidget& keys) {
             QInputMethodEvent composed;
             composed.setCommitString("composed");
             QCoreApplication::sendEvent(&keys, &composed);
         }},
        {"a drop from another program", [this](QWidget&) { dropText(middleOf("#two"), "dropped"); }},
        {"the middle button's paste of the selection",
         [this](QWidget& keys) { QTest::mouseClick(&keys, Qt::MiddleButton, {}, middleOf("#two")); }},
        {"the paste command", [this](QWidget&) { editor.ExecCommand(5032); }},
        {"a formatting command", [this](QWidget&) { editor.ExecCommand(5000); }},
        {"a script through the page's editing",
         [this](QWidget&) { page("document.execCommand('insertText', false, 'scripted')"); }},
        {"a script straight into the document",
         [this](QWidget&) { page("document.body.appendChild(document.createElement('hr')), true"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(load("<p id=\"one\">one word</p><p id=\"two\">two words here</p>"));
        // The selection the middle button pastes is the desktop's, which
        // this platform has not: the page pastes one in its place, as the
        // engine would, in the same turn.
        ASSERT_TRUE(page("document.addEventListener('mouseup', e => { if (e.button === 1)"
                         " document.body.append('selection'); }); true")
                        .toBool());
        select("word");
        QWidget* keys = focusedKeys();
        ASSERT_NE(keys, nullptr);
        ASSERT_FALSE(editor.IsDirty());
        change(*keys);
        EXPECT_TRUE(editor.IsDirty());
        EXPECT_NE(editor.DocumentHTML(), editor.LoadedHTML()) << "the page was changed";
    }
}

// A cut or paste that a key or the middle button made is that input's, not a
// clipboard command's: the paste command after it is still awaited, and the
// change it makes seen the moment the editor is asked.
TEST_F(DesignEditor, APasteCommandAfterACutOrPasteOfAKeyOrTheMiddleButtonIsAwaited) {
    QGuiApplication::clipboard()->setText("pasted");
    const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> inputs = {
        {"Ctrl+V", [](QWidget& keys) { QTest::keyClick(&keys, Qt::Key_V, Qt::ControlModifier); }},
        {"Ctrl+X", [](QWidget& keys) { QTest::keyClick(&keys, Qt::Key_X, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget& keys) { QTest::keyClick(&keys, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the middle button",
         [this](QWidget& keys) { QTest::mouseClick(&keys, Qt::MiddleButton, {}, middleOf("#one")); }},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(load("<p id=\"one\">one word</p><p id=\"two\">two words here</p>"));
        ASSERT_TRUE(
            page("document.addEventListener('cut', () => ++window.made, true);"
                 " document.addEventListener('paste', () => ++window.made, true); window.made = 0; true")
                .toBool());
        select("word");
        QWidget* keys = focusedKeys();
        ASSERT_NE(keys, nullptr);
        input(*keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page("window.made").toInt() == 1; }, kWait));
        // As a save leaves it: what the page shows is its unchanged text.
        const QString now = editor.DocumentHTML();
        editor.Rebase(now, now);
        ASSERT_FALSE(editor.IsDirty());
        select("here");
        ASSERT_TRUE(editor.ExecCommand(5032).toBool());
        EXPECT_TRUE(editor.IsDirty());
        EXPECT_NE(editor.DocumentHTML(), now) << "the page was changed";
    }
}

// An input method's text that comes while the page loads waits with the keys
// typed around it: the load is not given up, and the text goes in in its
// place once the page can be edited.
TEST_F(DesignEditor, AnInputMethodsTextWhileThePageLoadsIsTakenInItsPlace) {
    QWidget* keys = keysWhileLoading("<p>page</p>");
    ASSERT_NE(keys, nullptr);
    QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ime"));
    QCoreApplication::sendEvent(keys, &composed);
    EXPECT_FALSE(editor.StopLoad()) << "the load was given up with the text in it";
    QTest::keyClicks(keys, "ab");
    ASSERT_TRUE(done.wait(kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("imeab"); }, kWait))
        << editor.DocumentHTML().toStdString();
    EXPECT_TRUE(editor.IsDirty());
}

// A shortcut typed while the page loads is held with the keys before it and
// runs once, in its place: when it runs, the page holds what was typed first.
// Both kinds: a key the host takes from the page (Ctrl+S saving) and a
// shortcut of the window (an access key).
TEST_F(DesignEditor, AShortcutTypedWhileThePageLoadsRunsOnceAfterTheKeysBeforeIt) {
    std::vector<QString> ranWith;
    auto run = [&] { ranWith.push_back(editor.IsDirty() ? editor.DocumentHTML() : QString()); };
    QObject::connect(&editor, &DesignSurface::KeyDown, [&](int& KeyCode, int& Shift) {
        if (KeyCode == 'S' && Shift == 2)
            run();
    });
    QShortcut accessKey(QKeySequence(Qt::ALT | Qt::Key_J), &editor);
    QObject::connect(&accessKey, &QShortcut::activated, run);
    const std::pair<Qt::Key, Qt::KeyboardModifier> shortcuts[] = {{Qt::Key_S, Qt::ControlModifier},
                                                                  {Qt::Key_J, Qt::AltModifier}};
    for (const auto& [key, modifier] : shortcuts) {
        SCOPED_TRACE(QKeySequence(key | modifier).toString().toStdString());
        ranWith.clear();
        QWidget* keys = keysWhileLoading("<p>page</p>");
        ASSERT_NE(keys, nullptr);
        QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
        QTest::keyClicks(keys, "ab");
        QTest::keyClick(keys, key, modifier);
        ASSERT_TRUE(done.wait(kWait));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ranWith.empty(); }, kWait));
        QTest::qWait(100);
        ASSERT_EQ(ranWith.size(), 1u);
        EXPECT_TRUE(ranWith[0].contains("abpage")) << ranWith[0].toStdString();
    }
}

// A command takes its turn among the keys: it comes after every key typed
// before it and before every key typed after it, whether a hotkey among them
// gave it or a menu or a wizard did, while the page loads or once it can be
// edited. It reaches the page by a way of its own, which would otherwise
// overtake keys still on theirs, or be dropped while the page loads.
TEST_F(DesignEditor, ACommandTakesItsTurnAmongTheKeys) {
    QObject::connect(&editor, &DesignSurface::KeyDown, [&](int& KeyCode, int& Shift) {
        if (KeyCode == 'B' && Shift == 2) {
            editor.ExecCommand(5000);
            KeyCode = 0;
        }
    });
    using Give = std::function<void(QWidget&)>;
    const Give hotkey = [](QWidget& keys) { QTest::keyClick(&keys, Qt::Key_B, Qt::ControlModifier); };
    const Give menu = [this](QWidget&) { editor.ExecCommand(5000); };
    const Give wizard = [this](QWidget&) { editor.InsertTextBlock("W"); };
    struct Case {
        const char* name;
        bool whileLoading;
        Give give;
        const char* made;
    };
    const Case cases[] = {
        {"a hotkey typed while the page loads", true, hotkey, "ab<b>cd</b>page"},
        {"a hotkey typed into the editable page", false, hotkey, "ab<b>cd</b>page"},
        {"a menu's command while the page loads", true, menu, "ab<b>cd</b>page"},
        {"a menu's command behind keys on their way", false, menu, "ab<b>cd</b>page"},
        {"a wizard's insertion while the page loads", true, wizard, "abWcdpage"},
        {"a wizard's insertion behind keys on their way", false, wizard, "abWcdpage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* keys = c.whileLoading ? keysWhileLoading("<p>page</p>")
                                       : (load("<p>page</p>") ? focusedKeys() : nullptr);
        ASSERT_NE(keys, nullptr);
        QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
        QTest::keyClicks(keys, "ab");
        c.give(*keys);
        QTest::keyClicks(keys, "cd");
        if (c.whileLoading)
            ASSERT_TRUE(!done.isEmpty() || done.wait(kWait));
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("cd"); }, kWait));
        EXPECT_TRUE(editor.DocumentHTML().contains(c.made)) << editor.DocumentHTML().toStdString();
    }
}

// A page that reported no change and has answered for all the input sent to
// it is not asked again: the question is answered at once while the engine
// is busy (a large page it lays out), as a page kept busy by a script here.
TEST_F(DesignEditor, AnUnchangedPageIsNotWaitedForWhileTheEngineIsBusy) {
    ASSERT_TRUE(load("<p>one word</p>"));
    select("word");
    QTest::keyClick(editor.view()->focusProxy(), Qt::Key_Right);
    // Answered for the key, by a question that finds no change.
    ASSERT_FALSE(editor.IsDirty());
    auto busyEnded = std::make_shared<bool>(false);
    editor.view()->page()->runJavaScript("{ const end = Date.now() + 5000; while (Date.now() < end); } true",
                                         QWebEngineScript::ApplicationWorld,
                                         [busyEnded](const QVariant&) { *busyEnded = true; });
    EXPECT_FALSE(editor.IsDirty());
    // Answers come in turn: a question asked of the page would have waited
    // for the busy script's end.
    EXPECT_FALSE(*busyEnded) << "the page was asked";
    ASSERT_TRUE(QTest::qWaitFor([&] { return *busyEnded; }, kWait));
}

// Letters composed from a dead key and a letter arrive as the platform's
// input context sends them: the dead key's press is taken by the context,
// its release reaches the view, and the letter's press becomes the composed
// text, handed to the object last named as the receiver of such text. The
// letter's release follows.
struct ComposedCase {
    Qt::Key dead;
    Qt::Key letter;
    const char* text; // the letter as composed
};

TEST_F(DesignEditor, ComposedLettersReachThePageInTheirPlace) {
    QObject* receiver = nullptr;
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, &editor,
                     [&](QObject* object) { receiver = object; });
    ASSERT_TRUE(load("<p>start</p>"));
    selectBy(designtest::SelectTextScript("start", true));
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.setFocus();
    QWidget* keys = editor.view()->focusProxy();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys->hasFocus(); }, kWait));
    // The view's scene names an object of its own, which takes no text, as
    // the receiver when its focus moves inside while the view has the keyboard.
    QObject sceneRoot;
    emit editor.windowHandle()->focusObjectChanged(&sceneRoot);
    QTest::qWait(0);
    const ComposedCase cases[] = {{Qt::Key_Dead_Circumflex, Qt::Key_E, "\xc3\xaa"},
                                  {Qt::Key_Dead_Acute, Qt::Key_E, "\xc3\xa9"},
                                  {Qt::Key_Dead_Circumflex, Qt::Key_A, "\xc3\xa2"},
                                  {Qt::Key_Dead_Grave, Qt::Key_E, "\xc3\xa8"}};
    QString expected = "<p>start";
    for (const ComposedCase& c : cases) {
        QTest::keyClick(keys, Qt::Key_F);
        QKeyEvent deadReleased(QEvent::KeyRelease, c.dead, Qt::NoModifier);
        QApplication::sendEvent(keys, &deadReleased);
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8(c.text));
        QApplication::sendEvent(receiver, &composed);
        const QString letter = QKeySequence(c.letter).toString().toLower();
        QKeyEvent letterReleased(QEvent::KeyRelease, c.letter, Qt::NoModifier, letter);
        QApplication::sendEvent(keys, &letterReleased);
        QTest::keyClicks(keys, "te");
        expected += "f" + QString::fromUtf8(c.text) + "te";
    }
    expected += "</p>";
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().count("te") >= 4; }, kWait));
    QTest::qWait(0);
    EXPECT_TRUE(editor.DocumentHTML().contains(expected)) << editor.DocumentHTML().toStdString();
}

// A character beyond the first plane (an emoji) typed among letters goes
// into the page in its place, whole: typed as a key, as the window system
// hands it over (its key the character, its text a surrogate pair), into a
// loaded page and while the page loads, and as an input method's text.
struct WideCharacterCase {
    const char* name;
    bool whileLoading;
    bool asInputMethod;
};

TEST_F(DesignEditor, ACharacterBeyondTheFirstPlaneArrivesWholeInItsPlace) {
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    const WideCharacterCase cases[] = {{"a key, the page loaded", false, false},
                                       {"a key, the page loading", true, false},
                                       {"an input method's text", false, true}};
    for (const WideCharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* keys = nullptr;
        if (c.whileLoading) {
            keys = keysWhileLoading("<p>page</p>");
        } else if (load("<p>page</p>")) {
            selectBy(designtest::SelectTextScript("page", true));
            keys = focusedKeys();
        }
        ASSERT_NE(keys, nullptr);
        QTest::keyClicks(keys, "C");
        if (c.asInputMethod) {
            QInputMethodEvent typed;
            typed.setCommitString(emoji);
            QCoreApplication::sendEvent(keys, &typed);
        } else {
            const int key = int(QChar::surrogateToUcs4(emoji[0], emoji[1]));
            QKeyEvent pressed(QEvent::KeyPress, key, Qt::NoModifier, emoji);
            QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier, emoji);
            QCoreApplication::sendEvent(keys, &pressed);
            QCoreApplication::sendEvent(keys, &released);
        }
        QTest::keyClicks(keys, "D");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !editor.Busy() && editor.DocumentHTML().contains("D"); }, kWait))
            << editor.DocumentHTML().toStdString();
        EXPECT_TRUE(editor.DocumentHTML().contains("C" + emoji + "D")) << editor.DocumentHTML().toStdString();
    }
}

TEST_F(DesignEditor, ARightClickAsksTheHostForItsMenuWhereItWasMade) {
    ASSERT_TRUE(load("<p>some text to click on</p>"));
    QList<QPoint> asked;
    QObject::connect(&editor, &DesignSurface::ShowContextMenu,
                     [&](int& X, int& Y) { asked << QPoint(X, Y); });
    QWidget* mouse = editor.view()->focusProxy();
    ASSERT_NE(mouse, nullptr);
    QTest::mouseClick(mouse, Qt::RightButton, {}, QPoint(30, 15));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 1; }, kWait))
        << "got " << testing::PrintToString(asked.size());
    EXPECT_EQ(asked.first(), QPoint(30, 15));
}

TEST_F(DesignEditor, APageOverTwoMegabytesLoads) {
    QString big = "<html><body>";
    for (int i = 0; big.size() < 2600000; ++i)
        big +=
            QStringLiteral("<p>Paragraph %1 of a long page, with words to fill it out nicely.</p>\n").arg(i);
    big += "<p>the very end</p></body></html>";
    ASSERT_TRUE(load(big));
    const QString read = editor.DocumentHTML();
    EXPECT_GT(read.size(), 2600000);
    EXPECT_TRUE(read.contains("<p>the very end</p>"));
}

// A page of megabytes is read back a piece at a time: joined, the pieces
// are the page as the engine writes it in one go, a character beyond the
// first plane whole wherever a piece ends (the page's text before those
// characters is of either length, even or odd).
TEST_F(DesignEditor, APageReadInPiecesIsThePageWrittenWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString& before : {QString(), QStringLiteral("x")}) {
        SCOPED_TRACE(before.toStdString());
        ASSERT_TRUE(load("<p>" + before + emoji.repeated(1200000) + "</p>"));
        QString whole;
        editor.view()->page()->runJavaScript(QStringLiteral("tq.html()"), QWebEngineScript::ApplicationWorld,
                                             [&whole](const QVariant& html) { whole = html.toString(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !whole.isEmpty(); }, kWait));
        const QString read = editor.DocumentHTML();
        EXPECT_EQ(read.size(), whole.size());
        EXPECT_TRUE(read == whole);
    }
}

// A page made of many joined together links the style sheets it lacks again
// and again: the page asks for each once; once it is there, the next load
// styles the page with it.
TEST_F(DesignEditor, AMissingStyleSheetIsAskedForOnceAndShowsOnceItIsThere) {
    struct Asked : QWebEngineUrlRequestInterceptor {
        int sheets = 0;
        void interceptRequest(QWebEngineUrlRequestInfo& info) override {
            sheets += info.requestUrl().path().endsWith(QStringLiteral("/late.css"));
        }
    } asked;
    editor.view()->page()->setUrlRequestInterceptor(&asked);
    const QString folder = testenv::makeTempDir("design sheets");
    QString html = "<html><head><link rel=\"stylesheet\" href=\"late.css\"></head><body>";
    for (int part = 0; part < 10; ++part) {
        for (int i = 0; i < 400; ++i)
            html +=
                QStringLiteral("<p>Paragraph %1 of a part of a long page, with words to fill it out.</p>\n")
                    .arg(i);
        html += "<link rel=\"stylesheet\" href=\"late.css\">";
    }
    html += "</body></html>";
    ASSERT_TRUE(load(html, folder + "/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page("document.readyState").toString() == "complete"; }, kWait));
    EXPECT_EQ(asked.sheets, 1);

    ASSERT_TRUE(testenv::writeFile(folder + "/late.css", "p { color: rgb(255, 0, 0) }"));
    ASSERT_TRUE(load(html, folder + "/"));
    EXPECT_EQ(page("getComputedStyle(document.querySelector('p')).color").toString(), "rgb(255, 0, 0)");
    editor.view()->page()->setUrlRequestInterceptor(nullptr);
}

// Design keeps its view hidden until the page is editable: the page is laid
// out at the size the editor will show it at, also after the editor was
// resized while hidden, never at that of a surface not yet shown.
TEST(HiddenDesignEditor, LaysThePageOutAtTheEditorsSize) {
    QWidget window; // never shown
    auto* editor = new HTMLEditor(&window);
    for (const QSize size : {QSize(640, 480), QSize(520, 300)}) {
        editor->resize(size);
        ASSERT_TRUE(designtest::LoadPage(*editor, "<p>Laid out while hidden</p>", QString(), kWait));
        const QVariantList viewport =
            designtest::RunInPage(*editor, "[innerWidth, innerHeight]", kWait).toList();
        ASSERT_EQ(viewport.size(), 2);
        EXPECT_EQ(viewport[0].toInt(), size.width());
        EXPECT_EQ(viewport[1].toInt(), size.height());
    }
}

// A close gives up a load still under way rather than wait for it: the
// surface is left holding the text it was handed, unchanged, and the stopped
// load's late answers do not make that page the one being edited. Keys typed
// meanwhile are the user's work: that load goes on and takes them.
TEST_F(DesignEditor, AGivenUpLoadKeepsTheTextHandedOverUnlessKeysWaitInIt) {
    ASSERT_TRUE(load("<p>first</p>"));
    QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
    QSignalSpy pageStarted(editor.view()->page(), &QWebEnginePage::loadStarted);
    QSignalSpy pageDone(editor.view()->page(), &QWebEnginePage::loadFinished);
    editor.SetDocumentHTML("<p>given");
    ASSERT_TRUE(pageStarted.wait(kWait));
    ASSERT_TRUE(editor.Busy());
    EXPECT_TRUE(editor.StopLoad());
    EXPECT_FALSE(editor.Busy());
    EXPECT_EQ(done.size(), 1);
    // The stopped load's own end, and time for the answers it would bring.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pageDone.isEmpty(); }, kWait));
    QTest::qWait(500);
    EXPECT_EQ(editor.DocumentHTML(), "<p>given");
    EXPECT_FALSE(editor.IsDirty());
    EXPECT_EQ(done.size(), 1);

    // What is left of the shortcut that chose the view (its releases, a
    // modifier held alone) is nothing typed: the close does not wait for it.
    done.clear();
    editor.SetDocumentHTML("<p>chosen by a shortcut</p>");
    ASSERT_TRUE(editor.Busy());
    QWidget* keys = editor.view()->focusProxy();
    QTest::keyRelease(keys, Qt::Key_2, Qt::ControlModifier);
    QTest::keyRelease(keys, Qt::Key_Control);
    QTest::keyPress(keys, Qt::Key_Shift);
    EXPECT_TRUE(editor.StopLoad());
    EXPECT_FALSE(editor.Busy());
    EXPECT_EQ(editor.DocumentHTML(), "<p>chosen by a shortcut</p>");

    done.clear();
    editor.SetDocumentHTML("<p>typed into</p>");
    QTest::keyClicks(editor.view()->focusProxy(), "abc");
    EXPECT_FALSE(editor.StopLoad());
    EXPECT_TRUE(editor.Busy());
    ASSERT_TRUE(done.wait(kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("abc"); }, kWait))
        << editor.DocumentHTML().toStdString();
}

// The page's text as loaded is written out while the view shows, after the
// keys typed while it loaded are handed over: it holds none of them, so
// they are found as changes and written back.
TEST_F(DesignEditor, ThePageAsLoadedHoldsNoneOfTheKeysTypedWhileItLoaded) {
    ASSERT_TRUE(load("<p>first</p>"));
    QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
    editor.SetDocumentHTML("<p>loaded</p>");
    QTest::keyClicks(editor.view()->focusProxy(), "abc");
    ASSERT_TRUE(done.wait(kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("abcloaded"); }, kWait))
        << editor.DocumentHTML().toStdString();
    EXPECT_TRUE(editor.LoadedHTML().contains("<p>loaded</p>")) << editor.LoadedHTML().toStdString();
    EXPECT_TRUE(editor.IsDirty());
}

// The keyboard given to the editor reaches the page by the way its window
// hands keys over (to its focus widget) whenever the keys come: before the
// engine made the view's keyboard widget (taken in their turn with the keys
// typed into the widget later), and while the window is inactive, where the
// focus is only noted for when it comes back.
TEST(FreshDesignEditor, KeysGivenToTheEditorReachThePageInTheOrderTyped) {
    QWidget elsewhere;
    elsewhere.move(700, 0);
    HTMLEditor editor;
    editor.resize(600, 400);
    editor.show();
    QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
    editor.SetDocumentHTML("<p>page</p>");
    editor.setFocus();
    ASSERT_EQ(editor.view()->focusProxy(), nullptr) << "the keyboard widget was there at once";
    QTest::keyClicks(editor.window()->focusWidget(), "ab");
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.view()->focusProxy(); }, kWait));
    QTest::keyClicks(editor.view()->focusProxy(), "cd");
    ASSERT_TRUE(done.wait(kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("abcdpage"); }, kWait))
        << editor.DocumentHTML().toStdString();

    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, kWait));
    editor.clearFocus();
    editor.setFocus();
    QTest::keyClicks(editor.window()->focusWidget(), "ef");
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor, kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("cdefpage"); }, kWait))
        << editor.DocumentHTML().toStdString();
}

TEST_F(DesignEditor, AMalformedPageLoadsEditsAndKeepsItsText) {
    ASSERT_TRUE(load("<p>first part<div>unclosed <b>strong<p>a < b stray <script>alert(1)</script>"
                     "<table><tr><td>cell text<p>last"));
    select("first");
    editor.ExecCommand(5023, 2);
    const QString read = editor.DocumentHTML();
    EXPECT_TRUE(read.contains("<i>first</i> part")) << read.toStdString();
    for (const char* kept : {"unclosed", "strong", "a &lt; b stray", "alert(1)", "cell text", "last"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(kept))) << kept << "\n" << read.toStdString();
}

TEST_F(DesignEditor, TextBlocksWrapOrReplaceTheSelection) {
    ASSERT_TRUE(load("<p>one two three</p>"));
    select("two");
    editor.InsertTextBlock("<em>", "</em>");
    EXPECT_TRUE(editor.DocumentHTML().contains("one <em>two</em> three"))
        << editor.DocumentHTML().toStdString();
    select("three");
    editor.InsertTextBlock("<u>", "</u>", true);
    const QString read = editor.DocumentHTML();
    EXPECT_TRUE(read.contains("<u></u>")) << read.toStdString();
    EXPECT_FALSE(read.contains("three"));
}

TEST_F(DesignEditor, PositioningLockAndLayersOnTheElementAtTheSelection) {
    ASSERT_TRUE(
        load("<div id=\"box\">boxed text</div><div id=\"other\" style=\"position: absolute; z-index: 4\">"
             "o</div><p><img id=\"pic\" src=\"none.png\" width=\"10\" height=\"10\"></p>"));
    select("boxed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.QueryStatus(5028) == 3; }, kWait))
        << "got " << testing::PrintToString(editor.QueryStatus(5028));
    EXPECT_EQ(editor.QueryStatus(5027), 1) << "nothing to lock before it is positioned";
    editor.ExecCommand(5028, 2);
    EXPECT_EQ(page("document.getElementById('box').style.position").toString(), "absolute");
    EXPECT_EQ(editor.QueryStatus(5028), 7);
    editor.ExecCommand(5041, 2);
    EXPECT_EQ(page("document.getElementById('box').style.zIndex").toString(), "5") << "in front of the other";
    editor.ExecCommand(5038, 2);
    EXPECT_LT(page("parseInt(document.getElementById('box').style.zIndex)").toInt(), 0) << "below the text";
    editor.ExecCommand(5027, 2);
    EXPECT_EQ(editor.QueryStatus(5027), 7);
    EXPECT_FALSE(editor.DocumentHTML().contains("lock", Qt::CaseInsensitive)) << "a lock is no markup";
    editor.ExecCommand(5028, 2);
    EXPECT_EQ(page("document.getElementById('box').getAttribute('style')").toString(), "");

    selectBy("(() => { const r = document.createRange(); r.selectNode(document.getElementById('pic'));"
             " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == QString("Control"); }, kWait))
        << "got " << testing::PrintToString(editor.SelectionType());
    EXPECT_EQ(editor.SelectionTagName(), "IMG");
}

TEST_F(DesignEditor, PromptingCommandsAskThroughTheirDialogs) {
    platform::ScriptedUi ui;
    ASSERT_TRUE(load("<p>go there</p>"));
    select("there");
    ui.onDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtURL")->setText("http://127.0.0.1/x.html");
        return int(QDialog::Accepted);
    });
    editor.ExecCommand(5016, 1);
    EXPECT_TRUE(editor.DocumentHTML().contains("<a href=\"http://127.0.0.1/x.html\">there</a>"));
    ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    select("go");
    const QString before = editor.DocumentHTML();
    EXPECT_FALSE(editor.ExecCommand(5017, 1).isValid()) << "a cancelled image dialog inserts nothing";
    EXPECT_EQ(editor.DocumentHTML(), before);
    editor.ExecCommand(5016, 2, "mailto:me@example.org");
    EXPECT_TRUE(editor.DocumentHTML().contains("<a href=\"mailto:me@example.org\">go</a>"));
    EXPECT_EQ(ui.dialogNames(), QStringList({"dlgHyperlink", "dlgImage"}));
}

// A picture chosen with the image dialog's Browse is written as the saved
// page addresses it, and so shows in the view, which serves the page from
// its folder; a page never saved can only write the file's whole address,
// and the dialog says that it will not show.
TEST_F(DesignEditor, APictureChosenInTheImageDialogIsAddressedFromThePageAndShows) {
    const QString site = testenv::makeTempDir("design site");
    struct Case {
        const char* picture; // under the page's folder
        bool saved;
        QString written; // the "src" written
        bool shows;
    };
    const Case cases[] = {
        {"a.png", true, "a.png", true},
        {"img/b.png", true, "img/b.png", true},
        {"img/my pic#1.png", true, "img/my%20pic%231.png", true},
        {"a.png", false, QUrl::fromLocalFile(site + "/a.png").toString(QUrl::FullyEncoded), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const QString file = site + "/" + QString::fromUtf8(c.picture);
        QDir().mkpath(QFileInfo(file).path());
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(file, "PNG"));
        editor.SetDocumentFolder(c.saved ? site + "/" : QString());
        ASSERT_TRUE(load("<p>here</p>", site + "/"));
        select("here");
        platform::ScriptedUi ui;
        bool warned = false;
        ui.onDialog([&](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "&Browse...")
                    button->click();
            warned = !dialog.findChild<QLabel*>("lblFileAddress")->isHidden();
            return int(QDialog::Accepted);
        });
        ui.onDialog([&](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
        editor.ExecCommand(5017, 1);
        EXPECT_TRUE(editor.DocumentHTML().contains("src=\"" + c.written + "\""))
            << editor.DocumentHTML().toStdString();
        EXPECT_EQ(warned, !c.shows) << "the dialog says when the picture cannot show";
        if (c.shows) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return page("document.images[0] && document.images[0].naturalWidth").toInt() == 7; },
                kWait))
                << "the picture shows";
        }
    }
}

// A dialog opened on an element the selection stands on shows that element's
// own values, and OK changes only the value the user changed: the element and
// its other attributes stay.
struct ElementDialogCase {
    const char* name;
    const char* page;
    const char* selection; // a script that sets the selection
    int command;
    std::map<std::string, std::string> shown; // field -> text it opens with
    const char* field;                        // the field the user changes,
    const char* typed;                        // to this
    const char* written;                      // the page's markup after OK
    const char* gone;                         // markup no longer there
};

const char* const kSelectPicture =
    "(() => { const r = document.createRange();"
    " r.selectNode(document.querySelector('img'));"
    " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()";

TEST_F(DesignEditor, DialogsOnAnElementOpenOnItsValuesAndChangeOnlyWhatTheUserChanged) {
    const ElementDialogCase cases[] = {
        {"picture alt",
         "<p>before <img src=\"a.png\" alt=\"x\" width=\"10\" height=\"20\" class=\"c\"> after</p>",
         kSelectPicture,
         5017,
         {{"txtSource", "a.png"}, {"txtAlt", "x"}},
         "txtAlt",
         "y",
         "<img src=\"a.png\" alt=\"y\" width=\"10\" height=\"20\" class=\"c\">",
         "alt=\"x\""},
        {"picture source",
         "<p><img src=\"a.png\" width=\"10\" id=\"p\"></p>",
         kSelectPicture,
         5017,
         {{"txtSource", "a.png"}, {"txtAlt", ""}},
         "txtSource",
         "b.png",
         "<img src=\"b.png\" width=\"10\" id=\"p\">",
         "a.png"},
        {"new picture at the caret",
         "<p>one two</p>",
         "",
         5017,
         {{"txtSource", ""}, {"txtAlt", ""}},
         "txtSource",
         "n.png",
         "one<img src=\"n.png\">",
         "alt="},
        {"link at the caret",
         "<p>go <a href=\"old.html\" class=\"k\" target=\"_top\">there now</a></p>",
         "",
         5016,
         {{"txtURL", "old.html"}},
         "txtURL",
         "new.html",
         "<a href=\"new.html\" class=\"k\" target=\"_top\">there now</a>",
         "old.html"},
    };
    for (const ElementDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUi ui;
        ASSERT_TRUE(load(c.page));
        if (*c.selection)
            selectBy(c.selection);
        else
            selectBy(designtest::SelectTextScript(c.command == 5016 ? "there" : "one", true));
        if (c.command == 5017)
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (editor.SelectionType() == "Control") == (*c.selection != 0); }, kWait));
        std::map<std::string, std::string> shown;
        ui.onDialog([&](QDialog& dialog) {
            for (const auto& [field, text] : c.shown)
                if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromStdString(field)))
                    shown[field] = edit->text().toStdString();
            dialog.findChild<QLineEdit*>(c.field)->setText(c.typed);
            return int(QDialog::Accepted);
        });
        editor.ExecCommand(c.command, 1);
        EXPECT_EQ(shown, c.shown);
        const QString read = editor.DocumentHTML();
        EXPECT_TRUE(read.contains(c.written)) << read.toStdString();
        EXPECT_FALSE(read.contains(c.gone)) << read.toStdString();
        EXPECT_EQ(read.count("<img"), c.command == 5017 ? 1 : 0) << read.toStdString();
        EXPECT_EQ(read.count("<a "), c.command == 5016 ? 1 : 0) << "no link inside the link";
    }
}

TEST_F(DesignEditor, AClickOnAFormControlAndTheKeysAfterItLeaveTheControlInPlace) {
    const char* const controls[] = {"<textarea>box text</textarea>", "<input type=\"text\" value=\"field\">",
                                    "<select><option>one</option></select>", "<button>press</button>"};
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(load(QStringLiteral("<form><p>%1</p></form><p>after</p>").arg(control)));
        const QString before = editor.DocumentHTML();
        QWidget* surface = editor.view()->focusProxy();
        ASSERT_NE(surface, nullptr);
        editor.setFocus();
        QTest::mouseClick(surface, Qt::LeftButton, {}, middleOf("form p > *"));
        QTest::keyClicks(surface, "xy");
        QTest::keyClick(surface, Qt::Key_Return);
        // The keys have reached the page once a key sent after them has.
        QTest::keyClick(surface, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(surface, "z");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("z"); }, kWait));
        const QString read = editor.DocumentHTML();
        EXPECT_TRUE(read.contains(QString::fromUtf8(control))) << read.toStdString();
        EXPECT_FALSE(read.contains("xy")) << read.toStdString();
    }
}

// The editing starts with its caret where the page takes text: a page that
// opens with a menu button, a label and a search form types at its first
// text, not beside or inside the form, where keys go nowhere.
TEST_F(DesignEditor, TheCaretTheEditingStartsWithStandsWhereTextGoes) {
    ASSERT_TRUE(load(
        QStringLiteral("<div><input type=\"checkbox\" id=\"menu\"><label for=\"menu\"><span></span></label>\n"
                       "<nav><a href=\"#\"><img alt=\"Logo\"></a><form><input placeholder=\"Quick search\">"
                       "<input type=\"submit\" value=\"Go\"></form></nav></div>\n<h1>First heading</h1>\n")));
    editor.setFocus();
    QWidget* keys = editor.view()->focusProxy();
    ASSERT_NE(keys, nullptr);
    QSignalSpy refused(&editor, &HTMLEditor::KeyRefused);
    QTest::keyClicks(keys, "Two");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("TwoFirst heading"); }, kWait))
        << editor.DocumentHTML().toStdString();
    EXPECT_EQ(refused.count(), 0);
}

// A typed key the page puts nothing in for (the caret where no text goes, a
// control taken whole) is refused aloud: the surface says so, once or more,
// and the host beeps; keys that go in are never refused.
struct RefusalCase {
    const char* name;
    const char* page;
    // Puts the selection where the keys go.
    const char* select;
    bool refused;
};

TEST_F(DesignEditor, AKeyThatPutsNothingInIsRefusedAloud) {
    const RefusalCase cases[] = {
        {"caret in text", "<p>start</p>",
         "(() => { const t = document.querySelector('p').firstChild;"
         " getSelection().collapse(t, 2); return true; })()",
         false},
        {"caret in a part that takes no text", "<p>one <span contenteditable=\"false\">fixed</span> two</p>",
         "(() => { const t = document.querySelector('span').firstChild;"
         " getSelection().collapse(t, 2); return true; })()",
         true},
        {"a control taken whole", "<form><p><input type=\"text\" value=\"field\"></p></form><p>after</p>",
         "(() => { const r = document.createRange(); r.selectNode(document.querySelector('input'));"
         " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()",
         true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(QString::fromUtf8(c.page)));
        editor.setFocus();
        QWidget* keys = editor.view()->focusProxy();
        ASSERT_NE(keys, nullptr);
        selectBy(QString::fromUtf8(c.select));
        QSignalSpy refused(&editor, &HTMLEditor::KeyRefused);
        QTest::keyClicks(keys, "xy");
        if (c.refused) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, kWait));
            EXPECT_FALSE(editor.DocumentHTML().contains("xy")) << editor.DocumentHTML().toStdString();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("stxyart"); }, kWait))
                << editor.DocumentHTML().toStdString();
            QTest::qWait(200);
            EXPECT_TRUE(refused.isEmpty());
        }
    }
}

// A control taken by a click and deleted leaves nothing of itself to the
// letters typed in its place: no font, size or grey background of the
// control on them, no centring of the form around them.
TEST_F(DesignEditor, LettersTypedWhereADeletedControlStoodTakeNothingOfIt) {
    const char* const controls[] = {"<input type=\"submit\" value=\"Send\">", "<button>press</button>",
                                    "<select><option>one</option></select>"};
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(load(QStringLiteral("<form><p>a %1 b</p></form><p>after</p>").arg(control)));
        QWidget* surface = editor.view()->focusProxy();
        ASSERT_NE(surface, nullptr);
        editor.setFocus();
        QTest::mouseClick(surface, Qt::LeftButton, {}, middleOf("form p > *"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == "Control"; }, kWait));
        QTest::keyClick(surface, Qt::Key_Delete);
        QTest::keyClicks(surface, "typed");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("typed"); }, kWait));
        const QString form = page("document.querySelector('form').outerHTML").toString();
        EXPECT_FALSE(form.contains("style") || form.contains("<span") || form.contains("<font"))
            << form.toStdString();
    }
}

// A drop goes where it lands, except on a form control: there it would go
// into the control's own value, which the page does not write, and leave the
// control live for typing that is saved nowhere. A paste, from the menu or
// the keys, never replaces a control that a click took as a whole.
TEST_F(DesignEditor, ADropOrAPasteOnAFormControlLeavesTheControlAsThePageWritesIt) {
    const char* const controls[] = {"<textarea>box text</textarea>", "<input type=\"text\" value=\"field\">",
                                    "<select><option>one</option></select>", "<button>press</button>"};
    QGuiApplication::clipboard()->setText("pasted");
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(load(QStringLiteral("<form><p>%1</p></form><p id=\"after\">after</p>").arg(control)));
        QWidget* surface = editor.view()->focusProxy();
        ASSERT_NE(surface, nullptr);
        const QString form = QStringLiteral("document.querySelector('form').outerHTML");
        const QString before = page(form).toString();
        dropText(middleOf("form p > *"), "dropped");
        // Drops reach the page in order: once one on the last paragraph has
        // landed, the one on the control was taken.
        dropText(middleOf("#after"), "landed");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("landed"); }, kWait));
        EXPECT_EQ(page(form).toString().toStdString(), before.toStdString());
        EXPECT_TRUE(page("(c => c.defaultValue === undefined || c.value === c.defaultValue)"
                         "(document.querySelector('form p > *'))")
                        .toBool())
            << "the control holds the value the page writes";
        EXPECT_FALSE(page("!!document.activeElement.closest('form')").toBool()) << "no control is live";

        editor.setFocus();
        QTest::mouseClick(surface, Qt::LeftButton, {}, middleOf("form p > *"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SelectionType() == "Control"; }, kWait));
        EXPECT_EQ(editor.QueryStatus(5032), 1);
        EXPECT_FALSE(editor.ExecCommand(5032).isValid());
        QTest::keyClick(surface, Qt::Key_V, Qt::ControlModifier);
        // The keys have reached the page once a key sent after them has.
        QTest::keyClick(surface, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(surface, "z");
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("landedz"); }, kWait));
        EXPECT_EQ(page(form).toString().toStdString(), before.toStdString());
        EXPECT_FALSE(editor.DocumentHTML().contains("pasted")) << editor.DocumentHTML().toStdString();
    }
    // Elsewhere the clipboard's text goes in.
    select("after");
    editor.ExecCommand(5032);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.DocumentHTML().contains("pasted"); }, kWait));
}

// The block commands wrap a cell's text in other elements; the caret stays
// between the same letters, so the next letter typed lands where it stood
// (the engine alone puts it back off its place in a row's later cells).
TEST_F(DesignEditor, ABlockCommandInATableCellLeavesTheCaretInItsPlace) {
    const struct {
        const char* name;
        const char* cell; // the second cell of a row: A is typed after "13" in it
        int command;
        const char* parameter;
        const char* text; // the cell's text after B is typed once the command ran
    } cases[] = {
        {"Indent", "13", 5018, nullptr, "13AB"},
        {"IndentInsideTheText", "13x", 5018, nullptr, "13ABx"},
        {"Unindent", "<blockquote>13</blockquote>", 5031, nullptr, "13AB"},
        {"OrderedList", "13", 5030, nullptr, "13AB"},
        {"UnorderedList", "13", 5051, nullptr, "13AB"},
        {"BlockFormat", "13", 5043, "Heading 2", "13AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(
            QStringLiteral("<table border=\"1\"><tr><td>first</td><td>%1</td></tr></table>").arg(c.cell)));
        selectBy(designtest::SelectTextScript("13", true));
        page("document.execCommand('insertText', false, 'A')");
        ASSERT_TRUE(
            editor.ExecCommand(c.command, 2, c.parameter ? QVariant(c.parameter) : QVariant()).isValid());
        page("document.execCommand('insertText', false, 'B')");
        EXPECT_EQ(page("document.querySelectorAll('td')[1].textContent").toString().toStdString(), c.text)
            << editor.DocumentHTML().toStdString();
    }
}

TEST_F(DesignEditor, AClickedCheckBoxOrRadioButtonShowsWhatThePageWrites) {
    ASSERT_TRUE(load("<form><p><input type=\"checkbox\" id=\"c\" checked> <label for=\"r2\">two</label>"
                     " <input type=\"radio\" name=\"r\" id=\"r1\" checked>"
                     " <input type=\"radio\" name=\"r\" id=\"r2\"></p></form>"));
    QWidget* surface = editor.view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    for (const char* clicked : {"#c", "#r2", "#c", "label"})
        QTest::mouseClick(surface, Qt::LeftButton, {}, middleOf(clicked));
    // Clicks reach the page in order: once the last has put the caret in
    // the label, the others were taken.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page("getSelection().anchorNode.parentElement.tagName === 'LABEL'").toBool(); }, kWait));
    EXPECT_EQ(page("['c', 'r1', 'r2'].map(id => document.getElementById(id).checked).join()").toString(),
              "true,true,false");
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(DesignEditor, ARightClickInACellOffersTheTableCommandsBeforeAnyLeftClick) {
    ASSERT_TRUE(
        load("<p>text before</p><table border=\"1\"><tr><td>cell one</td><td>cell two</td></tr></table>"));
    ASSERT_LT(editor.QueryStatus(5021), 3) << "the caret starts outside the table";
    int offered = -1;
    QString tag;
    QObject::connect(&editor, &DesignSurface::ShowContextMenu, [&](int&, int&) {
        offered = editor.QueryStatus(5021);
        tag = editor.SelectionTagName();
    });
    QTest::mouseClick(editor.view()->focusProxy(), Qt::RightButton, {}, middleOf("td + td"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered >= 0; }, kWait));
    EXPECT_GE(offered, 3);
    EXPECT_EQ(tag, "TD");
}

TEST_F(DesignEditor, BlockFormatsAreListedAndSetByName) {
    const QStringList names = editor.GetBlockFmtNames();
    EXPECT_EQ(names.first(), "Normal");
    EXPECT_TRUE(names.contains("Heading 1"));
    ASSERT_TRUE(load("<p>title text</p>"));
    select("title");
    editor.ExecCommand(5043, 2, "Heading 2");
    EXPECT_TRUE(editor.DocumentHTML().contains("<h2>title text</h2>")) << editor.DocumentHTML().toStdString();
    EXPECT_EQ(editor.ExecCommand(5011, 2).toString(), "Heading 2");
}

} // namespace

namespace {

struct UndoCase {
    const char* name;
    const char* at; // the text selected for the edit
    std::function<void(HTMLEditor&)> edit;
};

class DesignUndo : public DesignEditor, public ::testing::WithParamInterface<UndoCase> {};

// Each edit the page's script makes itself is one step that Undo takes back
// and Redo makes again, on the same nodes.
TEST_P(DesignUndo, UndoAndRedoTakeTheEditBackAndMakeItAgain) {
    ASSERT_TRUE(
        load("<p id=\"one\">first words</p><table><tr><td>cell a</td></tr><tr><td>cell b</td></tr></table>"));
    select(GetParam().at);
    const QString before = editor.DocumentHTML();
    const QVariant node = page("window.tqNode = document.body.lastElementChild; true");
    ASSERT_TRUE(node.toBool());
    EXPECT_EQ(editor.QueryStatus(5049), 1) << "nothing to undo yet";
    GetParam().edit(editor);
    const QString edited = editor.DocumentHTML();
    ASSERT_NE(edited, before);
    ASSERT_EQ(editor.QueryStatus(5049), 3);
    editor.ExecCommand(5049, 2);
    EXPECT_EQ(editor.DocumentHTML(), before);
    EXPECT_TRUE(page("document.body.lastElementChild === window.tqNode").toBool()) << "the same element";
    ASSERT_EQ(editor.QueryStatus(5033), 3);
    editor.ExecCommand(5033, 2);
    EXPECT_EQ(editor.DocumentHTML(), edited);
    EXPECT_TRUE(editor.IsDirty());
}

const UndoCase kUndoCases[] = {
    {"TableInserted", "first", [](HTMLEditor& e) { e.InsertTable(2, 2, "border=\"1\"", ""); }},
    {"Positioned", "first", [](HTMLEditor& e) { e.ExecCommand(5028, 2); }},
    {"BlockInserted", "first", [](HTMLEditor& e) { e.InsertTextBlock("<em>", "</em>"); }},
    {"RowDeleted", "cell b", [](HTMLEditor& e) { e.ExecCommand(5007, 2); }},
    {"ColumnInserted", "cell a", [](HTMLEditor& e) { e.ExecCommand(5020, 2); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, DesignUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
