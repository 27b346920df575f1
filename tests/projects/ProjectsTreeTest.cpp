// The projects tree and the project commands in the real main window,
// offscreen: projects opened from temporary project folders, the file list
// of the Projects view, and the commands on its rows.
#include "projects/ProjectsTree.h"

#include "controls/IconMenu.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/PluginHostPort.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectCommands.h"
#include "projects/clsPlugin.h"
#include "projects/shared/ProjectFile.h"
#include "tests/core/QtPrinters.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testdocs::readBytes;
using testdocs::writeBytes;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
}

// A project folder with a project file named after the project, listing the
// given files (relative, "/" between folders); the files listed in `onDisk`
// are made too, pictures as real GIF pictures of 12 x 7 pixels.
QString makeProject(const QString& name, const QStringList& entries, const QStringList& onDisk,
                    const char* version = "4.0") {
    static int made = 0;
    const QString folder = testenv::makeTempDir(QStringLiteral("project%1").arg(++made)) + u'/' + name;
    QDir().mkpath(folder);
    ProjectHeader header;
    header.Version = QString::fromLatin1(version);
    header.Name = name;
    header.RemoteServer = QStringLiteral("(None)");
    const QString file = folder + u'/' + name + QStringLiteral(".tqp");
    QByteArray bytes = projectfile::EncodeHeader(header);
    for (const QString& entry : entries) {
        ProjectFileEntry record;
        record.RelativePath = QString(entry).replace(u'/', u'\\');
        record.RelativeFolder = projectfile::FolderPart(record.RelativePath);
        record.FileName = record.RelativePath.mid(record.RelativeFolder.size());
        bytes += projectfile::EncodeEntry(record);
    }
    writeFile(file, bytes);
    for (const QString& path : onDisk) {
        if (path.endsWith(QStringLiteral(".gif"))) {
            QDir().mkpath(QFileInfo(folder + u'/' + path).absolutePath());
            QImage picture(12, 7, QImage::Format_RGB32);
            picture.fill(Qt::red);
            EXPECT_TRUE(picture.save(folder + u'/' + path, "GIF") ||
                        picture.save(folder + u'/' + path, "PNG"));
        } else {
            writeFile(folder + u'/' + path, "<P>" + path.toUtf8() + "</P>");
        }
    }
    return file;
}

QStringList prompts(const platform::ScriptedUi& ui) {
    QStringList texts;
    for (const platform::MessageRequest& request : ui.messages())
        texts << request.prompt;
    return texts;
}

QStringList rowNames(QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

void selectRows(QTreeWidget* list, const QStringList& names) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setSelected(names.contains(list->topLevelItem(i)->text(0)));
}

// A plug-in host that records what it was asked to create.
struct RecordingHost : PluginHostPort {
    QStringList created;
    bool CreatePlugin(const QString& name, const QString& parameter) override {
        created << name + u'|' + parameter;
        return false;
    }
};

class ProjectsTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        testenv::firstRunDone();
        window.Load();
        window.Form_Activate();
    }
    ProjectsTree& tree() { return static_cast<ProjectsTree&>(*window.projectTree()); }
    QTreeWidget* files() { return window.controls()->lvwFiles; }
    QString command(const QString& name, bool textOnly = false, const QString& newName = QString()) {
        return window.seams().projects->ProjectCommand(name, textOnly, newName);
    }
    // Opens the project and shows the files of one of its nodes.
    QString openAndShow(const QString& file, const QString& folder = QString()) {
        const QString key = window.seams().projects->OpenProject(file, false, false);
        tree().Select(folder.isEmpty() ? key : key + u'\\' + folder);
        tree().ClickSelected();
        return key;
    }

    platform::ScriptedUi ui;
    frmMain window;
};

} // namespace

TEST_F(ProjectsTreeTest, OpeningGivesUniqueKeysAndRefusesAProjectAlreadyOpen) {
    const QString first = makeProject("Site", {}, {});
    const QString second = makeProject("Site", {}, {});
    EXPECT_EQ(window.seams().projects->OpenProject(first, false, false), "P001");
    EXPECT_EQ(window.seams().state.SidePaneView, 3) << "opening shows the Projects view";
    EXPECT_EQ(window.seams().projects->OpenProject(second, false, false), "P002");
    EXPECT_EQ(tree().NodeText("P001"), "Site");
    EXPECT_EQ(tree().NodeText("P002"), "Site");
    EXPECT_EQ(tree().NodeFile("P002"), second);

    EXPECT_EQ(window.seams().projects->OpenProject(first, false, false), "");
    EXPECT_EQ(window.seams().projects->OpenProject(first, true, false), "");
    EXPECT_EQ(prompts(ui), QStringList{"The project " + first + " is already open."});
    // The same project file by another name is open as well.
    const QString spelled = QFileInfo(first).path() + "/./" + QFileInfo(first).fileName();
    EXPECT_EQ(window.seams().projects->OpenProject(spelled, false, false), "");
    EXPECT_EQ(prompts(ui).last(), "The project " + spelled + " is already open.");
    EXPECT_EQ(tree().Projects().size(), 2);

    tree().Select("P001");
    ui.answer(platform::vbYes);
    window.FunctionDispatch("Close Project");
    EXPECT_EQ(tree().Projects().size(), 1);
    EXPECT_EQ(tree().SelectedKey(), "root");
    EXPECT_EQ(window.seams().projects->OpenProject(first, false, false), "P003");

    // Past 999 openings a key keeps all its digits, so the project of a
    // folder node is still told apart from P100's.
    const QString nested = makeProject("Nested", {"images/icons/a.gif"}, {});
    tree().Remove("P003");
    for (int i = 4; i < 1000; ++i)
        tree().Remove(window.seams().projects->OpenProject(first, false, true));
    EXPECT_EQ(window.seams().projects->OpenProject(nested, false, true), "P1000");
    tree().Select("P1000\\images\\icons");
    EXPECT_EQ(tree().SelectedKey(), "P1000\\images\\icons");
    EXPECT_EQ(tree().NodeFile(tree().SelectedKey()), nested);
    EXPECT_EQ(ProjectTreeSeam::FolderPartOf(tree().SelectedKey()), "images\\icons");
}

