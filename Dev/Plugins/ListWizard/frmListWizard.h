#pragma once

#include "Dev/Plugins/ListWizard/ListMarkup.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The list wizard: the kind of list, its bullet or numbering style, start
// number and whether its start and end tags are written on the setup page;
// one item a line on the data page. Finish puts the list in place of the
// document's selection.
class frmListWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmListWizard();

    // The markup of the choices and items the window holds.
    QString BuildListHTML() const;

protected:
    void Form_Load() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildSetupPage();
    void BuildDataPage();
    void GoToPage(int Page);
    void opgListType_Click(int Index);
    ListMarkup::Kind SelectedKind() const;
    QString SelectedStyle() const;

    int CurrentPage = 0;

    QRadioButton* opgListType[3];
    QWidget* picUnordered;
    QWidget* picOrdered;
    QRadioButton* opgType[10];
    QLineEdit* txtStart;
    QCheckBox* chkInsertStartEnd;
    QLabel* lblInstruction; // Label1(9)
    QPlainTextEdit* txtData;
};
