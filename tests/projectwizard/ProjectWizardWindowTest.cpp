// The project wizard's window offscreen against a recording host: the page
// paths, the checks and questions, the folder boxes, the server list, the
// settings it keeps and what Finish leaves behind.
#include "Dev/Plugins/ProjectWizard/frmProjectWizard.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/frmRemoteServers.h"
#include "tests/projectwizard/FolderTree.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test drives one run of frmProjectWizard against a fake host and a scripted UI. The window
// pointer is valid only inside the drive lambda passed to run.
class ProjectWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers TQProjectWizard's plugin info before StartPlugin runs. SetUp also gives every
        // test a root folder holding index.html and img/a.gif.
        modPlugin::SetInfo(*tq::FindPluginInfo("TQProjectWizard"));
        root = testenv::makeTempDir("site") + u'/';
        foldertree::make(root, "index.html");
        foldertree::make(root, "img/a.gif");
    }

    // Finds a widget by its object name and returns null when it is absent; the window must
    // already be set by run.
    template <class T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) { return child<QLineEdit>(name); }
    void next() { window->cmdNext()->click(); }
    void previous() { window->cmdPrevious()->click(); }
    // Each page's title is read from Label1.
    QString title() { return window->Label1()->text(); }

    // Collects the prompt of every message the scripted UI has shown, in order; last() is the
    // newest.
    QStringList prompts() {
        QStringList texts;
        for (const platform::MessageRequest& request : ui.messages())
            texts << request.prompt;
        return texts;
    }

    // Pages 0 to 2 with a name and the root folder filled.
    void toPublishPage(bool fromFolder) {
        // Page 0 to 1, choose the creation method, then page 1 to 2, fill the name and folder, and
        // move on to page 3. An ASSERT failure here only leaves this helper, not the test.
        next();
        child<QRadioButton>(fromFolder ? "opgMethod1" : "opgMethod0")->setChecked(true);
        next();
        field("txtName")->setText("Site");
        field("txtFolder0")->setText(root);
        next();
        ASSERT_EQ(window->CurrentPage, 3);
    }

    // Sets the dialog handler first, because StartPlugin shows the wizard as a dialog and the
    // handler runs the drive lambda inside it. A window still open afterwards is cancelled, so
    // every run ends. The result is StartPlugin's Truth.
    tq::Truth run(const std::function<void()>& drive) {
        ui.onDialog([&](QDialog& dialog) {
            window = &dynamic_cast<frmProjectWizard&>(dialog);
            window->show();
            drive();
            if (window->isVisible())
                window->Cancel();
            return window->result();
        });
        return modPlugin::StartPlugin(host, [] { return std::make_unique<frmProjectWizard>(); });
    }

    QString root;
    testenv::FakePluginHost host;
    // Answers queued with ui.answer are given to the next question asked, and every message shown
    // is recorded.
    platform::ScriptedUi ui;
    frmProjectWizard* window = nullptr;
};

} // namespace

TEST_F(ProjectWizardWindowTest, BothPathsForwardAndBackWithTheirTitlesAndButtons) {
    struct Step {
        int page;
        const char* title;
        bool previous, next, finish;
    };
    const Step scratch[] = {{0, "Project Wizard Description", false, true, false},
                            {1, "Project Creation Method", true, true, false},
                            {2, "Name and Description", true, true, false},
                            {3, "Publish Locations", true, true, false},
                            {4, "Project Definition Complete", true, false, true}};
    const tq::Truth result = run([&] {
        auto expectStep = [&](const Step& step) {
            EXPECT_EQ(window->CurrentPage, step.page);
            EXPECT_EQ(title(), step.title);
            EXPECT_EQ(window->cmdPrevious()->isEnabled(), step.previous) << step.page;
            EXPECT_EQ(window->cmdNext()->isEnabled(), step.next) << step.page;
            EXPECT_EQ(window->cmdFinish()->isEnabled(), step.finish) << step.page;
            EXPECT_TRUE(window->picFrame(step.page)->isVisible());
        };
        expectStep(scratch[0]);
        next();
        expectStep(scratch[1]);
        next();
        field("txtName")->setText("Site");
        field("txtFolder0")->setText(root);
        next();
        // scratch[2 + 1] is page 3, the publish page.
        expectStep(scratch[2 + 1]);
        // With neither server nor publish folder set, Next asks whether to go on; the queued Yes
        // moves to page 4.
        ui.answer(platform::vbYes); // no server, no folder: go on
        next();
        expectStep(scratch[4]);
        previous();
        expectStep(scratch[3]);
        // The existing folder's path goes through the extensions page.
        window->findChild<QRadioButton*>("opgMethod1")->setChecked(true);
        // The same question is asked again, because page 3 is checked on every Next.
        ui.answer(platform::vbYes);
        next();
        EXPECT_EQ(window->CurrentPage, 5);
        EXPECT_EQ(title(), "File Extensions Filter");
        next();
        expectStep(scratch[4]);
        previous();
        EXPECT_EQ(window->CurrentPage, 5);
        previous();
        expectStep(scratch[3]);
        previous();
        expectStep(scratch[2]);
        // Page 2 back to 1, then page 1 back to 0.
        previous();
        previous();
        expectStep(scratch[0]);
    });
    // Closing through Cancel makes StartPlugin return TruthFalse.
    EXPECT_EQ(result, tq::TruthFalse) << "Cancel reports the run as cancelled";
}

