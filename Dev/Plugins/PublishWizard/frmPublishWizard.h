#pragma once

#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The publish wizard: the destination on page 0 (a saved server or a local
// folder, only modified files, the line-end format), the project's files on
// page 1 and the publishing log on page 2. Finish stores the destination in
// the project's header. Cancel and the close box during the file list or a
// run stop it after the file under way; the window closes then.
class frmPublishWizard : public tq::frmPlugin {
    Q_OBJECT
public:
    frmPublishWizard();
    ~frmPublishWizard() override;

    // Fills the server list and, with all, the destination from the project
    // header.
    void LoadProjectSettings(bool all);
    // Lists the project's files (or the host's parameter files).
    void BuildFileList(const QString& projectFolder);
    // Publishes the selected rows of the list to the destination shown.
    bool PublishFiles();

    PublishDestination Destination() const;
    QList<PublishRow> SelectedRows() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;
    void done(int result) override;

private:
    void BuildDestinationPage();
    void BuildFilesPage();
    void BuildStatusPage();
    void GoToPage(int n);
    void opgPublishTo_Click();
    void cboRemoteServer_Click();
    void cmdRemoteServers_Click();
    void cmdBrowse_Click();
    bool txtFolder_Validate();
    void selectServer(const QString& text);
    // Adds a row unless the file has one already.
    QString modifiedText(const QFileInfo& info);
    void addFileRow(const QFileInfo& info, const QString& rowText, const QString& modified);
    // A row's icon and type text, by the file's extension: an icon is read
    // from its picture files when it is made, which cost more than
    // publishing a small file.
    struct FileKind {
        QIcon icon;
        QString type;
    };
    const FileKind& kindOf(const QFileInfo& info);
    void setListProgress(double fraction);
    QString projectFolder() const;
    // The project's header with the destination page 0 shows.
    ProjectHeader withDestination(ProjectHeader header) const;
    // Whether the project file can keep the destination whole; the user is
    // told otherwise.
    bool destinationFits();
    void saveDestination();
    void startPublishing(bool fromFinish);

    int CurrentPage = 0;
    QSet<QString> m_rowKeys;          // the files the list has rows for
    QStringList m_notFound;           // entries to publish whose file is not there
    QHash<QString, FileKind> m_kinds; // by lower-case extension
    bool m_busy = false;              // the list or a run is under way
    bool m_closePending = false;      // Cancel came while busy
    bool m_validating = false;
    QTemporaryDir m_tempFolder;
    std::unique_ptr<PublishRun> m_run;

    QLabel* lblIntro;
    QRadioButton* opgPublishTo[2];
    QComboBox* cboRemoteServer;
    QPushButton* cmdRemoteServers;
    QLineEdit* txtRemoteFolder;
    QLineEdit* txtFolder;
    QPushButton* cmdBrowse;
    QCheckBox* chkOnlyModified;
    QComboBox* cboPublishFormat;
    QProgressBar* pbProgress1;
    QLabel* lblProgress1;
    QTreeWidget* lvwFiles;
    QPushButton* cmdSelectAll;
    QPushButton* cmdSelectNone;
    QProgressBar* pbProgress2;
    QLabel* lblProgress2;
    QProgressBar* pbProgress3;
    QLabel* lblProgress3;
    QPlainTextEdit* txtStatus;
};
