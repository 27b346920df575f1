// A plug-in for the tests built on the plug-in framework, as the suite's
// wizards are: two steps in the wizard window, a colour button and a combo
// box of recent addresses on the first, a text on the second; Finish puts a
// FONT element in place of the selection. What it saw is written to
// "<component>.log" in the host's config folder when its window unloads.
// Built in variants (TEST_FRAMED_*) for the refusals.
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/MarkupEscape.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/frmPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/HotButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#ifndef TEST_FRAMED_CAPTION
#define TEST_FRAMED_CAPTION "Framed Wizard..."
#endif
#ifndef TEST_FRAMED_HOOK
#define TEST_FRAMED_HOOK None
#endif

namespace {

constexpr tq::PluginInfo kInfo{TQ_PLUGIN_COMPONENT,
                               TEST_FRAMED_CAPTION,
                               "Wizard",
                               false,
                               true,
                               tq::StartHook::TEST_FRAMED_HOOK,
                               false,
                               7,
                               "Tries the wizard frame.",
                               "Tamvex Framed Wizard",
                               tq::kGenericSidePicture,
                               ""};

class frmFramedWizard : public tq::frmPlugin {
public:
    frmFramedWizard() : frmPlugin(modPlugin::Name(), 2) {
        hbColor = modPluginGDI::NewColorButton(picFrame(0), 0x0000FF);
        hbColor->setObjectName(QStringLiteral("hbColor"));
        Place(hbColor, 120, 120, 1500, 330);
        cboURL = new QComboBox(picFrame(0));
        cboURL->setObjectName(QStringLiteral("cboURL"));
        cboURL->setEditable(true);
        Place(cboURL, 120, 600, 4000, 315);
        txtText = new QLineEdit(picFrame(1));
        txtText->setObjectName(QStringLiteral("txtText"));
        Place(txtText, 120, 120, 4000, 315);
    }

protected:
    void Form_Load() override {
        FillURLCombo(cboURL);
        GoToPage(0);
    }
    void cmdNext_Click() override { GoToPage(1); }
    void cmdPrevious_Click() override { GoToPage(0); }
    void cmdFinish_Click() override {
        const QString markup = QStringLiteral("<FONT COLOR=\"") +
                               MarkupEscape::QuotedValue(modPluginGDI::ColorToHTMLName(hbColor->Color())) +
                               QStringLiteral("\">") + txtText->text() + QStringLiteral("</FONT>");
        if (!HostOutput::ReplaceSelection(markup)) {
            modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
            return;
        }
        RecordURLCombo(cboURL);
        Finish();
    }
    void Form_Unload() override {
        tq::IPluginHost* host = modPlugin::Host();
        QStringList log;
        log << QStringLiteral("CustomColor0=") + QString::number(modPlugin::CustomColors()[0]);
        log << QStringLiteral("URLs=") + QString::number(cboURL->count());
        log << QStringLiteral("Color=") + modPluginGDI::ColorToHTMLName(hbColor->Color());
        host->Plugin_WriteFile(host->Plugin_ConfigPath() + QStringLiteral(TQ_PLUGIN_COMPONENT ".log"),
                               log.join(u'\n') + u'\n');
    }

private:
    void GoToPage(int page) {
        if (page == 0)
            ShowStep(QStringLiteral("Choose a colour"), false, true, false, 0);
        else
            ShowStep(QStringLiteral("Type the text"), true, false, true, 1);
        (page == 0 ? static_cast<QWidget*>(hbColor) : txtText)->setFocus();
    }

    HotButton* hbColor;
    QComboBox* cboURL;
    QLineEdit* txtText;
};

} // namespace

TQ_WIZARD_PLUGIN_WITH_INFO(kInfo, frmFramedWizard)