TEST_F(ProjectsTreeTest, MissingVersionAndDamagedFilesAreRefusedWithoutANode) {
    const QString old = makeProject("Old", {}, {}, "3.5");
    EXPECT_EQ(window.seams().projects->OpenProject(old, false, false), "");
    const QString folder = testenv::makeTempDir("damaged");
    writeFile(folder + "/empty.tqp", QByteArray());
    writeFile(folder + "/binary.tqp", QByteArray(1234, '\x9c'));
    // A project cut in the middle of its third record.
    const QByteArray whole = readBytes(makeProject("Cut", {"a.html", "b.html"}, {"a.html", "b.html"}));
    const QByteArray cut = whole.left(2 * 800 + 300);
    writeFile(folder + "/cut.tqp", cut);
    EXPECT_EQ(window.seams().projects->OpenProject(folder + "/empty.tqp", false, false), "");
    EXPECT_EQ(window.seams().projects->OpenProject(folder + "/binary.tqp", false, false), "");
    EXPECT_EQ(window.seams().projects->OpenProject(folder + "/cut.tqp", false, false), "");
    EXPECT_EQ(window.seams().projects->OpenProject(folder + "/gone.tqp", false, false), "");
    EXPECT_EQ(
        prompts(ui),
        (QStringList{projectfile::VersionWarning(old), projectfile::VersionWarning(folder + "/empty.tqp"),
                     projectfile::VersionWarning(folder + "/binary.tqp"),
                     projectfile::DamagedWarning(folder + "/cut.tqp"),
                     "The project " + folder + "/gone.tqp does not exist and cannot be opened."}));
    EXPECT_TRUE(tree().Projects().isEmpty());
    EXPECT_EQ(readBytes(folder + "/binary.tqp"), QByteArray(1234, '\x9c'));
    EXPECT_EQ(readBytes(folder + "/cut.tqp"), cut);
}

// A project of thousands of files takes seconds to list: the window's
// messages run as it goes, so an ending heard meanwhile stops the listing,
// which then asks nothing about files it never looked at. Clicked again, the
// node lists every file and offers the one missing.
// Each file of the folder listed is one row whatever its kind: its name
// whole, its size, type and dates, its picture, in the order of the list's
// sort column, also when the rows were made beside the window.
TEST_F(ProjectsTreeTest, EachFileIsARowWithItsCellsAndPictureInTheListsOrder) {
    const QStringList names = {"b.html", "A.css", "c.gif", "d.js", "e.txt", "F.HTM"};
    const QString file =
        makeProject("Rows", names + QStringList{"sub/x.html"}, names + QStringList{"sub/x.html"});
    const QString folder = QFileInfo(file).absolutePath() + u'/';
    const struct {
        const char* name;
        int bytes;
        const char* size;
    } sized[] = {{"b.html", 3500, "4KB"},
                 {"A.css", 1500, "2KB"},
                 {"d.js", 0, "1KB"},
                 {"e.txt", 12345, "13KB"},
                 {"F.HTM", 999, "1KB"}};
    for (const auto& each : sized)
        writeFile(folder + QString::fromUtf8(each.name), QByteArray(each.bytes, 'x'));
    modMain::ListViewSortItems(files(), modMain::ColName, true, false);
    openAndShow(file);
    EXPECT_EQ(rowNames(files()), QStringList({"A.css", "b.html", "c.gif", "d.js", "e.txt", "F.HTM"}));
    ASSERT_GE(files()->columnCount(), 4);
    for (int i = 0; i < files()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = files()->topLevelItem(i);
        const std::string name = row->text(0).toStdString();
        EXPECT_EQ(row->data(0, Qt::UserRole).toString(), row->text(0));
        for (int column = 1; column < files()->columnCount(); ++column)
            EXPECT_FALSE(row->text(column).isEmpty()) << name << " column " << column;
        EXPECT_FALSE(row->icon(0).isNull()) << name;
        for (const auto& each : sized)
            if (row->text(0) == QString::fromUtf8(each.name))
                EXPECT_EQ(row->text(1), QString::fromLatin1(each.size)) << name;
    }
    EXPECT_EQ(files()->findItems("b.html", Qt::MatchExactly)[0]->text(2),
              files()->findItems("F.HTM", Qt::MatchExactly)[0]->text(2));

    modMain::ListViewSortItems(files(), modMain::ColSize, false, false);
    tree().ClickSelected();
    EXPECT_EQ(rowNames(files()).mid(3), QStringList({"A.css", "b.html", "e.txt"}));
}

