#pragma once

#include "projects/shared/RemoteServerServices.h"
#include "projects/shared/ServerFields.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Remote Servers": the saved FTP servers of servers.dat, edited and chosen.
// The FTP client and the publishing and project wizards each show a new one
// for every choice, over their own services; creating it reads the file.
// OK saves and hides it with SelectedServer set, Cancel and the close box
// hide it with SelectedServer empty; the caller then reads it and deletes it.
class frmRemoteServers : public QDialog {
    Q_OBJECT
public:
    explicit frmRemoteServers(RemoteServerServices& services, QWidget* parent = nullptr);

    // Empty until OK; then the trimmed description of the server saved and
    // chosen.
    QString SelectedServer;
    // The server chosen with OK, as saved.
    RemoteServer ChosenServer() const;

    // The records in memory, numbered from 1: the servers read, then those
    // that Save added. A deleted one stays with a blank description.
    const QList<RemoteServer>& Servers() const { return m_servers; }
    // The record the fields show; 0 for a new server not yet saved.
    int CurrentServer() const { return m_currentServer; }

    // Whether the fields differ from the server they show.
    bool IsServerModified() const;
    // Selects an entry of the list (-1 none) and acts on it as on the
    // user's choice.
    void SelectSaved(int index);

    QComboBox* cboSaved() const { return m_saved; }
    QLineEdit* txtDesc() const { return m_desc; }
    QLineEdit* txtAddress() const { return m_address; }
    QLineEdit* txtPort() const { return m_port; }
    QLineEdit* txtUser() const { return m_user; }
    QLineEdit* txtPassword() const { return m_password; }
    QLineEdit* txtRemoteFolder() const { return m_remoteFolder; }
    QLineEdit* txtLocalFolder() const { return m_localFolder; }
    QCheckBox* chkShowMessages() const { return m_showMessages; }
    // opgPassword(0) "Prompt for password before connecting", (1) "Password".
    QRadioButton* opgPassword(int index) const { return m_passwordChoice[index]; }
    QLabel* imgPlugin() const { return m_picture; }
    QPushButton* cmdNew() const { return m_new; }
    QPushButton* cmdSave() const { return m_save; }
    QPushButton* cmdDelete() const { return m_delete; }
    QPushButton* cmdLocalFolder() const { return m_browse; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

public slots:
    // Esc and "&Cancel": offers to save a changed stored server first.
    void reject() override;

protected:
    // The close box hides the dialog at once, without the save prompt.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void cboSaved_Click();
    void cmdNew_Click();
    bool Save();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdLocalFolder_Click();

    ServerFields fields() const;
    void showFields(const ServerFields& fields);
    // Asks to save changes; true when the edits are saved or dropped, false
    // when the user chose to save and the save did not happen.
    bool offerToSave();
    bool checkRequired(bool okWording);
    // The first text field holding a character servers.dat cannot store.
    QLineEdit* unstorableField() const;
    void warn(const QString& text, QWidget* focus);
    void refillList();
    int entryOf(const QString& description, Qt::CaseSensitivity cs) const;
    void selectQuietly(int index);
    void showCurrentInList();

    RemoteServerServices& m_services;
    QList<RemoteServer> m_servers;
    int m_currentServer = 0;
    bool m_writable = true;

    QLabel* m_picture = nullptr;
    QComboBox* m_saved = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QLineEdit* m_desc = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QCheckBox* m_showMessages = nullptr;
    QRadioButton* m_passwordChoice[2] = {};
    QLineEdit* m_password = nullptr;
    QLineEdit* m_remoteFolder = nullptr;
    QLineEdit* m_localFolder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
