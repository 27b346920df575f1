/*
 * Tests the style editor window in its two modes. In single-line mode a STYLE value handed over in
 * an exchange file is shown in the grid and the source view, and it is written back on
 * SaveAndExit. In whole-sheet mode there is a selector tree, tabs for grid, source and preview,
 * and a toolbar and menus that follow the selected node. The fixture gives each test a temporary
 * home with a copy of the shipped style.dat and points the program path at it, so a test writes
 * the exchange file with handOver before load and reads it back with handedBack after saving.
 * Tests that send real key events first show the window and wait until it is active. The pure
 * helpers are tested on their own: the exchange conversion, the key table and the pane state.
 */
#include "Dev/TQStyleEditor/frmStyleEditor.h"

#include "Dev/TQStyleEditor/SelectorPanes.h"
#include "Dev/TQStyleEditor/SheetSourceView.h"
#include "Dev/TQStyleEditor/SingleLineExchange.h"
#include "Dev/TQStyleEditor/StyleEditorKeys.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "controls/PropertySheet.h"
#include "controls/WindowContainer.h"
#include "core/HelpPageFailure.h"
#include "core/ProgramPath.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FocusTakingUi.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace styleeditor;

namespace {

// A private ProgramPath with the shipped property table.
class StyleEditorTest : public ::testing::Test {
protected:
    // Runs before each test: a fresh temporary home with a data folder holding the shipped
    // property table, and a program path given with a trailing slash.
    void SetUp() override {
        m_home = testenv::makeTempDir(QStringLiteral("styleeditor"));
        QDir(m_home).mkpath(QStringLiteral("data"));
        QFile::copy(testenv::shippedDataDir() + QStringLiteral("/data/style.dat"),
                    m_home + QStringLiteral("/data/style.dat"));
        modMain::SetProgramPath(m_home + u'/');
    }

    QString exchange() const { return ExchangeFilePath(); }
    void handOver(const QByteArray& value) const { ASSERT_TRUE(testenv::writeFile(exchange(), value)); }
    QByteArray handedBack() const { return platform::ReadRegularFile(exchange()); }

    // Builds the window for a command line, which chooses the mode, and loads it, so each call
    // starts from whatever the exchange file and the home hold at that moment.
    std::unique_ptr<frmStyleEditor> load(const QString& commandLine) {
        auto window = std::make_unique<frmStyleEditor>(commandLine);
        window->Load();
        return window;
    }