TEST_F(ProjectsTreeTest, AnEndingHeardWhileAProjectIsListedStopsItAndAsksNothing) {
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names << QString("f%1.html").arg(i, 3, 10, QChar('0'));
    const QString file = makeProject("Many", names + QStringList{"gone.html"}, names);
    const QString key = window.seams().projects->OpenProject(file, false, true);
    tree().Select(key);
    // The ending comes at the window's first turn while the files are looked up.
    QTimer::singleShot(0, [] { WorkInFlight::StopAll(); });
    tree().ClickSelected();
    EXPECT_LT(files()->topLevelItemCount(), 100);
    EXPECT_EQ(ui.messages().size(), 0u) << prompts(ui).join(" | ").toStdString();

    ui.answer(platform::vbNo);
    tree().ClickSelected();
    EXPECT_EQ(rowNames(files()), names);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(prompts(ui).last().contains("/gone.html")) << prompts(ui).last().toStdString();
}

TEST_F(ProjectsTreeTest, NestedFoldersListOnlyTheirOwnFilesAndMissingFilesAreOffered) {
    const QString file = makeProject("Nest", {"index.html", "a/b/deep.html", "a/page.html", "a/gone.html"},
                                     {"index.html", "a/b/deep.html", "a/page.html"});
    const QString key = openAndShow(file);
    ASSERT_TRUE(tree().Node(key + "\\a"));
    EXPECT_TRUE(tree().Node(key + "\\a\\b"));
    EXPECT_EQ(tree().Node(key + "\\a")->childCount(), 1);
    EXPECT_EQ(rowNames(files()), QStringList{"index.html"});

    ui.answer(platform::vbNo);
    tree().Select(key + "\\a");
    tree().ClickSelected();
    EXPECT_EQ(rowNames(files()), QStringList{"page.html"});
    const QString folder = QFileInfo(file).absolutePath();
    EXPECT_EQ(prompts(ui).last(),
              "The following files were not found:\r\n     " + folder +
                  "/a/gone.html\r\n\r\nWould you like to run the Synchronization Wizard to "
                  "synchronize the project with the current project directory structure?");

    // Moving to the next node with the keys lists it as a click does.
    window.show();
    window.controls()->tvwProjectFolders->setFocus();
    QTest::keyClick(window.controls()->tvwProjectFolders, Qt::Key_Down);
    EXPECT_EQ(tree().SelectedKey(), key + "\\a\\b");
    EXPECT_EQ(rowNames(files()), QStringList{"deep.html"});

    // In another view a click leaves the shared list alone.
    window.seams().panes->SetSidePaneView(5);
    tree().Select(key + "\\a");
    tree().ClickSelected();
    EXPECT_EQ(rowNames(files()), QStringList{"deep.html"});
}

TEST_F(ProjectsTreeTest, EntriesOutsideTheProjectFolderAreNeverListed) {
    const QString file =
        makeProject("Hostile", {"../../etc/passwd", "/etc/hostname", "ok.html"}, {"ok.html"});
    const QString key = openAndShow(file);
    EXPECT_EQ(rowNames(files()), QStringList{"ok.html"});
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(prompts(ui).last(), "The following entries of the project lie outside the project folder and "
                                  "are not listed:\r\n     ../../etc/passwd\r\n     /etc/hostname\r\n");
    EXPECT_EQ(tree().Node("P001")->childCount(), 0) << "no folder nodes for them";

    // Told once per opening: clicking the project again, by the mouse or
    // after a key whose release went elsewhere, lists it without a word.
    const qsizetype told = ui.messages().size();
    tree().ClickSelected();
    window.show();
    QTreeWidget* projects = window.controls()->tvwProjectFolders;
    projects->setFocus();
    QTest::keyPress(projects, Qt::Key_Up); // to the root; the release never comes
    const QRect node = projects->visualItemRect(tree().Node(key));
    QTest::mouseClick(projects->viewport(), Qt::LeftButton, {}, node.center());
    EXPECT_EQ(tree().SelectedKey(), key);
    EXPECT_EQ(rowNames(files()), QStringList{"ok.html"}) << "the click lists the project";
    EXPECT_EQ(ui.messages().size(), told);

    // Opened anew, it is told again.
    tree().Remove(key);
    openAndShow(file);
    EXPECT_EQ(ui.messages().size(), told + 1);
}

