/*
 * Tests the remote-servers dialog against a real servers.dat in a temp folder. TestServices points
 * the dialog at that file and scripts the folder browser, the fixture reads and writes the file
 * through serversfile with the scrambler cipher, and ScriptedUi answers and records message boxes.
 * A typical case stores servers, sets the last-server entry and opens the dialog. It then works
 * the dialog's widgets and checks the combo, the fields, the prompts and the file's bytes. The
 * cases cover opening, password modes, names, deletion, cancelling, ports, failed or refused
 * saves, Windows-1252 limits, permissions, typing ahead and damaged files.
 */
#include "projects/shared/frmRemoteServers.h"

#include "controls/CharacterLimit.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/Codec.h"
#include "platform/UiSeam.h"
#include "projects/shared/OwnRemoteServerServices.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using platform::vbNo;
using platform::vbYes;

// The FTP client's own services with a servers.dat and a folder dialog of
// the test's choosing.
class TestServices : public OwnRemoteServerServices {
public:
    // path is set afresh for each test in SetUp. browsed is what the folder dialog "returns".
    QString path;
    QString browsed;
    QString ServersFile() override { return path; }
    QString BrowseForFolder(QWidget*) override { return browsed; }
};

// Stores a password (PasswordMode 1), so tests can see it shown and then removed. Other fields
// keep RemoteServer's defaults, port 21 among them, as the port test below relies on.
RemoteServer server(const QString& description, const QString& address) {
    RemoteServer s;
    s.Description = description;
    s.Address = address;
    s.User = "anna";
    s.Password = "secret";
    s.PasswordMode = 1;
    return s;
}

class RemoteServersTest : public ::testing::Test {
protected:
    // Each test gets its own config folder, so the file starts out absent.
    void SetUp() override { services.path = testenv::makeTempDir("config") + "/servers.dat"; }

    void store(const QList<RemoteServer>& servers) {
        ScramblerCipher cipher;
        // Write returns an error text, which is empty on success.
        ASSERT_EQ(serversfile::Write(services.path, servers, cipher), "");
    }
    QStringList storedDescriptions() {
        ScramblerCipher cipher;
        QStringList names;
        for (const RemoteServer& s : serversfile::Read(services.path, cipher).servers)
            names << s.Description;
        return names;
    }
    QByteArray fileBytes() const {
        QFile file(services.path);
        // The marker differs from any real content, the empty file included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    std::unique_ptr<frmRemoteServers> open() {
        auto dialog = std::make_unique<frmRemoteServers>(services);
        dialog->show();
        return dialog;
    }
    static QStringList entries(const frmRemoteServers& d) {
        QStringList list;
        for (int i = 0; i < d.cboSaved()->count(); ++i)
            list << d.cboSaved()->itemText(i);
        return list;
    }
    QStringList prompts() const {
        QStringList texts;
        for (const platform::MessageRequest& m : ui.messages())
            texts << m.prompt;
        return texts;
    }
    // Writes the entry the dialog reads at opening to pick the server shown.
    static void setLastServer(const QString& name) { modMain::SaveRegEntry(2000, "LastServer", name); }

    TestServices services;
    platform::ScriptedUi ui;
};

