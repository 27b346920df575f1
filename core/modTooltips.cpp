/*
 * Keeps one program-wide list of tools (a widget, a number and a rectangle) inside a single
 * QObject that users create and destroy by reference count. AddTooltip installs that object as an
 * event filter on each tool's widget. On a ToolTip event it finds the tool under the pointer and
 * sends the widget a WM_NOTIFY carrying a NeedTextRecord on the stack. It then shows whatever text
 * SupplyTooltipText wrote into that record during the send.
 */
#include "core/modTooltips.h"

#include "core/SubclassTable.h"

#include <QHelpEvent>
#include <QPointer>
#include <QRect>
#include <QToolTip>
#include <QWidget>
#include <vector>

namespace modTooltips {

namespace {

struct Tool {
    QWidget* window;
    int id;
    // A default QRect contains no point, so a tool can never match until SetTooltipRect gives it
    // an area.
    QRect rect; // empty until the user sets it
};

// The shared window: it holds the tools and watches their windows for the
// moment the pointer rests, then asks the tool's owner for the text.
class SharedTooltipWindow : public QObject {
public:
    // Tools are kept in order of registration; where areas of one widget overlap, the first
    // registered tool that holds the pointer wins.
    std::vector<Tool> tools;
    // The request being answered: only its address is taken as a record.
    NeedTextRecord* pending = nullptr;

    Tool* find(const QWidget* window, int id) {
        for (Tool& tool : tools) {
            if (tool.window == window && tool.id == id)
                return &tool;
        }
        return nullptr;
    }

    void dropToolsOf(const QObject* window) {
        std::erase_if(tools, [window](const Tool& tool) { return tool.window == window; });
    }

    // Consumes the ToolTip event only when a tool matches, so the widget's own tooltip handling
    // still runs for points outside every tool.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const Tool& tool : tools) {
            if (tool.window != widget || !tool.rect.contains(help->pos()))
                continue;
            NeedTextRecord record;
            record.hwndFrom = this;
            record.idFrom = tool.id;
            // Copied before the send because the owner's handler may add or drop tools, which can
            // move the vector's elements out from under `tool`.
            const QRect rect = tool.rect;
            // `pending` points at the stack record only for the span of the synchronous send;
            // SupplyTooltipText accepts answers only while it is set, so a later call finds null
            // and does nothing.
            pending = &record;
            modSubclass::SendMessage(widget, modSubclass::WM_NOTIFY, tool.id, qintptr(&record));
            pending = nullptr;
            // An owner that supplies no text hides any tip showing; passing the tool's rect keeps
            // a shown tip up only while the pointer stays inside that tool.
            if (record.text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), record.text, widget, rect);
            return true;
        }
        return false;
    }
};

QPointer<SharedTooltipWindow> g_window;
int g_users = 0;

} // namespace

void InitTooltips([[maybe_unused]] QWidget* user) {
    ++g_users;
    if (!g_window)
        g_window = new SharedTooltipWindow;
}

void TermTooltips(QWidget* user) {
    // Clamped, so a call with no matching InitTooltips leaves the count at 0.
    g_users = std::max(0, g_users - 1);
    if (!g_window)
        return;
    // Deleting the last window ends every tool, and with it the destroyed connections it is the
    // context of; the QPointer then reads null, so later calls do nothing until the next
    // InitTooltips.
    if (g_users == 0) {
        delete g_window.data();
        return;
    }
    g_window->dropToolsOf(user);
}

void AddTooltip(QWidget* window, int toolId) {
    // A repeated (window, number) pair is ignored, so each pair is held once.
    if (!g_window || !window || g_window->find(window, toolId))
        return;
    const bool firstOfWindow = std::none_of(g_window->tools.begin(), g_window->tools.end(),
                                            [window](const Tool& t) { return t.window == window; });
    g_window->tools.push_back({window, toolId, QRect()});
    // Only a widget's first tool installs the filter and the destroyed hook; the hook drops that
    // widget's tools when it goes, so no tool keeps a dangling widget pointer.
    if (firstOfWindow) {
        window->installEventFilter(g_window);
        QObject::connect(window, &QObject::destroyed, g_window,
                         [](QObject* gone) { g_window->dropToolsOf(gone); });
    }
}

void SetTooltipRect(QWidget* window, int toolId, int x1, int y1, int x2, int y2) {
    if (!g_window)
        return;
    if (Tool* tool = g_window->find(window, toolId))
        tool->rect = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void SupplyTooltipText(qintptr lParam, const QString& text) {
    // Any other notification's address is never read.
    if (!g_window || !g_window->pending || lParam != qintptr(g_window->pending))
        return;
    NeedTextRecord* record = g_window->pending;
    if (record->code == TTN_NEEDTEXT && record->hwndFrom == g_window)
        record->text = text;
}

QObject* TooltipWindow() {
    return g_window;
}

int TooltipUsers() {
    return g_users;
}

int ToolCount(const QWidget* window) {
    if (!g_window)
        return 0;
    return int(std::count_if(g_window->tools.begin(), g_window->tools.end(),
                             [window](const Tool& t) { return t.window == window; }));
}

} // namespace modTooltips