TEST_F(ProjectsTreeTest, AddingFilesOnlyFromInsideTheProjectFolder) {
    const QString file = makeProject("Add", {}, {"index.html", "images/logo.gif"});
    const QString folder = QFileInfo(file).absolutePath();
    writeFile(folder + "-copy/other.html", "x");
    const QString key = openAndShow(file);

    tree().AddFilesToProject(folder + "-copy/other.html");
    EXPECT_EQ(prompts(ui).last(), "The file " + folder +
                                      "-copy/other.html does not exist within the main project "
                                      "folder " +
                                      folder + "/.  It cannot be added to this project.");
    tree().AddFilesToProject(folder + u'/' + QChar(0) + "index.html" + QChar(0) + "images/logo.gif" +
                             QChar(0));
    EXPECT_TRUE(tree().Node(key + "\\images")) << "the new folder is shown at once";
    EXPECT_EQ(rowNames(files()), QStringList{"index.html"});
    ProjectFile project = ProjectFile::Read(file);
    EXPECT_EQ(project.RecordCount(), 3);
    EXPECT_EQ(project.FindEntry("images\\logo.gif"), 3);

    // The project file was deleted after it was opened: nothing is made anew.
    QFile::remove(file);
    tree().AddFilesToProject(folder + "/index.html");
    EXPECT_EQ(prompts(ui).last(), "The project " + file + " no longer exists.");
    EXPECT_FALSE(QFile::exists(file));

    tree().SelectRoot();
    tree().AddFilesToProject(folder + "/index.html");
    EXPECT_EQ(prompts(ui).last(), "Please select a project in the Tamvex projects tree first.");
}

// A row and a folder node stand for exactly the file and folder they name:
// "dir" and "dir " are two folders, every command of a row reaches its own
// file, and a name the project file cannot keep exactly is refused when it
// is added or given, whether or not a twin without the blank exists.
TEST_F(ProjectsTreeTest, EveryRowAndFolderStandsForExactlyTheFileItNames) {
    const QString file = makeProject("Exact", {"dir/page.html", "dir /page.html", "index.html"},
                                     {"dir/page.html", "dir /page.html", "index.html", " solo.html",
                                      "back\\slash.txt", "~tqtemp.html", "index.html.new-77-q1"});
    const QString folder = QFileInfo(file).absolutePath();
    const QString key = openAndShow(file);
    ASSERT_TRUE(tree().Node(key + "\\dir"));
    ASSERT_TRUE(tree().Node(key + "\\dir ")) << "a folder of its own";

    // Names the project cannot keep, or the program's own files: refused
    // and named, and nothing else goes in their place.
    const int asked = int(ui.messages().size());
    for (const char* name : {" solo.html", "back\\slash.txt", "~tqtemp.html", "index.html.new-77-q1"}) {
        tree().AddFilesToProject(folder + u'/' + QString::fromLatin1(name));
        EXPECT_TRUE(prompts(ui).last().startsWith("The file " + folder + u'/' + QString::fromLatin1(name) +
                                                  " cannot be added to this project: "))
            << prompts(ui).last().toStdString();
    }
    EXPECT_EQ(int(ui.messages().size()), asked + 4);
    EXPECT_EQ(ProjectFile::Read(file).UsedEntries().size(), 3);
    EXPECT_FALSE(tree().Node(key + "\\back"));
    // The twin appears later: it is a file of its own, added as such.
    writeFile(folder + "/solo.html", "twin");
    tree().AddFilesToProject(folder + "/solo.html");
    EXPECT_EQ(rowNames(files()), (QStringList{"index.html", "solo.html"}));

    // The rows of "dir " act on "dir /page.html" alone.
    tree().Select(key + "\\dir ");
    tree().ClickSelected();
    ASSERT_EQ(rowNames(files()), QStringList{"page.html"});
    selectRows(files(), {"page.html"});
    QTreeWidgetItem* row = files()->topLevelItem(0);
    files()->setCurrentItem(row);
    for (const char* kept : {"new.html ", "new.html\t"}) {
        command("ProjectRename");
        row->setText(0, QString::fromLatin1(kept));
        EXPECT_EQ(row->text(0), "page.html") << kept;
        EXPECT_TRUE(prompts(ui).last().contains("cannot keep its path exactly")) << kept;
    }
    command("ProjectRename");
    row->setText(0, " new.html");
    EXPECT_EQ(row->text(0), " new.html") << "a blank inside the path is kept";
    EXPECT_TRUE(QFile::exists(folder + "/dir / new.html"));
    EXPECT_EQ(readBytes(folder + "/dir/page.html"), "<P>dir/page.html</P>");
    selectRows(files(), {" new.html"});
    ui.answer(platform::vbYes);
    command("ProjectRemove");
    QStringList paths;
    for (const ProjectFile::UsedEntry& used : ProjectFile::Read(file).UsedEntries())
        paths << used.entry.RelativePath;
    EXPECT_EQ(paths, (QStringList{"dir\\page.html", "index.html", "solo.html"}));
    EXPECT_TRUE(QFile::exists(folder + "/ solo.html"));
}

TEST_F(ProjectsTreeTest, TheTreesMenuDisablesProjectItemsAtTheRoot) {
    openAndShow(makeProject("Menu", {}, {}));
    tree().SelectRoot();
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    tree().MouseUp(Qt::RightButton, QPoint(2, 2));
    const clsMenus& menus = window.seams().iconMenu->Menus();
    const std::shared_ptr<clsMenu> menu = menus.Menu(1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Count(), 8);
    for (const char* key : {"Close Project", "Synchronize Project", "Publish Project"})
        EXPECT_FALSE(menu->Item(QString::fromLatin1(key))->Enabled) << key;
    EXPECT_TRUE(menu->Item("Open Project")->Enabled);
}