TEST_F(RemoteServersTest, OpeningSelectsTheLastServerWithoutRegardToCase) {
    RemoteServer work = server("Work", "work.test");
    work.Port = 2121;
    work.PasswordMode = 0;
    work.ShowLoginMessages = 0;
    store({server("Home Site", "home.test"), work});
    // Blanks and case are ignored: "  work " selects the record named "Work".
    setLastServer("  work ");
    auto d = open();
    EXPECT_EQ(entries(*d), (QStringList{"Home Site", "Work"}));
    EXPECT_EQ(d->cboSaved()->currentText(), "Work");
    // CurrentServer counts from 1, so Work, the second record, is 2; 0 means an unsaved server, as
    // below.
    EXPECT_EQ(d->CurrentServer(), 2);
    EXPECT_EQ(d->txtAddress()->text(), "work.test");
    EXPECT_EQ(d->txtPort()->text(), "2121");
    EXPECT_EQ(d->txtPassword()->text(), "") << "asked for, the password is neither kept nor shown";
    EXPECT_FALSE(d->txtPassword()->isEnabled());
    EXPECT_TRUE(d->opgPassword(0)->isChecked());
    EXPECT_FALSE(d->chkShowMessages()->isChecked());
    EXPECT_EQ(d->txtPassword()->echoMode(), QLineEdit::Password);
    // Matches the 30-byte password field of a record.
    EXPECT_EQ(CharacterLimit::Of(d->txtPassword()), 30);
    EXPECT_FALSE(d->IsServerModified());
    EXPECT_EQ(prompts(), QStringList());

    // A name no longer in the file selects nothing and leaves a new server.
    setLastServer("Gone");
    auto fresh = open();
    // With no match nothing is selected, and the fields take a new server's defaults.
    EXPECT_EQ(fresh->cboSaved()->currentIndex(), -1);
    EXPECT_EQ(fresh->CurrentServer(), 0);
    EXPECT_EQ(fresh->txtPort()->text(), "21");
    EXPECT_TRUE(fresh->opgPassword(0)->isChecked());
    EXPECT_TRUE(fresh->chkShowMessages()->isChecked());
}

// A field's limit counts the file's units but never keeps half of a pair.
// Choosing to be asked for the password removes the stored one: its field
// in servers.dat (scrambled with a fixed key, so as good as clear) holds
// blanks again, and the dialog no longer shows it.
TEST_F(RemoteServersTest, ChoosingToBeAskedRemovesTheStoredPassword) {
    store({server("Home Site", "home.test"), server("Work", "work.test")});
    const auto storedPassword = [this](int record) {
        ScramblerCipher cipher;
        // A record's password field is 30 bytes from offset 134. It is decrypted with the same
        // fixed-key cipher and its blanks are trimmed.
        const QByteArray field = fileBytes().mid(record * serversfile::kRecordLength + 134, 30);
        return cipher.Decrypt(platform::fromCp1252(field)).trimmed();
    };
    ASSERT_EQ(storedPassword(0), "secret");
    auto d = open();
    d->SelectSaved(0);
    EXPECT_EQ(d->txtPassword()->text(), "secret");
    EXPECT_TRUE(d->txtPassword()->isEnabled());
    // Option 0 is "ask for the password": choosing it empties and disables the field and counts as
    // a change.
    d->opgPassword(0)->click();
    EXPECT_EQ(d->txtPassword()->text(), "");
    EXPECT_FALSE(d->txtPassword()->isEnabled());
    EXPECT_TRUE(d->IsServerModified());
    d->cmdSave()->click();
    // Save rewrites the file, and only record 0's field turns to blanks.
    EXPECT_EQ(storedPassword(0), "") << "the password is gone from the file";
    EXPECT_EQ(storedPassword(1), "secret") << "the other server keeps its own";
    // Selecting away and back reloads record 0 from the saved data, so the modified flag is clear
    // again.
    d->SelectSaved(1);
    d->SelectSaved(0);
    EXPECT_EQ(d->txtPassword()->text(), "");
    EXPECT_TRUE(d->opgPassword(0)->isChecked());
    EXPECT_FALSE(d->IsServerModified());
    d->opgPassword(1)->click();
    EXPECT_TRUE(d->txtPassword()->isEnabled()) << "a password can be typed again";
    EXPECT_EQ(prompts(), QStringList());
}

TEST_F(RemoteServersTest, AFieldsLimitKeepsWholeCharacters) {
    auto d = open();
    // 29 units plus a surrogate pair make 31. A limit of 30 would split the pair, so the whole
    // emoji is dropped, leaving 29.
    d->txtPassword()->setText(QString(29, u'a') + QStringLiteral("\U0001F600"));
    EXPECT_EQ(d->txtPassword()->text(), QString(29, u'a'));
}

TEST_F(RemoteServersTest, TwoRecordsOfOneNameAreBothListedAndShowTheFirst) {
    store({server("Twin", "first.test"), server("Twin", "second.test")});
    auto d = open();
    EXPECT_EQ(entries(*d), (QStringList{"Twin", "Twin"}));
    d->SelectSaved(1);
    // The second entry still reports record 1 and the first address: a name selects the first
    // record that has it.
    EXPECT_EQ(d->CurrentServer(), 1);
    EXPECT_EQ(d->txtAddress()->text(), "first.test");
}

