// A Tools wizard asked for while the Design view is shown: its menu entry
// is not offered there, and started another way (a toolbar button, a hot
// key) it runs in Document Source at the place the user selected in the
// page, never at a selection left behind in the hidden source.
#include "controls/Coolbar.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/WindowChildren.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using designtest::LiveDesignWindow;
using testenv::button;
using testenv::child;

const QByteArray kPage =
    "<HTML>\r\n<BODY>\r\n<P>colour three</P>\r\n<P>four five</P>\r\n</BODY>\r\n</HTML>\r\n";

// How the wizard is asked for while Design is shown.
struct Start {
    const char* name;
    std::function<void(LiveDesignWindow&)> start;
    // Written in the page before the wizard starts, after "five".
    const char* typed;
};

void byToolbar(LiveDesignWindow& t) {
    emit t.window.controls()->cbrDesign->ButtonPress("List Wizard", 0, 0);
}

void byHotkey(LiveDesignWindow& t) {
    testenv::writeFile(MainWindowCommands::HotkeysFile(),
                       designtest::ReadAll(MainWindowCommands::HotkeysFile()) +
                           "<HOTKEY KEYCODE=\"Ctrl+Shift+L\" ACTION=\"List Wizard\"/>\r\n");
    t.window.commands().LoadHotkeys();
    t.design->setFocus();
    QTest::keyClick(t.editor().view()->focusProxy(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
}

class WizardsInDesign : public ::testing::Test {
protected:
    void SetUp() override { PluginLibrary::SetFolder(TAMVEX_PLUGIN_DIR); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }

    // A new window with the page open and all of its source selected, as
    // Ctrl+A leaves it, then shown in Design with "three" selected there.
    void selectThreeInDesign(const char* typed) {
        // The old window goes first: its scripted answers are uninstalled with it.
        t.reset();
        t = std::make_unique<LiveDesignWindow>();
        runs = 0;
        t->open("page.html", kPage);
        // The Tools menu was opened in Document Source.
        QAction* item = listWizardItem();
        ASSERT_TRUE(item && item->isEnabled());
        t->window.FunctionDispatch("Select All");
        ASSERT_EQ(t->window.rtbText()->SelLength(), t->window.rtbText()->TextLen());
        ASSERT_TRUE(t->enterDesign());
        if (*typed) {
            ASSERT_TRUE(t->typeAfter("five", typed));
        }
        ASSERT_TRUE(t->select("three", false));
    }

    QAction* listWizardItem() {
        const int entry = t->window.commands().Plugins.EntryOfCaption("List Wizard");
        return entry >= 4 ? t->window.menuBarView()->Action(MainMenu::Tools, entry) : nullptr;
    }

    // Answers the List Wizard with one item when it shows; counts its runs.
    void answerWithOneItem() {
        t->ui.onDialog([this](QDialog& wizard) {
            ++runs;
            wizard.show();
            child<QRadioButton>(wizard, "opgListType0").setChecked(true);
            button(wizard, "&Next >").click();
            child<QPlainTextEdit>(wizard, "txtData").setPlainText("one");
            button(wizard, "&Finish").click();
            return wizard.result();
        });
    }

    std::unique_ptr<LiveDesignWindow> t;
    int runs = 0;
};

TEST_F(WizardsInDesign, StartedByAToolbarOrAHotKeyTheyWriteAtThePlaceSelectedInThePage) {
    const Start starts[] = {
        {"toolbar", byToolbar, ""},
        {"hot key", byHotkey, " six"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        selectThreeInDesign(s.typed);
        answerWithOneItem();
        s.start(*t);
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(t->window.seams().state.WorkspaceView, 1) << "the wizard works in Document Source";
        const QString text = t->window.rtbText()->Text();
        const QString page = QString::fromLatin1(kPage).replace("five", QString("five") + s.typed);
        const qsizetype three = page.indexOf("three");
        EXPECT_TRUE(text.startsWith(page.left(three))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(page.mid(three + 5))) << text.toStdString();
        EXPECT_TRUE(text.mid(three).startsWith("<UL>")) << text.toStdString();
        EXPECT_TRUE(text.contains("<LI>one")) << text.toStdString();
        EXPECT_FALSE(text.contains("three"));
    }
}

// A hot key pressed while the page is still loading in Design: the user
// sees the page, not the source, so the wizard waits for the page and
// never takes the whole source left selected there.
TEST_F(WizardsInDesign, AHotKeyPressedWhileThePageLoadsNeverTakesTheHiddenSourceSelection) {
    t = std::make_unique<LiveDesignWindow>();
    t->open("page.html", kPage);
    testenv::writeFile(MainWindowCommands::HotkeysFile(),
                       designtest::ReadAll(MainWindowCommands::HotkeysFile()) +
                           "<HOTKEY KEYCODE=\"Ctrl+Shift+L\" ACTION=\"List Wizard\"/>\r\n");
    t->window.commands().LoadHotkeys();
    t->window.FunctionDispatch("Select All");
    ASSERT_EQ(t->window.rtbText()->SelLength(), t->window.rtbText()->TextLen());
    answerWithOneItem();
    t->window.FunctionDispatch("Design");
    ASSERT_EQ(t->window.seams().state.WorkspaceView, 2);
    ASSERT_TRUE(t->design->Busy()) << "the page is still loading";
    int key = 'L';
    t->window.commands().DispatchHotkey(key, 3);
    const QString text = t->window.rtbText()->Text();
    EXPECT_FALSE(t->design->Busy());
    // The page's text is all there: the source left selected was not written over.
    EXPECT_TRUE(text.contains("colour three</P>\r\n<P>four five</P>")) << text.toStdString();
    // Either the wizard wrote at the place the page shows, or it did not
    // start and the user was told why.
    if (runs == 1)
        EXPECT_TRUE(text.contains("<LI>one")) << text.toStdString();
    else
        EXPECT_FALSE(t->ui.messages().empty());
}

// A selection of the page that runs from one element into another: the
// wizard does not start and says why, and the page keeps its structure; a
// word the engine's reader moved out of its table is not found in the
// source, and that is said too.
TEST_F(WizardsInDesign, ASelectionAcrossElementsIsRefusedWithWhy) {
    const struct {
        const char* name;
        QByteArray page;
        const char* selected;
        const char* told;
    } rows[] = {
        {"from one cell into the next",
         "<HTML><BODY><TABLE><TR><TD>cell one</TD><TD>cell two</TD></TR></TABLE></BODY></HTML>", "onecell",
         "runs from one element into another"},
        {"out of bold into italic", "<HTML><BODY><P><B>bold one</B> <I>italic two</I> end</P></BODY></HTML>",
         "one ital", "runs from one element into another"},
        {"a word moved out of its table",
         "<HTML><BODY><TABLE><TR><TD>a</TD>stray<TD>b</TD></TR></TABLE></BODY></HTML>", "stray",
         "could not be found in the document's source"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        t.reset();
        t = std::make_unique<LiveDesignWindow>();
        runs = 0;
        t->open("page.html", row.page);
        ASSERT_TRUE(t->enterDesign());
        ASSERT_TRUE(t->select(row.selected, false));
        answerWithOneItem();
        byToolbar(*t);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(t->window.rtbText()->Text().toStdString(), row.page.toStdString());
        ASSERT_FALSE(t->ui.messages().empty());
        EXPECT_TRUE(t->ui.messages().back().prompt.contains(row.told))
            << t->ui.messages().back().prompt.toStdString();
    }
}

// A selection of whole elements, or one that reaches past the end of a
// paragraph into the next, writes in place of the text selected only.
TEST_F(WizardsInDesign, ASelectionOfWholeElementsIsWrittenOver) {
    t = std::make_unique<LiveDesignWindow>();
    const QByteArray page = "<HTML><BODY><P>one <B>two</B> three</P></BODY></HTML>";
    t->open("page.html", page);
    ASSERT_TRUE(t->enterDesign());
    ASSERT_TRUE(t->select("two", false));
    answerWithOneItem();
    byToolbar(*t);
    EXPECT_EQ(runs, 1);
    const QString text = t->window.rtbText()->Text();
    EXPECT_TRUE(text.startsWith("<HTML><BODY><P>one <B>")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("</B> three</P></BODY></HTML>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<LI>one")) << text.toStdString();
}

TEST_F(WizardsInDesign, TheirToolsEntriesAreNotOfferedThere) {
    selectThreeInDesign("");
    const MainMenuArray& tools = t->window.commands().Menus[MainMenu::Tools];
    int wizards = 0;
    for (int i = 4; i < tools.Count(); ++i) {
        if (tools[i].IsSeparator())
            continue;
        ++wizards;
        QAction* item = t->window.menuBarView()->Action(MainMenu::Tools, i);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << tools[i].Caption.toStdString();
        item->trigger();
    }
    EXPECT_GE(wizards, 12) << "the wizards the program ships";
    EXPECT_TRUE(t->ui.dialogNames().isEmpty()) << t->ui.dialogNames().join(", ").toStdString();
    EXPECT_EQ(t->window.seams().state.WorkspaceView, 2);
    EXPECT_EQ(t->window.rtbText()->Text().toStdString(), kPage.toStdString());
}

} // namespace
