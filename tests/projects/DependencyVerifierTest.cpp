#include "panes/DependencyVerifier.h"

#include "FakeOnlineProbe.h"
#include "FixtureServer.h"
#include "platform/UiSeam.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DependencyVerification : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        clsInternetConnection::SetDefaultOnlineProbe(
            std::make_shared<FakeOnlineProbe>(OnlineProbe::Lan, true, true));
        list.setColumnCount(5);
        host.list = &list;
        host.baseURL = [this] { return base; };
        host.message = &message;
        host.busy = [this](bool on) { busyLog << on; };
    }

    void addRows(const QStringList& values) {
        for (const QString& value : values) {
            auto* item = new QTreeWidgetItem({"Image", value, "1, 0", "Unknown", "000 - Unverified"});
            list.addTopLevelItem(item);
            item->setSelected(true);
        }
    }
    QStringList statuses() const {
        QStringList s;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            s << list.topLevelItem(i)->text(4);
        return s;
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }

    FixtureServer server{QStringLiteral("http_server.py"), {}};
    QTreeWidget list;
    QLabel message;
    QString base;
    QList<bool> busyLog;
    DependencyVerifier::Host host;
};

} // namespace

TEST_F(DependencyVerification, StatusesOfEveryKindOfAddressAndTheFinalCount) {
    const QString dir = testenv::makeTempDir("verify");
    QFile(dir + "/there.gif").open(QIODevice::WriteOnly);
    base = root() + "/";
    addRows({"page#part", "/redirect", "missing", "/nostatus", "mailto:me@example.org",
             "file://" + dir + "/there.gif", "file://" + dir + "/gone.gif", "file://" + dir,
             root() + "/page"});
    list.topLevelItem(8)->setSelected(false);
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses().join("\n").toStdString(),
              QStringList({
                              clsInternetConnection::GetStatusDesc(200),
                              clsInternetConnection::GetStatusDesc(200),
                              clsInternetConnection::GetStatusDesc(404) + " (" + root() + "/missing)",
                              "400 - Bad Connection or Request (" + root() + "/nostatus)",
                              "200 - E-mail address, assuming OK",
                              "200 - OK",
                              "404 - Not Found (" + dir + "/gone.gif)",
                              "404 - Not Found (" + dir + ")",
                              "000 - Unverified",
                          })
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(message.text().toStdString(),
              "Verification process complete... 4 of 8 selected dependencies were verified as good.");
    EXPECT_EQ(busyLog, QList<bool>({true, false}));
    EXPECT_FALSE(verifier.Running());
}

TEST_F(DependencyVerification, OneConnectionServesEveryRowOfAServer) {
    base = root();
    addRows({"page", "missing", "/redirect", "nohead", "page#x", "empty"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(message.text().toStdString(),
              "Verification process complete... 5 of 6 selected dependencies were verified as good.");
    clsInternetConnection counter;
    ASSERT_TRUE(counter.OpenConnection(root() + "/connections"));
    QString count;
    ASSERT_TRUE(counter.ReadInternetFile(count));
    EXPECT_EQ(count, "2") << "one connection for the whole run, one for this question";
}

TEST_F(DependencyVerification, StopEndsTheRunAfterTheRowInProgress) {
    base = root();
    addRows({"page", "page", "page", "page"});
    DependencyVerifier* running = nullptr;
    int nestedRuns = 0;
    host.afterRow = [&](int row) {
        if (row == 0) {
            // A second Verify inside the first is refused; Stop takes effect after this row.
            running->Click(DependencyVerifier::VerifySelected);
            running->Click(DependencyVerifier::SelectNone);
            running->Click(DependencyVerifier::Stop);
        }
        ++nestedRuns;
    };
    DependencyVerifier verifier(host);
    running = &verifier;
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(nestedRuns, 1);
    EXPECT_EQ(statuses(), QStringList({clsInternetConnection::GetStatusDesc(200), "000 - Unverified",
                                       "000 - Unverified", "000 - Unverified"}));
    EXPECT_EQ(message.text(),
              "Verification process aborted... 1 of 4 selected dependencies were verified as good.");
    EXPECT_EQ(list.selectedItems().size(), 4); // Select None was ignored during the run
}

TEST_F(DependencyVerification, AFailedDialEndsARunThatNeedsTheInternetAndCleansUp) {
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
    addRows({"mailto:a@b", "http://example.invalid/a.gif"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(message.text(), "An Internet connection could not be established.");
    EXPECT_EQ(statuses(), QStringList({"000 - Unverified", "000 - Unverified"}));
    EXPECT_EQ(busyLog, QList<bool>({true, false}));

    // Without the Internet, the machine's own servers, mail and file addresses are still checked.
    busyLog.clear();
    list.topLevelItem(1)->setText(1, root() + "/page");
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(),
              QStringList({"200 - E-mail address, assuming OK", clsInternetConnection::GetStatusDesc(200)}));
    EXPECT_EQ(busyLog, QList<bool>({true, false}));
}

TEST(DependencyAddresses, JoinedToTheBase) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://h/dir", "img/a.gif", "http://h/dir/img/a.gif"},
        {"http://h/dir/", "img/a.gif", "http://h/dir/img/a.gif"},
        {"http://h/dir/", "/img/a.gif", "http://h/img/a.gif"},
        {"", "img/a.gif", "img/a.gif"},
        {"c:/web", "/img/a.gif", "c:/web/img/a.gif"},
        {"http://h/dir/", "https://x/y", "https://x/y"},
    };
    for (const auto& [base, address, joined] : cases)
        EXPECT_EQ(DependencyVerifier::JoinAddress(base, address), joined) << base << " " << address;
}

TEST(DependencyButtons, JumpToTagNeedsOneSelectedRow) {
    platform::ScriptedUi ui;
    QTreeWidget list;
    list.setColumnCount(5);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* position : {"3, 7", "9, 2"})
        list.addTopLevelItem(
            new QTreeWidgetItem({"Image", "a.gif", position, "Unknown", "000 - Unverified"}));
    QList<QPair<int, int>> jumps;
    DependencyVerifier::Host host;
    host.list = &list;
    host.jumpTo = [&](int line, int column) { jumps.append({line, column}); };
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::JumpToTag);
    verifier.Click(DependencyVerifier::SelectAll);
    verifier.Click(DependencyVerifier::JumpToTag);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please highlight an item.");
    EXPECT_EQ(ui.messages()[1].prompt, "Please highlight a single item.");
    verifier.Click(DependencyVerifier::SelectNone);
    list.topLevelItem(1)->setSelected(true);
    verifier.Click(DependencyVerifier::JumpToTag);
    EXPECT_EQ(jumps, (QList<QPair<int, int>>{{9, 2}}));
}