    QString m_home;
};

// Sets one grid row and raises the change; the pair stands for a user's edit of that row, and the
// tests read the sheet or the handed-back value right after it.
void setValue(frmStyleEditor& window, const char* property, const char* value) {
    window.sheet()->setValue(QLatin1String(property), QString::fromUtf8(value));
    window.sheet()->RaiseChange();
}

QStringList tabTexts(const QTabBar* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// The keys must match the toolbar's item names exactly, and the array keeps their order: tag,
// class and id selector, then removal.
std::array<bool, 4> toolbarStates(const frmStyleEditor& window) {
    std::array<bool, 4> states{};
    const char* keys[] = {"Add an HTML Tag Selector", "Add a Class Selector", "Add an Id Selector",
                          "Remove Selector"};
    for (size_t i = 0; i < states.size(); ++i)
        states[i] = window.toolbar()->Item(QLatin1String(keys[i]))->Enabled;
    return states;
}

// Each case gives the value handed over, the block shown for it and what goes back. A semicolon
// outside quotes and url(...) ends a line, so color:red; is shown with a CRLF after it and comes
// back as color:red followed by a semicolon and one blank, the break turned into a space. A CRLF
// already in the value also comes back as a space, while a lone LF and a break escaped inside a
// string stay as they are. An empty value stays empty.
TEST(SingleLineExchange, ValuesComeBackAsTheCallerExpects) {
    const struct {
        const char* handed;
        const char* shown;
        const char* back;
    } cases[] = {
        {"color: red; margin: 0", "color: red;\r\nmargin: 0", "color: red; margin: 0"},
        {"color:red;margin:0", "color:red;\r\nmargin:0", "color:red; margin:0"},
        {"color:red;", "color:red;\r\n", "color:red; "},
        {"a:1;  b:2", "a:1;\r\n b:2", "a:1;  b:2"},
        {"a:1\r\nb:2", "a:1\r\nb:2", "a:1 b:2"},
        {"a:1\nb:2", "a:1\nb:2", "a:1\nb:2"},
        {"font-family: \"A;B\"; background: url(a;b.png)",
         "font-family: \"A;B\";\r\nbackground: url(a;b.png)",
         "font-family: \"A;B\"; background: url(a;b.png)"},
        {"content: \"a\\\r\nb\"; color: red", "content: \"a\\\r\nb\";\r\ncolor: red",
         "content: \"a\\\r\nb\"; color: red"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString shown = BlockFromExchange(QString::fromUtf8(c.handed));
        EXPECT_EQ(shown.toStdString(), c.shown) << c.handed;
        EXPECT_EQ(ExchangeFromBlock(shown).toStdString(), c.back) << c.handed;
    }
}

// Single-line mode comes only from the switch /singleline standing alone, with blanks around it
// ignored and /SingleLine taken too. A second word, another switch, an empty line or a file name
// leaves the window in whole-sheet mode.
TEST_F(StyleEditorTest, CommandLineChoosesTheMode) {
    const struct {
        const char* commandLine;
        bool singleLine;
    } cases[] = {
        {"/singleline", true}, {"  /SingleLine  ", true}, {"/singleline more", false}, {"/clearreg", false},
        {"", false},           {"sheet.css", false}};
    for (const auto& c : cases)
        EXPECT_EQ(frmStyleEditor(QString::fromUtf8(c.commandLine)).SingleLineMode, c.singleLine)
            << c.commandLine;
}

// Without an edit the value comes back byte for byte, non-ASCII text included.
TEST_F(StyleEditorTest, SaveAndCloseWithoutAnEditGivesTheValueBack) {
    handOver("font-family: \"Noto Sans CJK JP\", \xe6\x98\x8e\xe6\x9c\x9d; color: red");
    auto window = load(QStringLiteral("/singleline"));
    EXPECT_EQ(window->sheet()->Value(QStringLiteral("color")), QStringLiteral("red"));
    window->ExecuteCommand(QStringLiteral("SaveAndExit"));
    EXPECT_EQ(handedBack(),
              QByteArray("font-family: \"Noto Sans CJK JP\", \xe6\x98\x8e\xe6\x9c\x9d; color: red"));
}

// A STYLE value handed over by the main program: an edit of one property
// keeps every other declaration, fallbacks included, in its place.
TEST_F(StyleEditorTest, AnEditKeepsEveryDeclarationInItsPlace) {
    // Each case gives the value handed over, the property and value set in the grid, and what is
    // handed back. Every declaration comes back as written, closed with a blank, a semicolon and a
    // blank. The edited one is rewritten as name : value where it stood, and a new property is
    // added at the end. When a property is declared twice, as in the display case, the last
    // declaration is the one edited and the first stays as it was.
    const struct {
        const char* handed;
        const char* property;
        const char* value;
        const char* back;
    } cases[] = {
        {"background-color: yellow; background: white", "color", "blue",
         "background-color: yellow ; background: white ; color : blue ; "},
        {"display: -webkit-box; display: flex", "display", "grid",
         "display: -webkit-box ; display : grid ; "},
        {"width: -webkit-max-content; width: -moz-max-content; width: max-content", "color", "red",
         "width: -webkit-max-content ; width: -moz-max-content ; width: max-content ; color : red ; "},
        {"color: red; -webkit-foo: bar; /* brand */ margin: 0", "color", "blue",
         "color : blue ; -webkit-foo: bar ; /* brand */ margin: 0 ; "},
        // Blanks that separate keep separating; comments and line ends
        // hidden in strings and url(...) stay what they are.
        {"border: 1px\tsolid blue; color: red", "color", "blue", "border: 1px\tsolid blue ; color : blue ; "},
        {"background: url(/img/*/a.png); color: red; margin: 0 /* top */ auto", "color", "blue",
         "background: url(/img/*/a.png) ; color : blue ; margin: 0 /* top */ auto ; "},
        {"content: \"a\\\r\nb\"; color: red", "color", "blue", "content: \"a\\\r\nb\" ; color : blue ; "},
    };
    for (const auto& c : cases) {
        handOver(c.handed);
        auto window = load(QStringLiteral("/singleline"));
        setValue(*window, c.property, c.value);
        // In single-line mode the source view shows the same text that the window keeps for
        // handing back.
        EXPECT_EQ(window->sourceView()->Text(), window->SingleLineText);
        window->ExecuteCommand(QStringLiteral("SaveAndExit"));
        EXPECT_EQ(handedBack().toStdString(), c.back);
    }
}

// What is typed into the source view is the value handed back: on its own,
// and with a grid edit made after it.
TEST_F(StyleEditorTest, TheBlockTypedIntoTheSourceViewIsHandedBack) {
    // The grid edited after the focus left the view, and while the typing
    // in the view is still pending.
    enum class Grid { None, AfterFocus, WhileTyping };
    // One window per run, each loading color: red anew.
    for (const Grid grid : {Grid::None, Grid::AfterFocus, Grid::WhileTyping}) {
        const bool gridEdit = grid != Grid::None;
        handOver("color: red");
        auto window = load(QStringLiteral("/singleline"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        SheetSourceView& view = *window->sourceView();
        view.setFocus();
        // The caret goes to the end, so the typed text follows the handed value.
        view.SetSelection(view.TextLen(), 0);
        QTest::keyClicks(&view, QStringLiteral("; margin: 2px"));
        if (grid == Grid::AfterFocus) {
            window->sheet()->setFocus();
            // By the time the grid has the focus, the margin typed into the view must already be
            // in it.
            EXPECT_EQ(window->sheet()->Value(QStringLiteral("margin")), QStringLiteral("2px"));
        }
        if (gridEdit)
            setValue(*window, "color", "blue");
        window->ExecuteCommand(QStringLiteral("SaveAndExit"));
        const QByteArray back = handedBack();
        // The margin must survive every run, and the colour is blue only in the runs where the
        // grid was edited.
        EXPECT_TRUE(back.contains("margin") && back.contains("2px")) << back.toStdString();
        EXPECT_TRUE(back.contains(gridEdit ? "blue" : "red")) << back.toStdString();
    }
}

// A value typed into an empty colour row faster than the window answers
// arrives in the order typed, and is written into the sheet so (the source
// view typed into ahead too, in single-line mode, where both are handed
// back).
TEST_F(StyleEditorTest, KeysTypedAheadIntoTheGridArriveInOrder) {
    // Both modes start from an empty value. In whole-sheet mode H1 is selected so that the grid
    // edits a rule.
    for (const bool singleLine : {true, false}) {
        handOver("");
        auto window = load(singleLine ? QStringLiteral("/singleline") : QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        if (!singleLine)
            window->selectNode(window->model().Find(QStringLiteral("tags H1")));
        // To the colour row as a user goes there: the first category, opened.
        PropertySheet& grid = *window->sheet();
        grid.setFocus();
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(QApplication::focusWidget(), key);
        // The run stops here if the keys did not land on an empty colour row, since the typing
        // would then go somewhere else.
        ASSERT_EQ(grid.SelectedItem(), QStringLiteral("color")) << singleLine;
        ASSERT_EQ(grid.Value(QStringLiteral("color")), QString()) << singleLine;
        // The carriage return at the end closes the entry, and the value must be in the grid once
        // it has been handled.
        TypeAhead(grid, QStringLiteral("green\r"));
        EXPECT_EQ(grid.Value(QStringLiteral("color")), QStringLiteral("green")) << singleLine;
        if (singleLine) {
            SheetSourceView& view = *window->sourceView();
            view.setFocus();
            view.SetSelection(view.TextLen(), 0);
            TypeAhead(view, QStringLiteral(" margin: 2px;"));
            window->ExecuteCommand(QStringLiteral("SaveAndExit"));
            // The grid's declaration comes first, ending in a semicolon and a blank, and the typed
            // text starts with a blank of its own, hence the two blanks.
            EXPECT_EQ(handedBack(), QByteArray("color : green ;  margin: 2px;"));
        } else {
            // In whole-sheet mode the rule is written over several lines: the selector, a brace, a
            // tab-indented declaration and a brace, each ended by CRLF.
            EXPECT_TRUE(
                window->sourceView()->Text().contains(QStringLiteral("H1\r\n{\r\n\tcolor : green ;\r\n}")))
                << window->sourceView()->Text().toStdString();
        }
    }
}

TEST_F(StyleEditorTest, ClosingWithoutSavingLeavesTheFileAlone) {
    // Neither the Exit command nor the close box writes the edited value, so the file keeps what
    // was handed over.
    for (const char* command : {"Exit", "close box"}) {
        handOver("color:red;");
        auto window = load(QStringLiteral("/singleline"));
        setValue(*window, "color", "blue");
        if (QLatin1String(command) == QLatin1String("Exit"))
            window->ExecuteCommand(QStringLiteral("Exit"));
        else
            window->close();
        EXPECT_EQ(handedBack(), QByteArray("color:red;")) << command;
    }
}

// Three starts: with no exchange file, with an empty one and with a FIFO at its path. Each
// ScriptedUi lives only in its block and records the messages shown while it lives, and an answer
// queued before load is the answer to the message that load shows.
TEST_F(StyleEditorTest, MissingEmptyAndUnreadableExchangeFiles) {
    {
        platform::ScriptedUi ui;
        auto window = load(QStringLiteral("/singleline"));
        // A missing file is reported once, yet the window still loads, and saving then leaves
        // empty bytes to read back.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].prompt.startsWith(QStringLiteral("File not found.")));
        EXPECT_TRUE(window->FormLoaded);
        window->ExecuteCommand(QStringLiteral("SaveAndExit"));
        EXPECT_EQ(handedBack(), QByteArray());
    }
    {
        handOver("");
        platform::ScriptedUi ui;
        auto window = load(QStringLiteral("/singleline"));
        // An empty file is an empty value, not an error.
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(window->SingleLineText, QString());
    }
    {
        QFile::remove(exchange());
        // A FIFO is not a regular file. Load shows one message, cancelled here, and saving must
        // not put a regular file in the FIFO's place.
        ASSERT_EQ(mkfifo(QFile::encodeName(exchange()).constData(), 0600), 0);
        platform::ScriptedUi ui;
        ui.answer(platform::vbCancel);
        auto window = load(QStringLiteral("/singleline"));
        EXPECT_EQ(ui.messages().size(), 1u);
        window->ExecuteCommand(QStringLiteral("SaveAndExit"));
        EXPECT_FALSE(QFileInfo(exchange()).isFile()) << "the caller's file is not replaced by an empty value";
    }
}

// With /singleline the left frame holds the source at a width of 323, and the grid and preview
// panes stand at the rectangles below. The tree and tabs are hidden, no edit menu item is enabled,
// the first file menu item is off and the fifth is on, and the toolbar has two items.
TEST_F(StyleEditorTest, SingleLineModeShowsTheGridBesideSourceAndPreview) {
    handOver("color: red");
    auto window = load(QStringLiteral("/singleline"));
    EXPECT_EQ(window->selectorsFrame()->Caption(), QStringLiteral("Source"));
    EXPECT_EQ(window->selectorsFrame()->width(), 323);
    EXPECT_EQ(window->pane(1)->geometry(), QRect(329, 30, 209, 100));
    EXPECT_EQ(window->pane(2)->geometry(), QRect(329, 135, 209, 330));
    EXPECT_TRUE(window->tree()->isHidden());
    EXPECT_TRUE(window->tabs()->isHidden());
    for (QAction* action : window->editMenu()->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();
    EXPECT_FALSE(window->fileMenu()->actions().at(0)->isEnabled());
    EXPECT_TRUE(window->fileMenu()->actions().at(4)->isEnabled());
    EXPECT_EQ(window->toolbar()->Count(), 2);
}

// The window is no longer fixed at its designed size: the panes follow a
// larger window in both modes, and the size comes back at the next start.
TEST_F(StyleEditorTest, TheWindowResizesItsPanesAndKeepsItsSize) {
    {
        auto window = load(QString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), testenv::kWaitMs));
        const QSize designed = window->size();
        const QSize source = window->sourceView()->size();
        const int treeHeight = window->tree()->height();
        // When the window grows by 300 by 200, the source view grows by the same amount and the
        // tree grows by the height only.
        window->resize(designed + QSize(300, 200));
        // Lets the layout follow the resize before any size is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->sourceView()->size(), source + QSize(300, 200));
        EXPECT_EQ(window->tree()->height(), treeHeight + 200);
        window->resize(designed - QSize(100, 100));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), designed) << "never smaller than designed";
        // The size set last before the close is the one the next window must get back.
        window->resize(designed + QSize(300, 200));
        QCoreApplication::processEvents();
        window->close();
        // A second window, first sized to its contents, takes back the size the first one had when
        // it closed.
        auto next = load(QString());
        next->adjustSize();
        next->RestoreSize();
        EXPECT_EQ(next->size(), designed + QSize(300, 200));
    }
    handOver("color: red");
    auto single = load(QStringLiteral("/singleline"));
    single->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(single.get(), testenv::kWaitMs));
    const QRect column = single->pane(2)->geometry();
    single->resize(single->size() + QSize(200, 100));
    QCoreApplication::processEvents();
    // In single-line mode only the right column grows: pane 2 widens by 200 and lengthens by 100,
    // while the grid's frame stays at 323.
    EXPECT_EQ(single->pane(2)->geometry(), column.adjusted(0, 0, 200, 100));
    EXPECT_EQ(single->selectorsFrame()->width(), 323) << "the grid keeps its width";
}

// With no command line the default sheet loads. BODY is selected, there are thirteen tag selectors
// and the three tabs, the grid has more than 115 rows, and the source begins with an empty BODY
// rule.
TEST_F(StyleEditorTest, LoadingAWholeSheetSelectsBodyOfTheDefaultSheet) {
    auto window = load(QString());
    EXPECT_TRUE(window->FormLoaded);
    EXPECT_EQ(window->model().SelectorText(window->selectedNode()), QStringLiteral("BODY"));
    EXPECT_EQ(window->model().Node(StyleSheetModel::Tags).children.size(), 13u);
    EXPECT_EQ(tabTexts(window->tabs()), QStringList({QStringLiteral("Selector Style Properties"),
                                                     QStringLiteral("Source"), QStringLiteral("Preview")}));
    EXPECT_TRUE(window->pane(0)->isVisibleTo(window.get()));
    EXPECT_GT(window->sheet()->Count(), 115);
    EXPECT_TRUE(window->sourceView()->Text().startsWith(QStringLiteral("BODY\r\n{\r\n}\r\nP\r\n")));
}

// The caption must get at least its size hint and must end left of the file box, so it is neither
// cut off nor covered.
TEST_F(StyleEditorTest, ThePreviewFileCaptionShowsWholeBesideTheFileBox) {
    auto window = load(QString());
    const QComboBox* box = window->previewFileBox();
    const QLabel* caption = window->pane(2)->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Preview File"));
    EXPECT_GE(caption->x(), 0);
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    EXPECT_GE(caption->height(), caption->sizeHint().height());
    EXPECT_LT(caption->geometry().right(), box->x());
    EXPECT_GT(box->width(), 100) << "the file box keeps room for a path";
}

// Selecting a node drives the frame caption, the toolbar and the tabs. The root shows only Source
// and Preview and turns every toolbar item off, and Classes enables only adding a class.
TEST_F(StyleEditorTest, NodeClicksFollowTheNode) {
    auto window = load(QString());
    StyleSheetModel& model = window->model();
    const int body = window->selectedNode();

    window->selectNode(StyleSheetModel::Root);
    EXPECT_EQ(window->styleFrame()->Caption(), QStringLiteral("Style Sheet"));
    EXPECT_EQ(window->styleFrame()->Image(), QStringLiteral("stylesheet"));
    EXPECT_EQ(toolbarStates(*window), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(tabTexts(window->tabs()), QStringList({QStringLiteral("Source"), QStringLiteral("Preview")}));
    EXPECT_TRUE(window->pane(1)->isVisibleTo(window.get()));

    window->selectNode(StyleSheetModel::Classes);
    EXPECT_EQ(window->styleFrame()->Caption(), QStringLiteral("Classes"));
    EXPECT_EQ(toolbarStates(*window), (std::array<bool, 4>{false, true, false, false}));

    // A selector after a container brings back the pane the user last had.
    window->selectNode(body);
    window->tabs()->tabBarClicked(2);
    // Preview is tab 2 among three tabs but tab 1 among two. A container therefore shows index 1
    // with pane 2 still visible, and going back to the selector returns to index 2.
    window->selectNode(StyleSheetModel::Ids);
    EXPECT_EQ(window->tabs()->currentIndex(), 1);
    EXPECT_TRUE(window->pane(2)->isVisibleTo(window.get()));
    window->selectNode(body);
    EXPECT_EQ(window->tabs()->count(), 3);
    EXPECT_EQ(window->tabs()->currentIndex(), 2);
    EXPECT_EQ(toolbarStates(*window), (std::array<bool, 4>{true, true, true, true}));

    // New source text reaches the model only through ParseStyleSheet, and the node is then found
    // by its kind and its selector.
    window->sourceView()->SetText(QStringLiteral("UL LI { color: red; zoom: 1 }"));
    window->ParseStyleSheet();
    const int li = model.Find(QStringLiteral("tags UL LI"));
    window->selectNode(li);
    EXPECT_EQ(window->styleFrame()->Caption(), QStringLiteral("UL LI"));
    EXPECT_EQ(window->sheet()->Value(QStringLiteral("color")), QStringLiteral("red"));
}

// Setting one property rewrites every declaration of the rule on its own tab-indented CRLF line,
// closed with a blank and a semicolon, and adds the new declaration at the end. A later colour
// edit changes only that line, to color : blue. The comment before the rule stays, with its LF
// turned into CRLF, and the single-line command then puts the whole rule on one line.
TEST_F(StyleEditorTest, AnEditKeepsTheRulesDeclarationsInTheirPlaces) {
    auto window = load(QString());
    window->sourceView()->SetText(
        QStringLiteral("/* menu */\nUL LI { zoom: 1; display: -webkit-box; color: red; display: flex }"));
    window->ParseStyleSheet();
    window->selectNode(window->model().Find(QStringLiteral("tags UL LI")));
    setValue(*window, "font-weight", "bold");
    EXPECT_EQ(
        window->model().Node(window->selectedNode()).tag,
        QStringLiteral("\tzoom: 1 ;\r\n\tdisplay: -webkit-box ;\r\n\tcolor: red ;\r\n\tdisplay: flex ;\r\n"
                       "\tfont-weight : bold ;\r\n"));
    setValue(*window, "color", "blue");
    EXPECT_TRUE(window->sourceView()->Text().contains(QStringLiteral(
        "/* menu */\r\nUL LI\r\n{\r\n\tzoom: 1 ;\r\n\tdisplay: -webkit-box ;\r\n\tcolor : blue ;\r\n"
        "\tdisplay: flex ;\r\n\tfont-weight : bold ;\r\n}")));
    window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line"));
    EXPECT_TRUE(window->sourceView()->Text().contains(
        QStringLiteral("UL LI { zoom: 1 ; display: -webkit-box ; color : blue ; display: flex ; "
                       "font-weight : bold ; }\r\n")));
}

// A value that would end its declaration or rule is refused, and the sheet
// and the grid keep what they held.
TEST_F(StyleEditorTest, AValueThatWouldEndItsDeclarationIsRefused) {
    auto window = load(QString());
    window->sourceView()->SetText(QStringLiteral("B { color: green; margin: 0 }\r\nP { color: blue }"));
    window->ParseStyleSheet();
    window->selectNode(window->model().Find(QStringLiteral("tags B")));
    const QString sheet = window->sourceView()->Text();
    // Each value would end the declaration or the rule early, or would leave a quote or a url(
    // open.
    for (const char* value : {"red; }", "} ;", "\"red", "url(x"}) {
        platform::ScriptedUi ui;
        setValue(*window, "color", value);
        // There must be exactly one message, starting with the refused declaration, and neither
        // the sheet text nor the grid may change.
        ASSERT_EQ(ui.messages().size(), 1u) << value;
        EXPECT_TRUE(
            ui.messages()[0].prompt.startsWith(QStringLiteral("color : ") + QString::fromUtf8(value)));
        EXPECT_EQ(window->sourceView()->Text(), sheet) << value;
        EXPECT_EQ(window->sheet()->Value(QStringLiteral("color")), QStringLiteral("green")) << value;
    }
    platform::ScriptedUi ui;
    // Semicolons and braces inside quotes end nothing, so this value is taken without a message.
    setValue(*window, "font-family", "\"a;b}\", serif");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(window->sourceView()->Text().contains(QStringLiteral("font-family : \"a;b}\", serif ;")));
    // The P rule, never edited, keeps its declaration as it was typed, with no tab and no closing
    // semicolon; only its line breaks are written as CRLF.
    EXPECT_TRUE(window->sourceView()->Text().contains(QStringLiteral("P\r\n{\r\ncolor: blue\r\n}")))
        << window->sourceView()->Text().toStdString();
}

// For each node, the four context menu items and the first four edit menu actions share one
// enabled state. Each container enables only adding its own kind of selector, the root enables
// none, and a selector enables all four.
TEST_F(StyleEditorTest, ContextMenuAndEditMenuFollowTheSelectedNode) {
    auto window = load(QString());
    const struct {
        int node;
        std::array<bool, 4> enabled;
    } cases[] = {
        {StyleSheetModel::Root, {false, false, false, false}},
        {StyleSheetModel::Tags, {true, false, false, false}},
        {StyleSheetModel::Classes, {false, true, false, false}},
        {StyleSheetModel::Ids, {false, false, true, false}},
        {window->model().Find(QStringLiteral("tags P")), {true, true, true, true}},
    };
    for (const auto& c : cases) {
        window->selectNode(c.node);
        window->BuildContextMenu();
        // Menu items count from 1 and edit menu actions from 0, hence the i + 1 below.
        const std::shared_ptr<clsMenu> menu = window->contextMenu()->Menus().Menu(1);
        ASSERT_EQ(menu->Count(), 4);
        // The edit menu's states are read after its aboutToShow signal, as when a user opens it.
        emit window->editMenu()->aboutToShow();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(menu->Item(i + 1)->Enabled, c.enabled[size_t(i)]) << c.node << " item " << i;
            EXPECT_EQ(window->editMenu()->actions().at(i)->isEnabled(), c.enabled[size_t(i)]) << c.node;
        }
    }
    EXPECT_EQ(window->contextMenu()->Menus().Menu(1)->Item(1)->Caption,
              QStringLiteral("Add an HTML &Tag Selector"));
}

namespace {

// The desktop's handler of file addresses, here a list of the files it was
// asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // While an instance lives, QDesktopServices hands each file URL it is asked to open to the
    // open slot instead of to the desktop, and the destructor removes that handler. The slot needs
    // Q_OBJECT, which is why the file's generated .moc is included at its end.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList files;
public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

} // namespace

// F1 opens the help topics the Help menu shows it for, in both modes.
TEST_F(StyleEditorTest, F1OpensTheHelpTopics) {
    // F1 must open exactly the help page, with no message, in either mode; the value handed over
    // once serves the single-line run.
    OpenedFiles opened;
    FocusTakingUi ui;
    const QString page = m_home + QStringLiteral("/help/tqstyleeditor.html");
    ASSERT_TRUE(QDir(m_home).mkpath(QStringLiteral("help")));
    ASSERT_TRUE(testenv::writeFile(page, "<P>help</P>"));
    modMain::SetHelpFile(page);
    handOver("color: red");
    for (const QString& commandLine : {QString(), QStringLiteral("/singleline")}) {
        auto window = load(commandLine);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        opened.files.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(opened.files, QStringList{page}) << commandLine.toStdString();
        EXPECT_TRUE(ui.messages().empty());
        // Cleared so that the window is destroyed without a question before the next mode's window
        // is made.
        window->sheet()->Clear();
    }
}

// A help page that cannot be shown is said so: missing, or with no program
// on the system to show it (no desktop handler answers here).
TEST_F(StyleEditorTest, AHelpPageThatCannotBeShownIsSaidSo) {
    // One window serves both runs: first the page does not exist, then it exists but no file
    // handler is installed. Each run must add exactly one message, the text that HelpPageFailure
    // gives for the page.
    FocusTakingUi ui;
    const QString page = m_home + QStringLiteral("/help/tqstyleeditor.html");
    auto window = load(QString());
    for (const bool exists : {false, true}) {
        if (exists) {
            ASSERT_TRUE(QDir(m_home).mkpath(QStringLiteral("help")));
            ASSERT_TRUE(testenv::writeFile(page, "<P>help</P>"));
        }
        modMain::SetHelpFile(page);
        const size_t before = ui.messages().size();
        window->ExecuteCommand(QStringLiteral("Help Topics"));
        ASSERT_EQ(ui.messages().size(), before + 1) << exists;
        EXPECT_EQ(ui.messages().back().prompt, modMain::HelpPageFailure(page)) << exists;
    }
}

// Every key of the window through real key events, while message boxes and
// dialogs take the focus as real ones do: one question or dialog, so one run
// of the command, per key.
TEST_F(StyleEditorTest, EveryKeyRunsItsCommandOnce) {
    // Each case gives the key and its modifiers, whether the grid is edited first, the queued
    // answer (0 for none) and the text that the single shown question or dialog must contain.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool edited;
        int answer;        // to the question, so that a second run would ask again
        const char* shown; // the question or dialog the command shows
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Ctrl+O asks about the unsaved edit when there is one and opens a file dialog when there is
    // none, and Delete in the tree asks before removing H1.
    const Case cases[] = {
        {Qt::Key_N, ctrl, true, platform::vbCancel, "has been modified."},
        {Qt::Key_O, ctrl, true, platform::vbCancel, "has been modified."},
        {Qt::Key_O, ctrl, false, 0, "FileDialog"},
        {Qt::Key_S, ctrl, false, 0, "FileDialog"},
        {Qt::Key_H, ctrl, false, 0, "InputDialog"},
        {Qt::Key_L, ctrl, false, 0, "InputDialog"},
        {Qt::Key_I, ctrl, false, 0, "InputDialog"},
        {Qt::Key_F1, ctrl, false, platform::vbOK, "is missing."},
        {Qt::Key_Delete, {}, false, platform::vbNo, "Do you want to remove the selector H1"},
    };
    FocusTakingUi ui;
    for (const Case& c : cases) {
        auto window = load(QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        window->selectNode(window->model().Find(QStringLiteral("tags H1")));
        if (c.edited) {
            window->sheet()->setValue(QStringLiteral("color"), QStringLiteral("red"));
            window->sheet()->RaiseChange();
        }
        window->tree()->setFocus();
        if (c.answer)
            ui.answer(c.answer);
        // Dialogs and messages are counted before the key, so only what this key shows is
        // gathered.
        const qsizetype dialogs = ui.dialogNames().size();
        const size_t messages = ui.messages().size();
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        QApplication::processEvents();
        QStringList shown = ui.dialogNames().mid(dialogs);
        for (size_t i = messages; i < ui.messages().size(); ++i)
            shown << ui.messages()[i].prompt;
        ASSERT_EQ(shown.size(), 1) << c.key << ": " << shown.join(" | ").toStdString();
        // An input dialog may be recorded with an empty name, which the InputDialog cases accept.
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.shown)) ||
                    (QLatin1String(c.shown) == QLatin1String("InputDialog") && shown[0].isEmpty()))
            << shown[0].toStdString();
        // The window goes without a question.
        window->sheet()->Clear();
        // The window is destroyed before the next case loads its own.
        window.reset();
    }
}

