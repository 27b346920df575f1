// The publish wizard run by the real plug-in host in a real main window with
// a project open: pages and pictures made here, a pyftpdlib server on
// 127.0.0.1 and temporary folders as destinations.
#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectsTree.h"
#include "projects/shared/ProjectFile.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/clsInternetConnection.h"
#include "projects/shared/frmInput.h"
#include "projects/shared/frmRemoteServers.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/WindowChildren.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testenv::button;
using testenv::child;

// The project's home page: CR LF line ends and one InsertFile tag naming foot.inc, which SetUp
// writes as the four bytes "FOOT". Tests compare published copies against it directly, or against
// kIndexExpanded when the tag was replaced.
const QByteArray kIndex = "<P>Home</P>\r\n<TQ CONTENT=\"InsertFile\" FILE=\"foot.inc\">\r\n<P>End</P>\r\n";
// Holds no publishing tag, so under mode 1 it must arrive byte for byte. Under LF mode only its CR
// bytes go (see the remote run test).
const QByteArray kAbout = "<P>caf\xC3\xA9 \xE2\x82\xAC</P>\r\n<P>two</P>\r\n"; // UTF-8, kept as UTF-8
// kIndex with the whole tag replaced by the inserted file's text. The CR LF that followed the tag
// stays, so "FOOT" ends up on a line of its own.
const QByteArray kIndexExpanded = "<P>Home</P>\r\nFOOT\r\n<P>End</P>\r\n";

