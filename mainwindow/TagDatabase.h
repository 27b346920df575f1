#pragma once

#include "core/DataFiles.h"
#include "editor/clsAttribute.h"
#include "editor/clsTag.h"
#include "mainwindow/KeyedRecords.h"
#include "mainwindow/LoaderSteps.h"

#include <QString>

// The tag and attribute database read from "Tags.dat": the attribute
// definitions keyed by id and the tag definitions keyed by tag name, both in
// file order. The Tags menu, the editor's lists, the attribute sheet, the
// context information and element insertion read them; nothing changes them
// after loading.
class TagDatabase {
public:
    KeyedRecords<clsTag> TagDefinitions;
    KeyedRecords<clsAttribute> AttributeDefinitions;

    // Builds both tables anew from the file at path. Each failing step (the
    // opening of the file, each line) goes to report, whose answer retries it,
    // goes on with the next line, or ends the loading with what was read.
    void LoadTagDefinitions(const QString& path, const mainwindow::StepReporter& report);
    // The same with no one to ask, safe on a thread of its own once the
    // program's string table is read: false, with the tables partly built,
    // at the first failing step or repeated record, and for a file that the
    // reader would refuse with a message. The caller then loads it again with
    // a reporter, so that the user hears of it as always.
    bool LoadTagDefinitionsQuietly(const QString& path);

    // "Tags.dat" as modMain::ReadDataFile reads it: damaged where it has no
    // section of definitions, or a line inside one that is no whole tag, as
    // a file cut short or written over leaves it.
    static modMain::DataFileKind FileKind();

    // The first tag definition whose long name is exactly longName, or null.
    clsTag* TagByLongName(const QString& longName) const;
};
