// The project wizard as the program ships it, run by the real plug-in host
// in a real main window offscreen: New Project makes a project of an
// existing site folder and the projects tree opens it.
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectsTree.h"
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

} // namespace

TEST(ProjectWizardHost, NewProjectFromAnExistingFolderOpensInTheProjectsTree) {
    const QString plugins = testenv::makeTempDir("plugins") + u'/';
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/TQProjectWizard.so"),
                            plugins + QStringLiteral("TQProjectWizard.so")));
    PluginLibrary::SetFolder(plugins);
    const QString root = testenv::makeTempDir("site") + u'/';
    foldertree::make(root, "index.html");
    foldertree::make(root, "pages/about.html");
    foldertree::make(root, "img/logo.gif");

    testenv::LoadedMainWindow main;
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
    PluginLibrary::SetFolder(QString());

    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    EXPECT_EQ(tree.NodeText("P001"), "Home Site");
    EXPECT_EQ(tree.NodeFile("P001"), root + "Home Site.tqp");
    EXPECT_TRUE(tree.Node("P001\\pages"));
    EXPECT_TRUE(tree.Node("P001\\img"));
    EXPECT_EQ(ProjectFile::Read(root + "Home Site.tqp").UsedEntries().size(), 3);
}

TEST(ProjectWizardHost, CancelOpensNothing) {
    const QString plugins = testenv::makeTempDir("plugins") + u'/';
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/TQProjectWizard.so"),
                            plugins + QStringLiteral("TQProjectWizard.so")));
    PluginLibrary::SetFolder(plugins);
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
