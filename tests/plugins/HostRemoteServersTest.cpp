// The remote-server dialog inside a wizard: everything through the host it
// was started with, on the same servers.dat as the FTP client.
#include "Dev/Plugins/common/HostRemoteServerServices.h"
#include "platform/UiSeam.h"
#include "projects/shared/frmRemoteServers.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testenv::FakePluginHost;

// The address comes from the lower-cased description, so "Gamma" becomes "gamma.test".
RemoteServer server(const QString& description, const QString& password) {
    RemoteServer s;
    s.Description = description;
    s.Address = description.toLower() + ".test";
    s.PasswordMode = 1;
    s.Password = password;
    return s;
}

// The combo's items as shown, top to bottom.
QStringList entries(const frmRemoteServers& d) {
    QStringList list;
    for (int i = 0; i < d.cboSaved()->count(); ++i)
        list << d.cboSaved()->itemText(i);
    return list;
}

TEST(HostRemoteServers, TheWizardsShareTheFtpClientsFileInAlphabeticalOrder) {
    FakePluginHost host;
    const QString path = host.ProgramPath + "config/servers.dat";
    ScramblerCipher ftpClient; // what the FTP client writes with
    // The records are written out of order and mixed in case, so the combo's alphabetical order
    // below does not just repeat the file.
    ASSERT_EQ(serversfile::Write(path, {server("Gamma", "g"), server("beta", "b"), server("Alpha", "a")},
                                 ftpClient),
              "");
    // The stored last server differs from the record only in case, yet "beta" is the one selected.
    host.HostSettings.insert("General|LastServer", "BETA");
    platform::ScriptedUi ui;
    HostRemoteServerServices services(host);
    frmRemoteServers d(services);
    d.show();
    EXPECT_EQ(entries(d), (QStringList{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(d.cboSaved()->currentText(), "beta");
    // beta is the second record in the file, hence 2, even though it is second in the combo too
    // only by chance of sorting.
    EXPECT_EQ(d.CurrentServer(), 2) << "records keep the file's order";
    EXPECT_EQ(d.txtPassword()->text(), "b");

    d.cmdNew()->click();
    d.txtDesc()->setText("Delta");
    d.txtAddress()->setText("delta.test");
    d.opgPassword(1)->click();
    d.txtPassword()->setText("d secret");
    // Saving hides the dialog, inserts Delta into the sorted list and records it as the host's
    // last server.
    d.cmdOK()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.SelectedServer, "Delta");
    EXPECT_EQ(entries(d), (QStringList{"Alpha", "beta", "Delta", "Gamma"}));
    EXPECT_EQ(host.HostSettings.value("General|LastServer"), "Delta");
    EXPECT_TRUE(host.Settings.isEmpty()) << "the wizard's own settings are not where LastServer goes";

    // The FTP client reads what the wizard wrote, passwords included.
    const serversfile::Contents read = serversfile::Read(path, ftpClient);
    QStringList written;
    for (const RemoteServer& s : read.servers)
        written << s.Description + "=" + s.Password;
    // Delta is appended after the original three, which keep their file order; each password reads
    // back through the same cipher.
    EXPECT_EQ(written, (QStringList{"Gamma=g", "beta=b", "Alpha=a", "Delta=d secret"}));
    EXPECT_EQ(ui.messages().size(), 0u);
}

// OK with no description warns about the description first. With a description but no address, it
// warns about the address. The dialog stays open after each warning.
TEST(HostRemoteServers, OkWarnsWithTheWizardsWordsAndBrowsingAsksTheHost) {
    FakePluginHost host;
    platform::ScriptedUi ui;
    HostRemoteServerServices services(host);
    frmRemoteServers d(services);
    d.show();
    d.cmdOK()->click();
    d.txtDesc()->setText("Site");
    d.cmdOK()->click();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "You must specify a description for this remote server before you can save.");
    EXPECT_EQ(ui.messages()[1].prompt,
              "You must specify an address for this remote server before you can save.");
    EXPECT_TRUE(d.isVisible());

    host.BrowsedFolder = "/srv/site";
    d.cmdLocalFolder()->click();
    // The folder the host returns gets a trailing slash.
    EXPECT_EQ(d.txtLocalFolder()->text(), "/srv/site/");
    EXPECT_TRUE(host.Calls.contains("BrowseForFolder"));
}

// A host that cannot name its configuration folder.
class NoConfigHost : public FakePluginHost {
public:
    // Returns an empty path in place of the configuration folder.
    QString Plugin_ConfigPath() override { return {}; }
};

TEST(HostRemoteServers, WithoutAConfigurationFolderNothingIsWrittenAnywhere) {
    NoConfigHost host;
    platform::ScriptedUi ui;
    HostRemoteServerServices services(host);
    EXPECT_EQ(services.ServersFile(), "");
    // A snapshot of the working directory shows that the empty path did not turn into a relative
    // file name.
    const QStringList before = QDir::current().entryList(QDir::Files);
    frmRemoteServers d(services);
    d.show();
    d.txtDesc()->setText("Site");
    d.txtAddress()->setText("site.test");
    d.cmdOK()->click();
    // Saving is refused and the dialog stays open, with no selection and no last server recorded.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.SelectedServer, "");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains("folder of the saved remote servers is not known"));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
    EXPECT_FALSE(host.HostSettings.contains("General|LastServer"));
}

} // namespace