TEST_F(ProjectWizardWindowTest, ThePageChecksAndTheThreeQuestions) {
    run([&] {
        next();
        next();
        struct Case {
            const char* name;
            QString folder;
            const char* warning;
        };
        // Each refusal keeps page 2, and the newest prompt starts with that case's warning.
        const Case refused[] = {
            {"   ", root, "Please enter a project name."},
            {"a/b", root, "A project name may not hold"},
            {"..", root, "A project name may not hold"},
            {"Site", "  ", "Please enter a root folder."},
            {"Site", root + "nowhere", "The specified folder does not exist.  Please enter a valid folder."}};
        for (const Case& c : refused) {
            field("txtName")->setText(c.name);
            field("txtFolder0")->setText(c.folder);
            next();
            EXPECT_EQ(window->CurrentPage, 2) << c.name;
            EXPECT_TRUE(prompts().last().startsWith(c.warning)) << prompts().last().toStdString();
        }
        // A folder typed without its closing "/" gets one.
        field("txtFolder0")->setText(root.chopped(1));
        next();
        EXPECT_EQ(field("txtFolder0")->text(), root);
        EXPECT_EQ(window->CurrentPage, 3);

        auto* servers = child<QComboBox>("cboRemoteServer");
        EXPECT_EQ(servers->currentText(), "(None)");
        const QString questions[] = {
            "You will not be able to publish any files in this project until you specify a remote server or "
            "local publish folder.  Would you like to proceed anyways?",
            "You will not be able to publish any files in this project to a remote server until you specify "
            "one.  Would you like to proceed anyways?",
            "You will not be able to publish any files in this project to a local publish folder until you "
            "specify one.  Would you like to proceed anyways?"};
        // The three questions are asked in order: nothing set, then a folder with no server, then
        // a server with no folder. Each answer of No keeps page 3.
        const size_t before = ui.messages().size();
        ui.answer(platform::vbNo);
        next();
        EXPECT_EQ(window->CurrentPage, 3) << "No keeps the page";
        field("txtFolder1")->setText(root);
        ui.answer(platform::vbNo);
        next();
        servers->addItem("Home");
        servers->setCurrentText("Home");
        field("txtFolder1")->setText("");
        ui.answer(platform::vbNo);
        next();
        // Exactly three questions, one for each Next.
        ASSERT_EQ(ui.messages().size(), before + 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui.messages()[before + size_t(i)].prompt, questions[i]);
        field("txtFolder1")->setText(root);
        next();
        // With both a server and a folder, Next asks nothing and reaches page 4.
        EXPECT_EQ(window->CurrentPage, 4) << "a server and a folder need no question";
        EXPECT_EQ(ui.messages().size(), before + 3);
    });
}

TEST_F(ProjectWizardWindowTest, LeavingAFolderBoxThatNamesNoFolderHasNoOtherEffect) {
    run([&] {
        next();
        next();
        QLineEdit* folder = field("txtFolder0");
        // The window must be active for setFocus to take effect and for hasFocus to report it.
        QApplication::setActiveWindow(window);
        folder->setFocus();
        folder->setText(root + "missing");
        ASSERT_TRUE(folder->hasFocus());
        // Leaving the box for a missing folder adds the "/", warns, and keeps the focus, so the
        // click on Cancel never closes the window.
        QTest::mouseClick(window->cmdCancel(), Qt::LeftButton);
        EXPECT_TRUE(window->isVisible()) << "Cancel did nothing but warn";
        EXPECT_EQ(folder->text(), root + "missing/");
        EXPECT_EQ(prompts().last(), "The specified folder does not exist.  Please enter a valid folder.");
        EXPECT_TRUE(folder->hasFocus());
        folder->setText("");
        // With the box empty, the focus leaves without a warning and Cancel closes the wizard.
        QTest::mouseClick(window->cmdCancel(), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible()) << "an empty box lets the focus go";
    });
}

