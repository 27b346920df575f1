/*
 * Edits the saved FTP servers in one modal dialog: a list of saved descriptions above a form of
 * one server's fields. Form_Load reads every record from the services' servers file into
 * m_servers, and the combo box shows the descriptions that are not empty. m_currentServer is one
 * more than the index in m_servers of the record the form stands for, and 0 for a server not yet
 * saved. Choosing another entry, New, Cancel and Esc first offer to save changed fields. Save
 * validates the form, updates or appends its record and writes the whole list back to the file.
 */
#include "projects/shared/frmRemoteServers.h"

#include "controls/CharacterLimit.h"
#include "core/TextHelpers.h"
#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using platform::MsgBox;

namespace {

// A text field; its accessible name is how warnings name it.
QLineEdit* textBox(QWidget* parent, const char* name, const QString& label, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(label);
    // servers.dat's fields are counted in units; a limit never cuts a pair.
    CharacterLimit::Apply(box, maxLength, CharacterLimit::Unit::CodeUnits);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QString::fromLatin1(name));
    return push;
}

} // namespace

frmRemoteServers::frmRemoteServers(RemoteServerServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("frmRemoteServers"));
    setWindowTitle(QStringLiteral("Remote Servers"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    m_picture->setPixmap(m_services.Picture());
    // The size is fixed only once every control and the picture are laid out, so the picture's
    // size is part of the size hint.
    setFixedSize(sizeHint());
    // Loading comes last because it fills the controls built above; it can show message boxes
    // before the dialog appears.
    Form_Load();
}

void frmRemoteServers::buildControls() {
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPlugin"));
    m_picture->setAlignment(Qt::AlignTop);

    auto* savedFrame = new QGroupBox(QStringLiteral("Saved Remote Servers"), this);
    m_saved = new QComboBox(savedFrame);
    m_saved->setObjectName(QStringLiteral("cboSaved"));
    m_saved->setEditable(false);
    m_new = button(savedFrame, "cmdNew", QStringLiteral("&New"));
    m_save = button(savedFrame, "cmdSave", QStringLiteral("&Save"));
    m_delete = button(savedFrame, "cmdDelete", QStringLiteral("&Delete"));
    auto* savedButtons = new QHBoxLayout;
    savedButtons->addStretch();
    for (QPushButton* push : {m_new, m_save, m_delete})
        savedButtons->addWidget(push);
    auto* savedLayout = new QVBoxLayout(savedFrame);
    savedLayout->addWidget(m_saved);
    savedLayout->addLayout(savedButtons);

    auto* infoFrame = new QGroupBox(QStringLiteral("Server Information"), this);
    m_desc = textBox(infoFrame, "txtDesc", QStringLiteral("description"), serversfile::kDescriptionWidth);
    m_address = textBox(infoFrame, "txtAddress", QStringLiteral("address"), serversfile::kAddressWidth);
    // The port is only capped in length here; serverfields::PortOf decides on Save whether it is a
    // valid number.
    m_port = textBox(infoFrame, "txtPort", QStringLiteral("port"), 10);
    m_port->setMaximumWidth(60);
    m_user = textBox(infoFrame, "txtUser", QStringLiteral("user"), serversfile::kUserWidth);
    m_showMessages = new QCheckBox(QStringLiteral("Login messages"), infoFrame);
    m_showMessages->setObjectName(QStringLiteral("chkShowMessages"));
    m_passwordChoice[0] =
        new QRadioButton(QStringLiteral("Prompt for password before connecting"), infoFrame);
    m_passwordChoice[1] = new QRadioButton(QStringLiteral("Password"), infoFrame);
    m_passwordChoice[0]->setObjectName(QStringLiteral("opgPassword0"));
    m_passwordChoice[1]->setObjectName(QStringLiteral("opgPassword1"));
    m_password = textBox(infoFrame, "txtPassword", QStringLiteral("password"), serversfile::kPasswordWidth);
    m_password->setEchoMode(QLineEdit::Password);
    m_remoteFolder =
        textBox(infoFrame, "txtRemoteFolder", QStringLiteral("remote folder"), serversfile::kFolderWidth);
    m_localFolder =
        textBox(infoFrame, "txtLocalFolder", QStringLiteral("local folder"), serversfile::kFolderWidth);
    m_browse = button(infoFrame, "cmdLocalFolder", QString());
    m_browse->setIcon(m_services.BrowseIcon());

    // Four columns: labels, the wide fields, the port label or the checkbox, and the port field or
    // the browse button.
    auto* grid = new QGridLayout(infoFrame);
    auto label = [&](const QString& text, int row, int column) {
        grid->addWidget(new QLabel(text, infoFrame), row, column);
    };
    label(QStringLiteral("Description"), 0, 0);
    grid->addWidget(m_desc, 0, 1, 1, 3);
    label(QStringLiteral("Address"), 1, 0);
    grid->addWidget(m_address, 1, 1);
    label(QStringLiteral("Port"), 1, 2);
    grid->addWidget(m_port, 1, 3);
    label(QStringLiteral("User"), 2, 0);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(m_showMessages, 2, 2, 1, 2);
    grid->addWidget(m_passwordChoice[0], 3, 0, 1, 4);
    grid->addWidget(m_passwordChoice[1], 4, 0);
    grid->addWidget(m_password, 4, 1, 1, 3);
    label(QStringLiteral("Default Folders  "), 5, 0);
    label(QStringLiteral("Remote"), 6, 0);
    grid->addWidget(m_remoteFolder, 6, 1, 1, 3);
    label(QStringLiteral("Local"), 7, 0);
    grid->addWidget(m_localFolder, 7, 1, 1, 2);
    grid->addWidget(m_browse, 7, 3, Qt::AlignLeft);

    m_ok = button(this, "cmdOK", QStringLiteral("&OK"));
    m_ok->setDefault(true);
    m_cancel = button(this, "cmdCancel", QStringLiteral("&Cancel"));
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_ok);
    closing->addWidget(m_cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(savedFrame);
    right->addWidget(infoFrame);
    right->addLayout(closing);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addLayout(right);

    // activated comes only from the user's choice, so the code's own selections do not run the
    // handler.
    connect(m_saved, &QComboBox::activated, this, [this] { cboSaved_Click(); });
    connect(m_new, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel goes through the reject override, so changes to a selected server are offered for
    // saving first.
    connect(m_cancel, &QPushButton::clicked, this, &frmRemoteServers::reject);
    connect(m_browse, &QPushButton::clicked, this, [this] { cmdLocalFolder_Click(); });
    // Choosing to be asked for the password drops the one typed: it is
    // neither shown nor stored from then on.
    connect(m_passwordChoice[0], &QRadioButton::toggled, this, [this](bool prompt) {
        if (prompt)
            m_password->clear();
        m_password->setEnabled(!prompt);
    });
    // Sets the starting state, because toggled fires only on a change and neither choice is
    // checked yet.
    m_password->setEnabled(!m_passwordChoice[0]->isChecked());
}

void frmRemoteServers::Form_Load() {
    // Blank fields first, so an empty or unreadable file still leaves a consistent form.
    showFields(ServerFields{});

    const QString path = m_services.ServersFile();
    serversfile::Contents contents = serversfile::Read(path, m_services);
    // When the file could not be read, Save refuses later instead of writing a partial list over
    // it.
    m_writable = contents.writable;
    if (!contents.warning.isEmpty())
        MsgBox(contents.warning, platform::vbExclamation);
    if (m_writable)
        serversfile::CreateIfMissing(path);
    m_servers = std::move(contents.servers);
    refillList();

    const QString last = modMain::TrimBlanks(m_services.LastServer());
    if (last.isEmpty())
        return;
    // The last server is looked up regardless of case; when it is listed, the form takes its
    // fields as if the user had chosen it.
    const int entry = entryOf(last, Qt::CaseInsensitive);
    if (entry >= 0)
        SelectSaved(entry);
    const auto found = std::find_if(m_servers.cbegin(), m_servers.cend(), [&](const RemoteServer& server) {
        return server.Description.compare(last, Qt::CaseInsensitive) == 0;
    });
    // A last server that no longer exists leaves the form standing for a new, unsaved server (0).
    m_currentServer = found == m_servers.cend() ? 0 : int(found - m_servers.cbegin()) + 1;
}

RemoteServer frmRemoteServers::ChosenServer() const {
    if (m_currentServer > 0)
        return m_servers[m_currentServer - 1];
    // No saved record: one is built from the typed fields, and a port that is not valid ("abc",
    // "0") becomes 21.
    return serverfields::ServerOf(fields(), serverfields::PortOf(m_port->text()).value_or(21));
}

bool frmRemoteServers::IsServerModified() const {
    // Passing nullptr when nothing is saved makes the comparison against no record at all.
    return serverfields::IsServerModified(fields(),
                                          m_currentServer > 0 ? &m_servers[m_currentServer - 1] : nullptr);
}

void frmRemoteServers::SelectSaved(int index) {
    // Selects without a signal, then runs the same handler a user's choice runs, including the
    // offer to save.
    selectQuietly(index);
    cboSaved_Click();
}

void frmRemoteServers::cboSaved_Click() {
    // Taken before any save, because Save refills the list and selects the saved server instead.
    const QString chosen = m_saved->currentText();
    if (m_saved->currentIndex() >= 0 && IsServerModified()) {
        // false means the user wanted to save but saving failed; the list then goes back to the
        // server the fields still hold.
        if (!offerToSave()) {
            showCurrentInList();
            return;
        }
        // Saving selects the saved server; the user's choice comes back.
        selectQuietly(entryOf(chosen, Qt::CaseSensitive));
    }
    // Matched exactly against the stored descriptions. No match leaves the fields as they are.
    const QString description = modMain::TrimBlanks(m_saved->currentText());
    if (m_saved->currentIndex() < 0)
        return;
    const auto found = std::find_if(m_servers.cbegin(), m_servers.cend(), [&](const RemoteServer& server) {
        return server.Description == description;
    });
    if (found == m_servers.cend())
        return;
    m_currentServer = int(found - m_servers.cbegin()) + 1;
    showFields(serverfields::FieldsOf(*found));
}

void frmRemoteServers::cmdNew_Click() {
    // A failed save keeps the user's edits on screen and cancels New.
    if (IsServerModified() && !offerToSave())
        return;
    selectQuietly(-1);
    showFields(ServerFields{});
    m_currentServer = 0;
    m_desc->setFocus();
}

bool frmRemoteServers::Save() {
    if (!checkRequired(false))
        return false;
    const std::optional<quint16> port = serverfields::PortOf(m_port->text());
    if (!port) {
        warn(QStringLiteral("The port must be a number from 1 to 65535."), m_port);
        return false;
    }
    if (QLineEdit* field = unstorableField()) {
        warn(QStringLiteral("The ") + field->accessibleName() +
                 QStringLiteral(" holds characters that cannot be stored with the remote servers. Please use "
                                "other characters."),
             field);
        return false;
    }
    const ServerFields typed = fields();
    // Field errors are reported first; the unreadable-file refusal comes only after the form
    // itself is valid.
    if (!m_writable) {
        warn(QStringLiteral(
                 "The saved remote servers could not be read when this window opened, so they are not "
                 "written over."),
             nullptr);
        return false;
    }
    // checkRequired has ensured this is not empty, so it can never match a deleted record, whose
    // description is empty.
    const QString description = modMain::TrimBlanks(typed.Description);
    // The match ignores case, so saving "HOME" replaces the record saved as "home" instead of
    // adding a second one.
    const auto found = std::find_if(m_servers.cbegin(), m_servers.cend(), [&](const RemoteServer& server) {
        return server.Description.compare(description, Qt::CaseInsensitive) == 0;
    });
    // Worked before the append: with 3 records and no match, found - cbegin is 3, so
    // m_currentServer is 4, which is the appended record m_servers[3].
    m_currentServer = int(found - m_servers.cbegin()) + 1;
    if (found == m_servers.cend())
        m_servers << RemoteServer{};
    RemoteServer& record = m_servers[m_currentServer - 1];
    // The record is rebuilt from the typed fields and the checked port, with the record's previous
    // contents passed in.
    record = serverfields::ServerOf(typed, *port, record);
    // The fields show what was stored (a port as the number saved), so the
    // selection that follows finds nothing left to save.
    showFields(serverfields::FieldsOf(record));
    refillList();
    SelectSaved(entryOf(record.Description, Qt::CaseSensitive));

    // The file is written after the list and the form are updated, so a failed write leaves the
    // change in memory and only returns false.
    const QString failure = serversfile::Write(m_services.ServersFile(), m_servers, m_services);
    if (!failure.isEmpty()) {
        warn(failure, nullptr);
        return false;
    }
    return true;
}

void frmRemoteServers::cmdDelete_Click() {
    // 0 means the form holds a server that was never saved.
    if (m_currentServer == 0) {
        warn(QStringLiteral("You cannot delete an unsaved remote server."), nullptr);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete this remote server?"),
               platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
        return;
    // Clearing the description hides the record from the list and from every lookup by
    // description. It stays in m_servers, so the indices held in m_currentServer stay valid.
    m_servers[m_currentServer - 1].Description.clear();
    refillList();
    // The deletion reaches the file with the next Save.
    if (m_saved->count() > 0)
        SelectSaved(0);
    else
        cmdNew_Click();
}

void frmRemoteServers::cmdOK_Click() {
    // When OkSaysExit is set, the required-field warnings speak of saving and exiting. Save always
    // runs, so OK always writes the file.
    if (!checkRequired(m_services.OkSaysExit()) || !Save())
        return;
    SelectedServer = modMain::TrimBlanks(m_saved->currentText());
    m_services.SaveLastServer(SelectedServer);
    QDialog::done(QDialog::Accepted);
}

void frmRemoteServers::reject() {
    // Covers Cancel and Esc. The offer is made only while a saved entry is selected, so a new
    // unsaved server is dropped without asking; a failed save keeps the dialog open.
    if (m_saved->currentIndex() >= 0 && IsServerModified() && !offerToSave())
        return;
    QDialog::done(QDialog::Rejected);
}

void frmRemoteServers::closeEvent(QCloseEvent* event) {
    // The title-bar close box ends the dialog as rejected directly, without the reject override's
    // offer to save.
    event->ignore();
    QDialog::done(QDialog::Rejected);
}

void frmRemoteServers::cmdLocalFolder_Click() {
    const QString answer = m_services.BrowseForFolder(this);
    const QString folder = modMain::TrimBlanks(answer);
    // A cancelled browse or a blank answer leaves the field as it was.
    if (folder.isEmpty())
        return;
    // A trailing "/" is added unless the folder already ends in "/" or "\": "C:\Web" becomes
    // "C:\Web/", and "C:\Web\" is kept as answered.
    m_localFolder->setText(folder.endsWith(u'/') || folder.endsWith(u'\\') ? answer : folder + u'/');
}

ServerFields frmRemoteServers::fields() const {
    // The texts are taken untrimmed, so blanks count when deciding whether the fields changed.
    ServerFields typed;
    typed.Description = m_desc->text();
    typed.Address = m_address->text();
    typed.Port = m_port->text();
    typed.User = m_user->text();
    typed.Password = m_password->text();
    typed.RemoteFolder = m_remoteFolder->text();
    typed.LocalFolder = m_localFolder->text();
    typed.PromptForPassword = m_passwordChoice[0]->isChecked();
    typed.ShowLoginMessages = m_showMessages->isChecked();
    return typed;
}

void frmRemoteServers::showFields(const ServerFields& shown) {
    m_desc->setText(shown.Description);
    m_address->setText(shown.Address);
    m_port->setText(shown.Port);
    m_user->setText(shown.User);
    m_password->setText(shown.Password);
    m_remoteFolder->setText(shown.RemoteFolder);
    m_localFolder->setText(shown.LocalFolder);
    // The radio buttons share a parent, so checking one unchecks the other. When this switches to
    // prompting, the toggled handler clears the password set just above.
    m_passwordChoice[shown.PromptForPassword ? 0 : 1]->setChecked(true);
    m_showMessages->setChecked(shown.ShowLoginMessages);
}

bool frmRemoteServers::offerToSave() {
    // The offer has three outcomes: No returns true and the caller goes on, dropping the changes.
    // Yes returns the outcome of the save.
    const QString prompt =
        QStringLiteral("Do you wish to save changes to: ") + modMain::TrimBlanks(m_desc->text()) + u'?';
    if (MsgBox(prompt, platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
        return true;
    return checkRequired(false) && Save();
}

bool frmRemoteServers::checkRequired(bool okWording) {
    const QString ending = okWording ? QStringLiteral(" before you can save and exit.")
                                     : QStringLiteral(" before you can save.");
    // Only the description and the address are required; blanks alone count as empty.
    if (modMain::TrimBlanks(m_desc->text()).isEmpty()) {
        warn(QStringLiteral("You must specify a description for this remote server") + ending, m_desc);
        return false;
    }
    if (modMain::TrimBlanks(m_address->text()).isEmpty()) {
        warn(QStringLiteral("You must specify an address for this remote server") + ending, m_address);
        return false;
    }
    return true;
}

void frmRemoteServers::warn(const QString& text, QWidget* focus) {
    MsgBox(text, platform::vbExclamation);
    if (focus)
        focus->setFocus();
}

QLineEdit* frmRemoteServers::unstorableField() const {
    // The port is not checked here, because PortOf has already accepted it as a number.
    for (QLineEdit* field : {m_desc, m_address, m_user, m_password, m_remoteFolder, m_localFolder})
        if (!serversfile::Storable(field->text()))
            return field;
    return nullptr;
}

void frmRemoteServers::refillList() {
    QStringList descriptions;
    // Deleted records, whose descriptions are empty, are left out.
    for (const RemoteServer& server : m_servers)
        if (!server.Description.isEmpty())
            descriptions << server.Description;
    if (m_services.SortsList())
        std::stable_sort(descriptions.begin(), descriptions.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    const QSignalBlocker quiet(m_saved);
    m_saved->clear();
    m_saved->addItems(descriptions);
    // Nothing is selected afterwards; callers choose the entry themselves.
    m_saved->setCurrentIndex(-1);
}

int frmRemoteServers::entryOf(const QString& description, Qt::CaseSensitivity cs) const {
    // Returns the first match, or -1 when no entry matches.
    for (int i = 0; i < m_saved->count(); ++i)
        if (m_saved->itemText(i).compare(description, cs) == 0)
            return i;
    return -1;
}

void frmRemoteServers::selectQuietly(int index) {
    const QSignalBlocker quiet(m_saved);
    m_saved->setCurrentIndex(index);
}

// After a choice that could not go ahead, the list shows the server the
// fields still hold.
void frmRemoteServers::showCurrentInList() {
    // Without a saved record, or for a deleted one (empty description), the list shows no
    // selection.
    const bool stored = m_currentServer > 0 && !m_servers[m_currentServer - 1].Description.isEmpty();
    selectQuietly(stored ? entryOf(m_servers[m_currentServer - 1].Description, Qt::CaseSensitive) : -1);
}
