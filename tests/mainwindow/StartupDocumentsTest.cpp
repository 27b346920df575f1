// The tail of the main window's load: projects, start-up folder, command
// line and start-up document.
#include "mainwindow/StartupDocuments.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "StoredSettings.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/MainWindowLoadTarget.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "platform/Resources.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// Collects the splash texts the load shows, in order.
class SplashTarget : public MainWindowLoadTarget {
public:
    QStringList splash;
    void ShowMessage(const QString& text) override { splash << text; }
};

class RecordingTree : public ProjectTreeSeam {
public:
    explicit RecordingTree(CallLog& log) : log(log) {}
    CallLog& log;
    QStringList missing; // files that do not open
    // Starts at "root", so with no stored selection the load clicks the root.
    QString selected = "root";
    int opened = 0;

    // Files in missing fail with an empty key. Every other file gets "P001", "P002" and so on from
    // a counter zero-padded to three digits, so a failed reopen uses up no number.
    QString ReopenProject(const QString& file) override {
        log.add("tree.Reopen(" + file + ")");
        if (missing.contains(file))
            return {};
        return QString("P%1").arg(++opened, 3, 10, QChar('0'));
    }
    void SetExpanded(const QString& key, bool on) override {
        log.add(QString("tree.Expand(%1,%2)").arg(key).arg(on));
    }
    void Select(const QString& key) override {
        selected = key;
        log.add("tree.Select(" + key + ")");
    }
    bool HasSelection() const override { return !selected.isEmpty(); }
    void SelectRoot() override { log.add("tree.SelectRoot"); }
    void ClickSelected() override { log.add("tree.Click(" + selected + ")"); }
};

class PathFolderBox : public RecordingFolderBox {
public:
    using RecordingFolderBox::RecordingFolderBox;
    void SetPath(const QString& path) override { log.add("folders.Path(" + path + ")"); }
};

// Opens the documents it is asked for, one each.
class OpeningDocuments : public RecordingDocuments {
public:
    using RecordingDocuments::RecordingDocuments;
    // Logs the file and the initial flag, counts the document and always succeeds.
    bool OpenDocument(const QString& f, bool initial, bool, bool) override {
        log.add(QString("docs.OpenDocument(%1,%2)").arg(f).arg(initial));
        ++count;
        return true;
    }
    void PreviewDocument(bool internal) override { log.add(QString("docs.Preview(%1)").arg(internal)); }
};

struct Tail {
    QHash<QString, QString> stored;
    CallLog log;
    SplashTarget target;
    OpeningDocuments documents{log};
    PathFolderBox folderBox{log};
    RecordingTree tree{log};
    MainWindowState state;
    MainWindowFields fields;
    ScriptedReporter reporter;
    QStringList arguments;
    QString programPath = "/prog/";

    // Resets the inherited count so only this run's openings are counted.
    Tail() { documents.count = 0; }

    void run() {
        mainwindow::LoadContext load =
            loadContext(target, state, fields, documents, folderBox, tree, stored, reporter.reporter());
        load.arguments = arguments;
        load.programPath = programPath;
        mainwindow::StageSteps steps(load.report);
        mainwindow::RunStartupTail(load, steps);
    }

    // Keeps one fake's calls, in their logged order, dropping the other fakes' calls from the
    // shared log.
    QStringList callsStartingWith(const QString& prefix) const {
        QStringList found;
        for (const QString& call : log.calls)
            if (call.startsWith(prefix))
                found << call;
        return found;
    }
};

} // namespace

TEST(StartupDocuments, WithNoSettingsTheRootIsClickedTheProgramFolderShownAndAStandardDocumentMade) {
    Tail tail;
    tail.run();
    EXPECT_EQ(tail.log.calls, QStringList({"tree.Click(root)", "folders.Path(/prog/)",
                                           "docs.NewDocument(" + platform::LoadResString(1100) + ")"}));
    EXPECT_EQ(tail.target.splash,
              QStringList({"Reopening projects...", "Loading startup document and folder..."}));
    // Opening no command-line document leaves the start page pending.
    EXPECT_TRUE(tail.fields.StartPagePending);
}

