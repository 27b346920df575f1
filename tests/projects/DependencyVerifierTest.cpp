/*
 * Exercises a DependencyVerifier from the outside, through the callbacks of its Host, against a
 * local fixture web server and temporary folders. Each fixture test fills a five-column tree list
 * with selected rows and points the host's callbacks at fixture members. It then calls Click with
 * VerifySelected, and checks the status column, the message panel and the busy log once Click
 * returns, so the whole run happens inside that call. Separate tests cover JoinAddress on its own
 * and the JumpToTag button's selection rules.
 */
#include "panes/DependencyVerifier.h"

#include "core/ListViewHelpers.h"
#include "panes/DocumentAnalysis.h"
#include "platform/UiSeam.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns everything the host's callbacks reach: the server, the list, the message label, the base
// address and the busy log. The callbacks capture this fixture rather than copying values, so a
// test may change base or the panel after SetUp and the verifier sees the new value when it next
// asks.
class DependencyVerification : public ::testing::Test {
protected:
    // Asserts that the server started before anything else, because every expectation depends on
    // its port. The fake probe becomes the default, so each clsInternetConnection created later
    // during a run sees a working connection unless a test replaces the probe. Five columns match
    // the rows that addRows builds.
    void SetUp() override {
        ASSERT_TRUE(server.started());
        clsInternetConnection::SetDefaultOnlineProbe(
            std::make_shared<FakeOnlineProbe>(OnlineProbe::Lan, true, true));
        list.setColumnCount(5);
        host.list = &list;
        // Read on each call, so a test that sets base after SetUp, or between two runs, changes
        // what the next run joins addresses to.
        host.baseURL = [this] { return base; };
        host.messagePanel = [this] { return &message; };
        // Logs each busy switch in order; a complete run is expected to leave exactly true then
        // false.
        host.busy = [this](bool on) { busyLog << on; };
    }

    // Puts each address in column 1 and the starting status in column 4, and selects every row so
    // that VerifySelected includes it. The position "1, 0" is the same for every row.
    void addRows(const QStringList& values) {
        for (const QString& value : values) {
            auto* item = new QTreeWidgetItem({"Image", value, "1, 0", "Unknown", "000 - Unverified"});
            list.addTopLevelItem(item);
            item->setSelected(true);
        }
    }
    // Returns column 4 of the top-level rows in list order, which is the column the verifier
    // writes its statuses to.
    QStringList statuses() const {
        QStringList s;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            s << list.topLevelItem(i)->text(4);
        return s;
    }
    // Loopback address on the fixture server's port, with no trailing slash; tests add "/" or a
    // path themselves.
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }

    FixtureServer server{QStringLiteral("http_server.py"), {}};
    QTreeWidget list;
    QLabel message;
    QString base;
    QList<bool> busyLog;
    DependencyVerifier::Host host;
};

} // namespace

// Nine rows cover a fragment, a redirect, a 404, a server reply that is not HTTP, mail, an
// existing file, a missing file, a directory and an absolute web address.
TEST_F(DependencyVerification, StatusesOfEveryKindOfAddressAndTheFinalCount) {
    const QString dir = testenv::makeTempDir("verify");
    // The temporary QFile closes when the statement ends, leaving an empty file that is enough to
    // count as found.
    QFile(dir + "/there.gif").open(QIODevice::WriteOnly);
    // The trailing slash makes a bare "missing" join to root()/missing, which the 404 text then
    // names.
    base = root() + "/";
    addRows({"page#part", "/redirect", "missing", "/nostatus", "mailto:me@example.org",
             "file://" + dir + "/there.gif", "file://" + dir + "/gone.gif", "file://" + dir,
             root() + "/page"});
    // The ninth row stays Unverified and drops out of the total: 9 rows minus 1 gives the "8
    // selected" in the message.
    list.topLevelItem(8)->setSelected(false);
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses().join("\n").toStdString(),
              QStringList({
                              clsInternetConnection::GetStatusDesc(200),
                              clsInternetConnection::GetStatusDesc(200),
                              clsInternetConnection::GetStatusDesc(404) + " (" + root() + "/missing)",
                              "400 - Bad Connection or Request (" + root() +
                                  "/nostatus): The server 127.0.0.1 did not answer as a web server does.",
                              "200 - E-mail address, assuming OK",
                              "200 - OK",
                              "404 - Not Found (" + dir + "/gone.gif)",
                              "404 - Not Found (" + dir + ")",
                              "000 - Unverified",
                          })
                  .join("\n")
                  .toStdString());
    // Good rows are those reported as 200: the fragment page, the redirect, the mail address and
    // the existing file, which gives 4 of 8. The two missing file addresses and the two server
    // failures count as not good.
    EXPECT_EQ(message.text().toStdString(),
              "Verification process complete... 4 of 8 selected dependencies were verified as good.");
    // The run turns busy on once at the start and off once at the end, not once per row.
    EXPECT_EQ(busyLog, QList<bool>({true, false}));
    EXPECT_FALSE(verifier.Running());
}