TEST_F(ProjectWizardWindowTest, BrowsingAndTheServerListFromServersDat) {
    ScramblerCipher cipher;
    RemoteServer home;
    home.Description = "home";
    RemoteServer work;
    work.Description = "Work";
    // Written as Work then home, but listed as "home" then "Work". The list is sorted ignoring
    // case, since plain character order would put "W" before "h".
    ASSERT_EQ(serversfile::Write(host.ProgramPath + "config/servers.dat", {work, home}, cipher), "");
    // The browsed folder comes without its final "/", and the box receives it with one.
    host.BrowsedFolder = root.chopped(1);
    run([&] {
        auto* servers = child<QComboBox>("cboRemoteServer");
        QStringList entries;
        for (int i = 0; i < servers->count(); ++i)
            entries << servers->itemText(i);
        EXPECT_EQ(entries, QStringList({"(None)", "home", "Work"}));
        EXPECT_EQ(servers->currentText(), "(None)");
        child<QPushButton>("cmdBrowse1")->click();
        EXPECT_EQ(field("txtFolder1")->text(), root);
        // An empty BrowsedFolder stands for a cancelled browse.
        host.BrowsedFolder.clear();
        child<QPushButton>("cmdBrowse1")->click();
        EXPECT_EQ(field("txtFolder1")->text(), root) << "a cancelled choice changes nothing";

        // The servers dialog chooses "work" in any case; a dialog left with
        // Cancel keeps the earlier choice.
        servers->setCurrentText("home");
        ui.onDialog([](QDialog& dialog) {
            auto& d = dynamic_cast<frmRemoteServers&>(dialog);
            // " WORK " selects the list's "Work", so the match ignores blanks and case.
            d.SelectedServer = " WORK ";
            return int(QDialog::Accepted);
        });
        child<QPushButton>("cmdRemoteServers")->click();
        EXPECT_EQ(servers->currentText(), "Work");
        ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
        child<QPushButton>("cmdRemoteServers")->click();
        EXPECT_EQ(servers->currentText(), "Work");
    });
}

TEST_F(ProjectWizardWindowTest, SearchExtensionsIsKeptAtEveryClose) {
    // The host's document extensions are set, yet the first run still shows the wizard's own
    // default list.
    host.HostSettings.insert("General|WebDocumentExtensions", " *.html; ");
    run([&] {
        EXPECT_EQ(field("txtExt")->text(),
                  "*.html;*.gif;*.jpg;*.jpeg;*.wav;*.png;*.svg;*.webp;*.ico;*.avif;*.css;*.js;*.mjs;"
                  "*.woff;*.woff2;*.ttf;*.otf;*.pdf;*.mp4;*.webm;*.ogg;*.mp3;*.txt;*.xml;*.json;");
        field("txtExt")->setText(" *.php; ");
    });
    // The cancelled first run has already stored the extensions, trimmed.
    EXPECT_EQ(host.Settings.value("|SearchExtensions"), "*.php;");
    run([&] {
        EXPECT_EQ(field("txtExt")->text(), "*.php;");
        field("txtExt")->setText("");
        // The close box also stores the extensions, here as a blank. None of these closes records
        // a ProjectFile.
        window->close(); // the close box
    });
    EXPECT_EQ(host.Settings.value("|SearchExtensions").trimmed(), "") << "saved as a blank";
    EXPECT_FALSE(host.Settings.contains("|ProjectFile"));
}