TEST(StartupDocuments, ProjectsReopenFromAnySlotWithTheirExpansionAndTheExactLastSelection) {
    Tail tail;
    // Slots 3, 5 and 7 show that gaps are read past, and the values are trimmed. Expansion " 1 "
    // reads as on, and a project without an expansion setting is expanded off. The failed project
    // gets no Expand call.
    tail.stored = {{"Projects/ReopenProject3", " /web/a.tqp "},
                   {"Projects/ReopenProjectExpanded3", " 1 "},
                   {"Projects/ReopenProject5", "/web/gone.tqp"},
                   {"Projects/ReopenProject7", "/web/b.tqp"},
                   {"Projects/LastSelectedProject", "/WEB/B.TQP"}};
    tail.tree.missing = {"/web/gone.tqp"};
    tail.run();
    EXPECT_EQ(tail.callsStartingWith("tree."),
              QStringList({"tree.Reopen(/web/a.tqp)", "tree.Expand(P001,1)", "tree.Reopen(/web/gone.tqp)",
                           "tree.Reopen(/web/b.tqp)", "tree.Expand(P002,0)", "tree.Click(root)"}))
        << "a last selection that differs in case selects nothing";
    EXPECT_TRUE(tail.target.splash.contains("Reopening project (a.tqp)"));
    EXPECT_TRUE(tail.target.splash.contains("Reopening project (b.tqp)"));

    Tail exact;
    exact.stored = {{"Projects/ReopenProject0", "/web/b.tqp"},
                    {"Projects/LastSelectedProject", "/web/b.tqp"}};
    exact.run();
    EXPECT_EQ(exact.callsStartingWith("tree."), QStringList({"tree.Reopen(/web/b.tqp)", "tree.Expand(P001,0)",
                                                             "tree.Select(P001)", "tree.Click(P001)"}));
}

TEST(StartupDocuments, CommandLineNamesAreFilteredByTheWebDocumentList) {
    const QString list = platform::LoadResString(2500);
    // Empty or blank names and names with unlisted extensions are dropped. Extensions match
    // without regard to case, as "d.HTM" shows. An empty list accepts nothing.
    EXPECT_EQ(mainwindow::CommandLineDocuments(
                  {"/my files/a.htm", "", "  ", "b.css", "c.doc", "d.HTM", "noext"}, list),
              QStringList({"/my files/a.htm", "b.css", "d.HTM"}));
    EXPECT_EQ(mainwindow::CommandLineDocuments({"x.doc"}, "*.doc;"), QStringList({"x.doc"}));
    EXPECT_TRUE(mainwindow::CommandLineDocuments({"a.htm"}, "").isEmpty());
    // A file whose name ends in a blank is never its twin without it.
    const QString folder = testenv::makeTempDir("line") + u'/';
    ASSERT_TRUE(testenv::writeFile(folder + "page.html ", "blank"));
    ASSERT_TRUE(testenv::writeFile(folder + "page.html", "twin"));
    EXPECT_TRUE(mainwindow::CommandLineDocuments({folder + "page.html "}, list).isEmpty());
}

TEST(StartupDocuments, TwoOpenedDocumentsWithTheSplitBrowserPreviewOnceMore) {
    Tail tail;
    tail.arguments = {"/my files/a.htm", "", "b.css", "c.doc"};
    tail.state.ShowSplitBrowser = true;
    tail.run();
    EXPECT_EQ(tail.callsStartingWith("docs."),
              QStringList(
                  {"docs.OpenDocument(/my files/a.htm,0)", "docs.OpenDocument(b.css,0)", "docs.Preview(1)"}));
    EXPECT_FALSE(tail.fields.StartPagePending);
    EXPECT_TRUE(tail.target.splash.contains("Parsing command line arguments..."));

    Tail one;
    one.arguments = {"a.htm"};
    one.state.ShowSplitBrowser = true;
    one.run();
    EXPECT_EQ(one.callsStartingWith("docs."), QStringList({"docs.OpenDocument(a.htm,0)"}));
}

