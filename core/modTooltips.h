#pragma once

#include <QString>
#include <QtGlobal>

class QObject;
class QWidget;

// One shared tooltip window per program for the areas of owner-drawn
// controls that are no windows of their own. A user registers its areas as
// tools (its widget and a number of its choosing), keeps their rectangles up
// to date and answers the window's text requests: when the pointer rests on
// a tool, the user's widget receives WM_NOTIFY (a modSubclass::MessageEvent
// with wParam the tool number and lParam the address of a NeedTextRecord),
// and answers with SupplyTooltipText.
namespace modTooltips {

constexpr int TTN_NEEDTEXT = -520;

// The request for a tool's text (the notification record).
struct NeedTextRecord {
    QObject* hwndFrom = nullptr; // the shared window
    int idFrom = 0;              // the tool number
    int code = TTN_NEEDTEXT;
    QString text; // filled in by SupplyTooltipText
};

// Registers a user (its widget, which TermTooltips names again); the first
// user creates the shared window.
void InitTooltips(QWidget* user);
// Unregisters a user and drops exactly the tools of its widget; when no user
// is left the window goes. The count never drops below 0.
void TermTooltips(QWidget* user);
// Registers the tool (window, number); nothing while there is no window.
void AddTooltip(QWidget* window, int toolId);
// The tool's rectangle in the window's coordinates, right and bottom outside.
void SetTooltipRect(QWidget* window, int toolId, int x1, int y1, int x2, int y2);
// Answers a text request; requests of another kind or from another window
// are left alone.
void SupplyTooltipText(qintptr lParam, const QString& text);

// The shared window (null when there is none) and the number of users.
QObject* TooltipWindow();
int TooltipUsers();
// The number of tools registered for a window.
int ToolCount(const QWidget* window);

} // namespace modTooltips
