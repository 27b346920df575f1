#pragma once

#include "Dev/Plugins/CalendarWizard/CalendarMarkup.h"
#include "Dev/Plugins/common/frmPlugin.h"

class PreviewPage;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The calendar wizard: a month, a year, a size and fixed day widths on the
// setup page, the calendar shown as a page on the preview page; Finish puts
// the calendar in place of the document's selection.
class frmCalendarWizard : public tq::frmPlugin {
    Q_OBJECT
public:
    frmCalendarWizard();

    // The calendar of the choices the setup page holds.
    QString BuildCalendarHTML() const;

protected:
    void Form_Load() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildSetupPage();
    void BuildPreviewPage();
    void GoToPage(int Page);
    void ShowPreview();

    int CurrentPage = 0;

    QComboBox* cboMonth;
    QComboBox* cboYear;
    QRadioButton* opgSize[3];
    QCheckBox* chkFixWidths;
    PreviewPage* brwWebBrowser;
};
