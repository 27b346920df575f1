// The plug-in host in the real main window, offscreen: plug-in libraries
// found in a plugins folder of the test's own, their Tools-menu entries, and
// the test wizard run from the menu, recording what the host answers.
#include "projects/PluginHost.h"

#include "core/CustomColors.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "projects/PluginPreload.h"
#include "projects/clsPlugin.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/FileSystemFixtures.h"
#include "tools/frmNewDocument.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A plugins folder holding the named test plug-ins (and any extra files).
QString pluginsFolder(const QStringList& components) {
    const QString folder = testenv::makeTempDir("plugins") + u'/';
    for (const QString& component : components)
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAMVEX_TEST_PLUGIN_DIR "/") + component + ".so",
                                folder + component + ".so"))
            << component.toStdString();
    PluginLibrary::SetFolder(folder);
    return folder;
}

QStringList toolsEntries(frmMain& window) {
    const MainMenuArray& tools = window.commands().Menus[MainMenu::Tools];
    QStringList entries;
    for (int i = 3; i < tools.Count(); ++i)
        entries << tools[i].Caption + u'|' + tools[i].Tag;
    return entries;
}

QStringList prompts(const platform::ScriptedUi& ui) {
    QStringList texts;
    for (const platform::MessageRequest& request : ui.messages())
        texts << request.prompt;
    return texts;
}

// What the test wizard wrote on its last run, by name.
QMap<QString, QString> wizardLog() {
    QFile file(modMain::ProgramPath() + "config/TQTestWizard.log");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> answers;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        answers.insert(line.left(equals), line.mid(equals + 1));
    }
    file.remove();
    return answers;
}