TEST_F(RemoteServersTest, ADescriptionAloneIsNoChangeAndSavingItAddsARecord) {
    store({server("Home Site", "home.test"), server("Work", "work.test")});
    auto d = open();
    d->SelectSaved(0);
    d->txtDesc()->setText("Home Copy");
    // A new description alone is no modification, so leaving the server asks nothing and drops it.
    EXPECT_FALSE(d->IsServerModified());
    d->SelectSaved(1);
    EXPECT_EQ(prompts(), QStringList()) << "no save prompt";
    EXPECT_EQ(d->txtDesc()->text(), "Work");

    d->SelectSaved(0);
    d->txtDesc()->setText("Home Copy");
    // Saving under a new description appends a third record; the old one keeps its name.
    d->cmdSave()->click();
    EXPECT_EQ(storedDescriptions(), (QStringList{"Home Site", "Work", "Home Copy"}));
    EXPECT_EQ(d->cboSaved()->currentText(), "Home Copy");
    EXPECT_EQ(d->CurrentServer(), 3);

    // A description that differs only in case overwrites that record.
    d->cmdNew()->click();
    d->txtDesc()->setText("WORK");
    d->txtAddress()->setText("new.work.test");
    d->cmdSave()->click();
    // "WORK" matches "Work" regardless of case, overwrites record 2 and stores the new spelling.
    EXPECT_EQ(storedDescriptions(), (QStringList{"Home Site", "WORK", "Home Copy"}));
    EXPECT_EQ(d->Servers()[1].Address, "new.work.test");
    EXPECT_EQ(d->CurrentServer(), 2);
}

