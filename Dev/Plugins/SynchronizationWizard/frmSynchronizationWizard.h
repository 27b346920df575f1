#pragma once

#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The synchronisation wizard: the entries of the selected project whose
// files are gone (step 1), the extension list (step 2), the files of the
// project's folder tree not yet in it (step 3), and Finish, which frees and
// fills entries and has the main program reload the project.
class frmSynchronizationWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmSynchronizationWizard();

    int CurrentPage = 0;

    QTreeWidget* lvwFiles1() const { return m_files[0]; }
    QTreeWidget* lvwFiles2() const { return m_files[1]; }

public slots:
    // Cancel and the close box: a scan under way stops first, and the
    // window closes once it has.
    void reject() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void GoToPage(int step);
    void FindMissingFiles();
    void ScanForNewFiles();
    // Runs a scan with Previous, Next and Finish off; true when it ran to
    // its end (not stopped by Cancel).
    bool RunScan(const std::function<void()>& scan);
    Synchronization::Progress ScanProgress(QLabel* status, bool percent);
    // Reads the project for a scan unless the one read before is current;
    // false, after a warning, when it cannot be used.
    bool OpenProject();
    void SelectAll(QTreeWidget* list, bool selected);
    QString ProjectFilePath() const;

    QTreeWidget* m_files[2];
    QLabel* lblStatus1;
    QLabel* lblPercent;
    QProgressBar* pbProgressBar;
    QLabel* lblStatus3;
    QLabel* lblScanName;
    QLineEdit* txtExt;
    QList<Synchronization::Missing> m_missing;
    // The project as the scans read it: a large one is read once, not for
    // every step, unless its file changed in between.
    Synchronization::Project m_project;
    // The folders the missing-files scan listed, for the new-files scan.
    FolderScan::Listings m_listings;
    bool m_scanning = false;
    bool m_stop = false;
    bool m_closeAfterScan = false;
};
