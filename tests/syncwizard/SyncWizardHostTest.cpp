// Both project wizards as the program ships them, run by the real plug-in
// host in a real main window offscreen: a project made of a site folder,
// then one file deleted and two added, Synchronize Project, and the tree
// shows the new state.
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectsTree.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/syncwizard/SyncFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Compares the whole caption, "&" mnemonic included; when no button matches, it records a
// non-fatal failure naming the caption and returns null.
QPushButton* button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return found;
    ADD_FAILURE() << caption;
    return nullptr;
}

} // namespace

TEST(SyncWizardHost, SynchronizeProjectFreesAndAddsEntriesAndTheTreeIsReloaded) {
    // Only the plug-in libraries copied into this fresh folder are where the host is told to look;
    // the folder is set back to empty once the wizard has run.
    const QString plugins = testenv::makeTempDir("plugins") + u'/';
    for (const char* name : {"TQProjectWizard.so", "TQSynchronizationWizard.so"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/") + name, plugins + name));
    PluginLibrary::SetFolder(plugins);
    // about.html is recorded but absent, so it is missing, and the two files made next are new.
    const QString file = syncfixture::makeProject("Site", {"index.html", "about.html"}, {"index.html"});
    const QString folder = QFileInfo(file).absolutePath() + u'/';
    foldertree::make(folder, "news/today.html");
    foldertree::make(folder, "img/logo.gif");

    testenv::LoadedMainWindow main;
    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    const QString key = main->seams().projects->OpenProject(file, false, false);
    main.ui.answer(platform::vbNo); // not from the tree's missing-files hint this time
    tree.Select(key);
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Synchronization Wizard");
        // Four Next clicks go from the description through both scans to the completion page, the
        // only page where Finish is enabled; the rows the scans select by default are kept.
        for (int i = 0; i < 4; ++i)
            button(window, "&Next >")->click();
        button(window, "&Finish")->click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->FunctionDispatch("Synchronize Project");
    PluginLibrary::SetFolder(QString());

    // The freed record of about.html is reused by one of the two new files and the other is
    // appended; which one goes where depends on scan order, so only index.html's place is checked
    // before sorting.
    QStringList entries = syncfixture::paths(ProjectFile::Read(file));
    EXPECT_EQ(entries.first(), "index.html");
    entries.sort();
    EXPECT_EQ(entries, QStringList({"img\\logo.gif", "index.html", "news\\today.html"}));
    // The project was closed and opened again: its tree has the new folders.
    QTreeWidget* folders = main->controls()->tvwProjectFolders;
    ASSERT_EQ(folders->topLevelItemCount(), 1);
    QStringList nodes;
    // Depth-first walk that collects the text of every node below and including the given item.
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        nodes << item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    collect(folders->topLevelItem(0));
    EXPECT_TRUE(nodes.contains("news")) << nodes.join(", ").toStdString();
    EXPECT_TRUE(nodes.contains("img"));
    // The one message expected is the missing-files prompt that the queued No answered.
    ASSERT_EQ(main.ui.messages().size(), 1u);
    EXPECT_TRUE(main.ui.messages()[0].prompt.startsWith("The following files were not found:"));
}

TEST(SyncWizardHost, TheTreesMissingFilesHintLeadsToTheWizard) {
    const QString plugins = testenv::makeTempDir("plugins") + u'/';
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/TQSynchronizationWizard.so"),
                            plugins + "TQSynchronizationWizard.so"));
    PluginLibrary::SetFolder(plugins);
    const QString file = syncfixture::makeProject("Site", {"index.html", "about.html"}, {"index.html"});
    const QByteArray before = foldertree::read(file);
    testenv::LoadedMainWindow main;
    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    const QString key = main->seams().projects->OpenProject(file, false, false);
    bool shown = false;
    main->seams().panes->SetSidePaneView(3);
    tree.Select(key);
    // Yes answers the tree's missing-files hint, and that answer is what opens the wizard.
    main.ui.answer(platform::vbYes);
    main.ui.onDialog([&](QDialog& window) {
        shown = window.windowTitle() == "Synchronization Wizard";
        window.show();
        button(window, "&Next >")->click();
        // Cancel after one step must leave the project file byte for byte as it was before.
        button(window, "&Cancel")->click();
        return window.result();
    });
    tree.ClickSelected();
    PluginLibrary::SetFolder(QString());
    EXPECT_TRUE(shown);
    EXPECT_EQ(foldertree::read(file), before);
}