TEST_F(RemoteServersTest, ADeletionReachesTheFileOnlyWithTheNextSave) {
    // Runs twice from a freshly stored file: first ending with Cancel, then with OK.
    for (const bool confirm : {false, true}) {
        store({server("Home Site", "home.test"), server("Work", "work.test")});
        setLastServer("Work");
        auto d = open();
        // The queued Yes answers the delete confirmation.
        ui.answer(vbYes);
        d->cmdDelete()->click();
        EXPECT_EQ(entries(*d), QStringList{"Home Site"});
        EXPECT_EQ(d->cboSaved()->currentText(), "Home Site") << "the first entry is shown";
        EXPECT_EQ(storedDescriptions(), (QStringList{"Home Site", "Work"})) << "not written yet";
        (confirm ? d->cmdOK() : d->cmdCancel())->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(storedDescriptions(),
                  (confirm ? QStringList{"Home Site"} : QStringList{"Home Site", "Work"}));
        // Only OK names a chosen server, the entry shown after the deletion.
        EXPECT_EQ(d->SelectedServer, confirm ? "Home Site" : "");
    }
    // Every queued answer was used, so no prompt was skipped.
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST_F(RemoteServersTest, DeletingTheOnlyServerLeavesANewOneThatOkCannotSave) {
    store({server("Only", "only.test")});
    setLastServer("Only");
    auto d = open();
    ui.answer(vbNo);
    d->cmdDelete()->click(); // answered No: nothing happens
    EXPECT_EQ(entries(*d), QStringList{"Only"});
    ui.answer(vbYes);
    d->cmdDelete()->click();
    EXPECT_EQ(entries(*d), QStringList());
    EXPECT_EQ(d->CurrentServer(), 0);
    EXPECT_EQ(d->txtDesc()->text(), "");
    EXPECT_EQ(d->txtPort()->text(), "21");
    // With nothing saved, Delete says so without asking. OK then refuses the empty description and
    // the dialog stays open.
    d->cmdDelete()->click();
    d->cmdOK()->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts(),
              (QStringList{"Are you sure you want to delete this remote server?",
                           "Are you sure you want to delete this remote server?",
                           "You cannot delete an unsaved remote server.",
                           "You must specify a description for this remote server before you can save "
                           "and exit."}));
    // The delete question is Yes/No; the missing description is an exclamation.
    EXPECT_EQ(ui.messages()[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(ui.messages()[3].style, platform::vbExclamation);
    EXPECT_EQ(storedDescriptions(), QStringList{"Only"});
}

TEST_F(RemoteServersTest, CancelDropsANewServerWithoutAskingAndAskesForAChangedStoredOne) {
    store({server("Home Site", "home.test")});
    const QByteArray before = fileBytes();
    auto d = open();
    d->txtDesc()->setText("Typed");
    d->txtAddress()->setText("typed.test");
    // A new, never saved server is dropped on Escape without a prompt, and the file keeps every
    // byte.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(prompts(), QStringList());
    EXPECT_EQ(fileBytes(), before);

    // A changed stored server: Cancel offers to save; the close box does not.
    auto again = open();
    again->SelectSaved(0);
    again->txtUser()->setText("bob");
    again->close();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(prompts(), QStringList());
    again->show();
    ui.answer(vbYes);
    // Cancel on a changed stored server asks to save, and Yes writes the edit. SelectedServer
    // stays empty, since Cancel chooses nothing.
    again->cmdCancel()->click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(prompts(), QStringList{"Do you wish to save changes to: Home Site?"});
    EXPECT_EQ(again->SelectedServer, "");
    ScramblerCipher cipher;
    EXPECT_EQ(serversfile::Read(services.path, cipher).servers.value(0).User, "bob");
}

TEST_F(RemoteServersTest, DeletingAnEditedServerOffersToSaveItAgainAtTheEnd) {
    store({server("Home Site", "home.test"), server("Work", "work.test")});
    setLastServer("Home Site");
    auto d = open();
    d->txtAddress()->setText("moved.test");
    ui.answer(vbYes); // delete
    ui.answer(vbYes); // save the edits the selection that follows finds
    d->cmdDelete()->click();
    EXPECT_EQ(prompts(), (QStringList{"Are you sure you want to delete this remote server?",
                                      "Do you wish to save changes to: Home Site?"}));
    // After the deletion, moving to the next entry finds Home Site's edits, and the Yes saves them
    // as a new record behind Work.
    EXPECT_EQ(entries(*d), (QStringList{"Work", "Home Site"}));
    // Servers() keeps three slots: the blanked deleted record, Work and the re-saved Home Site.
    // The file holds only the two with names.
    EXPECT_EQ(d->Servers().size(), 3);
    EXPECT_EQ(d->Servers()[0].Description, "") << "the deleted record stays blank";
    EXPECT_EQ(d->Servers()[2].Address, "moved.test");
    EXPECT_EQ(storedDescriptions(), (QStringList{"Work", "Home Site"}));
    EXPECT_EQ(d->cboSaved()->currentText(), "Work") << "the entry the deletion chose";
    EXPECT_EQ(d->txtAddress()->text(), "work.test");
}

// A choice whose save prompt was answered Yes but whose save could not
// happen keeps the edits, and the list goes back to the server they belong to.
TEST_F(RemoteServersTest, AChoiceWhoseSaveFailedKeepsTheEdits) {
    store({server("Home Site", "home.test"), server("Work", "work.test")});
    setLastServer("Home Site");
    auto d = open();
    d->txtUser()->setText("bob");
    // Port 0 makes the save that the Yes asks for fail validation.
    d->txtPort()->setText("0");
    ui.answer(vbYes);
    // Down moves the combo to Work as a user's choice would, which raises the save prompt.
    QTest::keyClick(d->cboSaved(), Qt::Key_Down); // the user's choice of "Work"
    EXPECT_EQ(prompts(), (QStringList{"Do you wish to save changes to: Home Site?",
                                      "The port must be a number from 1 to 65535."}));
    // The combo returns to Home Site, the server the kept edits belong to.
    EXPECT_EQ(d->cboSaved()->currentText(), "Home Site");
    EXPECT_EQ(d->CurrentServer(), 1);
    EXPECT_EQ(d->txtUser()->text(), "bob");
    EXPECT_EQ(storedDescriptions(), (QStringList{"Home Site", "Work"}));

    // Answered No, the edits are dropped and the choice goes ahead.
    ui.answer(vbNo);
    d->SelectSaved(1);
    EXPECT_EQ(d->txtAddress()->text(), "work.test");
    EXPECT_EQ(d->txtUser()->text(), "anna");
    EXPECT_EQ(d->CurrentServer(), 2);
}

TEST_F(RemoteServersTest, PortsAreOneTo65535AndOthersAreRefusedBeforeAnythingIsWritten) {
    store({server("Home Site", "home.test")});
    setLastServer("Home Site");
    const QByteArray before = fileBytes();
    // Out-of-range numbers, a sign, letters and an empty field are each refused before anything is
    // written.
    for (const char* port : {"0", "70000", "-21", "abc", ""}) {
        auto d = open();
        d->txtPort()->setText(port);
        const qsizetype told = prompts().size();
        d->cmdOK()->click();
        EXPECT_TRUE(d->isVisible()) << port;
        EXPECT_EQ(d->SelectedServer, "") << port;
        EXPECT_EQ(prompts().mid(told), QStringList{"The port must be a number from 1 to 65535."}) << port;
        EXPECT_EQ(d->Servers()[0].Port, 21) << port;
        EXPECT_EQ(fileBytes(), before) << port;
        // Focus goes back to the port field so it can be corrected.
        EXPECT_EQ(d->focusWidget(), d->txtPort()) << port;
    }
    auto d = open();
    // A leading blank and a fraction are accepted: " 50000.4" rounds to 50000, and that value is
    // written back into the field.
    d->txtPort()->setText(" 50000.4");
    const qsizetype told = prompts().size();
    d->cmdOK()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(prompts().size(), told) << "the rounded port is no change left to save";
    EXPECT_EQ(d->txtPort()->text(), "50000");
    // The port sits at offset 100 as two bytes, low byte first: 50000 is 0xC350, giving 0x50 then
    // 0xC3.
    EXPECT_EQ(fileBytes().mid(100, 2), QByteArray("\x50\xc3", 2));
    EXPECT_EQ(d->ChosenServer().Port, 50000);
}

TEST_F(RemoteServersTest, AFailedSaveWarnsKeepsTheDialogAndTheOldFile) {
    services.path = testenv::makeTempDir("failing") + "/servers.dat";
    ScramblerCipher cipher;
    // The file holds one record encoded directly, so it is small before the save.
    ASSERT_TRUE(testenv::writeFile(services.path,
                                   serversfile::EncodeRecord(server("Home Site", "home.test"), cipher)));
    setLastServer("Home Site");
    const QByteArray before = fileBytes();
    auto d = open();
    d->txtAddress()->setText("changed.test");
    // The process may write no file past a few bytes: the new file cannot be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // A soft limit of 16 bytes with the hard limit unchanged, so the old limit can be put back
    // next.
    const rlimit small{16, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    d->cmdOK()->click();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("The remote servers could not be saved to " + services.path));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->SelectedServer, "");
    // A failed save leaves both the last-server entry and the file as they were.
    EXPECT_EQ(modMain::GetRegEntry(2000, "LastServer"), "Home Site");
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RemoteServersTest, TextsWindows1252CannotHoldAreRefusedAndNothingIsStoredAltered) {
    auto d = open();
    d->txtDesc()->setText(QString("Caf\u00e9 \u20ac"));
    d->txtAddress()->setText("cafe.test");
    d->opgPassword(1)->setChecked(true);
    // Some of these letters have no Windows-1252 byte, while every character of the description
    // has one.
    d->txtPassword()->setText(QString("za\u017c\u00f3\u0142\u0107"));
    // Refused before writing; the message names the password field, and focus moves there.
    d->cmdSave()->click();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0],
              "The password holds characters that cannot be stored with the remote servers. Please "
              "use other characters.");
    EXPECT_EQ(d->focusWidget(), d->txtPassword());
    // Only the empty file made on opening is there; nothing of the refused save reached it.
    EXPECT_EQ(fileBytes(), "") << "the empty file made on opening";
    EXPECT_TRUE(d->Servers().isEmpty());

    // ä and € both fit Windows-1252, so this save goes through.
    d->txtPassword()->setText(QString("p\u00e4ss \u20ac"));
    d->cmdOK()->click();
    EXPECT_EQ(d->SelectedServer, QString("Caf\u00e9 \u20ac"));
    ScramblerCipher cipher;
    const RemoteServer saved = serversfile::Read(services.path, cipher).servers.value(0);
    EXPECT_EQ(saved.Description, QString("Caf\u00e9 \u20ac"));
    EXPECT_EQ(saved.Password, QString("p\u00e4ss \u20ac"));
}

