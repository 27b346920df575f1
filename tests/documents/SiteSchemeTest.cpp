// A page shown again as the same preview keeps its site, so the engine
// shows it in the same renderer (whose keyboard widget holds the focus);
// each showing still has an address of its own, and a page reaching other
// files, or shown by another view, is a site apart.
#include "documents/SiteScheme.h"

#include "core/ProgramPath.h"
#include "documents/WebPageProfile.h"
#include "tests/support/TestEnvironment.h"

#include <QObject>
#include <gtest/gtest.h>

TEST(SiteScheme, APageShownAgainKeepsItsSiteUnderANewAddress) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString folder = testenv::makeTempDir("work") + "/site";
    const QString shown = folder + "/~tqdesign.html";
    SiteScheme& sites = WebPageSites();
    QObject view;
    QObject otherView;

    const QUrl first = sites.Show(&view, shown, "<p>one</p>", shown);
    const QUrl again = sites.Show(&view, shown, "<p>two</p>", shown);
    EXPECT_EQ(again.host(), first.host());
    EXPECT_EQ(again.path(), first.path());
    EXPECT_NE(again, first);

    const struct {
        const char* what;
        QObject* owner;
        QString actsFor;
        QStringList alsoReadable;
    } apart[] = {
        {"another view", &otherView, shown, {}},
        {"reaching for another page", &view, folder + "/other.html", {}},
        {"reaching a file more", &view, shown, {folder + "/extra.css"}},
    };
    for (const auto& row : apart) {
        SCOPED_TRACE(row.what);
        const QUrl before = sites.Show(&view, shown, "<p>one</p>", shown);
        const QUrl now = sites.Show(row.owner, shown, "<p>two</p>", row.actsFor, row.alsoReadable);
        EXPECT_NE(now.host(), before.host());
    }
}
