/*
 * Builds a fresh folder tree for each test in a temporary directory named after the test, with the
 * Desktop's folder holding a2, a10, B and .hidden beside an empty "site" folder. roots() points a
 * box's desktop at that folder and adds "site" as its one Home place. makeBox() creates the box
 * and a spy on its PathChange. tree(), desktop() and site() reach into that box, so they may only
 * be called after makeBox().
 */
#pragma once

// A folder box over a temporary tree: the Desktop's folder and one place, both below this test's own
// home, so nothing of the real disk shows.

#include "../support/TestEnvironment.h"
#include "Dev/Controls/folderbox/FolderBox.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class FolderTreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing '/' lets every helper append a plain relative path such as "Desktop/a2".
        root = testenv::makeTempDir(
                   QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())) +
               u'/';
        mkdirs({"Desktop/a2", "Desktop/a10", "Desktop/B", "Desktop/.hidden", "site"});
    }

    void mkdirs(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            ASSERT_TRUE(QDir().mkpath(root + QString::fromUtf8(path)));
    }
    void touch(const QString& relative) {
        QFile file(root + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The place's path ends in '/', and whether it has subfolders is read from disk when roots()
    // runs, which is inside makeBox(); folders made under "site" before makeBox() therefore count.
    ShellNamespace::Roots roots() const {
        ShellNamespace::Roots r;
        r.desktop = root + "Desktop";
        const QByteArray site = QFile::encodeName(root + "site/");
        r.places.append(
            {QStringLiteral("Site"), site, ShellNamespace::Kind::Home, ShellNamespace::HasSubFolders(site)});
        return r;
    }

    // Creates the box, with a spy on its PathChange counting from now.
    FolderBox& makeBox() {
        box = std::make_unique<FolderBox>(roots());
        spy = std::make_unique<QSignalSpy>(box.get(), &FolderBox::PathChange);
        return *box;
    }

    QTreeWidget& tree() { return *box->tvwFolders(); }
    // Both lookups take fixed positions: the Desktop is the first top-level item and the one place
    // is the Desktop item's first child.
    QTreeWidgetItem* desktop() { return tree().topLevelItem(0); }
    QTreeWidgetItem* site() { return desktop()->child(0); }

    // Matches on the first column's text and returns the first child that matches, or null when
    // none does.
    static QTreeWidgetItem* child(QTreeWidgetItem* item, const QString& text) {
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0) == text)
                return item->child(i);
        return nullptr;
    }
    static QStringList texts(const QTreeWidgetItem* item) {
        QStringList result;
        for (int i = 0; i < item->childCount(); ++i)
            result << item->child(i)->text(0);
        return result;
    }

    QString root;
    platform::ScriptedUi ui;
    std::unique_ptr<FolderBox> box;
    std::unique_ptr<QSignalSpy> spy;
};
