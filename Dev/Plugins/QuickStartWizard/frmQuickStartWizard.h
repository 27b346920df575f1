#pragma once

#include "Dev/Plugins/QuickStartWizard/QuickStartPage.h"
#include "Dev/Plugins/common/frmPlugin.h"

class HotButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The quick start wizard: page properties on step 0, document type and META
// information on step 1; Finish writes the page skeleton into a new
// document.
class frmQuickStartWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmQuickStartWizard();

    // Shows step n (0 or 1) with its header, buttons and first field.
    void GoToStep(int n);
    int CurrentStep() const { return m_currentStep; }

    // The fields as they stand.
    QuickStartInput Input() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void buildPropertiesPage();
    void buildMetaPage();
    void cmdBrowse_Click();

    int m_currentStep = 0;
    QLineEdit* txtTitle;
    QCheckBox* chkBGColor;
    HotButton* hbBGColor;
    QLineEdit* txtFile0;
    QPushButton* cmdBrowse0;
    QLineEdit* txtLeftMargin;
    QLineEdit* txtTopMargin;
    QCheckBox* chkText;
    HotButton* hbText;
    QCheckBox* chkVLink;
    HotButton* hbVLink;
    QCheckBox* chkLink;
    HotButton* hbLink;
    QCheckBox* chkALink;
    HotButton* hbALink;
    QComboBox* cboDocType;
    QLineEdit* txtDescription;
    QLineEdit* txtKeywords;
    QLineEdit* txtSeconds;
    QComboBox* cboURL0;
};
