#include "options/OptionsDialogs.h"

#include "options/frmConfigurationWizard.h"
#include "options/frmCustomize.h"
#include "options/frmStartPage.h"
#include "platform/UiSeam.h"

namespace options {

mainwindow::WizardAnswers RunConfigurationWizard(QWidget* owner, int screenWidth) {
    frmConfigurationWizard wizard(screenWidth, owner);
    platform::ui().execDialog(wizard);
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
