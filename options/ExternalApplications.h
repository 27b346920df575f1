#pragma once

#include "mainwindow/MainWindowStartup.h"

#include <QString>
#include <QStringList>
#include <functional>

class Coolbar;
class clsDocument;
class DocumentsViewsPort;

// The up to five outside programs of the section "External Applications": each slot a name (the toolbar
// button's tooltip), a program file and a parameter text in which "%1" stands for the current document's
// file.
namespace options {

inline constexpr int ExternalAppSlots = 5;

struct ExternalAppSlot {
    QString Name;
    QString File;
    QString Param = QStringLiteral("%1");
};

// Slot n (1 to 5) as stored, each value trimmed; a slot is in use exactly when its file is not empty.
ExternalAppSlot ReadExternalApp(const mainwindow::SettingReader& setting, int n);

// The program's arguments: the parameter text split as a command line would split it (quotes group
// blanks), then every "%1" replaced by the file inside its argument, so a path with blanks stays one
// argument. An empty file empties the arguments that held "%1".
QStringList ExternalAppArguments(const QString& param, const QString& fileName);

// A normal (not hidden) file of that name exists.
bool ExternalAppFileExists(const QString& file);

// The warning for a program file that cannot be found, and for one that would not start.
QString MissingExternalAppMessage(const QString& file);
QString ExternalAppNotStartedMessage(const QString& file);

// Starts a program without waiting for it; false when it could not be started. An executable file is run
// with the arguments, never through a shell; any other file is handed to the desktop's opener.
bool StartExternalProgram(const QString& program, const QStringList& arguments);

// One button per usable slot at the end of cbrMain ("ExtApp" and the slot number, its tooltip the name,
// the file's icon), after a separator "bar9999" in front of the first. A slot whose file is missing is
// skipped with the warning. Adds only; the caller rebuilds the toolbar first when it must.
void LoadExternalApplications(Coolbar& cbrMain, const mainwindow::SettingReader& setting,
                              const mainwindow::StepReporter& report);

struct ExternalAppRun {
    mainwindow::SettingReader setting;
    DocumentsViewsPort* documents = nullptr;
    // The document of the selected tab, nullptr when none is open.
    std::function<clsDocument*()> current;
    std::function<bool(const QString&, const QStringList&)> start = StartExternalProgram;
    mainwindow::StepReporter report;
};

// Runs slot n with the current document's file for "%1", asking to save a document first when the
// program would not see its text. A slot without a file, or n outside 1 to 5, does nothing.
void RunExternalApplication(const ExternalAppRun& run, int n);

} // namespace options
