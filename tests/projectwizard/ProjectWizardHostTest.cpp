// The project wizard as the program ships it, run by the real plug-in host
// in a real main window offscreen: New Project makes a project of an
// existing site folder and the projects tree opens it.
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectsTree.h"
#include "projects/shared/ProjectFile.h"
#include "tests/projectwizard/FolderTree.h"
#include "tests/support/LoadedMainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

template <class T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QPushButton* button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return found;
    ADD_FAILURE() << caption;
    return nullptr;
}

// New Project through its pages with the defaults, for an existing folder.
void makeProjectOfFolder(testenv::LoadedMainWindow& main, const QString& root) {
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Project Wizard");
        button(window, "&Next >")->click();
        child<QRadioButton>(window, "opgMethod1")->setChecked(true);
        button(window, "&Next >")->click();
        child<QLineEdit>(window, "txtName")->setText("Home Site");
        child<QLineEdit>(window, "txtFolder0")->setText(root);
        button(window, "&Next >")->click();
        main.ui.answer(platform::vbYes); // no server and no publish folder yet
        button(window, "&Next >")->click();
        button(window, "&Next >")->click();
        button(window, "&Finish")->click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->FunctionDispatch("New Project");
}

QString pluginFolder(const QStringList& modules) {
    const QString plugins = testenv::makeTempDir("plugins") + u'/';
    for (const QString& module : modules)
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/") + module, plugins + module));
    return plugins;
}

} // namespace

TEST(ProjectWizardHost, NewProjectFromAnExistingFolderOpensInTheProjectsTree) {
    PluginLibrary::SetFolder(pluginFolder({"TQProjectWizard.so"}));
    const QString root = testenv::makeTempDir("site") + u'/';
    foldertree::make(root, "index.html");
    foldertree::make(root, "pages/about.html");
    foldertree::make(root, "img/logo.gif");

    testenv::LoadedMainWindow main;
    makeProjectOfFolder(main, root);
    PluginLibrary::SetFolder(QString());

    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    EXPECT_EQ(tree.NodeText("P001"), "Home Site");
    EXPECT_EQ(tree.NodeFile("P001"), root + "Home Site.tqp");
    EXPECT_TRUE(tree.Node("P001\\pages"));
    EXPECT_TRUE(tree.Node("P001\\img"));
    EXPECT_EQ(ProjectFile::Read(root + "Home Site.tqp").UsedEntries().size(), 3);
}

// A site of today made into a project with the default extensions: its
// pictures, fonts and data are in the project, and Publish Project, asked
// for with the one project open but its node never clicked, sends them all.
TEST(ProjectWizardHost, ASiteOfTodayIsTakenWholeAndPublishedWithoutSelectingItsNode) {
    PluginLibrary::SetFolder(pluginFolder({"TQProjectWizard.so", "TQPublishWizard.so"}));
    const QString root = testenv::makeTempDir("site") + u'/';
    const QStringList files = {"index.html",       "img/logo.png",   "img/map.svg",
                               "img/photo.webp",   "favicon.ico",    "css/site.css",
                               "fonts/body.woff2", "docs/guide.pdf", "data/feed.json"};
    // Pictures go byte for byte; pages as the default publish mode writes
    // them, which leaves lines ending in LF alone.
    for (const QString& file : files)
        foldertree::make(root, file,
                         file.toUtf8() +
                             (file.endsWith(".html") || file.endsWith(".css") ? "\n" : "\r\n\x89PNG\n"));
    const QString out = testenv::makeTempDir("out") + u'/';

    testenv::LoadedMainWindow main;
    makeProjectOfFolder(main, root);
    EXPECT_EQ(ProjectFile::Read(root + "Home Site.tqp").UsedEntries().size(), files.size());
    main->projectTree()->SelectRoot();

    const size_t messagesBefore = main.ui.messages().size();
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        child<QRadioButton>(window, "opgPublishTo1")->setChecked(true);
        child<QLineEdit>(window, "txtFolder")->setText(out);
        button(window, "&Finish")->click();
        if (window.isVisible())
            button(window, "&Cancel")->click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    PluginLibrary::SetFolder(QString());
    EXPECT_EQ(main.ui.messages().size(), messagesBefore) << "no refusal, no question";
    for (const QString& file : files)
        EXPECT_EQ(foldertree::read(out + file), foldertree::read(root + file)) << file.toStdString();
}

TEST(ProjectWizardHost, CancelOpensNothing) {
    PluginLibrary::SetFolder(pluginFolder({"TQProjectWizard.so"}));
    testenv::LoadedMainWindow main;
    main.ui.onDialog([](QDialog& window) {
        window.show();
        button(window, "&Cancel")->click();
        return window.result();
    });
    main->FunctionDispatch("New Project");
    PluginLibrary::SetFolder(QString());
    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    EXPECT_FALSE(tree.Node("P001"));
}