TEST_F(RemoteServersTest, OkSavesAndNamesTheChoiceInAPrivateFile) {
    // The config folder does not exist yet; opening creates it and an empty file.
    services.path = testenv::makeTempDir("fresh") + "/config/servers.dat";
    auto d = open();
    EXPECT_TRUE(QFileInfo::exists(services.path)) << "made empty on opening";
    // The blanks around description and address are trimmed before saving.
    d->txtDesc()->setText("  Home Site ");
    d->txtAddress()->setText(" home.test ");
    d->txtUser()->setText("anna");
    d->txtRemoteFolder()->setText("/www");
    d->chkShowMessages()->setChecked(false);
    d->cmdOK()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->SelectedServer, "Home Site");
    EXPECT_EQ(modMain::GetRegEntry(2000, "LastServer"), "Home Site");
    const RemoteServer chosen = d->ChosenServer();
    EXPECT_EQ(chosen.Address, "home.test");
    EXPECT_EQ(chosen.Port, 21);
    // Nothing was chosen for the password, so the fresh server's option 0, ask for it, is saved.
    EXPECT_EQ(chosen.PasswordMode, 0);
    EXPECT_EQ(chosen.ShowLoginMessages, 0);
    EXPECT_EQ(chosen.RemoteFolder, "/www");
    EXPECT_EQ(d->txtUser()->text(), "anna") << "the fields stay readable";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(services.path).constData(), &st), 0);
    // The file is 0600, and the folder has no group or other permission bits (0x0077 in
    // QFile::Permissions).
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(QFileInfo(services.path).path()).permissions() & 0x0077, 0);
}