TEST_F(DependencyVerification, OneConnectionServesEveryRowOfAServer) {
    base = root();
    addRows({"page", "missing", "/redirect", "nohead", "page#x", "empty"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    // Six rows with five good: "missing" gets the same 404 here that it got in the previous test.
    EXPECT_EQ(message.text().toStdString(),
              "Verification process complete... 5 of 6 selected dependencies were verified as good.");
    // A new connection asks the server how many connections it has accepted; that question is
    // itself one, so "2" leaves one for the entire run.
    clsInternetConnection counter;
    ASSERT_TRUE(counter.OpenConnection(root() + "/connections"));
    QString count;
    ASSERT_TRUE(counter.ReadInternetFile(count));
    EXPECT_EQ(count, "2") << "one connection for the whole run, one for this question";
}

TEST_F(DependencyVerification, StopEndsTheRunAfterTheRowInProgress) {
    base = root();
    addRows({"page", "page", "page", "page"});
    // The afterRow callback is set on host before the verifier is built, so it can only reach the
    // verifier through this pointer, which is filled in afterwards.
    DependencyVerifier* running = nullptr;
    int nestedRuns = 0;
    // Runs after each finished row. nestedRuns counts the calls, and a count of 1 shows that no
    // second run started and no later row was visited.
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
    // One call proves that Stop took effect after row 0 and that the refused VerifySelected did
    // not start rows of its own.
    EXPECT_EQ(nestedRuns, 1);
    EXPECT_EQ(statuses(), QStringList({clsInternetConnection::GetStatusDesc(200), "000 - Unverified",
                                       "000 - Unverified", "000 - Unverified"}));
    EXPECT_EQ(message.text(),
              "Verification process aborted... 1 of 4 selected dependencies were verified as good.");
    EXPECT_EQ(list.selectedItems().size(), 4); // Select None was ignored during the run
}

// Without the Internet the web addresses are left unverified and said so;
// the rest is checked.
TEST_F(DependencyVerification, AFailedDialLeavesTheWebAddressesAndCleansUp) {
    // The failing probe makes the dial fail: web rows stay Unverified, while mail is still judged,
    // giving 1 of 2.
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
    addRows({"mailto:a@b", "http://example.invalid/a.gif"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(message.text(), "An Internet connection could not be established. Verification process "
                              "complete... 1 of 2 selected dependencies were verified as good.");
    EXPECT_EQ(statuses(), QStringList({"200 - E-mail address, assuming OK", "000 - Unverified"}));
    EXPECT_EQ(busyLog, QList<bool>({true, false}));

    // Without the Internet, the machine's own servers, mail and file addresses are still checked.
    busyLog.clear();
    // Pointing the second row at the loopback server lets a second run on the same verifier check
    // it even though the probe still fails.
    list.topLevelItem(1)->setText(1, root() + "/page");
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(),
              QStringList({"200 - E-mail address, assuming OK", clsInternetConnection::GetStatusDesc(200)}));
    EXPECT_EQ(busyLog, QList<bool>({true, false}));
}

// A saved page's relative addresses, with no web base, are checked on disk
// beside it even with no Internet; a missing file is named.
TEST_F(DependencyVerification, ALocalSitesAddressesAreCheckedOnDiskWithoutTheInternet) {
    // No base URL is set here, so relative addresses are resolved against the folder that
    // host.folder returns, which ends with a slash.
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
    const QString dir = testenv::makeTempDir("site") + "/";
    QDir().mkpath(dir + "img");
    QFile(dir + "img/logo.png").open(QIODevice::WriteOnly);
    QFile(dir + "my page.html").open(QIODevice::WriteOnly);
    host.folder = [&] { return dir; };
    // "my%20page.html#top" must be percent-decoded and lose its fragment to match the file "my
    // page.html". "style.css?v=2" loses its query, which is why its 404 names only dir +
    // "style.css".
    addRows({"img/logo.png", "img/gone.png", "my%20page.html#top", "style.css?v=2"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(), QStringList({"200 - OK", "404 - Not Found (" + dir + "img/gone.png)", "200 - OK",
                                       "404 - Not Found (" + dir + "style.css)"}));
    EXPECT_EQ(message.text(),
              "Verification process complete... 2 of 4 selected dependencies were verified as good.");
    // A web address among them waits for the Internet; the files are still checked.
    list.clear();
    addRows({"img/logo.png", "https://example.invalid/"});
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(), QStringList({"200 - OK", "000 - Unverified"}));
    EXPECT_TRUE(message.text().startsWith("An Internet connection could not be established."))
        << message.text().toStdString();
}

// The page's references are read as a browser reads them: "&amp;", "&#38;"
// and "&quot;" in an address name "&" and '"', on disk and on the web.
TEST_F(DependencyVerification, CharacterReferencesInAPagesAddressesAreDecodedBeforeTheyAreChecked) {
    // The three files on disk carry the decoded characters, so they are found only if the
    // references are decoded first.
    const QString dir = testenv::makeTempDir("refs") + "/";
    for (const char* name : {"a&b.html", "x&y.gif", "q\".html"})
        QFile(dir + name).open(QIODevice::WriteOnly);
    const QString page =
        "<a href=\"a&amp;b.html\">a</a><img src=\"x&#38;y.gif\"><a href=\"q&quot;.html\">q</a>"
        "<a href=\"" +
        root() + "/both?a=1&amp;b=2\">web</a>";
    QString folder = dir;
    DocumentSummary summary;
    QList<modMain::DependencyRow> rows;
    // AnalyzeDocument yields one row per reference: three files in the folder and one web address
    // whose query holds "&amp;".
    ASSERT_TRUE(modMain::AnalyzeDocument(page, folder, summary, rows));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value, "a&b.html");
    // The analysis itself looks for the file on disk, so a found picture shows that "&#38;" was
    // decoded before that lookup.
    EXPECT_NE(rows[1].size, "Missing") << "the picture is found";
    // FillDependencyList builds the rows, but it does not select them, so the loop below selects
    // each one for VerifySelected.
    modMain::FillDependencyList(&list, rows);
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setSelected(true);
    host.folder = [&] { return dir; };
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(),
              QStringList({"200 - OK", "200 - OK", "200 - OK", clsInternetConnection::GetStatusDesc(200)}));
}

// A large page's files are checked with the list drawn now and then, not
// after each row: a drawing of the list costs far more than a file's check,
// and made the run of a 10 MB page's rows take a minute.
TEST_F(DependencyVerification, TheListIsDrawnAtAPaceNotForEveryRow) {
    // The rows alternate: even indices are the missing gone.gif and odd indices the existing
    // there.gif, so row 1999 should be 200 and row 1998 should be 404.
    const QString dir = testenv::makeTempDir("paced") + "/";
    QFile(dir + "there.gif").open(QIODevice::WriteOnly);
    constexpr int kRows = 2000;
    QStringList values;
    for (int i = 0; i < kRows; ++i)
        values << (i % 2 ? "there.gif" : "gone.gif");
    addRows(values);
    host.folder = [&] { return dir; };
    // The list is shown at a real size so that viewport paint events actually occur during the
    // run.
    list.resize(600, 400);
    list.show();
    struct PaintCount : QObject {
        int paints = 0;
        // Counts paint events and returns false so they are still delivered and the list still
        // draws.
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } count;
    list.viewport()->installEventFilter(&count);
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(list.topLevelItem(kRows - 1)->text(4), "200 - OK");
    EXPECT_EQ(list.topLevelItem(kRows - 2)->text(4), "404 - Not Found (" + dir + "gone.gif)");
    // With 2000 rows, fewer than 200 paints means at most one paint per ten rows on average.
    EXPECT_LT(count.paints, kRows / 10);
}

// The summary's list places its rows without measuring them: writing a
// status into a row far below the top measured every row above it, for
// each row, in a run over a large page's list.
TEST_F(DependencyVerification, WritingStatusesDoesNotMeasureTheRowsAbove) {
    const QString dir = testenv::makeTempDir("measured") + "/";
    constexpr int kRows = 2000;
    // Two thousand default rows, each pointing at a file that the empty folder lacks, so every
    // status becomes the 404 text.
    QList<modMain::DependencyRow> rows(kRows);
    for (modMain::DependencyRow& row : rows)
        row.value = "gone.gif";
    modMain::FillDependencyList(&list, rows);
    modMain::ListViewSelectAll(&list, false);
    host.folder = [&] { return dir; };
    list.resize(600, 400);
    list.show();
    // Counts every size hint the view asks for; measuring the rows above each written row would
    // take far more calls than there are rows.
    struct CountingDelegate : QStyledItemDelegate {
        mutable int measured = 0;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
            ++measured;
            return QStyledItemDelegate::sizeHint(option, index);
        }
    } delegate;
    list.setItemDelegate(&delegate);
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(list.topLevelItem(kRows - 1)->text(4), "404 - Not Found (" + dir + "gone.gif)");
    // Fewer measurements than rows, whereas measuring all rows above each write would grow with
    // the square of the row count.
    EXPECT_LT(delegate.measured, kRows);
}