TEST_F(ProjectsTreeTest, TheHostObjectAnswersForTheSelectedProject) {
    const QString file = makeProject("Hosted", {"x/y.html"}, {"x/y.html"});
    openAndShow(file, "x");
    PluginHostContext context;
    context.projectTree = [this] { return window.projectTree().get(); };
    context.projects = [this] { return window.seams().projects.get(); };
    context.dispatch = [this](const QString& command) { return window.FunctionDispatch(command); };
    clsPlugin host(context);
    EXPECT_EQ(host.Plugin_CurrentProjectName(), "Hosted");
    EXPECT_EQ(host.Plugin_CurrentProjectFile(), file);
    // A reload closes the selected project and opens the same file again.
    host.Plugin_CurrentProjectReload();
    ASSERT_EQ(tree().Projects().size(), 1);
    EXPECT_TRUE(tree().Node("P002\\x"));
    EXPECT_EQ(tree().SelectedKey(), "root");
    EXPECT_EQ(host.Plugin_CurrentProjectName(), "Hosted") << "the one project open, its node not clicked";
    // With the root selected, as after every start, a reload (after a wizard
    // changed the file) is that project's too: nothing asked, the tree fresh.
    writeFile(QFileInfo(file).absolutePath() + "/z.html", "<P>z</P>");
    ProjectFile changed = ProjectFile::Read(file);
    ASSERT_EQ(projectfile::AddEntry(changed, QFileInfo(file).absolutePath() + "/z.html").result,
              projectfile::AddResult::Added);
    changed.Write();
    const QStringList askedBefore = prompts(ui);
    host.Plugin_CurrentProjectReload();
    EXPECT_EQ(prompts(ui), askedBefore);
    ASSERT_EQ(tree().Projects().size(), 1);
    tree().Select(tree().Projects().front().key);
    tree().ClickSelected();
    EXPECT_TRUE(rowNames(files()).contains("z.html")) << rowNames(files()).join(' ').toStdString();
    // With two open, the root says neither.
    openAndShow(makeProject("Other", {"z.html"}, {"z.html"}));
    tree().SelectRoot();
    EXPECT_EQ(host.Plugin_CurrentProjectName(), "");
    EXPECT_EQ(host.Plugin_CurrentProjectFile(), "");
}

