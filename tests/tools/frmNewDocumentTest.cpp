/*
 * These tests check the New Document dialog through the lister and template folder it is built
 * with. The first tab holds "Blank Document" and "Standard Layout", then the lister's plug-ins
 * sorted by caption, and it calls the lister again each time the tab is shown. The second tab
 * lists the folder's template files by name. OK sets ChangesSaved, Selection and
 * SelectionIsPlugin, or warns and stays open when nothing is highlighted. The last test drives the
 * dialog from the main window and checks that it creates one unmodified page from a shipped
 * template, and nothing when closed.
 */
#include "tools/frmNewDocument.h"

#include "core/ProgramPath.h"
#include "documents/DocumentWorkspace.h"
#include "documents/StandardTemplate.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/ToolsWindow.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A plug-in host with two new-document plug-ins, listed out of caption
// order; the count of listings shows each fill creates them afresh.
struct FakeHost {
    // listings counts the lister's calls. The lambda captures this, so the host must outlive every
    // dialog given that lister.
    int listings = 0;
    frmNewDocument::PluginLister lister() {
        return [this] {
            ++listings;
            // Zebra is listed before Album, so seeing Album first in Captions shows that the
            // dialog sorts by caption.
            return std::vector<NewDocumentPlugin>{{"Zebra Wizard", QIcon(), "Zebra Page..."},
                                                  {"Album Wizard", QIcon(), "Photo Album"}};
        };
    }
};

// The ASSERT in this void helper ends only the helper, marking the test failed. The file holds
// minimal HTML.
void writeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML></HTML>");
}

} // namespace

TEST(frmNewDocument, TheFirstTabListsTheFixedEntriesThenThePluginsByCaption) {
    FakeHost host;
    frmNewDocument dialog(host.lister(), testenv::makeTempDir("no-templates") + "/");
    EXPECT_EQ(dialog.windowTitle(), "New Document");
    EXPECT_EQ(dialog.Captions(),
              QStringList({"Blank Document", "Standard Layout", "Album Wizard", "Zebra Wizard"}));
    // The dialog opens with row 0, "Blank Document", current.
    EXPECT_EQ(dialog.lvwTemplates()->currentRow(), 0);
    EXPECT_EQ(host.listings, 1);

    // Leaving the first tab and coming back refills it, which calls the lister a second time.
    dialog.tsTabStrip()->setCurrentIndex(1);
    dialog.tsTabStrip()->setCurrentIndex(0);
    EXPECT_EQ(host.listings, 2);

    // Each entry of the first tab returns its own text.
    struct Case {
        int row;
        QString selection;
        bool plugin;
    } cases[] = {{0, "", false}, {1, StandardTemplate::Marker(), false}, {2, "Photo Album", true}};
    for (const Case& c : cases) {
        frmNewDocument choose(host.lister(), QString());
        choose.lvwTemplates()->setCurrentRow(c.row);
        choose.cmdOK()->click();
        EXPECT_TRUE(choose.ChangesSaved);
        EXPECT_EQ(choose.Selection, c.selection);
        EXPECT_EQ(choose.SelectionIsPlugin, c.plugin);
    }
}

// As many wizards as the program ships: every entry shows whole, none cut
// in half at the list's lower edge.
TEST(frmNewDocument, EveryEntryShowsWhole) {
    // Seven plug-ins plus the two fixed entries give nine entries.
    const frmNewDocument::PluginLister seven = [] {
        std::vector<NewDocumentPlugin> plugins;
        for (const char* name :
             {"Channel Wizard", "Frame Wizard", "Glossary of Terms Wizard", "Photo Album Wizard",
              "Quick Start Wizard", "Gradient Wizard", "Calendar Wizard"})
            plugins.push_back({name, QIcon(), name});
        return plugins;
    };
    frmNewDocument dialog(seven, testenv::makeTempDir("no-templates") + "/");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, testenv::kWaitMs));
    QListWidget& list = *dialog.lvwTemplates();
    // An entry takes its grid cell: its icon and up to two lines of caption.
    for (int i = 0; i < list.count(); ++i) {
        const QRect entry = list.visualItemRect(list.item(i));
        // The entry's top plus one grid cell height must stay within the viewport, so the last row
        // is not cut at the lower edge.
        EXPECT_LE(entry.top() + list.gridSize().height(), list.viewport()->height())
            << list.item(i)->text().toStdString();
    }
}

TEST(frmNewDocument, TheSecondTabListsTemplatesByTheirNameUpToTheFirstDot) {
    const QString folder = testenv::makeTempDir("templates");
    // main.page.html is listed as "main", its name up to the first dot, and Article.htm as
    // "Article". notes.txt and the folder named folder.html are left out.
    writeFile(folder + "/main.page.html");
    writeFile(folder + "/Article.htm");
    writeFile(folder + "/notes.txt");
    QDir(folder).mkdir("folder.html");
    // ui collects the messages the dialogs show, which the empty-folder check reads below.
    platform::ScriptedUi ui;
    // With a null lister, the first tab holds only the two fixed entries.
    frmNewDocument dialog(nullptr, folder + "/");
    EXPECT_EQ(dialog.Captions(), QStringList({"Blank Document", "Standard Layout"}));
    dialog.tsTabStrip()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Captions(), QStringList({"Article", "main"}));
    // Row 1 is "main", and accepting yields the absolute path of main.page.html.
    dialog.lvwTemplates()->setCurrentRow(1);
    dialog.Accept();
    EXPECT_EQ(dialog.Selection, QFileInfo(folder + "/main.page.html").absoluteFilePath());
    EXPECT_FALSE(dialog.SelectionIsPlugin);

    // No templates: nothing selected, and OK warns and keeps the dialog open.
    frmNewDocument empty(nullptr, testenv::makeTempDir("empty") + "/");
    // The dialog is shown first so the test can check that it stays visible after OK.
    empty.show();
    empty.tsTabStrip()->setCurrentIndex(1);
    EXPECT_TRUE(empty.Captions().isEmpty());
    empty.cmdOK()->click();
    EXPECT_FALSE(empty.ChangesSaved);
    EXPECT_TRUE(empty.isVisible());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().prompt, "Please highlight a template to use.");
}

TEST(frmMainNewDocument, FileNewMakesAPageFromATemplate) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString path = modMain::ProgramPath() + "template/Simple Page.html";
    ASSERT_TRUE(QFileInfo::exists(path)) << "a shipped sample template";
    toolstest::ToolsWindow w;
    platform::ScriptedUi& ui = w.ui;
    frmMain& window = w.window;
    const int before = window.documents().DocumentCount();
    ui.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewDocument&>(d);
        dialog.tsTabStrip()->setCurrentIndex(1);
        const int row = int(dialog.Captions().indexOf("Simple Page"));
        EXPECT_GE(row, 0);
        dialog.lvwTemplates()->setCurrentRow(row);
        dialog.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    window.documents().ShowNewDocumentDialog();
    ASSERT_EQ(window.documents().DocumentCount(), before + 1);
    EXPECT_TRUE(window.rtbText()->Text().contains("<TITLE>Simple Page</TITLE>"));
    // A page freshly made from a template counts as unmodified.
    EXPECT_FALSE(window.documents().Current()->Modified);

    ui.onDialog([](QDialog& d) {
        d.close(); // from the window frame: nothing is made
        return int(QDialog::Rejected);
    });
    window.documents().ShowNewDocumentDialog();
    EXPECT_EQ(window.documents().DocumentCount(), before + 1);
}
