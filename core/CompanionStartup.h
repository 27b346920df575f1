#pragma once

#include "platform/Resources.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Start-up and exit of the companion programs (image-map editor, style-sheet
// editor, FTP client): one procedure, with what sets them apart in one table
// (CompanionProfileOf).
namespace modMain {

struct CompanionProfile {
    platform::Program program;
    // The title of the program's message boxes.
    QString title;
    // The help page's file name in the help folder below ProgramPath.
    QString helpPage;
    // Whether the custom colours changed during a run are stored at exit;
    // otherwise every start reads the stored values (or 0) again.
    bool storesCustomColors;
    // Whether the program has custom colours at all (the FTP client has no
    // colour dialog, so it reads none).
    bool usesCustomColors = true;
};

// The profile of a companion program; the image-map editor's for any other
// program.
CompanionProfile CompanionProfileOf(platform::Program program);

// The command line as one text, the way the window reads it: the arguments
// joined by single blanks, so that a path with blanks given unquoted comes
// back whole.
QString CompanionCommandLine(const QStringList& arguments);

// The companion's entry: binds the program's own settings key and string
// table, deletes that key for a command line of "/clearreg" (blanks around
// it and any case allowed), sets ProgramPath, the help file and the 16
// custom colours (when it has them), then has `createWindow` create and load the main window
// (its command line included) and shows it. Every step goes to the error
// reporter when it fails. True when the main window is shown.
bool CompanionMain(platform::Program program, const QString& commandLine,
                   const std::function<QWidget*()>& createWindow);

// The custom colours' part of the unload: the 16 colours stored as "Color0"
// to "Color15" of "Custom Colors" when the program keeps them; a failing
// store is skipped.
void StoreCompanionCustomColors(platform::Program program);

} // namespace modMain