// A real picture whose bytes hold CR LF and lone LF (the PNG signature).
QByteArray picture() {
    // Size and colour are arbitrary. What counts is that a PNG's signature holds CR LF and a lone
    // LF, so any line-end conversion applied to a picture would change its bytes and fail the
    // byte-for-byte comparisons.
    QImage image(16, 9, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which is returned once the image has been saved into
    // it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds an entry from a backslash path such as "docs\\about.htm". FileName is whatever follows
// the folder part, so FolderPart must return a prefix of the path; for a top-level name it is
// empty and FileName is the whole path.
ProjectFileEntry entryOf(const QString& relative) {
    ProjectFileEntry entry;
    entry.RelativePath = relative;
    entry.RelativeFolder = projectfile::FolderPart(relative);
    entry.FileName = relative.mid(entry.RelativeFolder.size());
    return entry;
}

// Every test gets its own plug-in folder, program folder (and with it servers.dat), site tree and
// destination. A loaded main window holds the project, and the wizard is opened through the
// window's own commands.
class PublishWizardTest : public ::testing::Test {
protected:
    // The wizard module is copied into a fresh plug-in folder and the program path points at a
    // fresh folder. Then the site gets index.html with its inserted foot.inc, a document in docs
    // and a picture in images. These three are the default project entries.
    void SetUp() override {
        const QString plugins = testenv::makeTempDir("publishplugin") + u'/';
        // A fatal assertion in SetUp keeps the test body from running, so a module that cannot be
        // copied stops the test here.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAMVEX_PUBLISH_WIZARD_MODULE), plugins + "TQPublishWizard.so"));
        PluginLibrary::SetFolder(plugins);
        // The program's own folder holds servers.dat: a private one here.
        program = testenv::makeTempDir("program") + u'/';
        modMain::SetProgramPath(program);
        // The site and destination are subfolders of temporary folders, and each ends in a
        // separator. Tests build paths by plain concatenation such as site + "index.html".
        site = testenv::makeTempDir("site") + QStringLiteral("/Site/");
        dest = testenv::makeTempDir("dest") + QStringLiteral("/out/");
        // The destination must exist before a run, since the wizard refuses a folder that does not
        // exist (see NextRefusesAMissingDestination).
        QDir().mkpath(dest);
        EXPECT_TRUE(testenv::writeFile(site + "index.html", kIndex));
        EXPECT_TRUE(testenv::writeFile(site + "foot.inc", "FOOT"));
        EXPECT_TRUE(testenv::writeFile(site + "docs/about.htm", kAbout));
        EXPECT_TRUE(testenv::writeFile(site + "images/logo.png", logo));
    }
    // Clears the plug-in folder so that no later test finds this test's temporary copy of the
    // module.
    void TearDown() override { PluginLibrary::SetFolder(QString()); }

    // The project file with these entries, written through the codec, opened
    // and selected in the projects tree.
    void openProject(const QStringList& entries = {"index.html", "docs\\about.htm", "images\\logo.png"},
                     const QString& node = {}) {
        // The project file lies in the site folder itself, so relative entries resolve against the
        // site. Records are numbered from 2, the first entry being record 2, as clearStamps and
        // lastPublished assume.
        tqp = site + "Site.tqp";
        ProjectHeader header;
        header.Version = "4.0";
        header.Name = "Site";
        header.Description = "kept as written";
        header.RemoteServer = "(None)";
        // Empty unless a test sets localFolder before opening, as the local-folder test does.
        header.LocalPublishFolder = localFolder;
        QByteArray bytes = projectfile::EncodeHeader(header);
        for (const QString& entry : entries)
            bytes += projectfile::EncodeEntry(entryOf(entry));
        EXPECT_TRUE(testenv::writeFile(tqp, bytes));
        // An empty key means the project did not open. A fatal assertion here leaves only this
        // helper, so callers still run on.
        const QString key = main->seams().projects->OpenProject(tqp, false, false);
        ASSERT_FALSE(key.isEmpty());
        main->seams().panes->SetSidePaneView(3); // the Projects pane, whose file list follows the tree
        auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
        // The key alone selects the project. A node such as "images" selects that folder, whose
        // files the file list then shows for Publish Selected.
        tree.Select(node.isEmpty() ? key : key + u'\\' + node);
        tree.ClickSelected();
    }

    // Writes servers.dat with the single server "Fixture". Its port is the running fixture
    // server's, or 21 when none was started, as in the case with no Internet. Password mode 1
    // stores the password; the remote run test passes 0 and answers a prompt instead.
    void saveServer(const QString& folder, qint16 passwordMode = 1, const QString& password = "secret",
                    const QString& address = "127.0.0.1") {
        RemoteServer server;
        server.Description = "Fixture";
        server.Address = address;
        server.Port = ftp ? ftp->port() : 21;
        server.User = "tester";
        server.PasswordMode = passwordMode;
        server.Password = password;
        server.RemoteFolder = folder;
        ScramblerCipher cipher;
        // serversfile::Write returns an empty string on success; any text is its error.
        ASSERT_EQ(serversfile::Write(program + "config/servers.dat", {server}, cipher), "");
    }

    // Each call gets a fresh root and command log. Replacing ftp destroys any previous server, so
    // each case of a loop starts with a clean one. extra is passed on as command-line switches
    // such as "--refuse-stor".
    void startServer(const QStringList& extra = {}) {
        ftpRoot = testenv::makeTempDir("ftp-root");
        ftpLog = testenv::makeTempDir("ftp-log") + "/commands.log";
        ftp = std::make_unique<FixtureServer>("ftp_server.py",
                                              QStringList{"--root", ftpRoot, "--log", ftpLog} + extra);
        ASSERT_TRUE(ftp->started());
    }

    // Reads the fixture server's command log. Each received command follows the marker "] <- ".
    // Only commands with an argument after the verb are kept, so "STOR" matches "STOR page.html"
    // and "TYPE" matches "TYPE I".
    QStringList ftpCommands(const QString& verb) const {
        QStringList result;
        for (const QByteArray& line : testenv::readFile(ftpLog).split('\n')) {
            // The 5 skips the marker's five characters, leaving the command text.
            const qsizetype arrow = line.indexOf("] <- ");
            const QString command = arrow >= 0 ? QString::fromUtf8(line.mid(arrow + 5)).trimmed() : QString();
            if (command.startsWith(verb + u' '))
                result << command;
        }
        return result;
    }

    // format is the index in cboPublishFormat. By the line-end tests, 0 is "(Use Default)", 2 UNIX
    // LF and 3 Macintosh CR. The default of 1 keeps the stored ends.
    struct Choice {
        bool remote = false;
        QString folder;
        int format = 1; // "Windows": line ends as stored
        bool onlyModified = false;
    };

    // Runs the wizard from the Project menu: the destination chosen on page
    // 0, then Finish. A run with errors keeps the window open: it is then
    // cancelled. The log's lines, without their line ends.
    QStringList publish(const Choice& choice, const std::function<void(QDialog&)>& during = {}) {
        // Filled inside the handler because the window is gone once FunctionDispatch returns.
        QStringList lines;
        // The handler runs when the wizard opens modally, and what it returns becomes the dialog's
        // result.
        main.ui.onDialog([&](QDialog& window) {
            window.show();
            // opgPublishTo0 is the remote choice and opgPublishTo1 the local one.
            child<QRadioButton>(window, choice.remote ? "opgPublishTo0" : "opgPublishTo1").setChecked(true);
            if (choice.remote)
                child<QComboBox>(window, "cboRemoteServer").setCurrentText("Fixture");
            else
                child<QLineEdit>(window, "txtFolder").setText(choice.folder);
            child<QComboBox>(window, "cboPublishFormat").setCurrentIndex(choice.format);
            child<QCheckBox>(window, "chkOnlyModified").setChecked(choice.onlyModified);
            // Runs before Finish, so a test can hook timers or signals that act while the run is
            // under way.
            if (during)
                during(window);
            // The log is read right after the click. The tests therefore rely on the run having
            // returned by the time Finish's click does.
            button(window, "&Finish").click();
            lines = logLines(window);
            if (window.isVisible())
                button(window, "&Cancel").click();
            return window.result();
        });
        // Opens the wizard, whose modal loop runs the handler set above.
        main->FunctionDispatch("Publish Project");
        return lines;
    }

    // CR bytes are removed and lines split on LF, with empty lines dropped. last() is thus the
    // last non-blank line of the log, and blank separators never count.
    static QStringList logLines(QWidget& window) {
        QString text = child<QPlainTextEdit>(window, "txtStatus").toPlainText();
        text.remove(u'\r');
        QStringList lines = text.split(u'\n');
        lines.removeAll(QString());
        return lines;
    }

    // Empties LastPublished in every entry record and writes the project back. The records a run
    // leaves then come from that run alone, and "only modified" sees every file as unsent.
    void clearStamps() const {
        ProjectFile project = ProjectFile::Read(tqp);
        for (int record = 2; record <= project.RecordCount(); ++record) {
            ProjectFileEntry entry = project.Entry(record);
            entry.LastPublished.clear();
            project.SetEntry(record, entry);
        }
        project.Write();
    }

    // Trimmed so that a field holding only blanks counts as empty.
    QString lastPublished(int record) const {
        return ProjectFile::Read(tqp).Entry(record).LastPublished.trimmed();
    }

    QString program, site, dest, tqp, ftpRoot, ftpLog;
    QString localFolder; // the project's local publish folder
    // Initialised before SetUp runs, so SetUp can write the picture into the site.
    QByteArray logo = picture();
    std::unique_ptr<FixtureServer> ftp;
    testenv::LoadedMainWindow main;
};

} // namespace

// A file a publishing tag inserts that is not there: the page goes up with
// the tag as written, the log names the file, and the end says so.
TEST_F(PublishWizardTest, AMissingInsertedFileIsNamedInTheLog) {
    openProject();
    // Removed after the project is opened, so the entry list is unchanged and only the inserted
    // file is gone.
    ASSERT_TRUE(QFile::remove(site + "foot.inc"));
    const QStringList log = publish({false, dest});
    EXPECT_TRUE(
        log.contains("...Loading document...Scanning...The file foot.inc to be inserted was not found: "
                     "its publishing tag goes up as written...Writing"))
        << log.join('\n').toStdString();
    // The tag is left as written, so the published page equals the project's page byte for byte.
    EXPECT_EQ(testenv::readFile(dest + "index.html"), kIndex);
    EXPECT_EQ(log.last(),
              "All files were published, but 1 file(s) to be inserted were not found: their publishing "
              "tags went up as written.");
}

TEST_F(PublishWizardTest, LocalRunCopiesTheTreeExpandsDocumentsAndRecordsEachFile) {
    openProject();
    const QStringList log = publish({false, dest});
    // At least the start line, the separator and some file lines, so that log[1] below is valid.
    ASSERT_GE(log.size(), 4);
    EXPECT_TRUE(log.first().startsWith("Publishing start: "));
    EXPECT_EQ(log[1], QString(40, u'~'));
    EXPECT_TRUE(log.contains("index.html (1KB)...")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("...Loading document...Scanning...Writing")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("...Loading file...Writing"));
    // Two documents (index.html, about.htm) and one file (the picture), matching the three
    // entries.
    EXPECT_EQ(log.count("...Document publish succeeded"), 2);
    EXPECT_EQ(log.count("...File publish succeeded"), 1);
    EXPECT_EQ(log.last(), "All files were published successfully.");

    EXPECT_EQ(testenv::readFile(dest + "index.html"), kIndexExpanded);
    EXPECT_EQ(testenv::readFile(dest + "docs/about.htm"), kAbout);
    EXPECT_EQ(testenv::readFile(dest + "images/logo.png"), logo);
    // foot.inc lies in the site folder but is no entry, so it is only read for insertion.
    EXPECT_FALSE(QFile::exists(dest + "foot.inc")) << "only the project's files";
    EXPECT_EQ(testenv::readFile(site + "index.html"), kIndex) << "the project's page keeps its tags";
    // No preview copy is left behind in either folder a document came from.
    EXPECT_FALSE(QFile::exists(site + "~tqtemp.html"));
    EXPECT_FALSE(QFile::exists(site + "docs/~tqtemp.html"));

    const ProjectFile project = ProjectFile::Read(tqp);
    // Records 2 to 4 are the three default entries, and each got a LastPublished.
    for (int record = 2; record <= 4; ++record)
        EXPECT_FALSE(project.Entry(record).LastPublished.trimmed().isEmpty()) << record;
    // The run stored its choices in the header: local destination (1), the folder and the line-end
    // format, leaving the description alone.
    EXPECT_EQ(project.Header().PublishTo, 1);
    EXPECT_EQ(project.Header().LocalPublishFolder.trimmed(), dest);
    EXPECT_EQ(project.Header().PublishFormat, 1);
    EXPECT_EQ(project.Header().Description.trimmed(), "kept as written");

    // Nothing changed since: the list of modified files is empty.
    const QStringList second = publish({false, dest, 1, true});
    // With onlyModified set and nothing changed since the first run, the list is empty, and an
    // empty run still ends as successful.
    EXPECT_TRUE(second.contains("There are no files to publish.")) << second.join('\n').toStdString();
    EXPECT_EQ(second.last(), "All files were published successfully.");
}

// Inserted text and the page's own go up in one charset: the page's, with
// what it cannot hold as references, or the whole copy as UTF-8 where a
// document takes none; never a character lost as "?".
TEST_F(PublishWizardTest, InsertedTextGoesUpInTheCharsetOfTheDocument) {
    // Three documents of different charsets each insert the same file. The expected copies follow
    // the existing comment: the page's own charset with references for what it lacks, or UTF-8 for
    // the text file.
    EXPECT_TRUE(testenv::writeFile(site + "wide.inc", "\xE4\xB8\xAD\xC3\xA9")); // UTF-8 "中é"
    const QByteArray tag = "<TQ CONTENT=\"InsertFile\" FILE=\"wide.inc\">";
    const struct {
        const char* name;
        QByteArray document;
        QByteArray published;
    } documents[] = {
        // Windows-31J: its "≒" in the form the file holds, "中" in its own
        // bytes, "é" (which it lacks) as a reference.
        {"sjis.html", "<meta charset=\"shift_jis\"><P>\x87\x90" + tag + "</P>\r\n",
         "<meta charset=\"shift_jis\"><P>\x87\x90\x92\x86&#233;</P>\r\n"},
        {"latin.html", "<P>caf\xE9 " + tag + "</P>\r\n", "<P>caf\xE9 &#20013;\xE9</P>\r\n"},
        {"notes.txt", "caf\xE9 " + tag + "\r\n", "caf\xC3\xA9 \xE4\xB8\xAD\xC3\xA9\r\n"},
    };
    // Top-level names, so each entry's file name is also its relative path.
    QStringList entries;
    for (const auto& document : documents) {
        EXPECT_TRUE(testenv::writeFile(site + document.name, document.document));
        entries << document.name;
    }
    openProject(entries);
    const QStringList log = publish({false, dest});
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    for (const auto& document : documents) {
        EXPECT_EQ(testenv::readFile(dest + document.name), document.published) << document.name;
        // The project's own files keep their tags and bytes.
        EXPECT_EQ(testenv::readFile(site + document.name), document.document) << document.name;
    }
}

// A page changed again right after it was published, within the same minute
// and second, is sent again by "Only publish modified documents"; the other
// files stay where they are.
TEST_F(PublishWizardTest, APageChangedWithinTheSameSecondIsPublishedAgain) {
    struct Change {
        const char* what;
        QByteArray bytes;
        int milliseconds; // the new modification time after the published one
    };
    // Both changes keep the first publish's whole second. A check of the modification time by
    // seconds alone would miss them: the first moves it by 5 ms, the second not at all and differs
    // only in content and length.
    const std::vector<Change> changes = {
        {"a fixed typo, same length, a few ms later", "<P>Hone</P>\r\n", 5},
        {"longer text, the same modification time", "<P>Home, longer</P>\r\n", 0},
    };
    openProject();
    for (const Change& change : changes) {
        EXPECT_TRUE(testenv::writeFile(site + "index.html", "<P>Home</P>\r\n"));
        QFile page(site + "index.html");
        ASSERT_TRUE(page.open(QIODevice::ReadWrite));
        // Truncating to the second and adding 100 ms puts the time a tenth past a second. For
        // example, 1 700 000 000 987 ms becomes 1 700 000 000 100, leaving room for the 5 ms step
        // within the same second.
        const QDateTime published = QDateTime::fromMSecsSinceEpoch(
            QDateTime::currentMSecsSinceEpoch() / 1000 * 1000 + 100); // a tenth past a second
        ASSERT_TRUE(page.setFileTime(published, QFileDevice::FileModificationTime));
        page.close();
        // The first run records the page as published at that time.
        publish({false, dest});
        ASSERT_EQ(testenv::readFile(dest + "index.html"), "<P>Home</P>\r\n") << change.what;

        ASSERT_TRUE(testenv::writeFile(site + "index.html", change.bytes));
        ASSERT_TRUE(page.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            page.setFileTime(published.addMSecs(change.milliseconds), QFileDevice::FileModificationTime));
        page.close();
        // Format 1 with "only modified" set: only the changed page may go.
        const QStringList log = publish({false, dest, 1, true});
        EXPECT_EQ(testenv::readFile(dest + "index.html"), change.bytes) << change.what;
        EXPECT_TRUE(log.contains("index.html (1KB)...")) << change.what << log.join('\n').toStdString();
        // The picture did not change, so it must not appear in the log.
        EXPECT_FALSE(log.join('\n').contains("logo.png")) << change.what << log.join('\n').toStdString();
    }
}

TEST_F(PublishWizardTest, LineEndModesChangeDocumentsOnlyAndSayWhichFormat) {
    openProject();
    struct Case {
        int format;
        const char* saveFormat;
        QByteArray index;
        const char* closing;
    };
    // Format 2 removes CR, and 3 removes LF so lone CRs remain. Format 0 follows the program's
    // SaveFormat setting: "1" gives LF and an empty one keeps CR LF. Only the converting runs add
    // a closing format line.
    const Case cases[] = {
        {2, "", QByteArray(kIndexExpanded).replace("\r", ""), "All documents were published in UNIX format."},
        {3, "", QByteArray(kIndexExpanded).replace("\n", ""),
         "All documents were published in Macintosh format."},
        {0, "1", QByteArray(kIndexExpanded).replace("\r", ""),
         "All documents were published in UNIX format."},
        {0, "", kIndexExpanded, nullptr},
    };
    for (const Case& c : cases) {
        // Set for every case, so the empty value also clears what the previous case stored.
        modMain::SaveRegEntry("General", "SaveFormat", QString::fromLatin1(c.saveFormat));
        const QStringList log = publish({false, dest, c.format});
        EXPECT_EQ(testenv::readFile(dest + "index.html"), c.index) << c.format;
        EXPECT_EQ(testenv::readFile(dest + "images/logo.png"), logo) << "pictures travel byte for byte";
        if (c.closing) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.closing))) << log.join('\n').toStdString();
            EXPECT_TRUE(log.contains("Go to the Files tab on the Settings dialog to change this."));
        } else {
            // With ends kept as stored, no log line may mention a format.
            EXPECT_FALSE(log.join('\n').contains("format.")) << log.join('\n').toStdString();
        }
    }
}

