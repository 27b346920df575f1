#pragma once

#include "projects/shared/ProjectFile.h"

#include <QString>
#include <QStringList>

// Writing a new project file from the project wizard's answers: the header,
// and for a project made from an existing folder one entry for each file of
// the folder tree that the extension list takes. Callable without the
// wizard's window.
namespace ProjectCreation {

struct Answers {
    QString RootFolder; // ends with "/"; exactly the folder, blanks included
    QString Name;
    QString Description;
    QString RemoteServer; // "(None)" or a saved server's description
    QString PublishFolder;
    bool FromExistingFolder = false;
    QString Extensions;
    QString HostVersion; // the main program's "4.0.1"
};

// Why a project name cannot name the project file: a separator, a NUL, or
// "." or ".."; empty when it can.
QString NameRefusal(const QString& name);

// The project file: the root folder, the name and ".tqp".
QString ProjectPath(const Answers& answers);

// The header record's values.
ProjectHeader Header(const Answers& answers);

struct Result {
    QString error;       // empty when the file was written
    QStringList leftOut; // files the project cannot hold, as full paths
    int entries = 0;
};

// Builds the project in memory and writes it as a new file renamed over the
// path; an existing file is replaced only when it is all written.
Result Create(const Answers& answers);

} // namespace ProjectCreation