TEST_F(ProjectsTreeTest, InsertLinkAndDragMarkup) {
    const QString file = makeProject("Pages",
                                     {"pages/index.html", "pages/logo.gif", "images/photo.gif",
                                      "images/shot.png", "pages/song.wav", "a.pdf"},
                                     {"pages/index.html", "pages/logo.gif", "images/photo.gif",
                                      "images/shot.png", "pages/song.wav", "a.pdf"});
    const QString folder = QFileInfo(file).absolutePath();
    QImage shot(20, 10, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    ASSERT_TRUE(shot.save(folder + "/images/shot.png", "PNG"));
    ASSERT_TRUE(window.documents().OpenDocument(folder + "/pages/index.html", false, false, false));
    RTFEditor& editor = *window.rtbText();
    openAndShow(file, "images");
    selectRows(files(), {"photo.gif"});
    EXPECT_EQ(command("ProjectDragDrop", true),
              "<IMG SRC=\"../images/photo.gif\" ALT=\"\" WIDTH=12 HEIGHT=7>");
    EXPECT_EQ(editor.Text(), "<P>pages/index.html</P>") << "a drag changes nothing";
    // Every format the picture reader knows is a picture here too.
    selectRows(files(), {"shot.png"});
    EXPECT_EQ(command("ProjectDragDrop", true),
              "<IMG SRC=\"../images/shot.png\" ALT=\"\" WIDTH=20 HEIGHT=10>");

    tree().Select("P001\\pages");
    tree().ClickSelected();
    selectRows(files(), {"logo.gif"});
    editor.SetSelStart(0);
    editor.SetSelLength(0);
    EXPECT_EQ(command("ProjectInsert"), "<IMG SRC=\"logo.gif\" ALT=\"\" WIDTH=12 HEIGHT=7>");
    EXPECT_TRUE(editor.Text().startsWith("<IMG SRC=\"logo.gif\" ALT=\"\" WIDTH=12 HEIGHT=7><P>"));
    selectRows(files(), {"song.wav"});
    EXPECT_EQ(command("ProjectDragDrop", true), "<BGSOUND SRC=\"song.wav\">");
    selectRows(files(), {"index.html"});
    EXPECT_EQ(command("ProjectDragDrop", true), "<A HREF=\"index.html\"></A>");

    editor.SetText("Home page");
    editor.SetSelStart(0);
    editor.SetSelLength(4);
    EXPECT_EQ(command("ProjectCreateLink"), "<A HREF=\"index.html\">");
    EXPECT_EQ(editor.Text(), "<A HREF=\"index.html\">Home</A> page");
    // A page goes in as its text, read in the charset it declares.
    writeFile(folder + "/pages/index.html", "<meta charset=\"shift_jis\"><P>\x93\xFA</P>");
    editor.SetText("");
    EXPECT_EQ(command("ProjectInsert"), "");
    EXPECT_EQ(editor.Text(), QString::fromUtf8("<meta charset=\"shift_jis\"><P>日</P>"));

    // A document never saved has no folder: the link is the file's address.
    window.FunctionDispatch("New");
    EXPECT_EQ(command("ProjectDragDrop", true), "<A HREF=\"file://" + folder + "/pages/index.html\"></A>");
    EXPECT_EQ(ProjectCommands::RelativeLink("/w/images/a.gif", "document3.html"), "file:///w/images/a.gif");

    // A double click on empty space does nothing.
    auto* commands = static_cast<ProjectCommands*>(window.seams().projects.get());
    commands->SetLastRelease(QPoint(5, 5000));
    const QString before = editor.Text();
    command("ProjectDefaultCommand");
    EXPECT_EQ(editor.Text(), before);

    ui.answer(platform::vbNo);
    ui.answer(platform::vbNo);
    window.FunctionDispatch("Close");
    window.FunctionDispatch("Close");
    window.FunctionDispatch("Close");
    ASSERT_EQ(window.documents().DocumentCount(), 0);
    const size_t shown = ui.messages().size();
    selectRows(files(), {"logo.gif"});
    EXPECT_EQ(command("ProjectInsert"), "");
    selectRows(files(), {"index.html"});
    EXPECT_EQ(command("ProjectCreateLink"), "");
    ASSERT_EQ(ui.messages().size(), shown + 2);
    EXPECT_EQ(prompts(ui).last(), "Please open a document first.");
}

TEST_F(ProjectsTreeTest, RemoveRenameAndPublishWorkOnTheProjectFile) {
    const QString file = makeProject("Files", {"docs/index.htm", "docs/a.html", "docs/b.html", "docs/c.html"},
                                     {"docs/index.htm", "docs/a.html", "docs/b.html", "docs/c.html"});
    const QString folder = QFileInfo(file).absolutePath();
    openAndShow(file, "docs");
    ASSERT_EQ(files()->topLevelItemCount(), 4);

    selectRows(files(), {"a.html", "b.html"});
    ui.answer(platform::vbYes);
    command("ProjectRemove");
    EXPECT_EQ(rowNames(files()), (QStringList{"c.html", "index.htm"}));
    ProjectFile project = ProjectFile::Read(file);
    EXPECT_EQ(project.UsedEntries().size(), 2);
    EXPECT_EQ(project.Entry(3).FileName.trimmed(), "a.html") << "a blanked entry keeps its other fields";
    EXPECT_TRUE(QFile::exists(folder + "/docs/a.html")) << "the files stay on disk";

    selectRows(files(), {"index.htm"});
    QTreeWidgetItem* row = files()->topLevelItem(1);
    files()->setCurrentItem(row);
    // The rename's edit ends with the row's new text; a refused name leaves
    // the row, the file and its entry as they were.
    for (const char* bad : {"../home.htm", "sub/home.htm", "..", " "}) {
        command("ProjectRename");
        row->setText(0, QString::fromLatin1(bad));
        EXPECT_EQ(row->text(0), "index.htm") << bad;
    }
    EXPECT_TRUE(QFile::exists(folder + "/docs/index.htm"));
    command("ProjectRename");
    row->setText(0, "home.htm");
    EXPECT_EQ(row->text(0), "home.htm");
    EXPECT_TRUE(QFile::exists(folder + "/docs/home.htm"));
    EXPECT_FALSE(QFile::exists(folder + "/docs/index.htm"));
    project = ProjectFile::Read(file);
    EXPECT_EQ(project.Entry(2).RelativePath.trimmed(), "docs\\home.htm");
    EXPECT_EQ(project.Entry(2).FileName.trimmed(), "home.htm");

    auto host = std::make_unique<RecordingHost>();
    RecordingHost* recording = host.get();
    window.seams().pluginHost = std::move(host);
    tree().ClickSelected();
    selectRows(files(), {"c.html", "home.htm"});
    command("ProjectPublishSelected");
    const QChar nul(0);
    EXPECT_EQ(recording->created, QStringList{"TQPublishWizard|2" + QString(nul) + "docs\\c.html" + nul +
                                              "docs\\home.htm" + nul});
}

// However the user moves through the tree (a left click, a right click and
// its menu closed with Esc, the keys), the list shows the files of the node
// the tree has selected, and every command on a row acts on that node's
// file: never a path made of one folder and another folder's name.
TEST_F(ProjectsTreeTest, AfterARightClickTheListShowsTheNodeItsCommandsUse) {
    struct Case {
        const char* command;
        const char* clicked; // the node clicked first ("" the project node)
        const char* rightClicked;
        QString expected; // what the command did, as `acted` reads it
    };
    const QChar nul(0);
    const QList<Case> cases = {
        {"ProjectRename", "sub", "", "home.html sub/index.html"},
        {"ProjectRename", "", "sub", "index.html sub/home.html"},
        {"ProjectRemove", "sub", "", "sub\\page.html sub\\index.html"},
        {"ProjectDefaultCommand", "sub", "", "index.html"},
        {"ProjectDefaultCommand", "", "sub", "sub/index.html"},
        {"ProjectPublishSelected", "sub", "", "TQPublishWizard|1" + QString(nul) + "index.html" + nul},
        {"ProjectPublishSelected", "", "sub", "TQPublishWizard|1" + QString(nul) + "sub\\index.html" + nul},
    };
    window.show();
    QTreeWidget* projects = window.controls()->tvwProjectFolders;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " after a right click on '" + c.rightClicked + "'");
        const QString file = makeProject("Site", {"index.html", "sub/page.html", "sub/index.html"},
                                         {"index.html", "sub/page.html", "sub/index.html"});
        const QString folder = QFileInfo(file).absolutePath();
        const QString key = window.seams().projects->OpenProject(file, false, false);
        const auto nodeAt = [&](const char* folderPart) {
            const QString nodeKey = *folderPart ? key + u'\\' + folderPart : key;
            return projects->visualItemRect(tree().Node(nodeKey)).center();
        };
        QTest::mouseClick(projects->viewport(), Qt::LeftButton, {}, nodeAt(c.clicked));
        // The menu the right click opens is closed unused, as Esc closes it.
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::mouseClick(projects->viewport(), Qt::RightButton, {}, nodeAt(c.rightClicked));
        QCoreApplication::processEvents();
        const QString shown = *c.rightClicked ? QString("sub/") : QString();
        EXPECT_EQ(tree().SelectedKey(), *c.rightClicked ? key + "\\sub" : key);
        QStringList expectedRows =
            *c.rightClicked ? QStringList{"index.html", "page.html"} : QStringList{"index.html"};
        EXPECT_EQ(rowNames(files()), expectedRows) << "the list shows the right-clicked node";

        auto host = std::make_unique<RecordingHost>();
        RecordingHost* recording = host.get();
        window.seams().pluginHost = std::move(host);
        selectRows(files(), {"index.html"});
        QTreeWidgetItem* row = files()->findItems("index.html", Qt::MatchExactly).value(0);
        ASSERT_NE(row, nullptr);
        files()->setCurrentItem(row);
        const QString command = QString::fromLatin1(c.command);
        QString acted;
        if (command == "ProjectRename") {
            this->command(command);
            row->setText(0, "home.html");
            for (const char* name : {"home.html", "index.html", "sub/home.html", "sub/index.html"})
                if (QFile::exists(folder + "/" + name))
                    acted += QString(acted.isEmpty() ? "" : " ") + name;
        } else if (command == "ProjectRemove") {
            ui.answer(platform::vbYes);
            this->command(command);
            for (const ProjectFile::UsedEntry& used : ProjectFile::Read(file).UsedEntries())
                acted += QString(acted.isEmpty() ? "" : " ") + used.entry.RelativePath.trimmed();
        } else if (command == "ProjectDefaultCommand") {
            static_cast<ProjectCommands*>(window.seams().projects.get())
                ->SetLastRelease(files()->visualItemRect(row).center());
            this->command(command);
            ASSERT_TRUE(window.documents().Current());
            acted = QDir(folder).relativeFilePath(window.documents().Current()->fileName);
        } else {
            this->command(command);
            acted = recording->created.value(0);
        }
        EXPECT_EQ(acted, c.expected);
        tree().Remove(key);
        window.FunctionDispatch("Close All");
    }
}

