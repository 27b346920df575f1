#pragma once

#include "Dev/Plugins/common/frmPlugin.h"

#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTabBar;

// The META tag wizard: one page with a strip of seven tabs, each with a
// panel of its own; Finish puts the tag of the selected tab, and of that
// tab only, in place of the document's selection. The Refresh address
// joins the host's recent list however the window closes.
class frmMetaTagWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmMetaTagWizard();

    // The tag the selected tab's entries make.
    QString BuildTag() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdFinish_Click() override;

private:
    // The explanation's label is `explanationHeight` twips high: the longer
    // ones need more lines at the default fonts.
    QWidget* addTab(int index, const QString& caption, const QString& explanation,
                    int explanationHeight = 780);
    void tsTabStrip_Click();

    QTabBar* tsTabStrip;
    std::array<QWidget*, 7> picTab{};
    QLineEdit* txtName;
    QLineEdit* txtHTTPEquiv;
    QLineEdit* txtContent;
    QComboBox* cboURL0;
    QLineEdit* txtDelay;
    QComboBox* cboExpire;
    QLineEdit* txtKeywords;
    QLineEdit* txtDescription;
    QComboBox* cboEvent;
    QLineEdit* txtDuration;
    QListWidget* lstEffect;
};
