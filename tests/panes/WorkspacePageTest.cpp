#include "panes/WorkspacePage.h"

#include "controls/MadeOnFirstUse.h"

#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The summary's analysis of a page keeps the window live around each of its
// whole-page steps that no progress splits: the copy of the page and the
// selection of every row of its list (each the length of the page). A
// message posted before one of them runs before it ends, and one posted
// by the selection runs before the analysis returns.
TEST(WorkspacePage, TheWindowHasItsTurnAroundTheCopyOfThePageAndTheSelectionOfItsRows) {
    QTreeWidget* list = nullptr;
    MadeOnFirstUse<QTreeWidget> lvwData([&list] { return list = new QTreeWidget; });
    MadeOnFirstUse<QComboBox> cboBaseURL([] { return new QComboBox; });
    bool turned = false;
    bool copiedAfterATurn = false;
    WorkspacePage::Host host;
    host.lvwData = &lvwData;
    host.cboBaseURL = &cboBaseURL;
    host.text = [&] {
        copiedAfterATurn = turned;
        return QStringLiteral("<p><img src=\"a.png\"><a href=\"b.html\">b</a><img src=\"c.gif\"></p>");
    };
    WorkspacePage page(host);
    lvwData->setColumnCount(5);
    bool turnAfterSelecting = false;
    QObject::connect(lvwData.get(), &QTreeWidget::itemSelectionChanged,
                     [&] { QTimer::singleShot(0, [&] { turnAfterSelecting = true; }); });
    QTimer::singleShot(0, [&] { turned = true; });
    page.Analyze();
    EXPECT_TRUE(copiedAfterATurn);
    EXPECT_TRUE(turnAfterSelecting);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->selectedItems().size(), 3);
    delete list;
    delete cboBaseURL.get();
}

} // namespace