// A rename onto a name another project file holds (on disk, or only in the
// project) is refused and the row keeps its old name; a rename of an open
// document takes its tab along, so that Save writes the renamed file.
TEST_F(ProjectsTreeTest, ARenameNeverTakesAnotherFilesNameAndTheOpenDocumentFollows) {
    const QString file = makeProject("Names", {"a.html", "b.html", "listed.html"}, {"a.html", "b.html"});
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(window.documents().OpenDocument(folder + "/a.html", false, false, false));
    openAndShow(file);
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < files()->topLevelItemCount(); ++i)
        if (files()->topLevelItem(i)->text(0) == "a.html")
            row = files()->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    files()->setCurrentItem(row);
    for (const char* taken : {"b.html", "listed.html"}) {
        ui.answer(platform::vbYes); // a replace question, were one asked
        command("ProjectRename");
        row->setText(0, QString::fromLatin1(taken));
        EXPECT_EQ(row->text(0), "a.html") << taken;
        EXPECT_TRUE(prompts(ui).last().startsWith("Cannot rename a.html")) << taken;
    }
    // A name the project file cannot store is refused before the file moves.
    command("ProjectRename");
    row->setText(0, QStringLiteral("\u6771\u4eac.html"));
    EXPECT_EQ(row->text(0), "a.html");
    EXPECT_TRUE(prompts(ui).last().contains("characters that a project file cannot store"))
        << prompts(ui).last().toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/\u6771\u4eac.html")));
    EXPECT_EQ(readBytes(folder + "/a.html"), "<P>a.html</P>");
    EXPECT_EQ(readBytes(folder + "/b.html"), "<P>b.html</P>");
    ProjectFile project = ProjectFile::Read(file);
    EXPECT_EQ(project.UsedEntries().size(), 3);

    command("ProjectRename");
    row->setText(0, "renamed.html");
    EXPECT_EQ(row->text(0), "renamed.html");
    EXPECT_EQ(window.documents().Current()->fileName, folder + "/renamed.html");
    window.rtbText()->SetText("<P>edited</P>");
    window.documents().SaveDocument();
    EXPECT_EQ(readBytes(folder + "/renamed.html"), "<P>edited</P>");
    EXPECT_FALSE(QFile::exists(folder + "/a.html")) << "the old name is not made anew";
}