TEST(StartupDocuments, ACommandLineWithoutListedFilesStillOpensTheStartupDocument) {
    Tail tail;
    tail.arguments = {"notes.doc"};
    tail.stored = {{"General/StartupDocument", "0"}};
    tail.run();
    // "notes.doc" is filtered out, so the startup document setting still decides. Setting "0"
    // makes a new document without a file.
    EXPECT_EQ(tail.callsStartingWith("docs."), QStringList({"docs.NewDocument()"}));
    EXPECT_FALSE(tail.fields.StartPagePending);

    Tail blank;
    blank.arguments = {" ", ""};
    blank.run();
    EXPECT_TRUE(blank.fields.StartPagePending) << "blank arguments are no command line";
}

TEST(StartupDocuments, TheStartupDocumentFollowsItsSetting) {
    struct Case {
        const char* startup;
        const char* asTemplate;
        QStringList calls;
    };
    const Case cases[] = {
        {"2", "1", {"docs.NewDocument(/t/file.htm)"}},
        {"2", "0", {"docs.OpenDocument(/t/file.htm,1)"}},
        {"3", "1", {"docs.OpenDocument(/t/last.htm,1)"}},
        {"5", "1", {}},
    };
    for (const Case& c : cases) {
        Tail tail;
        tail.stored = {{"General/StartupDocument", c.startup},
                       {"General/StartupDocumentOpenAsTemplate", c.asTemplate},
                       {"General/StartupDocumentFile", " /t/file.htm "},
                       {"General/LastFile", "/t/last.htm"}};
        tail.run();
        EXPECT_EQ(tail.callsStartingWith("docs."), c.calls) << c.startup << "/" << c.asTemplate;
    }
}

TEST(StartupDocuments, TheStartupFolderIsTheLastFilesFolderTheChosenOneOrTheProgramFolder) {
    const QString dir = testenv::makeTempDir("startfolder");
    QHash<QString, QString> stored;
    const mainwindow::SettingReader read = storedSettings(stored);
    // Order of choice: with StartupFolder set to 1, the chosen folder or else the program path.
    // Otherwise the folder of the trimmed last file if that folder exists, and else the program
    // path.
    EXPECT_EQ(mainwindow::StartupFolder(read, "/prog/"), "/prog/");
    stored = {{"General/LastFile", " " + dir + "/page.html "}};
    EXPECT_EQ(mainwindow::StartupFolder(read, "/prog/"), dir + "/");
    stored = {{"General/LastFile", dir + "/missing/page.html"}};
    EXPECT_EQ(mainwindow::StartupFolder(read, "/prog/"), "/prog/");
    stored = {{"General/StartupFolder", "1"}, {"General/StartupFolderFolder", dir}};
    EXPECT_EQ(mainwindow::StartupFolder(read, "/prog/"), dir + "/");
    stored = {{"General/StartupFolder", "1"}, {"General/LastFile", dir + "/page.html"}};
    EXPECT_EQ(mainwindow::StartupFolder(read, "/prog/"), "/prog/");

    Tail tail;
    tail.stored = {{"General/LastFile", dir + "/page.html"}};
    const QString before = QDir::currentPath();
    // The run also changes the current directory, so the old one is kept and restored at the end.
    tail.run();
    EXPECT_TRUE(tail.log.calls.contains("folders.Path(" + dir + "/)"));
    // Compared with the canonical form, so a temporary folder reached through a symbolic link
    // still matches.
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());
    QDir::setCurrent(before);
}