void expectAnswers(const QMap<QString, QString>& answers, const QList<QPair<QString, QString>>& expected) {
    for (const auto& [name, value] : expected)
        EXPECT_EQ(answers.value(name), value) << name.toStdString();
}

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override { modMain::SetProgramPath(modMain::ResolveProgramPath()); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

TEST_F(PluginHostTest, TheTestWizardRunsFromTheToolsMenuWithAndWithoutADocument) {
    pluginsFolder({"TQTestWizard"});
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    EXPECT_EQ(toolsEntries(window), QStringList({"-|", "Test Wizard...|WIZARD"}));
    EXPECT_EQ(window.commands().Plugins.PluginAboutText,
              "Test Wizard|1.00.0001|Velmora Software LLC|Records what the host answers.|");

    ASSERT_EQ(window.documents().DocumentCount(), 1);
    RTFEditor& editor = *window.rtbText();
    editor.SetText("<P>Hello world</P>");
    editor.SetSelStart(3);
    editor.SetSelLength(5);
    window.FunctionDispatch("Test Wizard");
    // What the wizard heard, asked in this order; its selection became
    // "<B>Hello</B>", and the caret stands after it.
    expectAnswers(wizardLog(), {{"InterfaceVersion", "1"},
                                {"Name", "Tamvex"},
                                {"Version", "4.0.1"},
                                {"CallingType", "0"},
                                {"DocumentCount", "1"},
                                {"Filename", "document1.html"},
                                {"Type", "0"},
                                {"SelStart", "3"},
                                {"SelLength", "5"},
                                {"SelText", "Hello"},
                                {"TextAfter", "<P><B>Hello</B> world</P>"},
                                {"SelStartAfter", "15"},
                                {"Saved", "true"},
                                {"ReadBack", "42"},
                                {"Default", "125"},
                                {"General", "x"},
                                {"Popped", "a"},
                                {"Rest", " b ;c"},
                                {"CustomColor16", "0"},
                                {"Scrambled", "secret"},
                                {"NegativeKey", ""},
                                {"Project", ""}});
    EXPECT_EQ(modMain::GetRegEntry(QStringLiteral("Plugins\\Test Wizard"), "Answer"), " 42 ")
        << "the value is stored as given and read back trimmed";
    EXPECT_EQ(editor.Text(), "<P><B>Hello</B> world</P>");

    ui.answer(platform::vbNo); // do not save the changed document
    window.FunctionDispatch("Close");
    ASSERT_EQ(window.documents().DocumentCount(), 0);
    window.FunctionDispatch("Test Wizard");
    // With no document every reader answers empty and the writers change nothing.
    expectAnswers(wizardLog(), {{"DocumentCount", "0"},
                                {"Filename", ""},
                                {"Type", "-1"},
                                {"SelStart", "0"},
                                {"SelText", ""},
                                {"TextAfter", ""}});
    EXPECT_EQ(window.documents().DocumentCount(), 0);

    window.FunctionDispatch("test wizard");
    EXPECT_FALSE(QFile::exists(modMain::ProgramPath() + "config/TQTestWizard.log"))
        << "captions match by case";
    EXPECT_TRUE(prompts(ui).filter("plugin").isEmpty()) << prompts(ui).join('\n').toStdString();
}

TEST_F(PluginHostTest, BadLibrariesAreReportedAndTheProgramGoesOn) {
    const QString folder = pluginsFolder({"TQTestWizard", "TQTestDuplicate", "TQTestHidden", "TQTestThrowing",
                                          "TQTestNextInterface", "TQTestNoFactory"});
    testdocs::writeBytes(folder + "TQJunk.so", "not a library");
    QFile::copy(folder + "TQTestWizard.so", folder + "TQRenamed.so");

    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    // One message names every library that was not loaded, with its reason.
    EXPECT_EQ(
        prompts(ui).filter("plugin").join("\n---\n").toStdString(),
        QStringList({"These plugins were not loaded:\r\n\r\n"
                     "TQJunk.so: it is not a library that can be loaded.\r\n"
                     "TQRenamed.so: it does not make the plug-in class TQRenamed.IPlugin (was the file "
                     "renamed?).\r\n"
                     "TQTestNextInterface.so: it was built for a newer plug-in interface (version 2; this "
                     "program has version 1).\r\n"
                     "TQTestNoFactory.so: it has no plug-in factory.\r\n"
                     "TQTestWizard.so: its caption \"Test Wizard...\" is already taken by TQTestDuplicate; "
                     "remove the duplicate file TQTestWizard.so."})
            .join("\n---\n")
            .toStdString());
    EXPECT_EQ(toolsEntries(window),
              QStringList({"-|", "test wizard...|WIZARD", "Throwing Wizard...|WIZARD"}));
    const ToolsMenuPlugins& plugins = window.commands().Plugins;
    EXPECT_EQ(plugins.PluginAboutText.count("|Velmora Software LLC|"), 4) << "the duplicate keeps its record";
    ASSERT_TRUE(plugins.PluginCaptions.find("Hidden Helper..."));
    EXPECT_EQ(*plugins.PluginCaptions.find("Hidden Helper..."), "TQTestHidden");

    // A plug-in that throws ends as a failed run; the window lives on.
    PluginHostContext context;
    context.documents = &window.documents();
    clsPlugin host(context);
    ASSERT_TRUE(host.CreatePlugin("TQTestThrowing", "p"));
    EXPECT_EQ(host.StartPlugin(0), tq::TruthFalse);
    EXPECT_EQ(host.Plugin_CallingType(), 0);
    EXPECT_EQ(host.Plugin_Parameter(), "p");
    const QString stopped = "The plugin 'TQTestThrowing' stopped with an error (the test wizard fails).  Its "
                            "work may be incomplete.";
    EXPECT_EQ(prompts(ui).last(), stopped);
    const qsizetype before = prompts(ui).size();
    window.FunctionDispatch("Throwing Wizard");
    ASSERT_EQ(prompts(ui).size(), before + 1) << "a failed run says so";
    EXPECT_EQ(prompts(ui).last(), stopped);
    window.FunctionDispatch("Hidden Helper");
    EXPECT_EQ(window.documents().DocumentCount(), 1);

    clsPlugin missing(context);
    ui.answer(platform::vbOK);
    EXPECT_EQ(missing.CreatePlugin("TQNowhere"), tq::TruthFalse);
    EXPECT_EQ(prompts(ui).last(), "The plugin 'TQNowhere' was not loaded successfully.");
    EXPECT_EQ(missing.StartPlugin(), tq::TruthFalse);
    EXPECT_EQ(missing.Name(), "");
}

TEST_F(PluginHostTest, AnEmptyOrMissingPluginsFolderLeavesTheFixedToolsEntries) {
    PluginLibrary::SetFolder(testenv::makeTempDir("none") + "/missing/");
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    EXPECT_EQ(window.commands().Menus[MainMenu::Tools].Count(), 3);
    EXPECT_EQ(window.commands().Plugins.PluginAboutText, "");
}

TEST_F(PluginHostTest, HostServicesOfTheProgram) {
    PluginHostContext context;
    clsPlugin host(context);
    EXPECT_EQ(host.Plugin_ConfigPath(), modMain::ProgramPath() + "config/");
    EXPECT_EQ(host.Plugin_ImagesPath(), modMain::ProgramPath() + "images/");
    EXPECT_TRUE(host.Plugin_LoadResString(7).startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(host.Plugin_LoadResString(2500).startsWith("*.html;"));
    EXPECT_EQ(host.Plugin_LoadResString(99999), "");
    for (const char* icon : {"clock", "combobox", "down", "folderbrowse", "image", "open", "palette",
                             "remoteserver", "sbscroll", "textboxscroll", "up", "window", "CLOCK"})
        EXPECT_FALSE(host.Plugin_LoadResPicture(icon, 1).isNull()) << icon;
    EXPECT_TRUE(host.Plugin_LoadResPicture("nothing", 1).isNull());
    modMain::SetCustomColor(15, 0x123456);
    EXPECT_EQ(host.Plugin_CustomColor(15), 0x123456);
    EXPECT_EQ(host.Plugin_CustomColor(16), 0);
    EXPECT_EQ(host.Plugin_CustomColor(-1), 0);
    EXPECT_EQ(host.Plugin_CustomColor(100), 0);
    {
        // A wizard's Mix: the dialog starts at the colour being changed, so
        // Enter in its untouched hex box keeps that colour.
        platform::ScriptedUi ui;
        QString startedAt;
        ui.onDialog([&](QDialog& dialog) {
            startedAt = static_cast<QColorDialog&>(dialog).currentColor().name();
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(host.Plugin_ColorDialog(nullptr, 0x008000), 0x008000);
        EXPECT_EQ(startedAt, "#008000");
    }
    EXPECT_EQ(host.Plugin_DocumentCount(), 0);
    EXPECT_EQ(host.Plugin_CurrentDocumentType(), -1);
    EXPECT_EQ(host.Plugin_CurrentProjectFile(), "");
    host.Plugin_CurrentProjectReload();

    const QString folder = testenv::makeTempDir("files");
    host.Plugin_WriteFile(folder + "/a.txt", "caf\u00e9");
    EXPECT_EQ(host.Plugin_ReadFile(folder + "/a.txt"), "caf\u00e9");
    EXPECT_EQ(host.Plugin_ReadFile(folder + "/none.txt"), "");
    host.Plugin_WriteFile(folder + "/no/such/folder/b.txt", "x");
    EXPECT_EQ(host.Plugin_PublishScan("<TQ CONTENT=\"InsertFile\" FILE=\"a.txt\">!", folder + "/"),
              "caf\u00e9!");
    EXPECT_EQ(host.Plugin_GetFileExtension("page.Html"), "HTML");
    EXPECT_EQ(host.Plugin_RelativeWebPath("/site/img/a.gif", "/site/docs/"), "../img/a.gif");
}

// A wizard that hands back the whole page with a change in it (the Script
// and Channel wizards), or a selection of the whole page: only the stretch
// that differs goes into the editor, as one edit that one Undo takes back,
// whatever line ends the wizard wrote; the caret stands where each way puts it.
TEST_F(PluginHostTest, APageHandedBackPutsInOnlyTheStretchThatChanged) {
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    RTFEditor& editor = *window.rtbText();
    const QString page = "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n" +
                         QString("<P>text</P>\r\n").repeated(3000) + "</BODY>\r\n</HTML>\r\n";
    PluginHostContext context;
    context.documents = &window.documents();
    clsPlugin host(context);
    QString written = page;
    written.replace("<BODY>", "<BODY onload=\"go()\">")
        .replace("</HEAD>", "<SCRIPT>\r\ngo();\r\n</SCRIPT>\r\n</HEAD>");
    QString lineFeeds = written;
    lineFeeds.replace("\r\n", "\n");
    const struct {
        const char* way;
        bool selection;
        QString handedBack;
        QString expected;
        int caret;
    } cases[] = {
        {"the whole text", false, written, written, 0},
        {"the whole text in LF lines", false, lineFeeds, written, 0},
        {"a selection of the whole page", true, written, written, int(written.size())},
        {"an unchanged page", false, page, page, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        editor.SetText(page);
        int largest = 0, edits = 0;
        const QMetaObject::Connection watch = QObject::connect(
            editor.textBox()->document(), &QTextDocument::contentsChange, [&](int, int removed, int added) {
                largest = std::max({largest, removed, added});
                ++edits;
            });
        if (c.selection) {
            host.Plugin_CurrentDocumentSelStart(0);
            host.Plugin_CurrentDocumentSelLength(int(page.size()));
            host.Plugin_CurrentDocumentSelText(c.handedBack);
        } else {
            host.Plugin_CurrentDocumentText(c.handedBack);
        }
        QObject::disconnect(watch);
        EXPECT_EQ(editor.Text(), c.expected);
        EXPECT_EQ(editor.SelStart(), c.caret);
        EXPECT_LT(largest, 100) << "the page was put in whole";
        if (c.expected == page) {
            EXPECT_EQ(edits, 0);
            continue;
        }
        editor.Undo();
        EXPECT_EQ(editor.Text(), page) << "one Undo";
    }
}

namespace {

// Registers the chosen folder's plug-ins in a Tools menu of three tools: the
// splash names the two test plug-ins, one message lists the refused
// libraries, and the test wizard runs from the menu.
void expectRegistered(const QString& refused) {
    platform::ScriptedUi ui;
    PluginHost host(PluginHostContext{});
    MainMenu menu;
    for (int i = 0; i <= 2; ++i)
        menu[MainMenu::Tools].Create(i).Caption = "Tool";
    ToolsMenuPlugins tools(menu, host, [] { return true; });
    QStringList splash;
    host.LoadPlugins(tools, [&splash](const QString& text) { splash << text; });
    EXPECT_EQ(splash, QStringList({"Loading plugin (Hidden Helper)", "Loading plugin (Test Wizard)"}));
    EXPECT_EQ(prompts(ui), QStringList({"These plugins were not loaded:\r\n\r\n" + refused}));

    tools.RunPluginByCaption("Test Wizard", "from the test");
    EXPECT_EQ(wizardLog().value("Parameter"), "from the test");
}

} // namespace

TEST_F(PluginHostTest, EachRegisteredPluginIsNamedOnTheSplashWindow) {
    pluginsFolder({"TQTestWizard", "TQTestHidden", "TQTestNoFactory"});
    expectRegistered("TQTestNoFactory.so: it has no plug-in factory.");
}

// The start-up loads the libraries ahead on a thread; the registration then
// names, registers and refuses them as it does without that.
TEST_F(PluginHostTest, LibrariesLoadedAheadAreRegisteredAndRefusedAsBefore) {
    const QString folder = pluginsFolder({"TQTestWizard", "TQTestHidden", "TQTestNoFactory"});
    QFile notALibrary(folder + "TQNotALibrary.so");
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("no library");
    notALibrary.close();
    ASSERT_TRUE(QDir().mkdir(folder + "TQFolder.so"));
    { const PluginPreload held(folder.toStdString()); } // never released: it ends without loading
    {
        PluginPreload preload(folder.toStdString());
        preload.Release();
    } // its end waits for its thread
    expectRegistered("TQNotALibrary.so: it is not a library that can be loaded.\r\n"
                     "TQTestNoFactory.so: it has no plug-in factory.");
}

// A named pipe by a library's name is told among the refused libraries (it
// was passed over without a word, and its wizard was simply missing), and
// neither the registration nor the loading ahead waits on it for a writer.
TEST_F(PluginHostTest, ANamedPipeAmongThePluginsIsToldAtStart) {
    const QString folder = pluginsFolder({"TQTestWizard", "TQTestHidden"});
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "TQTableWizard.so").constData(), 0644), 0);
    {
        PluginPreload preload(folder.toStdString());
        preload.Release();
    }
    expectRegistered("TQTableWizard.so: it is a named pipe, not a library.");
}

// A library cut short (a copy that has not finished) is never mapped: the
// loader would map it past its end and the program would die at start. It
// is refused with the start-up warning, whether the start-up loaded the
// libraries ahead or not, and so is a library that cannot be read.
TEST_F(PluginHostTest, LibrariesCutShortOrUnreadableAreRefusedAtStart) {
    const QString folder = pluginsFolder({"TQTestWizard", "TQTestHidden"});
    QFile whole(folder + "TQTestWizard.so");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray library = whole.readAll();
    const struct {
        const char* name;
        qsizetype size;
    } cuts[] = {
        {"TQCut1Header", 64},
        {"TQCut2Quarter", library.size() / 4},
        {"TQCut3Half", library.size() / 2},
        {"TQCut4AllButOne", library.size() - 1},
    };
    QStringList refused;
    for (const auto& cut : cuts) {
        testdocs::writeBytes(folder + cut.name + ".so", library.left(cut.size));
        refused << QStringLiteral("%1.so: it is cut short at %2 bytes (a copy that has not finished?).")
                       .arg(cut.name)
                       .arg(cut.size);
    }
    testdocs::writeBytes(folder + "TQLocked.so", library);
    ASSERT_TRUE(QFile::setPermissions(folder + "TQLocked.so", {}));
    refused << "TQLocked.so: it cannot be read (Permission denied).";
    {
        PluginPreload preload(folder.toStdString());
        preload.Release();
    }
    const testenv::ReadingByPermissions asAnOrdinaryUser;
    expectRegistered(refused.join("\r\n"));
}

TEST_F(PluginHostTest, TheNewDocumentDialogListsAndStartsOnlyNewDocumentPlugins) {
    pluginsFolder({"TQTestWizard", "TQTestNewDocument", "TQTestNoFactory"});
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    // The library that is no plug-in warns as it is listed; the wizard that
    // makes no documents is left out.
    ui.answer(platform::vbOK);
    const std::vector<NewDocumentPlugin> plugins = window.seams().pluginHost->NewDocumentPlugins();
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].name, "Page Maker");
    EXPECT_EQ(plugins[0].menuCaption, "Page Maker...");

    ui.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewDocument&>(d);
        EXPECT_EQ(dialog.Captions(), QStringList({"Blank Document", "Standard Layout", "Page Maker"}));
        dialog.lvwTemplates()->setCurrentRow(2);
        dialog.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    ui.answer(platform::vbOK);
    window.documents().ShowNewDocumentDialog();
    expectAnswers(wizardLog(), {{"CallingType", "1"}});
    for (int i = 0; i < 8; ++i)
        ui.answer(platform::vbNo);
}
