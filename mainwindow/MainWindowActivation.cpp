/*
 * Runs the window's one-time first activation. It reads the grid's inner splitter, then runs the
 * configuration wizard when the stored settings version is below 4 and applies its answers. It
 * then shows the start page if one is pending. A cancelled wizard closes the window and skips the
 * start page.
 */
#include "mainwindow/MainWindowActivation.h"

#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowPort.h"
#include "platform/Resources.h"

namespace mainwindow {

namespace {

const QString kGeneral = QStringLiteral("General");

// Applies the wizard's answers; false when the wizard ended the program.
bool applyWizard(ActivationContext& activation, StageSteps& steps, const WizardAnswers& answers) {
    MainWindowActivationTarget& target = *activation.target;
    MainWindowFields& fields = *activation.fields;
    // Redraws the window once the modal wizard has closed.
    steps([&] { target.Repaint(); });
    if (answers.Cancelled) {
        steps([&] { target.UnloadLater(); });
        return false;
    }
    // Choosing the side pane gives standalone false, so the grid moves there and ShowEditorProps
    // is cleared with it.
    const bool standalone = !answers.PropertySheetSidepane;
    steps([&] { fields.EditorPropsIsStandalone = standalone; });
    steps([&] { fields.ShowEditorProps = standalone; });
    steps([&] { target.PlaceAttributeGrid(standalone); });
    if (standalone) {
        try {
            target.RemoveAttributesTab();
        } catch (const std::exception&) {
            // A missing tab is what was wanted.
        }
    }
    steps([&] { fields.AlwaysShowDropDownTabstrip = answers.AlwaysShowTabStrip; });
    steps([&] { target.ShowTagTabStrip(answers.AlwaysShowTabStrip); });
    steps([&] {
        fields.NetscapePath =
            activation
                .setting(QStringLiteral("External Applications"), QStringLiteral("NetscapePath"), QString())
                .trimmed();
    });
    steps([&] { target.EnableNetscapeButton(!fields.NetscapePath.isEmpty()); });
    steps([&] { activation.window->Form_Resize(); });
    // Written last; a cancelled wizard returns before it, leaving the old version, so the wizard
    // is offered again.
    steps([&] {
        activation.write(kGeneral, QStringLiteral("Version"),
                         SettingsVersionText(activation.versionMajor, activation.versionMinor));
    });
    return true;
}

void showStartPage(ActivationContext& activation, StageSteps& steps) {
    DocumentsViewsPort& documents = *activation.documents;
    // Cleared before the page runs, so it is shown once even when a later step fails.
    steps([&] { activation.fields->StartPagePending = false; });
    QString answer;
    steps([&] { answer = activation.target->RunStartPage(); });
    if (answer.isEmpty()) {
        // Closed without a choice.
    } else if (answer == u"New") {
        steps([&] { documents.NewDocument(platform::LoadResString(1100), true, false); });
    } else if (answer == u"NewDocumentWizard") {
        steps([&] { documents.ShowNewDocumentDialog(); });
    } else if (answer == u"Open") {
        steps([&] { documents.OpenDocument(QString(), false, true, false); });
    } else {
        // Any other answer is taken as a command name and sent to the dispatcher.
        steps([&] { activation.dispatch(answer); });
    }
    steps([&] { activation.target->Repaint(); });
}

} // namespace

QString SettingsVersionText(int major, int minor) {
    // Major 4 with minor 0 gives "4.0"; minor 12 pads to "12" and keeps "1", giving "4.1".
    return QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')).left(1);
}

void RunFirstActivation(ActivationContext& activation) {
    MainWindowFields& fields = *activation.fields;
    if (!fields.FirstActivation)
        return;
    StageSteps steps(activation.report);
    // Cleared as the first step so that a later failure cannot rerun the activation.
    steps([&] { fields.FirstActivation = false; });
    steps([&] {
        activation.target->SetGridInnerSplitter(WholeSetting(
            activation.setting(QStringLiteral("Windows\\Main"),
                               QStringLiteral("PropertySheetInternalSplitter"), QStringLiteral("60"))));
    });
    // Without a stored version the default 3 is read, so the wizard runs.
    if (steps.test([&] {
            return SettingNumber(
                       activation.setting(kGeneral, QStringLiteral("Version"), QStringLiteral("3"))) < 4;
        })) {
        std::optional<WizardAnswers> answers;
        steps([&] { answers = activation.target->RunConfigurationWizard(); });
        // No answers means there is no wizard; the start page may still follow.
        if (answers && !applyWizard(activation, steps, *answers))
            return;
    }
    if (fields.StartPagePending && !steps.left())
        showStartPage(activation, steps);
}

} // namespace mainwindow
