/*
 * Builds the main window's default services, one base-class port each, and hands them out as a
 * MainWindowContext of borrowed pointers. The seams object owns every port. A context taken before
 * a port is replaced still points at the old one.
 */
#include "mainwindow/MainWindowSeams.h"

#include "controls/IconMenu.h"
#include "core/Settings.h"

MainWindowSeams::MainWindowSeams()
    : editor(std::make_unique<SourceEditorPort>()), documents(std::make_unique<DocumentsViewsPort>()),
      projects(std::make_unique<ProjectsPort>()), folderBox(std::make_unique<FolderBoxPort>()),
      panes(std::make_unique<SidePanesPort>()), tools(std::make_unique<ToolsPort>()),
      options(std::make_unique<OptionsPort>()), window(std::make_unique<MainWindowPort>()),
      commands(std::make_unique<CommandSeams>()), pluginHost(std::make_unique<PluginHostPort>()),
      iconMenu(std::make_unique<IconMenu>()), report(mainwindow::CentralReporter()) {}

// Defined here, where IconMenu is complete, as unique_ptr's deleter requires.
MainWindowSeams::~MainWindowSeams() = default;

// The pointers do not own their targets; they stay valid only while this object and its current
// ports do.
MainWindowContext MainWindowSeams::context() {
    MainWindowContext c;
    c.state = &state;
    c.editor = editor.get();
    c.documents = documents.get();
    c.projects = projects.get();
    c.panes = panes.get();
    c.tools = tools.get();
    c.options = options.get();
    c.window = window.get();
    c.commands = commands.get();
    c.folderBox = folderBox.get();
    c.pluginHost = pluginHost.get();
    c.iconMenu = iconMenu.get();
    c.report = report;
    // Each setting is read through the program's settings store, with the caller's fallback passed
    // along.
    c.setting = [](const QString& section, const QString& name, const QString& fallback) {
        return modMain::GetRegEntry(section, name, fallback);
    };
    return c;
}
