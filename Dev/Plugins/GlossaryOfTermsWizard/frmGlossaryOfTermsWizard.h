#pragma once

#include "Dev/Plugins/GlossaryOfTermsWizard/GlossaryPage.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

// The glossary of terms wizard: terms and definitions are added to a sorted
// list and removed from it; Finish writes the glossary page into a new
// document with the caret at its start.
class frmGlossaryOfTermsWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmGlossaryOfTermsWizard();

    // The rows in list order.
    QList<GlossaryEntry> Rows() const;

protected:
    void Form_Load() override;
    void cmdFinish_Click() override;

private:
    void cmdAdd_Click();
    void cmdRemove_Click();

    QTreeWidget* lvwDefs;
    QLineEdit* txtTerm;
    QLineEdit* txtDef;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
};