TEST_F(PublishWizardTest, RemoteRunBuildsTheTreeBelowTheBaseFolderChangingFoldersOnlyWhenNeeded) {
    startServer();
    // An empty-looking relative folder "site/www" and password mode 0, so the run must ask for the
    // password.
    saveServer("site/www", 0); // relative to the login folder; the password asked for
    openProject();
    int prompts = 0;
    QStringList log;
    // The wizard's handler. It checks that the header's "(None)" is shown first and that picking
    // the server fills in its stored folder.
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        EXPECT_EQ(child<QComboBox>(window, "cboRemoteServer").currentText(), "(None)");
        child<QComboBox>(window, "cboRemoteServer").setCurrentText("Fixture");
        EXPECT_EQ(child<QLineEdit>(window, "txtRemoteFolder").text(), "site/www");
        button(window, "&Finish").click();
        log = logLines(window);
        return window.result();
    });
    // Registered second, this handler answers the password box the run opens. It checks that the
    // box has no Cancel button.
    main.ui.onDialog([&](QDialog& box) {
        ++prompts;
        auto& input = static_cast<frmInput&>(box);
        EXPECT_EQ(box.windowTitle(), "Fixture Password");
        EXPECT_EQ(input.txtInput()->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(input.cmdCancel()->isVisible());
        input.txtInput()->setText("secret");
        input.cmdOK()->click();
        return 1;
    });
    main->FunctionDispatch("Publish Project");
    // One prompt for the whole run, not one per file.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    // A picture intact after the transfer shows it went in binary mode, since its bytes hold CR LF
    // and LF.
    EXPECT_EQ(testenv::readFile(ftpRoot + "/site/www/images/logo.png"), logo) << "binary mode";
    // "(Use Default)" without a saving format of the program's: LF, as it saves.
    EXPECT_EQ(testenv::readFile(ftpRoot + "/site/www/index.html"),
              QByteArray(kIndexExpanded).replace("\r", ""));
    EXPECT_EQ(testenv::readFile(ftpRoot + "/site/www/docs/about.htm"), QByteArray(kAbout).replace("\r", ""));
    // Sorted by name: docs\about.htm, images\logo.png, index.html; the base
    // folder and the subfolders made as they were needed.
    QStringList changes;
    for (const QString& line : log)
        if (line.startsWith("CHDIR ") || line.startsWith("Successfully created "))
            changes << line;
    // Each folder is created and entered once, on the way down from the root. After images the run
    // goes back to /site/www for index.html; about.htm and logo.png need no extra change within
    // their folders.
    EXPECT_EQ(changes,
              (QStringList{"Successfully created /site.", "CHDIR /site.", "Successfully created /site/www.",
                           "CHDIR /site/www.", "Successfully created /site/www/docs.",
                           "CHDIR /site/www/docs.", "Successfully created /site/www/images.",
                           "CHDIR /site/www/images.", "CHDIR /site/www."}))
        << log.join('\n').toStdString();
    // Three uploads, one for each entry.
    EXPECT_EQ(ftpCommands("STOR").size(), 3);
    // The chosen server's name is stored in the header.
    EXPECT_EQ(ProjectFile::Read(tqp).Header().RemoteServer.trimmed(), "Fixture");
}

