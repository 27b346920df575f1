// The insertion, tool and help commands, on recording ports.
#include "mainwindow/InsertCommands.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "StoredSettings.h"
#include "core/frmAbout.h"
#include "core/frmEmail.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for the window behind the commands: each action it is asked for is appended to the
// shared log, and its answers come from fields a test sets, with index.html under /site/pages as
// the document, no outline selection and no table choice by default.
class RecordingInsertTarget : public InsertCommandsTarget {
public:
    explicit RecordingInsertTarget(CallLog& log) : log(log) {}
    CallLog& log;
    QString fileName = "/site/pages/index.html";
    QString scriptOutline;
    std::optional<QuickTableChoice> table;

    QString CurrentDocumentFileName() const override { return fileName; }
    QString ScriptOutlineSelection() const override { return scriptOutline; }
    std::optional<QuickTableChoice> RunQuickTable(const QPoint&) override { return table; }
    void DesignInsertTable(int rows, int columns, const QString& t, const QString& d) override {
        log.add(QString("design.InsertTable(%1,%2,%3,%4)").arg(rows).arg(columns).arg(t, d));
    }
    void Navigate(const QString& address) override { log.add("navigate(" + address + ")"); }
    // One registered plugin record, which the About dialog is expected to show as one row.
    QString PluginAboutText() const override { return "Table Wizard|1.0|Maker|Tables|"; }
    bool StartProgram(const QString& path) override {
        log.add("start(" + path + ")");
        return true;
    }
    bool OpenPage(const QString& path) override {
        log.add("open(" + path + ")");
        return true;
    }
};

// Wires every recording fake into one InsertCommandsContext; settings are read from the stored
// hash, so a test changes a setting by writing a key into it, and revision 5 is the build the
// upgrade address is made from.
struct Commands {
    CallLog log;
    QHash<QString, QString> stored;
    MainWindowState state;
    RecordingEditor editor{log};
    RecordingDocuments documents{log};
    RecordingTools tools{log};
    RecordingInsertTarget target{log};
    ScriptedReporter reporter;
    std::unique_ptr<InsertCommands> commands;

    // Both folders default to a path that does not exist, so companion programs and help pages are
    // missing unless a test passes a real folder.
    explicit Commands(const QString& programFolder = "/nowhere/", const QString& programPath = "/nowhere/") {
        InsertCommandsContext c;
        c.state = &state;
        c.editor = &editor;
        c.documents = &documents;
        c.tools = &tools;
        c.target = &target;
        c.setting = storedSettings(stored);
        c.report = reporter.reporter();
        c.programFolder = programFolder;
        c.programPath = programPath;
        c.revision = 5;
        commands = std::make_unique<InsertCommands>(c);
    }
    // Clears the log before handing out the commands, so each assertion sees only the calls of the
    // one command just run; a test that makes several calls through it keeps only the last one's
    // calls.
    InsertCommands* operator->() {
        log.calls.clear();
        return commands.get();
    }
};

// Answers an input box with a text.
platform::ScriptedUi::DialogHandler typeInto(const QString& text) {
    // Checks that the box asked for a target name, then fills it in and accepts.
    return [text](QDialog& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        EXPECT_EQ(input.labelText(), "Enter the name of the target:");
        input.setTextValue(text);
        return int(QDialog::Accepted);
    };
}

// Chooses a file in the file dialog.
platform::ScriptedUi::DialogHandler chooseFile(const QString& file) {
    // Selects the given path and accepts, as if the user had picked that file.
    return [file](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(file);
        return int(QDialog::Accepted);
    };
}

} // namespace

