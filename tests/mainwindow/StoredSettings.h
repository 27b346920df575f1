#pragma once

#include "mainwindow/MainWindowStartup.h"

#include <QHash>

// Settings read from a table keyed "Section/Name", the default for any
// value not in it.
inline mainwindow::SettingReader storedSettings(const QHash<QString, QString>& stored) {
    return [&stored](const QString& section, const QString& name, const QString& fallback) {
        return stored.value(section + "/" + name, fallback);
    };
}

// A load context over the given window, ports and stored settings.
inline mainwindow::LoadContext loadContext(MainWindowLoadTarget& target, MainWindowState& state,
                                           MainWindowFields& fields, DocumentsViewsPort& documents,
                                           FolderBoxPort& folderBox, ProjectTreeSeam& tree,
                                           const QHash<QString, QString>& stored,
                                           const mainwindow::StepReporter& report) {
    mainwindow::LoadContext load;
    load.target = &target;
    load.state = &state;
    load.fields = &fields;
    load.documents = &documents;
    load.folderBox = &folderBox;
    load.projectTree = &tree;
    load.setting = storedSettings(stored);
    load.report = report;
    return load;
}