// Each entry goes to exactly its own folder and name on the server: "dir"
// and "dir " are two folders there as here. An entry whose file is not
// there is named, and the run never says that all files went; the
// program's own preview file is never sent.
TEST_F(PublishWizardTest, EachFileGoesToExactlyItsOwnFolderAndWhatIsLeftOutIsNamed) {
    startServer();
    saveServer("");
    // "dir" and "dir " are different folders. Trimming the blank would send both pages into one
    // folder, and one would overwrite the other.
    EXPECT_TRUE(testenv::writeFile(site + "dir/page.html", "plain"));
    EXPECT_TRUE(testenv::writeFile(site + "dir /page.html", "blank"));
    // The preview file is on disk and listed, yet must not go up.
    EXPECT_TRUE(testenv::writeFile(site + "~tqtemp.html", "preview"));
    // gone.html is listed but never written, so it is the entry not found.
    openProject({"dir\\page.html", "dir \\page.html", "gone.html", "~tqtemp.html"});
    const QStringList log = publish({true, {}});
    EXPECT_EQ(testenv::readFile(ftpRoot + "/dir/page.html"), "plain");
    EXPECT_EQ(testenv::readFile(ftpRoot + "/dir /page.html"), "blank");
    EXPECT_FALSE(QFile::exists(ftpRoot + "/~tqtemp.html"));
    // Each file is stored by its bare name after the run changes into its folder, so the server's
    // folder decides where the file lands.
    EXPECT_EQ(ftpCommands("STOR"), (QStringList{"STOR page.html", "STOR page.html"}));
    EXPECT_FALSE(log.contains("All files were published successfully.")) << log.join('\n').toStdString();
    // The run ends by counting and naming the missing entries, one per indented line.
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{"1 file(s) of the project were not found and NOT published:", "     gone.html"}))
        << log.join('\n').toStdString();
    // Records 2 and 3 are the two pages that did arrive.
    EXPECT_FALSE(lastPublished(2).isEmpty());
    EXPECT_FALSE(lastPublished(3).isEmpty());
}

// A server that holds back its answer to an upload (no "150"): the wait
// shows as such, not as "0%", and Cancel or the close box ends it at once,
// without a new login to check what was sent.
class HeldUploadTest : public PublishWizardTest {
protected:
    // The server never answers STOR, so the run waits. closeBox chooses the window's close box
    // over Cancel as the way to end the wait.
    void endHeldUpload(bool closeBox) {
        startServer({"--mute-command", "STOR"});
        saveServer("");
        openProject({"foot.inc"});
        QElapsedTimer sinceEnd;
        QString shown;
        publish({true, {}}, [&](QDialog& window) {
            // Parented to the window, so the timer goes when the dialog does.
            auto* look = new QTimer(&window);
            QObject::connect(look, &QTimer::timeout, &window, [&, look] {
                // Nothing is checked until the server has logged the upload command.
                if (ftpCommands("STOR").isEmpty())
                    return;
                // The label is read once the upload has started. Anything but "Waiting..." leaves
                // the timer polling, and the text last seen feeds the failure message.
                shown = child<QLabel>(window, "lblProgress3").text();
                if (shown != "Waiting...")
                    return;
                look->stop();
                sinceEnd.start();
                if (closeBox)
                    window.close();
                else
                    button(window, "&Cancel").click();
            });
            look->start(20);
        });
        // sinceEnd was started only when the wait was seen, so an invalid timer means the label
        // never showed it.
        ASSERT_TRUE(sinceEnd.isValid()) << "the wait was shown, not " << shown.toStdString();
        EXPECT_LT(sinceEnd.elapsed(), 5000);
        // One USER command: ending the wait opened no new session.
        EXPECT_EQ(ftpCommands("USER").size(), 1) << "no new login";
        // Record 2 is foot.inc, the only entry, which must not count as sent.
        EXPECT_TRUE(lastPublished(2).isEmpty());
    }
};

TEST_F(HeldUploadTest, CancelEndsTheWait) {
    endHeldUpload(false);
}

TEST_F(HeldUploadTest, TheCloseBoxEndsTheWait) {
    endHeldUpload(true);
}

TEST_F(PublishWizardTest, TheRootFolderIsABaseFolderToo) {
    startServer();
    // "/" as the stored folder puts the files straight into the server's root.
    saveServer("/");
    openProject();
    const QStringList log = publish({true, {}});
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    EXPECT_EQ(testenv::readFile(ftpRoot + "/images/logo.png"), logo);
    EXPECT_TRUE(QFile::exists(ftpRoot + "/index.html"));
}

TEST_F(PublishWizardTest, OneRefusedOrCutUploadFailsAloneAndIsNotRecorded) {
    struct Case {
        QStringList options;
        qint64 remoteSize; // of the picture on the server afterwards; -1 none
        const char* reason;
        int sizeQuestions; // SIZE commands: the files asked for one by one
    };
    // %1 is the size the server reports, %2 the bytes sent, both grouped by GroupedNumber.
    const char* const cut = "...The server holds %1 of the %2 bytes sent";
    const Case cases[] = {
        {{"--refuse-stor", "logo.png"}, -1, nullptr, 0},
        // The server ends the session at the picture: the file after it
        // goes up through a new one.
        {{"--drop-at-stor", "logo.png"}, -1, nullptr, 0},
        {{"--drop-at-passive", "2"}, -1, nullptr, 0}, // the picture's data connection
        // The server keeps half of the picture and still answers 226; it
        // tells the sizes of a folder's files in the folder's status, or
        // else in its listing, or else only when asked for each file.
        {{"--cut-stor", "logo.png"}, logo.size() / 2, cut, 0},
        {{"--cut-stor", "logo.png", "--refuse-command", "STAT"}, logo.size() / 2, cut, 0},
        {{"--cut-stor", "logo.png", "--refuse-command", "STAT", "--refuse-command", "LIST"},
         logo.size() / 2,
         cut,
         3},
    };
    openProject();
    for (const Case& c : cases) {
        const std::string option = c.options.join(u' ').toStdString();
        // A new server per case: the options differ, and replacing ftp ends the previous one.
        startServer(c.options);
        saveServer("/www");
        // Cleared between cases, so the records checked come from this case's run.
        clearStamps();
        const QStringList log = publish({true, {}});
        // Both documents must go up whatever happens to the picture, even when the session dropped
        // or the data connection failed at it.
        EXPECT_EQ(log.count("...Document publish succeeded"), 2) << option << log.join('\n').toStdString();
        EXPECT_EQ(log.count("...File publish failed"), 1) << option;
        if (c.reason) {
            const QString reason = QString::fromLatin1(c.reason).arg(modMain::GroupedNumber(c.remoteSize),
                                                                     modMain::GroupedNumber(logo.size()));
            // The size message must be the line just before the failure line. indexOf gives -1 for
            // a missing reason, so a missing line would compare 0 with the failure's index and
            // fail.
            EXPECT_EQ(log.indexOf(reason) + 1, log.indexOf("...File publish failed")) << option;
        }
        // One failed file is no aborted run.
        EXPECT_FALSE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << option;
        EXPECT_EQ(log.last(), "1/3 were NOT published successfully!") << option;
        ASSERT_FALSE(main.ui.messages().empty());
        EXPECT_EQ(main.ui.messages().back().prompt,
                  "Publishing errors have occurred.  Please see the publishing log for more information.");
        const ProjectFile project = ProjectFile::Read(tqp);
        // The project file must still read as sound, with its four records.
        EXPECT_TRUE(project.Sound()) << option;
        EXPECT_EQ(project.RecordCount(), 4) << option;
        EXPECT_FALSE(lastPublished(2).isEmpty()) << option;
        EXPECT_FALSE(lastPublished(3).isEmpty()) << option;
        // Record 4 is the picture, which failed and must be sent again next time.
        EXPECT_TRUE(lastPublished(4).isEmpty()) << option << ": the picture that did not arrive";
        const QFileInfo remote(ftpRoot + "/www/images/logo.png");
        // -1 stands for no file on the server, so refused and dropped uploads must leave nothing.
        EXPECT_EQ(remote.exists() ? remote.size() : -1, c.remoteSize) << option;
        // SIZE is asked once per file (3) only when both STAT and LIST are refused.
        EXPECT_EQ(ftpCommands("SIZE").size(), c.sizeQuestions) << option;
    }
}

