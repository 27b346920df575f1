/*
 * Closes the main window in a fixed order. RunShutdown marks the window as unloading and asks the
 * documents port to close every document; if any stays open it clears both ending flags and
 * returns false. Otherwise it saves tasks and warns about unsaved ones, writes the settings, and
 * then stops subclassing and releases tool windows, controls and tables. Every call runs through a
 * StageSteps tied to the context's reporter. The settings come from ShutdownSettings, a list built
 * from the window state, the fields and a snapshot the target takes, and are written through the
 * context's writer, inside its batch function when one is set.
 */
#include "mainwindow/MainWindowShutdown.h"

#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/ToolsPort.h"
#include "platform/UiSeam.h"

namespace mainwindow {

namespace {

// Booleans are stored as "1" or "0", which the start-up reader's nonzero and equals-one tests read
// back as true and false.
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The reopen list: one slot per project in tree order; slots without a
// project get an empty file and keep their expansion value.
void addReopenList(QList<SettingWrite>& writes, const ShutdownSnapshot& snapshot) {
    const QString projects = QStringLiteral("Projects");
    // Ten slots are written every time, so a shorter list clears entries left by an earlier,
    // longer session: with 3 projects, slots 3 to 9 get an empty file. Projects past the tenth are
    // not stored. Empty slots write no expansion flag, so their old flag stays.
    for (int slot = 0; slot < 10; ++slot) {
        if (slot < snapshot.projects.size()) {
            const ProjectTreeSeam::Project& project = snapshot.projects[slot];
            writes.append({projects, QStringLiteral("ReopenProject%1").arg(slot), project.file});
            writes.append(
                {projects, QStringLiteral("ReopenProjectExpanded%1").arg(slot), flag(project.expanded)});
        } else {
            writes.append({projects, QStringLiteral("ReopenProject%1").arg(slot), QString()});
        }
    }
    // Written after the slots, which gives the same key order on every shutdown.
    writes.append({projects, QStringLiteral("LastSelectedProject"), snapshot.lastSelectedProject});
}

// The settings go out in one batch, the spell checker's with the window's:
// one write of the file, one bounded wait for its lock (each write outside a
// batch would write the whole file again, at an ending too). Losing them
// silently would surprise the user at the next start, so a failed batch is
// told.
void writeSettings(ShutdownContext& shutdown, StageSteps& steps) {
    MainWindowShutdownTarget& target = *shutdown.target;
    const auto writeAll = [&] {
        // The spell checker's call runs inside writeAll, so any settings it writes go into the
        // same batch as the window's.
        steps([&] { shutdown.tools->SpellCheck(false, true); });
        steps([&] { target.ClearPreviewFile(); });
        ShutdownSnapshot snapshot;
        // If taking the snapshot fails, none of the window's settings are written, rather than
        // defaults from an empty snapshot.
        if (!steps([&] { snapshot = target.Snapshot(); }))
            return;
        for (const SettingWrite& write : ShutdownSettings(*shutdown.state, *shutdown.fields, snapshot))
            steps([&] { shutdown.write(write.section, write.name, write.value); });
    };
    // Without a batch function each value goes straight to the writer, and a failure is not shown
    // to the user.
    if (!shutdown.batch) {
        writeAll();
        return;
    }
    // The batch function returns an empty text on success; any other text is the reason and is
    // added to the message.
    const QString failure = shutdown.batch(writeAll);
    if (!failure.isEmpty())
        platform::MsgBox(QStringLiteral("Your settings could not be saved; the next start will not show the "
                                        "window as you left it.\r\n\r\n") +
                             failure,
                         platform::vbExclamation);
}

} // namespace

// Nothing selected, or the root, gives an empty name. Any other key is first mapped to the key of
// its project, so a node deep inside a project still yields that project's file.
QString LastSelectedProject(const ProjectTreeSeam& tree) {
    const QString key = tree.SelectedKey();
    if (key.isEmpty() || key == u"root")
        return QString();
    return tree.NodeFile(ProjectTreeSeam::ProjectKeyOf(key));
}

QList<SettingWrite> ShutdownSettings(const MainWindowState& state, const MainWindowFields& fields,
                                     const ShutdownSnapshot& snapshot) {
    const QString window = QStringLiteral("Windows\\Main");
    const QString editor = QStringLiteral("Editor");
    QList<SettingWrite> writes = {
        {window, QStringLiteral("DocSourceSidePaneView"), QString::number(fields.DocSourceSidePaneView)},
        {window, QStringLiteral("ShowEditorProps"), flag(fields.ShowEditorProps)},
        {window, QStringLiteral("ShowSplitBrowser"), flag(state.ShowSplitBrowser)},
        {window, QStringLiteral("EditorPropsIsStandalone"), flag(fields.EditorPropsIsStandalone)},
        {window, QStringLiteral("AlwaysShowDropDownTabstrip"), flag(fields.AlwaysShowDropDownTabstrip)},
        {window, QStringLiteral("WebResolution"), QString::number(state.WebResolution)},
        {window, QStringLiteral("WebHorizontalRuler"), flag(state.WebHorizontalRuler)},
        {window, QStringLiteral("WebVerticalRuler"), flag(state.WebVerticalRuler)},
    };
    // The keys are numbered 1 to 4 while the array is indexed 0 to 3, which matches the start-up
    // reader's FilesColWidth1 to FilesColWidth4.
    for (int column = 0; column < 4; ++column)
        writes.append({window, QStringLiteral("FilesColWidth%1").arg(column + 1),
                       QString::number(snapshot.filesColumnWidths[std::size_t(column)])});
    // A minimized window (state 1) writes no WindowState, so the stored value from an earlier
    // session stays and the next start never opens minimized.
    const bool minimized = snapshot.windowState == 1;
    if (!minimized)
        writes.append({window, QStringLiteral("WindowState"), QString::number(snapshot.windowState)});
    // The placement is stored only in the normal state and in twips. For example, a left edge of
    // 100 px at 15 twips per pixel is stored as 1500. A maximized window leaves the earlier normal
    // placement in place.
    if (snapshot.windowState == 0) {
        const QRect& r = snapshot.normalPlacement;
        writes.append(
            {window, QStringLiteral("Left"), QString::number(qRound(r.left() * snapshot.twipsPerPixelX))});
        writes.append(
            {window, QStringLiteral("Top"), QString::number(qRound(r.top() * snapshot.twipsPerPixelY))});
        writes.append(
            {window, QStringLiteral("Width"), QString::number(qRound(r.width() * snapshot.twipsPerPixelX))});
        writes.append({window, QStringLiteral("Height"),
                       QString::number(qRound(r.height() * snapshot.twipsPerPixelY))});
    }
    // The splitter positions are skipped when minimized, so the stored ones stay.
    if (!minimized) {
        writes.append(
            {window, QStringLiteral("SidepaneSplitter"), QString::number(snapshot.sidePaneBarLeft)});
        writes.append({window, QStringLiteral("PropertySheetInternalSplitter"),
                       QString::number(snapshot.gridInnerSplitter)});
        writes.append({window, QStringLiteral("PropertySheetSplitter"),
                       QString::number(snapshot.attributeBarFromRight)});
        writes.append(
            {window, QStringLiteral("SplitBrowserSplitter"), QString::number(snapshot.splitBrowserPercent)});
    }
    writes.append({editor, QStringLiteral("SyntaxHighlighting"), flag(state.SyntaxHighlighting)});
    writes.append({editor, QStringLiteral("WordWrap"), flag(state.WordWrap)});
    writes.append({editor, QStringLiteral("AutoPopupTagList"), flag(state.AutoPopupTagList)});
    writes.append({editor, QStringLiteral("AutoPopupAttributeList"), flag(state.AutoPopupAttributeList)});
    writes.append({editor, QStringLiteral("ShowSpecialCharacters"), flag(state.ShowSpecialCharacters)});
    addReopenList(writes, snapshot);
    return writes;
}

// The order matters: documents first, because a cancel there must leave everything else untouched;
// then tasks and settings; then the releases.
bool RunShutdown(ShutdownContext& shutdown) {
    StageSteps steps(shutdown.report);
    MainWindowShutdownTarget& target = *shutdown.target;
    // Unloading is set before the close is attempted and cleared again if the close does not
    // complete.
    shutdown.fields->Unloading = true;
    // A failure in closing the documents, whatever the answer to its
    // report, counts as a cancel: a document that was not closed may hold
    // unsaved changes.
    bool allClosed = false;
    // The program-ending flag is raised before CloseAllDocuments runs, and lowered again on a
    // cancel, so the window returns to normal use.
    shutdown.documents->SetProgramEnding(true);
    steps([&] { allClosed = shutdown.documents->CloseAllDocuments(); });
    if (!allClosed) {
        shutdown.fields->Unloading = false;
        shutdown.documents->SetProgramEnding(false);
        return false;
    }
    steps([&] { target.SaveTasks(); });
    steps([&] { target.WarnOfUnsavedTasks(); });
    writeSettings(shutdown, steps);
    // The releases come after the settings write, so the snapshot is taken before any control or
    // table is released.
    steps([&] { target.StopSubclassing(); });
    steps([&] { target.UnloadToolWindows(); });
    steps([&] { target.ReleaseControls(); });
    steps([&] { target.ReleaseTables(); });
    return true;
}

} // namespace mainwindow