// Publishing chosen files sends them from disk: the project's edited
// documents are offered for saving first, and Cancel starts nothing.
TEST_F(ProjectsTreeTest, PublishingChosenFilesOffersToSaveEditedDocumentsFirst) {
    const QString file = makeProject("Edited", {"a.html"}, {"a.html"});
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(window.documents().OpenDocument(folder + "/a.html", false, false, false));
    window.rtbText()->SetText("<P>typed</P>");
    openAndShow(file);
    auto host = std::make_unique<RecordingHost>();
    RecordingHost* recording = host.get();
    window.seams().pluginHost = std::move(host);
    selectRows(files(), {"a.html"});

    ui.answer(platform::vbCancel);
    command("ProjectPublishSelected");
    EXPECT_TRUE(recording->created.isEmpty());
    EXPECT_TRUE(prompts(ui).join(u'\n').contains(folder + "/a.html"));
    EXPECT_EQ(readBytes(folder + "/a.html"), "<P>a.html</P>");

    ui.answer(platform::vbYes);
    command("ProjectPublishSelected");
    EXPECT_EQ(readBytes(folder + "/a.html"), "<P>typed</P>");
    EXPECT_EQ(recording->created.size(), 1);
}

TEST_F(ProjectsTreeTest, WithoutThePublishWizardTheHostWarns) {
    // A plug-in folder without the publish wizard, whatever the build made.
    PluginLibrary::SetFolder(testenv::makeTempDir("noplugins") + u'/');
    const QString file = makeProject("Pub", {"a.html"}, {"a.html"});
    openAndShow(file);
    selectRows(files(), {"a.html"});
    command("ProjectPublishSelected");
    ASSERT_FALSE(prompts(ui).isEmpty());
    EXPECT_EQ(prompts(ui).last(), "The plugin 'TQPublishWizard' was not loaded successfully.");
    PluginLibrary::SetFolder(QString());
}

TEST_F(ProjectsTreeTest, MissingFilesOfferTheSynchronizationWizardThroughThePluginHost) {
    const QString file = makeProject("Sync", {"gone.html"}, {});
    // A plug-ins folder without the wizard: the host says so.
    PluginLibrary::SetFolder(testenv::makeTempDir("noplugins") + u'/');
    window.seams().projects->OpenProject(file, false, false);
    ui.answer(platform::vbYes); // run the wizard
    tree().Select("P001");
    tree().ClickSelected();
    PluginLibrary::SetFolder(QString());
    const QStringList said = prompts(ui);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), "The plugin 'TQSynchronizationWizard' was not loaded successfully.");
}

TEST(ProjectsTreeStartup, ProjectsNamedInTheSettingsAreReopenedQuietly) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString kept = makeProject("Kept", {"img/a.gif"}, {});
    const QString lost = testenv::makeTempDir("lost") + "/lost.tqp";
    modMain::SaveRegEntry("Projects", "ReopenProject0", lost);
    modMain::SaveRegEntry("Projects", "ReopenProject1", kept);
    modMain::SaveRegEntry("Projects", "ReopenProjectExpanded1", "1");
    modMain::SaveRegEntry("Projects", "LastSelectedProject", kept);
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    auto& tree = static_cast<ProjectsTree&>(*window.projectTree());
    ASSERT_EQ(tree.Projects().size(), 1);
    EXPECT_EQ(tree.Projects().first().file, kept);
    EXPECT_TRUE(tree.Projects().first().expanded);
    EXPECT_EQ(tree.SelectedKey(), "P001");
    EXPECT_TRUE(tree.Node("P001\\img"));
    EXPECT_EQ(prompts(ui), QStringList{"The project " + lost + " does not exist and cannot be opened."});
    for (const char* name :
         {"ReopenProject0", "ReopenProject1", "ReopenProjectExpanded1", "LastSelectedProject"})
        modMain::SaveRegEntry("Projects", name, QString());
}

// "Recent Projects" follows its list at once: the first project opened
// enables it, not only a restart.
TEST(ProjectsTreeMenus, RecentProjectsIsEnabledByTheFirstProjectOpened) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    constexpr int kSectionMRU = 2002;
    for (int i = 0; i < 10; ++i)
        modMain::SaveRegEntry(kSectionMRU, "Project" + QString::number(i), QString());
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    window.Form_Activate();
    QMenu* project = window.menuBar()->actions()[4]->menu();
    ASSERT_TRUE(project);
    emit project->aboutToShow();
    QAction* recent = project->actions().value(2);
    ASSERT_TRUE(recent && recent->menu());
    EXPECT_FALSE(recent->isEnabled()) << "an empty list";

    const QString file = makeProject("First", {}, {});
    ASSERT_FALSE(window.seams().projects->OpenProject(file, false, false).isEmpty());
    emit project->aboutToShow();
    EXPECT_TRUE(recent->isEnabled());
    emit recent->menu()->aboutToShow();
    ASSERT_FALSE(recent->menu()->actions().isEmpty());
    EXPECT_EQ(recent->menu()->actions()[0]->text(), file);
}