// A server that names no size at all (no folder status, no listing, no SIZE)
// and keeps half of the picture: no upload passes for whole, each says its
// size was not checked, and none is recorded, so the next publishing sends
// them again.
TEST_F(PublishWizardTest, UploadsTheServerNamesNoSizeForAreNotTakenForWhole) {
    openProject();
    // With STAT, LIST and SIZE all refused, the server never names a size, and the picture is also
    // cut.
    startServer({"--cut-stor", "logo.png", "--refuse-command", "STAT", "--refuse-command", "LIST",
                 "--refuse-command", "SIZE"});
    saveServer("/www");
    clearStamps();
    const QStringList log = publish({true, {}});
    const std::string text = log.join('\n').toStdString();
    // Every one of the three uploads says its size went unchecked.
    EXPECT_EQ(log.count("...Size not checked: the server named none"), 3) << text;
    EXPECT_EQ(log.filter("publish succeeded").size(), 0) << text;
    EXPECT_EQ(log.last(), "3/3 were NOT published successfully!") << text;
    // None of the three records may be set.
    for (const int record : {2, 3, 4})
        EXPECT_TRUE(lastPublished(record).isEmpty()) << record;
}

TEST_F(PublishWizardTest, DocumentsArriveWithTheLineEndsOfTheModeAndPicturesByteForByte) {
    // Documents with every kind of line end, names with blanks and letters
    // beyond ASCII; pictures whose bytes hold CR LF and lone LF.
    const QByteArray mixed = "one\r\ntwo\nthree\rfour\n\nend";
    const QByteArray unicode = "<P>caf\xC3\xA9\n\xE2\x82\xAC</P>\r\n";
    EXPECT_TRUE(testenv::writeFile(site + "docs/read me.txt", mixed));
    EXPECT_TRUE(testenv::writeFile(site + QString::fromUtf8("docs/menü café.html"), unicode));
    struct Document {
        QString remote;
        QByteArray lines; // "|" marks a line end
    };
    const Document documents[] = {
        {"index.html", "<P>Home</P>|FOOT|<P>End</P>|"},
        {"docs/about.htm", "<P>caf\xC3\xA9 \xE2\x82\xAC</P>|<P>two</P>|"},
        {"docs/read me.txt", "one|two|three|four||end"},
        {QString::fromUtf8("docs/menü café.html"), "<P>caf\xC3\xA9|\xE2\x82\xAC</P>|"},
    };
    struct Mode {
        int format;
        QByteArray end;
    };
    // Formats 1, 2 and 3 with the bytes each must produce.
    const Mode modes[] = {{1, "\r\n"}, {2, "\n"}, {3, "\r"}};
    startServer();
    openProject({"index.html", "docs\\about.htm", "images\\logo.png", "docs\\read me.txt",
                 QString::fromUtf8("docs\\menü café.html")});
    for (const Mode& mode : modes) {
        // One server folder per mode (/mode1, /mode2, /mode3), so a later run cannot hide a wrong
        // earlier copy.
        const QString folder = QStringLiteral("/mode%1").arg(mode.format);
        saveServer(folder);
        const QStringList log = publish({true, {}, mode.format});
        EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
        for (const Document& document : documents)
            EXPECT_EQ(testenv::readFile(ftpRoot + folder + u'/' + document.remote),
                      QByteArray(document.lines).replace("|", mode.end))
                << mode.format << ' ' << document.remote.toStdString();
        EXPECT_EQ(testenv::readFile(ftpRoot + folder + "/images/logo.png"), logo) << mode.format;
    }
    EXPECT_EQ(testenv::readFile(site + "docs/read me.txt"), mixed) << "the project's files stay as they are";
    const QStringList types = ftpCommands("TYPE");
    // Every TYPE command the server got was TYPE I, so documents too went in binary and their ends
    // are the wizard's own.
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()), QSet<QString>{"TYPE I"}) << "every file in binary";
}

TEST_F(PublishWizardTest, AnEmptyRemoteFolderIsTheLoginFolder) {
    // The server logs the user into home/tester, and an empty remote folder must mean that folder.
    startServer({"--login-folder", "home/tester"});
    saveServer("");
    openProject();
    const QStringList log = publish({true, {}});
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    EXPECT_EQ(testenv::readFile(ftpRoot + "/home/tester/images/logo.png"), logo);
    EXPECT_EQ(testenv::readFile(ftpRoot + "/home/tester/index.html"), kIndexExpanded);
    // Nothing goes to the server's root.
    EXPECT_FALSE(QFile::exists(ftpRoot + "/index.html"));
}

TEST_F(PublishWizardTest, TheFolderTypedForTheServerOnTheFirstPageIsWhereTheFilesGo) {
    startServer();
    saveServer("");
    openProject();
    QStringList log;
    QString shown;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        child<QComboBox>(window, "cboRemoteServer").setCurrentText("Fixture");
        // The servers dialog of the first page: the folder typed there, OK.
        main.ui.onDialog([&](QDialog& servers) {
            // The servers dialog opens with the saved server chosen. The folder typed there
            // replaces what was stored.
            static_cast<frmRemoteServers&>(servers).SelectSaved(0);
            auto& folder = child<QLineEdit>(servers, "txtRemoteFolder");
            folder.selectAll();
            // Typed over the selection, so the field holds only "/deep/er/".
            QTest::keyClicks(&folder, "/deep/er/");
            button(servers, "&OK").click();
            return servers.result();
        });
        // Opens the servers dialog, answered by the handler above. The wizard's folder field must
        // then show what was typed.
        child<QPushButton>(window, "cmdRemoteServers").click();
        shown = child<QLineEdit>(window, "txtRemoteFolder").text();
        button(window, "&Finish").click();
        log = logLines(window);
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    // The folder shown on page 0 is also where the files arrive.
    EXPECT_EQ(shown, "/deep/er/");
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    EXPECT_EQ(testenv::readFile(ftpRoot + "/deep/er/images/logo.png"), logo);
    EXPECT_FALSE(QFile::exists(ftpRoot + "/index.html"));
}

