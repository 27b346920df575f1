/*
 * Performs the last part of the main window's start-up through a shared StageSteps. It reopens the
 * projects remembered in settings, moves to the startup folder, then opens the command line's
 * documents or, failing those, the startup document. Every action runs as a step, so a failure is
 * reported and the rest carries on or stops according to the reporter's answer.
 */
#include "mainwindow/StartupDocuments.h"

#include "core/Dialogs.h"
#include "core/FileNames.h"
#include "core/Paths.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/MainWindowLoadTarget.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>

namespace mainwindow {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kProjects = QStringLiteral("Projects");

void reopenProjects(LoadContext& load, StageSteps& steps) {
    MainWindowLoadTarget& target = *load.target;
    ProjectTreeSeam& tree = *load.projectTree;
    steps([&] { target.ShowMessage(QStringLiteral("Reopening projects...")); });
    // Reads slots ReopenProject0 to ReopenProject9 and stops early once the procedure is left. An
    // empty slot, or a project that gives no key, skips the expansion and selection for that slot.
    for (int i = 0; i < 10 && !steps.left(); ++i) {
        QString file;
        steps([&] {
            file = modMain::GivenFileName(
                load.setting(kProjects, QStringLiteral("ReopenProject%1").arg(i), QString()));
        });
        if (file.isEmpty())
            continue;
        steps([&] {
            target.ShowMessage(QStringLiteral("Reopening project (") + modMain::FileOnly(file) + u')');
        });
        QString key;
        steps([&] { key = tree.ReopenProject(file); });
        if (key.isEmpty())
            continue;
        steps([&] {
            const QString expanded = load.setting(kProjects, QStringLiteral("ReopenProjectExpanded%1").arg(i),
                                                  QStringLiteral("0"));
            tree.SetExpanded(key, expanded.trimmed() == u"1");
        });
        // The remembered file is compared as read; if several slots match, the last one selected
        // wins.
        if (steps.test([&] {
                return load.setting(kProjects, QStringLiteral("LastSelectedProject"), QString()) == file;
            }))
            steps([&] { tree.Select(key); });
    }
    // With nothing selected the root is chosen; otherwise the selected project gets its click
    // handling.
    if (steps.test([&] { return !tree.HasSelection(); }))
        steps([&] { tree.SelectRoot(); });
    else
        steps([&] { tree.ClickSelected(); });
}

void openStartupFolder(LoadContext& load, StageSteps& steps) {
    steps([&] { load.target->ShowMessage(QStringLiteral("Loading startup document and folder...")); });
    QString folder;
    steps([&] { folder = StartupFolder(load.setting, load.programPath); });
    // The process's current folder changes only when the startup folder differs from the
    // program's.
    if (folder != load.programPath)
        steps([&] { QDir::setCurrent(folder); });
    steps([&] { load.folderBox->SetPath(folder); });
}

} // namespace

bool OpenCommandLine(LoadContext& load, StageSteps& steps) {
    DocumentsViewsPort& documents = *load.documents;
    steps([&] { load.target->ShowMessage(QStringLiteral("Parsing command line arguments...")); });
    QString extensions;
    steps([&] {
        extensions =
            load.setting(kGeneral, QStringLiteral("WebDocumentExtensions"), platform::LoadResString(2500))
                .trimmed();
    });
    // A file open already is shown, not refused: the user asked to see it.
    for (const QString& name : CommandLineDocuments(load.arguments, extensions))
        steps([&] {
            if (!documents.ShowOpenDocument(name))
                documents.OpenDocument(name, false, false, false);
        });
    steps([&] { load.fields->StartPagePending = false; });
    // Answers false when no document ended up open, so that RunStartupTail goes on to the startup
    // document.
    if (!steps.test([&] { return documents.DocumentCount() > 0; }))
        return false;
    if (steps.test([&] { return documents.DocumentCount() > 1 && load.state->ShowSplitBrowser; }))
        steps([&] { documents.PreviewDocument(true); });
    return true;
}

namespace {

void openStartupDocument(LoadContext& load, StageSteps& steps) {
    DocumentsViewsPort& documents = *load.documents;
    const auto text = [&](const char* name) {
        return modMain::GivenFileName(load.setting(kGeneral, QString::fromLatin1(name), QString()));
    };
    // Stays 1 when reading the setting fails and the failure is gone past, so the default document
    // is made.
    int choice = 1;
    steps([&] {
        choice = WholeSetting(load.setting(kGeneral, QStringLiteral("StartupDocument"), QStringLiteral("1")));
    });
    switch (choice) {
    case 0:
        steps([&] { documents.NewDocument(QString(), false, false); });
        break;
    case 1:
        steps([&] { documents.NewDocument(platform::LoadResString(1100), false, false); });
        break;
    // A template setting of 1, the default, makes a new document from the file; any other value
    // opens the file itself.
    case 2:
        if (steps.test([&] {
                return SettingNumber(load.setting(kGeneral, QStringLiteral("StartupDocumentOpenAsTemplate"),
                                                  QStringLiteral("1"))) == 1;
            }))
            steps([&] { documents.NewDocument(text("StartupDocumentFile"), false, false); });
        else
            steps([&] { documents.OpenDocument(text("StartupDocumentFile"), true, false, false); });
        break;
    case 3:
        steps([&] { documents.OpenDocument(text("LastFile"), true, false, false); });
        break;
    // Any other choice opens no document.
    default:
        break;
    }
}

} // namespace

QStringList CommandLineDocuments(const QStringList& arguments, const QString& extensionList) {
    QStringList names;
    for (const QString& argument : arguments) {
        const QString name = modMain::GivenFileName(argument);
        // Arguments keep their order; an empty name, or one whose extension is not in the list, is
        // dropped.
        if (!name.isEmpty() && modMain::ExtensionInList(name, extensionList))
            names << name;
    }
    return names;
}

QString StartupFolder(const SettingReader& setting, const QString& programPath) {
    const QString folder = modMain::StartupFolderSetting(setting);
    return folder.isEmpty() ? programPath : folder;
}

void RunStartupTail(LoadContext& load, StageSteps& steps) {
    reopenProjects(load, steps);
    openStartupFolder(load, steps);
    // Only an argument that is not blank counts as a command line.
    const bool commandLineGiven = std::any_of(load.arguments.cbegin(), load.arguments.cend(),
                                              [](const QString& a) { return !a.trimmed().isEmpty(); });
    // A command line that opened a document replaces the startup document. Otherwise the startup
    // document is opened as well, unless the procedure was left.
    if (commandLineGiven && OpenCommandLine(load, steps))
        return;
    if (!steps.left())
        openStartupDocument(load, steps);
}

} // namespace mainwindow