TEST_F(DependencyVerification, RelativeAddressesAreResolvedAsABrowserDoes) {
    // The base ends in a file name, so relative addresses resolve against /dir/, and "../top.html"
    // climbs to the server root.
    base = root() + "/dir/links.html";
    const QString bad = clsInternetConnection::GetStatusDesc(404) + " (";
    // Of the 26 cases, 13 expect 200, 6 use schemes or fragments that are skipped without
    // fetching, and 7 fail. The failing cases are a path under a file name, an 11-step redirect
    // chain, a loop, a redirect without Location, and three redirects to other schemes. These
    // numbers give the final message. "/chain/10" passes while "/chain/11" fails, which places the
    // redirect limit at 10.
    const std::pair<QString, QString> cases[] = {
        {"ok.html", clsInternetConnection::GetStatusDesc(200)},
        {"./ok.html", clsInternetConnection::GetStatusDesc(200)},
        {"assets/style.css", clsInternetConnection::GetStatusDesc(200)},
        {"pages/sub/deep.html", clsInternetConnection::GetStatusDesc(200)},
        {"with%20space.html", clsInternetConnection::GetStatusDesc(200)},
        {"with space.html", clsInternetConnection::GetStatusDesc(200)},
        {"ok.html?x=1#frag", clsInternetConnection::GetStatusDesc(200)},
        {"pages/../ok.html", clsInternetConnection::GetStatusDesc(200)},
        {"../top.html", clsInternetConnection::GetStatusDesc(200)},
        {"/top.html", clsInternetConnection::GetStatusDesc(200)},
        {"//127.0.0.1:" + QString::number(server.port()) + "/top.html",
         clsInternetConnection::GetStatusDesc(200)},
        {"links.html/ok.html", bad + root() + "/dir/links.html/ok.html)"},
        {"#top", "000 - Skipped, not fetched"},
        {"javascript:void(0)", "000 - Skipped, not fetched"},
        {"JavaScript:go('x')", "000 - Skipped, not fetched"},
        {"data:image/gif;base64,R0lGOD", "000 - Skipped, not fetched"},
        {"about:blank", "000 - Skipped, not fetched"},
        {"tel:+15550100", "000 - Skipped, not fetched"},
        {"/chain/10", clsInternetConnection::GetStatusDesc(200)},
        {"/chain/11", "302 - Redirect loop or more than 10 redirects (" + root() + "/chain/11)"},
        {"/loop", "302 - Redirect loop or more than 10 redirects (" + root() + "/loop)"},
        {"/noloc", "302 - Redirect without a Location (" + root() + "/noloc)"},
        // Redirects off the web are named, with no password shown.
        {"/to-ftp",
         "302 - Redirect to a non-web address: ftp://user@127.0.0.1/x.html (" + root() + "/to-ftp)"},
        {"/to-dict", "302 - Redirect to a non-web address: dict://127.0.0.1/d:word (" + root() + "/to-dict)"},
        {"/to-file", "302 - Redirect to a non-web address: file:///etc/passwd (" + root() + "/to-file)"},
        {"/drip", clsInternetConnection::GetStatusDesc(200)},
    };
    // Pairing each address with its status makes a failed comparison show which address went
    // wrong.
    QStringList addresses, expected;
    for (const auto& [address, status] : cases) {
        addresses << address;
        expected << address + " -> " + status;
    }
    addRows(addresses);
    DependencyVerifier verifier(host);
    // The dripping body would take hours: a verifier that waited for it would never end.
    verifier.Click(DependencyVerifier::VerifySelected);
    QStringList got;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        got << addresses[i] + " -> " + list.topLevelItem(i)->text(4);
    EXPECT_EQ(got.join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_EQ(message.text().toStdString(), "Verification process complete... 13 of 26 selected dependencies "
                                            "were verified as good. 6 skipped (not fetched).");
}

TEST_F(DependencyVerification, APageBaseWinsOverTheBox) {
    // The box base alone would send "in-base.html" to /dir/; the page base must take priority over
    // it.
    base = root() + "/dir/links.html";
    QString pageBase = "pages/";
    // A relative page base is joined to the box base: "pages/" under /dir/links.html gives
    // /dir/pages/, so "ok.html" becomes the 404 that is named.
    host.pageBase = [&] { return pageBase; };
    addRows({"in-base.html", "ok.html"});
    DependencyVerifier verifier(host);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses(), QStringList({clsInternetConnection::GetStatusDesc(200),
                                       clsInternetConnection::GetStatusDesc(404) + " (" + root() +
                                           "/dir/pages/ok.html)"}));
    // An absolute page base replaces the box base entirely, even when the box points at an address
    // that cannot be reached.
    pageBase = root() + "/dir/";
    base = "http://elsewhere.invalid/";
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_EQ(statuses()[1], clsInternetConnection::GetStatusDesc(200));
}