TEST_F(PublishWizardTest, RunsThatCannotStartAbortWithTheirOwnTexts) {
    openProject();
    const QString noServer =
        "The Publish Wizard cannot continue since there is no Internet connection to the "
        "remote server.";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Choice choice;
        QStringList expected;
    };
    // The cases run in order on one project. Each prepare sets up only what its case needs: the
    // first case finds no server file, and each later remote case writes its own.
    const Case cases[] = {
        {"no saved server", [] {}, {true, {}}, {}},
        {"wrong password",
         [&] {
             // The server runs but the stored password is wrong, so login fails.
             startServer();
             saveServer("/", 1, "wrong");
         },
         {true, {}},
         {"Unable to connect to the remote server.", noServer}},
        {"no Internet for a distant server",
         [&] {
             clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
             // The address is no local one, so the online probe decides and reports no connection.
             saveServer("/", 1, "secret", "ftp.example.invalid");
         },
         {true, {}},
         {"The Publish Wizard cannot continue since there is no Internet connection."}},
        {"empty local folder",
         [] {},
         {false, "  "},
         {"Please enter a valid local publishing folder before publishing locally.  Press the button next to "
          "the "
          "local folder textbox to browse for a folder."}},
    };
    // Each case is one run of the wizard. Every case must abort before any file goes, leaving
    // record 2 empty.
    for (const Case& c : cases) {
        c.prepare();
        const QStringList log = publish(c.choice);
        for (const QString& line : c.expected)
            EXPECT_TRUE(log.contains(line)) << c.name << "\n" << log.join('\n').toStdString();
        EXPECT_TRUE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << c.name;
        // All three entries count as not published.
        EXPECT_EQ(log.last(), "3/3 were NOT published successfully!") << c.name;
        EXPECT_TRUE(lastPublished(2).isEmpty()) << c.name;
    }
    // No case put anything in the destination.
    EXPECT_EQ(QDir(dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(PublishWizardTest, PathsLeavingTheProjectAreNeverCopied) {
    // The file exists outside the site folder, so only the path check keeps it out.
    EXPECT_TRUE(testenv::writeFile(site + "../outside.html", "<P>not ours</P>"));
    // Entries leading upward, to an absolute path and to a drive path, with one good page among
    // them.
    openProject({"..\\outside.html", "/etc/hostname", "C:\\Windows\\win.ini", "index.html"});
    const QStringList log = publish({false, dest});
    EXPECT_TRUE(log.contains("...Document publish failed")) << log.join('\n').toStdString();
    // Entries are shown with forward slashes.
    const qsizetype row = log.indexOf("../outside.html (1KB)...");
    ASSERT_GE(row, 0) << log.join('\n').toStdString();
    // The line after the entry's name gives the reason, then the failure line.
    EXPECT_EQ(log[row + 1], "...Not published: the entry names a file outside the project folder");
    EXPECT_EQ(log[row + 2], "...Document publish failed");
    EXPECT_EQ(log.count("...Document publish succeeded"), 1);
    // Of the two entries that were tried, one failed; the other two were not found at all.
    EXPECT_TRUE(log.contains("1/2 were NOT published successfully!")) << log.join('\n').toStdString();
    // The run ends with the list of entries not found, the drive path last and shown with forward
    // slashes.
    EXPECT_EQ(log.last(), "     C:/Windows/win.ini") << "the entries not found are named";
    EXPECT_FALSE(QFile::exists(dest + "../outside.html"));
    EXPECT_EQ(QDir(dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"index.html"});
    // Record 2 is the entry leading out of the project.
    EXPECT_TRUE(lastPublished(2).isEmpty());
}

TEST_F(PublishWizardTest, ADamagedProjectFileIsNeverWrittenBack) {
    openProject({"index.html"});
    // Damaged behind the main program's back: a partial record at the end.
    EXPECT_TRUE(testenv::writeFile(tqp, testenv::readFile(tqp) + QByteArray(37, 'x')));
    const QByteArray before = testenv::readFile(tqp);
    const QStringList log = publish({false, dest});
    // The damage does not stop the publishing itself.
    EXPECT_EQ(testenv::readFile(dest + "index.html"), kIndexExpanded);
    EXPECT_TRUE(log.join('\n').contains("is damaged or of another version")) << log.join('\n').toStdString();
    // The damaged file is left byte for byte, records and header alike.
    EXPECT_EQ(testenv::readFile(tqp), before) << "neither LastPublished nor the destination";
}

TEST_F(PublishWizardTest, ACorruptServersFileLeavesOnlyNoneAndTheRunAborts) {
    // A servers file of unreadable bytes.
    EXPECT_TRUE(testenv::writeFile(program + "config/servers.dat", QByteArray(1203, '\x7f')));
    openProject();
    QStringList servers;
    // A first opening only reads the server list and cancels.
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        auto& list = child<QComboBox>(window, "cboRemoteServer");
        for (int i = 0; i < list.count(); ++i)
            servers << list.itemText(i);
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    // Only "(None)" is left, so a remote run has no server and aborts.
    EXPECT_EQ(servers.first(), "(None)");
    const QStringList log = publish({true, {}});
    EXPECT_TRUE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << log.join('\n').toStdString();
    // The damaged servers file is not rewritten.
    EXPECT_EQ(testenv::readFile(program + "config/servers.dat"), QByteArray(1203, '\x7f'));
}

// Cancel, and the program told to close or end while the run lets window
// messages run, stop the run after the file under way; the wizard closes
// once the run has returned.
TEST_F(PublishWizardTest, CancelDuringTheRunStopsAfterTheFileUnderWay) {
    openProject();
    // Two ways to end the run: the wizard's Cancel, or the program-wide stop the main window uses
    // on closing.
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Cancel", [](QDialog& window) { button(window, "&Cancel").click(); }},
        {"the program ending",
         [](QDialog&) {
             EXPECT_TRUE(WorkInFlight::Any()) << "the main window would wait for the run";
             WorkInFlight::StopAll();
         }},
    };
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        // Reset before each way, so records, destination and log reflect this way's run alone.
        clearStamps();
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
        bool cancelled = false;
        const QStringList log = publish({false, dest}, [&](QDialog& window) {
            auto* status = &child<QPlainTextEdit>(window, "txtStatus");
            // textChanged fires on every log line. The first "publish succeeded", for
            // docs/about.htm (first by name), triggers the stop exactly once.
            QObject::connect(status, &QPlainTextEdit::textChanged, &window, [&, status] {
                if (!cancelled && status->toPlainText().contains("publish succeeded")) {
                    cancelled = true;
                    end(window);
                    EXPECT_TRUE(window.isVisible()) << "the window stays until the run returns";
                }
            });
        });
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << log.join('\n').toStdString();
        // Two of the three entries were not reached.
        EXPECT_EQ(log.last(), "2/3 were NOT published successfully!");
        // Only the docs folder, holding about.htm, arrived.
        EXPECT_EQ(QDir(dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"docs"});
        EXPECT_FALSE(lastPublished(3).isEmpty()) << "docs\\about.htm, the first by name";
        EXPECT_TRUE(lastPublished(2).isEmpty());
        // An ended run keeps the header's destination unchanged.
        EXPECT_EQ(ProjectFile::Read(tqp).Header().PublishTo, 0) << "Cancel writes no settings";
    }
}

// A server that holds back its answer after each file's data: the window
// shows the wait, and Cancel ends it at once instead of when the server
// answers or its time runs out.
TEST_F(PublishWizardTest, CancelEndsTheWaitForAStallingServerAtOnce) {
    // The server delays its answer after each file's data by 30.
    startServer({"--late-end", "30"});
    saveServer("");
    openProject();
    QElapsedTimer sinceCancel;
    const QStringList log = publish({true, {}}, [&sinceCancel](QDialog& window) {
        auto* look = new QTimer(&window);
        QObject::connect(look, &QTimer::timeout, &window, [&window, &sinceCancel, look] {
            // Polls every 20 ms until the wait is shown, then cancels once and starts the clock.
            if (child<QLabel>(window, "lblProgress3").text() != "Waiting...")
                return;
            look->stop();
            sinceCancel.start();
            button(window, "&Cancel").click();
        });
        look->start(20);
    });
    ASSERT_TRUE(sinceCancel.isValid()) << "the wait was shown";
    // Ended within five seconds rather than at the server's delay.
    EXPECT_LT(sinceCancel.elapsed(), 5000);
    EXPECT_TRUE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), "3/3 were NOT published successfully!");
    // The stop came during the first upload, and no second STOR followed.
    EXPECT_EQ(ftpCommands("STOR").size(), 1) << "nothing more after the stop";
    // No record was set: the waited-on file counts as not sent.
    for (int record = 2; record <= 4; ++record)
        EXPECT_TRUE(lastPublished(record).isEmpty()) << record;
}