TEST_F(ProjectWizardWindowTest, FinishWritesTheProjectAndAsksBeforeReplacingOne) {
    // An old project already exists under the name the wizard will choose.
    foldertree::make(root, "Site.tqp", "old project");
    const tq::Truth kept = run([&] {
        toPublishPage(true);
        field("txtFolder1")->setText(root);
        child<QComboBox>("cboRemoteServer")->addItem("Home");
        child<QComboBox>("cboRemoteServer")->setCurrentText("Home");
        // A server and a folder are both set, so Next goes straight to page 5 without a question.
        next();
        field("txtExt")->setText("*.html;");
        next();
        // No to replacing the file keeps the wizard on page 4 with the old file untouched; the run
        // then ends through Cancel.
        ui.answer(platform::vbNo);
        window->cmdFinish()->click();
        EXPECT_TRUE(prompts().last().startsWith("The project file " + root + "Site.tqp already exists."));
        EXPECT_EQ(window->CurrentPage, 4);
        EXPECT_TRUE(window->isVisible());
    });
    EXPECT_EQ(kept, tq::TruthFalse);
    EXPECT_EQ(foldertree::read(root + "Site.tqp"), "old project");

    // The second run finds "*.html;" from the first run's close, which is why the project holds
    // only index.html.
    const tq::Truth made = run([&] {
        toPublishPage(true);
        field("txtFolder1")->setText(root);
        // The Yes answers the question about having no server.
        ui.answer(platform::vbYes);
        next();
        next();
        ui.answer(platform::vbYes); // replace it
        window->cmdFinish()->click();
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(made, tq::TruthTrue);
    // Only a successful Finish records the project's path in the settings.
    EXPECT_EQ(host.Settings.value("|ProjectFile"), root + "Site.tqp");
    const ProjectFile project = ProjectFile::Read(root + "Site.tqp");
    ASSERT_TRUE(project.Sound());
    EXPECT_EQ(project.Header().Version, "4.0");
    EXPECT_EQ(project.Header().RemoteServer.trimmed(), "(None)");
    EXPECT_EQ(project.UsedEntries().size(), 1) << "only *.html: index.html";
}

// A name and a description in any script are kept as typed; text the
// project file cannot hold whole is refused on its page with the reason.
TEST_F(ProjectWizardWindowTest, NamesAndDescriptionsInAnyScriptAreKeptOrRefusedOnTheirPage) {
    const QString name = QStringLiteral("Site A \u6771\u4eac");
    const QString description = QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30b5\u30a4\u30c8");
    const tq::Truth made = run([&] {
        next();
        next();
        field("txtName")->setText(name);
        field("txtFolder0")->setText(root);
        auto* box = child<QPlainTextEdit>("txtDescription");
        // 101 characters are far below the box's 300, yet they are refused, so the limit is on the
        // stored field rather than on the character count.
        box->setPlainText(QString(101, QChar(0x8aac)));
        next();
        EXPECT_EQ(window->CurrentPage, 2);
        EXPECT_TRUE(prompts().last().startsWith("The description is too long for the project file"))
            << prompts().last().toStdString();
        box->setPlainText(description);
        next();
        ASSERT_EQ(window->CurrentPage, 3);
        field("txtFolder1")->setText(root);
        // A folder without a server gets the second question, answered Yes.
        ui.answer(platform::vbYes); // no server
        next();
        window->cmdFinish()->click();
    });
    EXPECT_EQ(made, tq::TruthTrue);
    // The project file is named with the name exactly as typed.
    const ProjectFile project = ProjectFile::Read(root + name + ".tqp");
    EXPECT_EQ(project.Header().Name.trimmed(), name);
    EXPECT_EQ(project.Header().Description.trimmed(), description);
}

TEST_F(ProjectWizardWindowTest, AProjectFileThatCannotBeWrittenWarnsAndStays) {
    // A folder sits at the project file's path, so Finish cannot write it.
    QDir().mkpath(root + "Site.tqp/");
    const tq::Truth result = run([&] {
        toPublishPage(false);
        ui.answer(platform::vbYes);
        next();
        // A Yes is queued for whatever Finish asks before it writes.
        ui.answer(platform::vbYes);
        window->cmdFinish()->click();
        EXPECT_TRUE(prompts().last().startsWith("The project file " + root + "Site.tqp could not be written"))
            << prompts().last().toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentPage, 4);
    });
    // A failed write leaves the wizard open and records no ProjectFile, and the run ends as
    // cancelled.
    EXPECT_EQ(result, tq::TruthFalse);
    EXPECT_FALSE(host.Settings.contains("|ProjectFile"));
}

// The description holds 300 characters: keys typed beyond that are dropped
// where they are typed, and those typed after them still go in at the caret,
// in order, the text already there kept whole.
TEST_F(ProjectWizardWindowTest, KeysTypedIntoAFullDescriptionAreDroppedWithoutMovingTheCaret) {
    // Each case is traced by the 300-character limit. 298 + "abcd" keeps "ab". A full box ignores
    // "Qz". 298 characters with the caret at 150 take "ab" there and drop "c".
    const struct {
        const char* name;
        QString start;
        int caret;
        const char* typed;
        QString expected;
    } cases[] = {
        {"at the end", QString(298, u'x'), 298, "abcd", QString(298, u'x') + "ab"},
        {"in the middle, full", QString(300, u'x'), 100, "Qz", QString(300, u'x')},
        {"in the middle, two short", QString(150, u'x') + QString(148, u'y'), 150, "abc",
         QString(150, u'x') + "ab" + QString(148, u'y')},
    };
    run([&] {
        next();
        next();
        auto* box = child<QPlainTextEdit>("txtDescription");
        for (const auto& c : cases) {
            box->setPlainText(c.start);
            // The caret is placed before typing; keyClicks then types at that caret.
            QTextCursor caret = box->textCursor();
            caret.setPosition(c.caret);
            box->setTextCursor(caret);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->toPlainText(), c.expected) << c.name;
        }
    });
}