TEST_F(DependencyVerification, StopEndsTheRequestInFlightAndTheWindowKeepsRunning) {
    base = root();
    addRows({"page", "/slow", "page"});
    DependencyVerifier verifier(host);
    // Stop comes from a timer that fires only while window messages run during the request; the slow
    // server answers after ten minutes, so a request that Stop did not end would never return.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks == 5)
            verifier.Click(DependencyVerifier::Stop);
    });
    // At 50 ms a tick, Stop arrives after about a quarter of a second, while the verifier is still
    // waiting on /slow.
    ticker.start(50);
    verifier.Click(DependencyVerifier::VerifySelected);
    EXPECT_GE(ticks, 5) << "window messages ran while the request waited";
    // The first row finished before Stop; the slow row and the row after it stay Unverified.
    EXPECT_EQ(statuses(), QStringList({clsInternetConnection::GetStatusDesc(200), "000 - Unverified",
                                       "000 - Unverified"}));
    EXPECT_EQ(message.text(),
              "Verification process aborted... 1 of 3 selected dependencies were verified as good.");
}

// While a request waits, the page can be analysed anew (its list refilled)
// and the view changed (the status bar's panels rebuilt): the run never
// writes to a row or a panel that went, stops once its rows are gone, and
// writes its end to the panel there is then.
TEST_F(DependencyVerification, ARunOutlivesItsRowsAndPanelsQuietly) {
    // Each case changes something at tick 5, optionally sends Stop at tick 10, and then lists the
    // statuses and final panel text it expects.
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<QLabel>&)> meanwhile;
        // Whether Stop comes later to end the slow request: rows that went need none.
        bool stop;
        QStringList statuses;
        QString end;
    };
    const QString good = clsInternetConnection::GetStatusDesc(200);
    const QString unverified = "000 - Unverified";
    const QString aborted =
        "Verification process aborted... 1 of 3 selected dependencies were verified as good.";
    // Refilling the list replaces every row, so the new rows stay Unverified and the run ends
    // without any Stop. Replacing the panel destroys the old label, and the end text must land on
    // the new one. Resetting it leaves no panel at all.
    const Case cases[] = {
        {"the list refilled",
         [&](std::unique_ptr<QLabel>&) {
             list.clear();
             addRows({"page", "page", "page"});
         },
         false,
         {unverified, unverified, unverified},
         aborted},
        {"the panel rebuilt",
         [&](std::unique_ptr<QLabel>& panel) { panel = std::make_unique<QLabel>(); },
         true,
         {good, unverified, unverified},
         aborted},
        {"no panel shown",
         [&](std::unique_ptr<QLabel>& panel) { panel.reset(); },
         true,
         {good, unverified, unverified},
         QString()},
    };
    // Each case starts from an emptied list and uses its own verifier and ticker, both of which
    // are destroyed when the iteration ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        base = root();
        // The second row's server answers after ten minutes: only Stop, or the rows going, ends its wait.
        addRows({"page", "/slow", "page"});
        auto panel = std::make_unique<QLabel>();
        // Captures panel by reference, so after a case swaps or resets it, the verifier is given
        // the current label or null.
        host.messagePanel = [&panel] { return panel.get(); };
        DependencyVerifier verifier(host);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks == 5)
                c.meanwhile(panel);
            else if (ticks == 10 && c.stop)
                verifier.Click(DependencyVerifier::Stop);
        });
        ticker.start(50);
        verifier.Click(DependencyVerifier::VerifySelected);
        // Click has returned and the verifier reports no run in progress, whichever way the run
        // ended.
        EXPECT_FALSE(verifier.Running());
        EXPECT_EQ(statuses(), c.statuses);
        // In the "no panel shown" case panel is null and no end text exists to check.
        if (panel)
            EXPECT_EQ(panel->text(), c.end);
    }
}