// A server typed in one go, faster than the dialog answers, Tab going from
// box to box: every key reaches its box in the order typed, and what OK
// saves is what was typed. The dialog opens on the last server, its boxes
// filled: each takes keys typed ahead as it takes them typed slowly, and
// the keys typed right behind New's letter reach the emptied description,
// whatever New does before the focus gets there.
TEST_F(RemoteServersTest, AServerTypedAheadIsSavedAsTyped) {
    store({server("Home Site", "home.test")});
    setLastServer("Home Site");
    frmRemoteServers d(services);
    TypeAheadBehind(OpensWindow(d), d, "gr33n");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d, testenv::kWaitMs));
    ASSERT_EQ(d.txtAddress()->text(), "home.test");
    // Reports boxes where keys arrived out of order or lost an emoji, and which boxes took keys.
    // The expected list is the seven line edits in tab order.
    const TypeAheadReport typed = TypeIntoEveryBox(d, "gr33n");
    EXPECT_EQ(typed.outOfOrder, QStringList());
    EXPECT_EQ(typed.emojiLost, QStringList());
    EXPECT_EQ(typed.typedInto, QStringList({"QLineEdit txtDesc", "QLineEdit txtAddress", "QLineEdit txtPort",
                                            "QLineEdit txtUser", "QLineEdit txtPassword",
                                            "QLineEdit txtRemoteFolder", "QLineEdit txtLocalFolder"}));
    // Alt+N and the text behind it are queued together, so the keys right after New must reach the
    // emptied description.
    typeahead::RunAllQueued(typeahead::ChordSteps(d, Qt::Key_N, Qt::AltModifier) +
                            typeahead::TextSteps(d, "Green Site\tgreen.test\t2121\tgr33n"));
    d.cmdOK()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompts().join('|').toStdString();
    const RemoteServer chosen = d.ChosenServer();
    EXPECT_EQ(chosen.Description, "Green Site");
    EXPECT_EQ(chosen.Address, "green.test");
    EXPECT_EQ(chosen.Port, 2121);
    EXPECT_EQ(chosen.User, "gr33n");
    // The new server is appended behind Home Site, which stays as it was.
    EXPECT_EQ(storedDescriptions(), QStringList({"Home Site", "Green Site"}));
}

