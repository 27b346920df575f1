#include "options/OptionsDialogs.h"

#include "core/Settings.h"
#include "options/frmConfigurationWizard.h"
#include "options/frmCustomize.h"
#include "options/frmStartPage.h"
#include "platform/UiSeam.h"

namespace options {

std::optional<mainwindow::WizardAnswers> RunConfigurationWizard(QWidget* owner, int screenWidth) {
    // Answers could not be stored in a settings file that cannot be read, and
    // the start has told why: the program runs on its defaults.
    if (!modMain::UnreadableSettings().isEmpty())
        return std::nullopt;
    frmConfigurationWizard wizard(screenWidth, owner);
    platform::ui().execDialog(wizard);
    if (wizard.Left)
        return std::nullopt;
    mainwindow::WizardAnswers answers;
    answers.Cancelled = wizard.Cancelled;
    answers.PropertySheetSidepane = wizard.PropertySheetSidepane;
    answers.AlwaysShowTabStrip = wizard.AlwaysShowTabStrip;
    return answers;
}

QString RunStartPage(QWidget* owner) {
    frmStartPage page(owner);
    page.Form_Load();
    platform::ui().execDialog(page);
    const QString answer = page.Tag();
    page.Form_Unload();
    return answer;
}

bool RunCustomize(QWidget* owner, const Hotkeys& hotkeys, const QString& hotkeysFile) {
    frmCustomize dialog(hotkeys, hotkeysFile, owner);
    platform::ui().execDialog(dialog);
    return dialog.ChangesSaved;
}

} // namespace options