TEST(InsertCommands, TargetsAreTrimmedAndEncloseTheSelection) {
    platform::ScriptedUi ui;
    Commands commands;
    // A target and the anchor to it read back as the name typed: nothing in
    // it ends the value or stands for another character.
    struct Case {
        const char* typed;
        const char* name;
        const char* href;
    } cases[] = {
        {"  top  ", "top", "#top"},
        {"a\"b", "a&quot;b", "#a%22b"},
        {"x&copy", "x&amp;copy", "#x&amp;copy"},
        {"a<b & c", "a&lt;b &amp; c", "#a&lt;b &amp; c"},
    };
    // Both texts are trimmed first; the name attribute writes the quote, ampersand and angle
    // bracket as entities, while the href percent-encodes the quote but writes the ampersand and
    // bracket as entities. Separate open and close tags with 0 as the last argument wrap whatever
    // is selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.onDialog(typeInto(c.typed));
        commands->Target();
        EXPECT_EQ(commands.log.calls,
                  QStringList({QString("editor.InsertTextBlock(<A NAME=\"%1\">,</A>,0)").arg(c.name)}));
        ui.onDialog(typeInto(c.typed));
        commands->AnchorToTarget();
        EXPECT_EQ(commands.log.calls,
                  QStringList({QString("editor.InsertTextBlock(<A HREF=\"%1\">,</A>,0)").arg(c.href)}));
    }
    ui.onDialog(typeInto("   "));
    commands->Target();
    EXPECT_TRUE(commands.log.calls.isEmpty()) << "a blank name inserts nothing";
    commands->Target(); // no handler queued: the box is cancelled
    EXPECT_TRUE(commands.log.calls.isEmpty());
}

TEST(InsertCommands, EmailAnchorWrapsTheWholeSelectionItReplaces) {
    // A selection with a line break and one of 40000 characters are both written whole between the
    // tags.
    for (const QString& selection : {QString("two\r\nlines"), QString(40000, u'x')}) {
        platform::ScriptedUi ui;
        Commands commands;
        commands.editor.selection = selection;
        ui.onDialog([](QDialog& dialog) {
            auto& email = dynamic_cast<frmEmail&>(dialog);
            email.txtAddress()->setText("me@example.org");
            email.cmdOK()->click();
            return int(QDialog::Accepted);
        });
        commands->EmailAnchor();
        EXPECT_EQ(commands.log.calls,
                  QStringList(
                      {"editor.InsertTextBlock(<A HREF=\"mailto:me@example.org\">" + selection + "</A>,,1)"}))
            << selection.size();
    }
}

TEST(InsertCommands, EmailAnchorWritesTheSubjectOnlyWhenGiven) {
    platform::ScriptedUi ui;
    Commands commands;
    const auto fill = [](const QString& address, const QString& subject) {
        return [address, subject](QDialog& dialog) {
            auto& email = dynamic_cast<frmEmail&>(dialog);
            // The name field is expected to be enabled exactly when it shows the editor's
            // selection, here sel.
            EXPECT_EQ(email.txtName()->isEnabled(), email.txtName()->text() == "sel");
            email.txtAddress()->setText(address);
            email.txtSubject()->setText(subject);
            email.cmdOK()->click();
            return int(QDialog::Accepted);
        };
    };
    // The address is trimmed, and a subject made only of spaces is left out of the link.
    ui.onDialog(fill(" me@example.org ", "  "));
    commands->EmailAnchor();
    EXPECT_EQ(commands.log.calls,
              QStringList({"editor.InsertTextBlock(<A HREF=\"mailto:me@example.org\">sel</A>,,1)"}));
    // A given subject is percent-encoded: the space, ampersand and hash become %20, %26 and %23.
    ui.onDialog(fill("me@example.org", "Hello there&#"));
    commands->EmailAnchor();
    EXPECT_EQ(commands.log.calls,
              QStringList({"editor.InsertTextBlock(<A "
                           "HREF=\"mailto:me@example.org?subject=Hello%20there%26%23\">sel</A>,,1)"}));
    // With the workspace in view 2 the email link goes to the design document's command instead of
    // the source editor.
    commands.state.WorkspaceView = 2;
    ui.onDialog(fill("me@example.org", ""));
    commands->EmailAnchor();
    EXPECT_EQ(commands.log.calls, QStringList({"docs.DesignExecCommand(5016,2)"}));
}