// The server stops answering at the second file: Cancel ends that wait and
// the session with it. No new login checks the file sent before, which is
// not recorded as published and goes again next time.
TEST_F(PublishWizardTest, CancelOfAStalledFileOpensNoNewSessionToCheckTheFilesSentBefore) {
    // The server stops answering from the second upload on.
    startServer({"--mute-later", "STOR"});
    saveServer("");
    openProject({"foot.inc", "index.html"});
    QElapsedTimer sinceCancel;
    const QStringList log = publish({true, {}}, [this, &sinceCancel](QDialog& window) {
        auto* look = new QTimer(&window);
        QObject::connect(look, &QTimer::timeout, &window, [this, &window, &sinceCancel, look] {
            // Cancels once the second STOR is logged, that is, during the stalled upload.
            if (ftpCommands("STOR").size() < 2)
                return;
            look->stop();
            sinceCancel.start();
            button(window, "&Cancel").click();
        });
        look->start(20);
    });
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 5000) << "not the minute the server's answer may take";
    EXPECT_TRUE(log.contains("PUBLISHING ABORTED!  PUBLISHING ABORTED!")) << log.join('\n').toStdString();
    EXPECT_EQ(log.count("...File publish succeeded"), 0) << log.join('\n').toStdString();
    // The file sent before could not be checked once stopped, so it does not count as published.
    EXPECT_TRUE(log.contains("...Size not checked: publishing was stopped")) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), "2/2 were NOT published successfully!");
    // foot.inc did arrive on the server even though its record stays empty.
    EXPECT_EQ(testenv::readFile(ftpRoot + "/foot.inc"), "FOOT");
    EXPECT_EQ(ftpCommands("USER").size(), 1) << "no new login";
    // Record 2 is foot.inc, record 3 index.html.
    EXPECT_TRUE(lastPublished(2).isEmpty()) << "foot.inc, not checked after the stop";
    EXPECT_TRUE(lastPublished(3).isEmpty());
}

namespace {

// A folder that takes no new file, so no file in it can be replaced: closed
// to writing for an ordinary user, immutable for root (whom no mode stops).
struct FolderTakingNoFile {
    // closed tells whether the folder was really shut, and so whether the destructor must reopen
    // it.
    QByteArray path;
    bool closed = false;

    // An ordinary user gets mode 0555: read and enter, no writing. Root ignores modes, so the
    // immutable flag is set instead.
    explicit FolderTakingNoFile(const QString& folder) : path(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            closed = ::chmod(path.constData(), 0555) == 0;
            return;
        }
        closed = setImmutable(true);
    }
    // Undoes only what the constructor achieved, back to 0755 or with the flag cleared, so the
    // temporary folder can be removed.
    ~FolderTakingNoFile() {
        if (!closed)
            return;
        if (::geteuid() != 0)
            ::chmod(path.constData(), 0755);
        else
            setImmutable(false);
    }
    // Reads the folder's flags, sets or clears the immutable bit and writes them back. Any step
    // that fails leaves done false, and the descriptor is closed either way.
    bool setImmutable(bool on) const {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }
};

} // namespace

// The files arrive, but the project file cannot record them: the run says
// so and counts as failed, so that Finish tells the user.
TEST_F(PublishWizardTest, ARecordThatCannotBeSavedIsToldAndTheRunFails) {
    openProject();
    const QByteArray before = testenv::readFile(tqp);
    QStringList log;
    {
        // Scoped so that the destructor reopens the site folder before the checks below.
        const FolderTakingNoFile readOnly(site);
        // Where neither way can shut the folder (a file system or process that refuses the flag),
        // the test is skipped rather than failed.
        if (!readOnly.closed)
            GTEST_SKIP() << "the folder cannot be closed to new files here";
        log = publish({false, dest});
    }
    EXPECT_EQ(testenv::readFile(dest + "images/logo.png"), logo) << "the files were published";
    // The project file is unchanged, because the folder took no new file.
    EXPECT_EQ(testenv::readFile(tqp), before);
    ASSERT_GE(log.size(), 2);
    // The success line comes second to last; the last tells that the record could not be saved.
    EXPECT_EQ(log[log.size() - 2], "All files were published successfully.");
    EXPECT_EQ(log.last(), "The record of what was published could not be saved in the project file " + tqp +
                              ": the next publishing of modified files will send these files again.");
    ASSERT_FALSE(main.ui.messages().empty());
    EXPECT_EQ(main.ui.messages().back().prompt,
              "Publishing errors have occurred.  Please see the publishing log for more information.");
}

TEST_F(PublishWizardTest, PublishSelectedSendsTheChosenFilesOnly) {
    EXPECT_TRUE(testenv::writeFile(site + "images/second.png", logo));
    // The images folder is selected, so the file list shows its two pictures only.
    openProject({"index.html", "images\\logo.png", "images\\second.png"}, "images");
    QTreeWidget* files = main->controls()->lvwFiles;
    ASSERT_EQ(files->topLevelItemCount(), 2);
    // Both rows are selected, and they are what Publish Selected sends.
    files->selectAll();
    QStringList rows;
    bool onlyModifiedEnabled = true;
    QStringList log;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // "Only modified" is read as the wizard opens; with files chosen by hand it must be
        // disabled.
        onlyModifiedEnabled = child<QCheckBox>(window, "chkOnlyModified").isEnabled();
        child<QRadioButton>(window, "opgPublishTo1").setChecked(true);
        child<QLineEdit>(window, "txtFolder").setText(dest);
        // The second page lists the chosen files.
        button(window, "&Next >").click();
        auto& list = child<QTreeWidget>(window, "lvwFiles");
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0);
        button(window, "&Finish").click();
        log = logLines(window);
        return window.result();
    });
    // Publish Selected goes through the projects command rather than the main menu.
    main->seams().projects->ProjectCommand("ProjectPublishSelected", false, QString());
    EXPECT_FALSE(onlyModifiedEnabled);
    EXPECT_EQ(rows.size(), 2) << rows.join('|').toStdString();
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(dest + "index.html"));
    EXPECT_EQ(testenv::readFile(dest + "images/logo.png"), logo);
    EXPECT_EQ(testenv::readFile(dest + "images/second.png"), logo);
    // Record 2 is index.html, which was not chosen; records 3 and 4 are the pictures.
    EXPECT_TRUE(lastPublished(2).isEmpty());
    EXPECT_FALSE(lastPublished(3).isEmpty());
    EXPECT_FALSE(lastPublished(4).isEmpty());
}

// What a save killed while writing left beside a page is never sent, even
// where the project lists it.
TEST_F(PublishWizardTest, ALeftoverOfAKilledSaveIsNeverPublished) {
    // A name of the form a killed save leaves beside index.html, listed in the project on purpose.
    const QString leftover = "index.html.new-1-x7q2";
    EXPECT_TRUE(testenv::writeFile(site + leftover, "half a page"));
    openProject({"index.html", leftover});
    const QStringList log = publish({false, dest});
    EXPECT_EQ(log.last(), "All files were published successfully.") << log.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(dest + "index.html"));
    EXPECT_FALSE(QFile::exists(dest + leftover));
    // The leftover is neither sent nor named in the log.
    EXPECT_FALSE(log.join('\n').contains(leftover));
}