TEST_F(RemoteServersTest, AnUnreadableFileIsToldAndNeverWrittenOver) {
    // A named pipe stands at the path, so something exists there that cannot be read as the
    // servers file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(services.path).constData(), 0600), 0);
    auto d = open();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("The saved remote servers could not be read from " + services.path));
    d->txtDesc()->setText("Home Site");
    d->txtAddress()->setText("home.test");
    // OK refuses to write, since the file could not be read when the dialog opened.
    d->cmdOK()->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts().value(1),
              "The saved remote servers could not be read when this window opened, so they "
              "are not written over.");
    // The pipe is still in place; no regular file replaced it.
    EXPECT_TRUE(QFileInfo(services.path).isFile() == false && QFileInfo::exists(services.path));

    // A last record only partly there is left out with a warning.
    services.path = testenv::makeTempDir("partial") + "/servers.dat";
    store({server("Whole", "whole.test")});
    QFile file(services.path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // 400 extra bytes make a second record half as long as its 800.
    file.write(QByteArray(400, 'x'));
    file.close();
    auto partial = open();
    EXPECT_EQ(entries(*partial), QStringList{"Whole"});
    // This is the third prompt overall, since the two before it come from the pipe case on the
    // same ui.
    EXPECT_TRUE(prompts().value(2).contains("holds only 400 of its 800 bytes"));
}

TEST_F(RemoteServersTest, AFileOfRandomBytesIsRefusedAndKeptAsItIs) {
    // 1600 random bytes are exactly two records long, so the file's size alone does not give the
    // damage away.
    QByteArray noise(1600, '\0');
    QRandomGenerator generator(72);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    ASSERT_TRUE(testenv::writeFile(services.path, noise));
    auto d = open();
    EXPECT_TRUE(entries(*d).isEmpty()) << "no server made of noise";
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains("the file is damaged")) << prompts()[0].toStdString();
    d->txtDesc()->setText("Home Site");
    d->txtAddress()->setText("home.test");
    d->cmdOK()->click();
    // Even after OK the noise stays byte for byte; the file is never written over.
    EXPECT_EQ(testenv::readFile(services.path), noise);
}

TEST_F(RemoteServersTest, BrowsingEndsTheFolderWithASlash) {
    // A slash is added only when missing. A blank or empty answer, as from a cancelled browse,
    // keeps the old text.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/anna/site", "/home/anna/site/"},
        {"/home/anna/site/", "/home/anna/site/"},
        {"/", "/"},
        {"  ", "kept"},
        {"", "kept"},
    };
    for (const auto& [answer, expected] : cases) {
        auto d = open();
        d->txtLocalFolder()->setText("kept");
        services.browsed = answer;
        d->cmdLocalFolder()->click();
        EXPECT_EQ(d->txtLocalFolder()->text(), expected) << answer;
    }
}

// Uses the real services, not TestServices, so the file path and the General entry are the
// program's own.
TEST(OwnRemoteServerServices, TheFileLiesInTheConfigFolderAndLastServerInGeneral) {
    OwnRemoteServerServices services;
    EXPECT_EQ(services.ServersFile(), modMain::ProgramPath() + "config/servers.dat");
    services.SaveLastServer("Home Site");
    EXPECT_EQ(modMain::GetRegEntry("General", "LastServer"), "Home Site");
    EXPECT_EQ(services.LastServer(), "Home Site");
    // "secret" plus 24 blanks makes 30 characters, the password field's width, and it must come
    // back unchanged.
    EXPECT_EQ(services.Decrypt(services.Encrypt("secret" + QString(24, ' '))), "secret" + QString(24, ' '));
    EXPECT_FALSE(services.BrowseIcon().isNull());
    // This client leaves the list unsorted, and OK both saves and closes.
    EXPECT_FALSE(services.SortsList());
    EXPECT_TRUE(services.OkSaysExit());
}

} // namespace
