#pragma once

#include "mainwindow/MainWindowStartup.h"

namespace mainwindow {

// The tail of the main window's load: the projects recorded for reopening,
// the start-up folder of the Local Files pane, the documents named on the
// command line and, when none was opened, the start-up document.
void RunStartupTail(LoadContext& load, StageSteps& steps);

// Opens the documents the load's arguments name (the tail's command-line
// step, also run for the files a later start hands over); true when a
// document is open afterwards.
bool OpenCommandLine(LoadContext& load, StageSteps& steps);

// The names the command line asks to open: each argument one name; blank
// names and names whose extension is not in the extension list are passed
// over.
QStringList CommandLineDocuments(const QStringList& arguments, const QString& extensionList);

// The folder the Local Files pane starts in, from the settings: the last
// file's folder or the chosen folder, with a trailing separator, or the
// program folder when neither names an existing folder.
QString StartupFolder(const SettingReader& setting, const QString& programPath);

} // namespace mainwindow
