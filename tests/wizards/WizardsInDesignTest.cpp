// A Tools wizard asked for while the Design view is shown: its menu entry
// is not offered there, and started another way (a toolbar button, a hot
// key) it runs in Document Source at the place the user selected in the
// page, never at a selection left behind in the hidden source.
#include "controls/Coolbar.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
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
