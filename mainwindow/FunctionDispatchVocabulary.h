#pragma once

#include <QStringList>

// The command names of the main window's dispatcher.
namespace mainwindow {

// The exact command names, in the order the dispatcher compares them.
const QStringList& ExactCommandNames();

// The leading texts by which other names are routed to a pane or to an
// external application: "Files", "Project", "Tasks", "Snippet", "ExtApp".
const QStringList& RoutingPrefixes();

} // namespace mainwindow