// Keys typed right behind a hot key that opens a box reach the box in the
// order typed, none of them taken by the tree, the grid or the source view
// behind it: the command runs while its key is handled, not a turn later.
TEST_F(StyleEditorTest, KeysTypedBehindAHotKeyReachTheBoxItOpens) {
    // For each Ctrl hot key, gr33n typed right after it must end up whole in the box that the key
    // opens.
    const struct {
        Qt::Key key;
        const char* took; // the text of the box with the keyboard
    } cases[] = {
        {Qt::Key_H, "gr33n"}, {Qt::Key_L, "gr33n"}, // over the proposed "." or "#", selected
        {Qt::Key_I, "gr33n"}, {Qt::Key_O, "gr33n"}, {Qt::Key_S, "gr33n"},
    };
    for (const auto& c : cases) {
        platform::ScriptedUi ui;
        auto window = load(QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        window->selectNode(window->model().Find(QStringLiteral("tags H1")));
        window->tree()->setFocus();
        const QString sourceBefore = window->sourceView()->Text();
        EXPECT_EQ(TypedBehindHotKey(ui, *window, c.key, Qt::ControlModifier, QStringLiteral("gr33n")),
                  QLatin1String(c.took))
            << QKeySequence(c.key).toString().toStdString();
        // The source view behind the box must not have taken any of the keys.
        EXPECT_EQ(window->sourceView()->Text(), sourceBefore);
        window->sheet()->Clear();
    }
}

// Delete runs Remove Selector only with the tree active and outside single-line mode. Single-line
// mode also drops New and Save, while Help Topics and the CSS reference stay. An added or
// different modifier gives no command.
TEST(StyleEditorKeys, KeyTable) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        int key;
        bool treeActive;
        bool singleLine;
        const char* command;
    } cases[] = {
        {Qt::NoModifier, Qt::Key_Delete, true, false, "Remove Selector"},
        {Qt::NoModifier, Qt::Key_Delete, false, false, ""},
        {Qt::ControlModifier, Qt::Key_F1, false, false, "CSS Reference"},
        {Qt::ControlModifier, Qt::Key_H, false, false, "Add an HTML Tag Selector"},
        {Qt::ControlModifier, Qt::Key_I, false, false, "Add an Id Selector"},
        {Qt::ControlModifier, Qt::Key_L, false, false, "Add a Class Selector"},
        {Qt::ControlModifier, Qt::Key_N, false, false, "New"},
        {Qt::ControlModifier, Qt::Key_O, false, false, "Open"},
        {Qt::ControlModifier, Qt::Key_S, false, false, "Save"},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S, false, false, ""},
        {Qt::AltModifier, Qt::Key_S, false, false, ""},
        {Qt::NoModifier, Qt::Key_F1, false, false, "Help Topics"},
        {Qt::NoModifier, Qt::Key_F1, false, true, "Help Topics"},
        {Qt::ShiftModifier, Qt::Key_F1, false, false, ""},
        {Qt::ControlModifier, Qt::Key_S, false, true, ""},
        {Qt::ControlModifier, Qt::Key_N, false, true, ""},
        {Qt::NoModifier, Qt::Key_Delete, true, true, ""},
        {Qt::ControlModifier, Qt::Key_F1, false, true, "CSS Reference"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCommand(c.modifiers, c.key, c.treeActive, c.singleLine).toStdString(), c.command)
            << c.key;
}

