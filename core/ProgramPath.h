#pragma once

#include <QString>

namespace modMain {

// The per-user data folder every part of the program reads its files from
// ("config/", "data/", "images/" ... are appended), with a trailing "/".
// Empty until start-up sets it; the first call of ProgramPath() before that
// falls back to the default folder without seeding it.
QString ProgramPath();
void SetProgramPath(const QString& folder);

// The program's help file: the one start-up named (SetHelpFile), or the
// main program's index page below ProgramPath.
QString HelpFile();
void SetHelpFile(const QString& path);

// Where the per-user folder is: $TAMVEX_HOME when set, otherwise
// $XDG_DATA_HOME/Tamvex (~/.local/share/Tamvex).
QString DefaultProgramPath();

// The data tree shipped beside the running program (<program folder>/data);
// needs no application object.
QString ShippedDataPath();
// The folder of the running program's file, read from the system, so that it
// can be known before the application object exists; empty when it cannot be told.
QString RunningProgramFolder();

// Start-up's choice of ProgramPath: the default per-user folder seeded from
// the shipped tree; when that folder cannot be made, the shipped tree itself.
// Needs no application object.
QString ResolveProgramPath();

// A picture or icon of the installation by name: ProgramPath + "images/" +
// name, with ".png" tried when the name carries no extension.
QString ImageFile(const QString& name);

// A 32 by 32 icon by name (the dialogs' and About boxes' icons), from
// "images/32/", or the icon of that name of any size when there is none.
QString LargeIconFile(const QString& name);

} // namespace modMain
