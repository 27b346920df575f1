#include "core/SubclassTable.h"
#include "core/modTooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

using namespace modTooltips;

namespace {

// A user that answers text requests with "tool <n>".
class User : public QWidget {
public:
    int requests = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == modSubclass::MessageEvent::eventType()) {
            auto* m = static_cast<modSubclass::MessageEvent*>(e);
            if (m->msg == modSubclass::WM_NOTIFY) {
                ++requests;
                SupplyTooltipText(m->lParam, QStringLiteral("tool %1").arg(m->wParam));
                return true;
            }
        }
        return QWidget::event(e);
    }
};

void hover(QWidget& w, QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, w.mapToGlobal(pos));
    QApplication::sendEvent(&w, &help);
}

struct Reset {
    ~Reset() {
        while (TooltipUsers() > 0)
            TermTooltips(nullptr);
    }
};

} // namespace

TEST(Tooltips, WindowLivesFromTheFirstUserToTheLast) {
    Reset reset;
    User a;
    User b;
    EXPECT_FALSE(TooltipWindow());
    InitTooltips(&a);
    QObject* window = TooltipWindow();
    ASSERT_TRUE(window);
    InitTooltips(&b);
    EXPECT_EQ(TooltipWindow(), window);
    TermTooltips(&a);
    EXPECT_EQ(TooltipWindow(), window);
    TermTooltips(&b);
    EXPECT_FALSE(TooltipWindow());
    TermTooltips(&b);
    EXPECT_EQ(TooltipUsers(), 0) << "the count never drops below 0";
    InitTooltips(&a);
    EXPECT_TRUE(TooltipWindow());
    EXPECT_EQ(TooltipUsers(), 1);
}

TEST(Tooltips, DroppingAUsersToolsDropsExactlyThose) {
    Reset reset;
    User bar;
    User editor;
    InitTooltips(&bar);
    InitTooltips(&editor);
    AddTooltip(&bar, 1);
    AddTooltip(&bar, 2);
    AddTooltip(&editor, 2049);
    TermTooltips(&bar);
    InitTooltips(&bar);
    EXPECT_EQ(ToolCount(&bar), 0);
    EXPECT_EQ(ToolCount(&editor), 1);

    TermTooltips(&bar);
    TermTooltips(&editor);
    InitTooltips(&editor);
    EXPECT_EQ(ToolCount(&editor), 0) << "a new window has no tools";
}

TEST(Tooltips, TextIsAskedOfTheToolUnderThePointer) {
    Reset reset;
    User user;
    user.resize(100, 40);
    user.show();
    InitTooltips(&user);
    AddTooltip(&user, 1);
    AddTooltip(&user, 2);
    SetTooltipRect(&user, 1, 0, 0, 20, 20);
    SetTooltipRect(&user, 2, 20, 0, 40, 20);
    hover(user, QPoint(20, 5));
    EXPECT_EQ(user.requests, 1);
    EXPECT_EQ(QToolTip::text(), "tool 2") << "right and bottom lie outside a tool";
    hover(user, QPoint(60, 5));
    EXPECT_EQ(user.requests, 1) << "no tool there";
    AddTooltip(&user, 3);
    hover(user, QPoint(5, 30));
    EXPECT_EQ(user.requests, 1) << "a tool without a rectangle gets no tip";
    QToolTip::hideText();
}

TEST(Tooltips, OtherNotificationsAreLeftAlone) {
    Reset reset;
    User user;
    InitTooltips(&user);
    NeedTextRecord other;
    other.code = -12;
    SupplyTooltipText(qintptr(&other), "x");
    EXPECT_EQ(other.text, "");
    NeedTextRecord stale;
    stale.hwndFrom = TooltipWindow();
    SupplyTooltipText(qintptr(&stale), "x");
    EXPECT_EQ(stale.text, "") << "only the request being answered is filled in";
    SupplyTooltipText(0, "x");
}
