/*
 * Opens the settings dialog and brings the main window in line with what it stores. ShowSettings
 * first writes two of the window's layout flags to the settings, so the dialog shows the current
 * layout. It then builds the dialog's context from OptionsContext and runs the dialog.
 * applySettings runs only when OK saved. It reads the stored values back and calls the window's
 * hooks in order, ending with the attribute grid's placement and an editor refresh. Every step
 * runs through a StageSteps that goes on after a failure.
 */
#include "options/frmMainOptions.h"

#include "mainwindow/MainWindowState.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/StageSteps.h"
#include "options/ExternalApplications.h"
#include "options/SettingsTable.h"
#include "options/frmSettings.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kWindow = QStringLiteral("Windows\\Main");
const QString kExternal = QStringLiteral("External Applications");

// Settings keep flags as "1" or "0".
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmMainOptions::frmMainOptions(OptionsContext context) : c(std::move(context)) {}

void frmMainOptions::ShowSettings() {
    mainwindow::StageSteps steps([](const platform::VbError&) { return mainwindow::StepGoOn; });
    MainWindowFields& fields = *c.fields;
    // The dialog shows the window's layout as it is now.
    steps([&] {
        c.write(kWindow, QStringLiteral("EditorPropsIsStandalone"), flag(fields.EditorPropsIsStandalone));
    });
    steps([&] {
        c.write(kWindow, QStringLiteral("AlwaysShowDropDownTabstrip"),
                flag(fields.AlwaysShowDropDownTabstrip));
    });
    SettingsDialogContext dialogContext;
    dialogContext.setting = c.setting;
    dialogContext.write = c.write;
    // batch is set only when the main window gives one; otherwise the dialog context keeps its
    // own.
    if (c.batch)
        dialogContext.batch = c.batch;
    dialogContext.editorFont = c.editorFont();
    dialogContext.applyEditorFont = c.applyEditorFont;
    // By default this points at m_storedSpelling; SetSpelling can put the spell checker's rules in
    // its place.
    dialogContext.spelling = m_spelling;
    dialogContext.report = c.report;
    frmSettings dialog(std::move(dialogContext), c.owner);
    dialog.SpellCheckSessionId = SpellCheckSessionId;
    dialog.Form_Load();
    platform::ui().execDialog(dialog);
    if (dialog.ChangesSaved)
        applySettings();
}

void frmMainOptions::applySettings() {
    // Each step that fails is skipped; the rest still bring the window in line.
    mainwindow::StageSteps steps([](const platform::VbError&) { return mainwindow::StepGoOn; });
    MainWindowFields& fields = *c.fields;
    // Reads a setting as a number; fallback is the text used when nothing is stored, such as "1"
    // for the tab strip.
    const auto number = [&](const QString& section, const QString& name, const char* fallback) {
        return platform::Val(c.setting(section, name, QString::fromLatin1(fallback)));
    };
    steps([&] { c.setQuotedColors(number(kGeneral, QStringLiteral("QuotedColors"), "0") == 1); });
    steps([&] {
        // With nothing stored the fallback "1" applies, so the tab strip shows and TagStripHidden
        // becomes false.
        fields.AlwaysShowDropDownTabstrip =
            number(kWindow, QStringLiteral("AlwaysShowDropDownTabstrip"), "1") != 0;
        fields.TagStripHidden = !fields.AlwaysShowDropDownTabstrip;
    });
    steps([&] { c.showTagTabStrip(fields.AlwaysShowDropDownTabstrip); });
    steps([&] { c.focusTagArea(fields.AlwaysShowDropDownTabstrip); });
    steps([&] {
        fields.NetscapePath = c.setting(kExternal, QStringLiteral("NetscapePath"), QString()).trimmed();
    });
    // Rebuilt from its definition, so the buttons of before (and their states) are gone.
    steps([&] { c.reloadMainToolbar(); });
    steps([&] { c.updateViewCommands(); });
    steps([&] { LoadExternalApplications(); });
    placeAttributeGrid(steps);
    steps([&] { c.refreshEditor(); });
}

// If the stored choice matches the window's current one, only a relayout runs. Otherwise the
// window moves the grid. Standalone removes the Attributes tab, shows the separator and switches a
// side pane in view 1 to view 2. In the sidebar the tab is put back and the side pane is set to
// view 1 after the relayout.
void frmMainOptions::placeAttributeGrid(mainwindow::StageSteps& steps) {
    MainWindowFields& fields = *c.fields;
    // If reading the setting fails, the current placement stays, and the window only gets a
    // relayout.
    bool standalone = fields.EditorPropsIsStandalone;
    steps([&] {
        standalone = platform::Val(c.setting(kWindow, QStringLiteral("EditorPropsIsStandalone"),
                                             QStringLiteral("0"))) == 1;
    });
    if (standalone == fields.EditorPropsIsStandalone) {
        steps([&] { c.relayout(); });
        return;
    }
    // Changed before the steps run, so a later step that fails does not make the next call redo
    // the move.
    fields.EditorPropsIsStandalone = standalone;
    steps([&] { c.setColorAlignLeft(!standalone); });
    SidePanesPort* panes = c.panes();
    if (standalone) {
        steps([&] {
            if (c.hasAttributesTab())
                c.removeAttributesTab();
        });
        steps([&] { c.showAttributesSeparator(true); });
        steps([&] {
            if (c.state->SidePaneView == 1)
                panes->SetSidePaneView(2);
        });
        fields.ShowEditorProps = true;
        steps([&] { c.relayout(); });
    } else {
        steps([&] {
            if (!c.hasAttributesTab())
                c.insertAttributesTab();
        });
        steps([&] { c.showAttributesSeparator(false); });
        fields.ShowEditorProps = false;
        steps([&] { c.relayout(); });
        steps([&] { panes->SetSidePaneView(1); });
    }
}

void frmMainOptions::LoadExternalApplications() {
    // Does nothing when the window has no main toolbar.
    if (Coolbar* toolbar = c.mainToolbar())
        options::LoadExternalApplications(*toolbar, c.setting, c.report);
}

void frmMainOptions::RunExternalApplication(int n) {
    options::ExternalAppRun run;
    run.setting = c.setting;
    run.documents = c.documents;
    run.current = c.current;
    if (c.start)
        run.start = c.start;
    run.report = c.report;
    options::RunExternalApplication(run, n);
}
