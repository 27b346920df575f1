#pragma once

#include "Dev/Plugins/FormWizard/FormControlList.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <array>
#include <vector>

class PreviewPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The form wizard: the FORM block's settings (step 0), the list of the
// form's controls (step 1), the form shown as a page (step 2), and one
// attribute page for each family of controls (steps 3 to 7), from which
// Next adds the control below the selected entry. Finish puts the form in
// place of the document's selection; the action joins the host's recent
// addresses however the window closes.
class frmFormWizard : public tq::frmPlugin {
    Q_OBJECT
public:
    frmFormWizard();

    // The form of the list and the set-up page's settings.
    QString BuildFormHTML(bool ForPreview) const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    // A label whose "%" shows the display name of the kind being entered.
    struct Template {
        QLabel* label;
        QString text;
        int step;
    };

    void BuildSetupPage();
    void BuildListPage();
    void BuildPreviewPage();
    void BuildTextFieldPage();
    void BuildButtonPage();
    void BuildTextAreaPage();
    void BuildCheckPage();
    void BuildListControlPage();
    QLabel* AddTemplate(QWidget* page, int index, const QString& text, int step, int top, int height);
    QLineEdit* AddField(QWidget* page, const QString& caption, const QString& name, int top, int width = 3600,
                        QLabel** label = nullptr);
    void AddNameRows(int index, int top);

    void GoToStep(int Step);
    void ShowAttributePage(int Step);
    void ResetPage(int Step);
    bool PageIsValid();
    bool NumbersRead();
    FormControls::Fields PageFields(int Step) const;
    void PreviewForm();

    void chkInsertForm_Click();
    void cmdInsert_Click();
    void cmdRemove_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdInsertOption_Click();
    void cmdRemoveOption_Click();
    void Answer(FormControlList::Outcome outcome);
    void RefreshControls();
    void lvwControls_SelectionChanged();

    int CurrentStep = 0;
    int ControlVariant = 0;
    FormControlList m_list;
    bool m_refreshing = false;
    std::vector<Template> m_templates;

    QCheckBox* chkInsertForm;
    std::array<QRadioButton*, 2> opgMethod{};
    QComboBox* cboAction;
    QTreeWidget* lvwControls;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdRemove;
    QComboBox* cboInsertControl;
    QPushButton* cmdInsert;
    PreviewPage* brwWebBrowser;
    std::array<QLineEdit*, 5> txtName{};
    std::array<QLineEdit*, 5> txtValue{};
    std::array<QLineEdit*, 5> txtCaption{};
    QLineEdit* txtWidth0;
    QLineEdit* txtMaxLength0;
    QLabel* lblValue1;
    QLineEdit* txtRows2;
    QLineEdit* txtCols2;
    QComboBox* cboWrap2;
    QCheckBox* chkSelected3;
    QCheckBox* chkMultiple4;
    QListWidget* lstOptions4;
};