TEST(InsertCommands, LinksAndFileInsertsAreRelativeToTheDocument) {
    const QString site = testenv::makeTempDir("site");
    QDir(site).mkpath("pages/css");
    for (const char* name : {"/pages/css/main.css", "/footer.html"}) {
        QFile file(site + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    platform::ScriptedUi ui;
    Commands commands;
    // The document sits in pages under the site, so a sheet in pages/css is written as
    // css/main.css and a file at the site's root as ../footer.html.
    commands.target.fileName = site + "/pages/index.html";
    ui.onDialog(chooseFile(site + "/pages/css/main.css"));
    commands->LinkToAStyleSheet();
    EXPECT_EQ(commands.log.calls,
              QStringList({"editor.InsertTextBlock(<LINK REL=\"Stylesheet\" HREF=\"css/main.css\">,,1)"}));
    ui.onDialog(chooseFile(site + "/footer.html"));
    commands->PublishFileInsert();
    EXPECT_EQ(
        commands.log.calls,
        QStringList({"editor.InsertTextBlock(<TQ CONTENT=\"InsertFile\" FILE=\"../footer.html\">,,1)"}));
    commands->PublishFileInsert(); // cancelled dialog
    EXPECT_TRUE(commands.log.calls.isEmpty());
    // A name with a quote, an ampersand or a "<" is written so that the
    // expansion reads the file's name back.
    QFile odd(site + "/q\"uote&copy<1.html");
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.close();
    ui.onDialog(chooseFile(odd.fileName()));
    commands->PublishFileInsert();
    EXPECT_EQ(commands.log.calls, QStringList({"editor.InsertTextBlock(<TQ CONTENT=\"InsertFile\" "
                                               "FILE=\"../q&quot;uote&amp;copy&lt;1.html\">,,1)"}));
    // The date stamp needs no dialog and inserts a fixed tag.
    commands->PublishDateTimeStamp();
    EXPECT_EQ(
        commands.log.calls,
        QStringList({"editor.InsertTextBlock(<TQ CONTENT=\"DateTime\" FORMAT=\"Short Date Time\">,,1)"}));
}

TEST(InsertCommands, AnInsertedDocumentReplacesTheSelectionWithItsText) {
    const QString dir = testenv::makeTempDir("insert");
    QFile file(dir + "/part.html");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are UTF-8, and the expected text shows them decoded as such and inserted
    // unchanged.
    file.write("<P>caf\xc3\xa9</P>");
    file.close();
    platform::ScriptedUi ui;
    Commands commands;
    ui.onDialog(chooseFile(dir + "/part.html"));
    commands->InsertDocument();
    EXPECT_EQ(commands.log.calls, QStringList({QString::fromUtf8("editor.InsertTextBlock(<P>café</P>,,1)")}));
}

// A file that cannot be read (here a FIFO, which would block a plain read)
// is reported and leaves the selection alone, even when told to go on.
TEST(InsertCommands, AnUnreadableInsertedDocumentLeavesTheSelection) {
    const QString dir = testenv::makeTempDir("insert-fifo");
    // Opening a FIFO that has no writer blocks; the alarm ends the process after 30 seconds
    // instead of letting the run hang, and it is cancelled once the command returns.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/part.html").constData(), 0600), 0);
    ::alarm(30);
    platform::ScriptedUi ui;
    Commands commands;
    ui.onDialog(chooseFile(dir + "/part.html"));
    commands->InsertDocument();
    ::alarm(0);
    EXPECT_EQ(commands.reporter.numbers, std::vector<int>({75}));
    EXPECT_TRUE(commands.log.calls.isEmpty()) << commands.log.calls.join("; ").toStdString();
}

TEST(InsertCommands, TheScriptOutlineElementNeedsASelectedNode) {
    platform::ScriptedUi ui;
    Commands commands;
    // With no outline node selected the command does nothing at all, not even a message or a
    // report.
    commands->InsertScriptOutlineElement();
    EXPECT_TRUE(commands.log.calls.isEmpty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(commands.reporter.numbers.empty());
    commands.target.scriptOutline = "document.write()";
    commands->InsertScriptOutlineElement();
    EXPECT_EQ(commands.log.calls, QStringList({"editor.InsertTextBlock(document.write(),,1)"}));
}

TEST(InsertCommands, QuickTableUsesThePickersMarkupOrTheDesignEditor) {
    Commands commands;
    // With no choice from the picker nothing is inserted.
    commands->QuickTable();
    EXPECT_TRUE(commands.log.calls.isEmpty());
    commands.target.table = QuickTableChoice{2, 3, "<TABLE BORDER=1></TABLE>"};
    // In the source view the picker's markup goes in as it stands.
    commands->QuickTable();
    EXPECT_EQ(commands.log.calls, QStringList({"editor.InsertTextBlock(<TABLE BORDER=1></TABLE>,,1)"}));
    commands.state.WorkspaceView = 2;
    commands.stored["General/QuickTableTDAttributes"] = " VALIGN=TOP ";
    // In view 2 the design editor builds the table from 2 rows and 3 columns, the attributes
    // inside the picker's TABLE tag, and the stored cell attributes with their spaces trimmed.
    commands->QuickTable();
    EXPECT_EQ(commands.log.calls, QStringList({"design.InsertTable(2,3,BORDER=1,VALIGN=TOP)"}));
}

TEST(InsertCommands, MissingCompanionProgramsAreNamedInAMessage) {
    const QString folder = testenv::makeTempDir("programs") + "/";
    QFile program(folder + "tqmapper");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // Only tqmapper exists and is executable; tqftp is left missing so that FtpClient has
    // something to name.
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    platform::ScriptedUi ui;
    Commands commands(folder);
    commands->FtpClient();
    EXPECT_TRUE(commands.log.calls.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1u);
    // The message names the full path that was looked for: the folder plus the program name.
    EXPECT_TRUE(ui.messages()[0].prompt.contains(folder + "tqftp")) << ui.messages()[0].prompt.toStdString();
    // A program that is present is started, with no further message.
    commands->ImageMapper();
    EXPECT_EQ(commands.log.calls, QStringList({"start(" + folder + "tqmapper)"}));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(InsertCommands, HelpOpensTheShippedPages) {
    platform::ScriptedUi ui;
    Commands commands("/nowhere/", testenv::shippedDataDir() + "/");
    commands->HelpTopics();
    commands->HtmlReference();
    commands->CssReference();
    // Each call through the arrow clears the log, so only the last command's single open is
    // counted; the loop below checks that the pages themselves exist.
    EXPECT_EQ(commands.log.calls.size(), 1);
    const QString data = testenv::shippedDataDir();
    EXPECT_TRUE(ui.messages().empty());
    for (const char* page : {"/help/index.html", "/help/html.html", "/help/css.html"}) {
        QFile file(data + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        EXPECT_TRUE(file.readAll().contains("</html>")) << page;
    }
    // With the default path the help page is missing, which adds one message.
    Commands missing;
    missing->HelpTopics();
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(InsertCommands, TheMakersPagesOpenInTheWebView) {
    Commands commands;
    commands->SearchForUpgrade();
    // The web view is shown first, then the address built from revision 5 is opened.
    EXPECT_EQ(commands.log.calls, QStringList({"docs.SetWorkspaceView(3,0)",
                                               "navigate(" + InsertCommands::UpgradeAddress(5) + ")"}));
    // The build number is padded with zeros to four digits, and a longer number is written whole.
    EXPECT_TRUE(InsertCommands::UpgradeAddress(5).endsWith("?build=0005"));
    EXPECT_TRUE(InsertCommands::UpgradeAddress(187).endsWith("?build=0187"));
    EXPECT_TRUE(InsertCommands::UpgradeAddress(12345).endsWith("?build=12345"));
}

TEST(InsertCommands, AboutListsTheRegisteredPlugins) {
    platform::ScriptedUi ui;
    int rows = -1;
    ui.onDialog([&](QDialog& dialog) {
        rows = dynamic_cast<frmAbout&>(dialog).pluginList()->topLevelItemCount();
        return int(QDialog::Accepted);
    });
    Commands commands;
    commands->AboutTamvex();
    // The single plugin record from the target gives one row in the list.
    EXPECT_EQ(rows, 1);
}
