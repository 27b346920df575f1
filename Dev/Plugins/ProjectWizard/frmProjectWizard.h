#pragma once

#include "Dev/Plugins/ProjectWizard/ProjectCreation.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The project wizard: how the project is made (from scratch or from an
// existing folder), its name, root folder and description, where it is
// published, and for an existing folder the extensions to take in. Finish
// writes the project file and leaves its path in "ProjectFile".
class frmProjectWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmProjectWizard();

    int CurrentPage = 0;

    // The answers of the pages as the project file takes them.
    ProjectCreation::Answers Answers() const;
    // Fills the server list anew from servers.dat, "(None)" first.
    void FillRemoteServers();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GoToPage(int page);
    bool FromScratch() const;
    bool CheckNamePage();
    bool CheckPublishPage();
    // Whether the project file can keep every text given so far whole; the
    // user is told which one is too long otherwise.
    bool HeaderFits();
    // A folder box's check as the focus leaves it: a closing "/" added, an
    // existing folder required unless the box is empty.
    bool ValidateFolder(int index);
    void Browse(int index);
    void ChooseRemoteServer();
    QString DefaultExtensions() const;

    QRadioButton* opgMethod[2];
    QLineEdit* txtName;
    QLineEdit* txtFolder[2];
    QPushButton* cmdBrowse[2];
    QPlainTextEdit* txtDescription;
    QComboBox* cboRemoteServer;
    QPushButton* cmdRemoteServers;
    QLineEdit* txtExt;
    bool m_clickRefused = false;
};