TEST(DependencyAddresses, JoinedToTheBase) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://h/dir", "img/a.gif", "http://h/dir/img/a.gif"},
        {"http://h/dir/", "img/a.gif", "http://h/dir/img/a.gif"},
        {"http://h/dir/", "/img/a.gif", "http://h/img/a.gif"},
        {"", "img/a.gif", "img/a.gif"},
        {"c:/web", "/img/a.gif", "c:/web/img/a.gif"},
        {"http://h/dir/", "https://x/y", "https://x/y"},
        {"http://h/dir/links.html", "ok.html", "http://h/dir/ok.html"},
        {"http://h/dir/links.html", "../a/./b.html", "http://h/a/b.html"},
        {"http://h/dir/links.html?q=1", "ok.html", "http://h/dir/ok.html"},
        {"http://h", "ok.html", "http://h/ok.html"},
        {"http://h/dir/", "//other/x.gif", "http://other/x.gif"},
        {"http://h/dir/", "?page=2", "http://h/dir/?page=2"},
    };
    for (const auto& [base, address, joined] : cases)
        EXPECT_EQ(DependencyVerifier::JoinAddress(base, address), joined) << base << " " << address;
}

// ScriptedUi records each message the verifier shows instead of displaying it, so the test can
// read the prompts back.
TEST(DependencyButtons, JumpToTagNeedsOneSelectedRow) {
    platform::ScriptedUi ui;
    QTreeWidget list;
    list.setColumnCount(5);
    // Extended selection lets SelectAll select both rows; a tree widget's default single selection
    // would leave only one.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* position : {"3, 7", "9, 2"})
        list.addTopLevelItem(
            new QTreeWidgetItem({"Image", "a.gif", position, "Unknown", "000 - Unverified"}));
    QList<QPair<int, int>> jumps;
    DependencyVerifier::Host host;
    host.list = &list;
    host.jumpTo = [&](int line, int column) { jumps.append({line, column}); };
    DependencyVerifier verifier(host);
    // No row is selected, which gives the first prompt; after SelectAll, two selected rows give
    // the second prompt.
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
