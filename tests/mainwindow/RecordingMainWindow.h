#pragma once

#include "RecordingSeams.h"
#include "ScriptedReporter.h"
#include "mainwindow/FunctionDispatch.h"
#include "mainwindow/MainMenu.h"

#include <gtest/gtest.h>

// A main window of recording ports with its dispatcher: one document open,
// the Document Source view current, a Tools menu with the fixed entries.
struct RecordingMainWindow {
    CallLog log;
    MainWindowState state;
    RecordingEditor editor{log};
    RecordingDocuments documents{log};
    RecordingProjects projects{log};
    RecordingPanes panes{log};
    RecordingTools tools{log};
    RecordingOptions options{log};
    RecordingWindow window{log};
    RecordingSeams seams{log};
    RecordingFolderBox folderBox{log};
    RecordingPluginHost pluginHost{log};
    IconMenu iconMenu;
    MainMenu menu;
    ToolsMenuPlugins plugins{menu, pluginHost, [this] { return documents.ShowSourceAtSelection(); }};
    ScriptedReporter reporter;
    QString startupDocument = "1";
    FunctionDispatcher dispatcher{makeContext()};

    RecordingMainWindow() {
        window.iconMenu = &iconMenu;
        for (int i = 0; i <= 2; ++i)
            menu[MainMenu::Tools].Create(i).Caption = "Tool";
    }

    MainWindowContext makeContext() {
        MainWindowContext c;
        c.state = &state;
        c.editor = &editor;
        c.documents = &documents;
        c.projects = &projects;
        c.panes = &panes;
        c.tools = &tools;
        c.options = &options;
        c.window = &window;
        c.commands = &seams;
        c.folderBox = &folderBox;
        c.pluginHost = &pluginHost;
        c.iconMenu = &iconMenu;
        c.plugins = &plugins;
        c.report = reporter.reporter();
        c.setting = [this](const QString& section, const QString& name, const QString&) {
            log.add("setting(" + section + "," + name + ")");
            return startupDocument;
        };
        return c;
    }

    // Runs a command in a view with a number of open documents; the calls it made.
    QStringList run(const QString& key, int view = 1, int documentCount = 1) {
        state.WorkspaceView = view;
        documents.count = documentCount;
        log.calls.clear();
        EXPECT_FALSE(dispatcher.FunctionDispatch(key)) << key.toStdString();
        return log.calls;
    }
};