TEST_F(PublishWizardTest, PageZeroShowsTheStoredDestinationAndCancelKeepsIt) {
    RemoteServer beta;
    beta.Description = "beta";
    beta.Address = "127.0.0.1";
    beta.RemoteFolder = "/beta/site";
    // Three servers, written out of order and differing only in their descriptions.
    RemoteServer alpha = beta, gamma = beta;
    alpha.Description = "Alpha";
    gamma.Description = "gamma";
    ScramblerCipher cipher;
    ASSERT_EQ(serversfile::Write(program + "config/servers.dat", {gamma, beta, alpha}, cipher), "");
    openProject();
    ProjectFile project = ProjectFile::Read(tqp);
    ProjectHeader header = project.Header();
    // Given in another case than the stored "beta", so the wizard matches the name ignoring case.
    header.RemoteServer = "BETA";
    header.PublishTo = 1;
    header.LocalPublishFolder = dest;
    header.OnlyModified = 1;
    // A format index the list does not hold, which page 0 shows as "(Use Default)".
    header.PublishFormat = 7;
    project.SetHeader(header);
    project.Write();
    const QByteArray before = testenv::readFile(tqp);

    QStringList servers;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        auto& list = child<QComboBox>(window, "cboRemoteServer");
        for (int i = 0; i < list.count(); ++i)
            servers << list.itemText(i);
        EXPECT_EQ(list.currentText(), "beta");
        EXPECT_EQ(child<QLineEdit>(window, "txtRemoteFolder").text(), "/beta/site");
        EXPECT_TRUE(child<QRadioButton>(window, "opgPublishTo1").isChecked());
        // With local publishing chosen, the server list is disabled and the folder field enabled.
        EXPECT_FALSE(list.isEnabled());
        EXPECT_TRUE(child<QLineEdit>(window, "txtFolder").isEnabled());
        EXPECT_EQ(child<QLineEdit>(window, "txtFolder").text(), dest);
        EXPECT_TRUE(child<QCheckBox>(window, "chkOnlyModified").isChecked());
        EXPECT_EQ(child<QComboBox>(window, "cboPublishFormat").currentText(), "(Use Default)");
        button(window, "&Next >").click();
        // A column width set on the second page; the next opening must bring it back.
        child<QTreeWidget>(window, "lvwFiles").setColumnWidth(0, 211);
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    // "(None)" first, then the servers in name order rather than file order.
    EXPECT_EQ(servers, (QStringList{"(None)", "Alpha", "beta", "gamma"}));
    // Cancel leaves the project file's bytes as they were.
    EXPECT_EQ(testenv::readFile(tqp), before) << "Cancel writes no settings";

    int width = 0;
    main.ui.onDialog([&](QDialog& window) {
        width = child<QTreeWidget>(window, "lvwFiles").columnWidth(0);
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    EXPECT_EQ(width, 211) << "column widths come back";
}

TEST_F(PublishWizardTest, NextRefusesAMissingDestination) {
    openProject();
    QStringList rows;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        // The project stores remote with "(None)", so Next gives the first warning.
        button(window, "&Next >").click(); // remote, "(None)"
        child<QRadioButton>(window, "opgPublishTo1").setChecked(true);
        auto& folder = child<QLineEdit>(window, "txtFolder");
        // Blanks give the second warning when Next is clicked.
        folder.setText("   ");
        button(window, "&Next >").click();
        // A folder that does not exist is refused when editing finishes: the third warning.
        folder.setText(dest + "missing");
        emit folder.editingFinished();
        // The destination without its trailing separator. Editing's end adds it back, and Next
        // then passes.
        folder.setText(dest.chopped(1));
        emit folder.editingFinished();
        EXPECT_EQ(folder.text(), dest) << "a separator is added";
        button(window, "&Next >").click();
        auto& list = child<QTreeWidget>(window, "lvwFiles");
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0) + u'|' +
                        QString::number(list.topLevelItem(i)->isSelected());
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    QStringList warnings;
    for (const auto& message : main.ui.messages())
        warnings << message.prompt;
    EXPECT_EQ(
        warnings,
        (QStringList{"Please select a remote server before publishing remotely.  If there are no servers "
                     "available in the drop-down list, press the button next to the drop-down list to create "
                     "a new server.",
                     "Please enter a valid local publishing folder before publishing locally.  Press the "
                     "button next to the local folder textbox to browse for a folder.",
                     "The specified folder does not exist.  Please enter a valid folder."}));
    // Every file starts selected, listed by name with "/" separators.
    EXPECT_EQ(rows, (QStringList{"docs/about.htm|1", "images/logo.png|1", "index.html|1"}))
        << "shown with the separators of this system";
}

// A project page edited and not saved: publishing names it and offers to
// save it first, so that what goes out is what the user sees; No sends the
// file as saved, Cancel publishes nothing.
TEST_F(PublishWizardTest, AnEditedPageNotSavedIsOfferedForSavingBeforePublishing) {
    openProject();
    // A first run records every file, so the next "only modified" run sends just what changes.
    publish({false, dest});
    ASSERT_TRUE(main->documents().OpenDocument(site + "docs/about.htm", false, false, false));
    // Setting the editor's text marks the open document as modified.
    main->rtbText()->SetText("<P>typed, not saved</P>");
    ASSERT_TRUE(main->documents().Current()->Modified);

    // The answer is queued for the next message box; Cancel must keep the wizard from opening.
    main.ui.answer(platform::vbCancel);
    const qsizetype dialogs = main.ui.dialogNames().size();
    main->FunctionDispatch("Publish Project");
    EXPECT_EQ(main.ui.dialogNames().size(), dialogs) << "Cancel starts no wizard";
    ASSERT_FALSE(main.ui.messages().empty());
    const QString asked = main.ui.messages().back().prompt;
    EXPECT_TRUE(asked.startsWith("These documents of the project have changes that are not saved:"));
    EXPECT_TRUE(asked.contains(site + "docs/about.htm"));

    // Yes saves first. The saved document is then newer than its record and goes in the "only
    // modified" run.
    main.ui.answer(platform::vbYes);
    const QStringList log = publish({false, dest, 1, true});
    EXPECT_TRUE(log.contains("docs/about.htm (1KB)...")) << log.join('\n').toStdString();
    EXPECT_EQ(testenv::readFile(dest + "docs/about.htm"), "<P>typed, not saved</P>");
    EXPECT_EQ(testenv::readFile(site + "docs/about.htm"), "<P>typed, not saved</P>");
    // The save cleared the modified mark.
    EXPECT_FALSE(main->documents().Current()->Modified);

    main->rtbText()->SetText("<P>typed again</P>");
    // No publishes the file as on disk and leaves the edit unsaved.
    main.ui.answer(platform::vbNo);
    publish({false, dest});
    EXPECT_EQ(testenv::readFile(dest + "docs/about.htm"), "<P>typed, not saved</P>") << "the file as saved";
    EXPECT_TRUE(main->documents().Current()->Modified);
}

// A project given a local publish folder and no server opens the wizard on
// the local folder; a project that names its choice keeps it.
TEST_F(PublishWizardTest, AProjectWithOnlyALocalFolderOpensOnTheLocalFolder) {
    struct Case {
        qint16 publishTo;
        const char* server;
        const char* folder;
        bool local;
    };
    // A blank server counts as none, like "(None)". A named server keeps remote, and no folder
    // gives no local choice. A stored PublishTo of 1 picks local whatever the server.
    const Case cases[] = {{0, "(None)", "/srv/www/", true},
                          {0, " ", "/srv/www/", true},
                          {0, "Home", "/srv/www/", false},
                          {0, "(None)", "", false},
                          {1, "Home", "", true}};
    for (const Case& c : cases) {
        ProjectHeader header;
        header.PublishTo = c.publishTo;
        header.RemoteServer = QString::fromLatin1(c.server);
        header.LocalPublishFolder = QString::fromLatin1(c.folder);
        EXPECT_EQ(PublishesLocally(header), c.local) << c.server << " " << c.folder;
    }

    // Set before openProject, so the header written there names the folder.
    localFolder = dest;
    openProject();
    bool local = false;
    QString folder;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        local = child<QRadioButton>(window, "opgPublishTo1").isChecked();
        folder = child<QLineEdit>(window, "txtFolder").text();
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Publish Project");
    // The wizard opens on the local choice with the stored folder.
    EXPECT_TRUE(local);
    EXPECT_EQ(folder, dest);
}