// Pane and tab indices differ with the layout. In the three-tab layout tab 1 shows pane 1, while
// in a container's two-tab layout tab 1 shows pane 2, as the click made after the container below
// shows. A selector and a container each keep the pane that the last node of their kind had.
TEST(SelectorPanes, TabLayoutsFollowTheKindOfNode) {
    PaneState state;
    state = AfterNodeClick(state, NodeKind::Selector);
    EXPECT_TRUE(state.threeTabs);
    EXPECT_EQ(state.visiblePane, 0);
    state = AfterTabClick(state, 1);
    state = AfterNodeClick(state, NodeKind::Selector);
    EXPECT_EQ(state.visiblePane, 1) << "a selector after a selector keeps the pane";
    state = AfterNodeClick(state, NodeKind::Container);
    EXPECT_FALSE(state.threeTabs);
    EXPECT_EQ(state.selectorTab, 2);
    EXPECT_EQ(state.visiblePane, 1);
    state = AfterTabClick(state, 1);
    state = AfterNodeClick(state, NodeKind::StyleSheet);
    EXPECT_EQ(state.visiblePane, 2) << "a container after a container keeps the pane";
    state = AfterNodeClick(state, NodeKind::Selector);
    EXPECT_EQ(state.visiblePane, 1) << "the pane saved on leaving comes back";
}

} // namespace

#include "frmStyleEditorTest.moc"
