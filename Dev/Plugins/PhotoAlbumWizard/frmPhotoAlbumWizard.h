#pragma once

#include "Dev/Plugins/PhotoAlbumWizard/PhotoAlbum.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The photo album wizard: the page file, its title and the pictures'
// folder; the pictures to show, their order and descriptions; the number
// of columns. Finish writes the album page and opens it as a document.
class frmPhotoAlbumWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmPhotoAlbumWizard();

    int CurrentStep = 0;
    int SelectedCount = 0;
    QString sPhotoFile;
    QString sPhotoPath;

    // The selected pictures in list order, as the page shows them.
    QList<PhotoAlbum::Photo> SelectedPhotos() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void GoToStep(int Step);
    bool LeavePage0();
    bool LeavePage1();
    void ScanFolder(const QString& sFolder);
    void SetListButtons(bool enabled);
    void BrowsePage();
    void BrowseFolder();
    void NormaliseFolder();
    void MoveCurrent(int offset);
    void EditCurrent();
    QString Folder() const;

    QLineEdit* txtHeading;
    QLineEdit* txtFile;
    QLineEdit* txtFolder;
    QPushButton* cmdBrowse[2];
    QLabel* lblStatus;
    QTreeWidget* lvwFiles;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdEdit;
    QPushButton* cmdSelectAll;
    QPushButton* cmdSelectNone;
    QLineEdit* txtColumns;
    QCheckBox* chkUseDesc;
    bool m_closed = false;
};
