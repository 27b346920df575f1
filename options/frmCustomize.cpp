/*
 * Lets the user give each command a hot key and save the set. The constructor copies the hot-key
 * table into m_entries, and every list row stores its entry's index there, so rows can be sorted
 * and still map back to their entry. Selecting a row shows that entry's key in the combo box and
 * remembers it. Picking a key hands the whole entry list to options::ChooseKey, which may ask
 * about taking a key from another command. OK writes the entries to the hot-key file in function
 * order. m_loading stays set while code fills the controls, so those changes are not taken as the
 * user's choices.
 */
#include "options/frmCustomize.h"

#include "core/ProgramPath.h"
#include "core/StepRunner.h"
#include "mainwindow/Hotkeys.h"
#include "options/DialogFont.h"
#include "platform/UiSeam.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kFixedTag = QStringLiteral("Fixed");

// Start of each conflict message; ChooseKey's questions add the rest of the sentence.
QString inUseBy(const QString& command) {
    return QStringLiteral("This Hotkey is already in use by \"%1.\"  ").arg(command);
}

} // namespace

frmCustomize::frmCustomize(const Hotkeys& hotkeys, const QString& hotkeysFile, QWidget* owner,
                           const QString& keystrokesFile, const QString& defaultsFile)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_hotkeysFile(hotkeysFile),
      m_defaultsFile(defaultsFile.isEmpty() ? options::HotkeyDefaultsFile() : defaultsFile) {
    setObjectName(QStringLiteral("frmCustomize"));
    setWindowTitle(QStringLiteral("Customize"));
    setFont(options::DialogFont());
    createControls();
    // Adding the keys makes the combo box report a current text; with m_loading set, ChooseKey
    // ignores it.
    m_loading = true;
    modMain::StepRunner steps;
    // The keystroke list is read as a step of the runner, so trouble reading it does not stop the
    // rows from being filled below.
    steps([&] {
        m_keys->addItems(
            options::ReadKeystrokes(keystrokesFile.isEmpty() ? options::KeystrokesFile() : keystrokesFile));
    });
    // Copies the records, not the pointers: changes made in the dialog stay out of the live table
    // until OK writes the file.
    std::vector<clsHotkey> entries;
    for (const auto& record : hotkeys.Table())
        entries.push_back(*record);
    fillRows(entries);
    m_loading = false;
}

void frmCustomize::createControls() {
    setFixedSize(350, 307);
    auto* tabs = new QTabWidget(this);
    tabs->setGeometry(5, 7, 340, 264);
    auto* panel = new QWidget;
    tabs->addTab(panel, QStringLiteral("Keyboard Shortcuts"));
    m_list = new QTreeWidget(panel);
    m_list->setObjectName(QStringLiteral("lvwHotkeys"));
    m_list->setGeometry(4, 6, 323, 176);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setIconSize(QSize(16, 16));
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    // One transparent 16×16 icon, shared by every row that has no image.
    m_blankIcon = QIcon(blank);
    m_list->setHeaderLabels({QStringLiteral("Function"), QStringLiteral("Hotkey")});
    m_list->setColumnWidth(0, 200);
    m_list->setColumnWidth(1, 100);
    m_list->header()->setSectionsClickable(true);
    // Clicking a header sorts by that column; a second click on the same one reverses the order.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &frmCustomize::SortByColumn);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            SelectRow(m_list->indexOfTopLevelItem(item));
    });
    auto* caption = new QLabel(QStringLiteral("Assigned Hotkey"), panel);
    caption->move(6, 193);
    m_keys = new QComboBox(panel);
    m_keys->setObjectName(QStringLiteral("cboHotkeys"));
    m_keys->setGeometry(93, 189, 126, 21);
    m_keys->setEditable(false);
    m_keys->installEventFilter(this);
    connect(m_keys, &QComboBox::currentTextChanged, this, &frmCustomize::ChooseKey);
    m_defaults = new QPushButton(QStringLiteral("Reset to Defaults"), panel);
    m_defaults->setGeometry(226, 189, 101, 23);
    connect(m_defaults, &QPushButton::clicked, this, &frmCustomize::ResetToDefaults);
    m_fixed =
        new QLabel(QStringLiteral("This Hotkey is fixed by the system and cannot be modified..."), panel);
    m_fixed->setGeometry(6, 218, 323, 18);
    m_fixed->hide();
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setGeometry(177, 279, 80, 23);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &frmCustomize::Ok);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(265, 279, 80, 23);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QIcon frmCustomize::iconOf(const QString& name) {
    auto found = m_icons.constFind(name);
    if (found != m_icons.constEnd())
        return *found;
    const QIcon icon(modMain::ImageFile(name));
    m_icons.insert(name, icon);
    return icon;
}

// Rebuilds every row from entries. Each row keeps i, its position in m_entries, under
// Qt::UserRole; selection, refreshRow and Entries use that index, so they stay right after
// sorting. The first row ends up selected.
void frmCustomize::fillRows(const std::vector<clsHotkey>& entries) {
    m_entries = entries;
    m_list->clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_list, {m_entries[i].action, m_entries[i].KeyCode});
        item->setData(0, Qt::UserRole, int(i));
        // A row without a picture keeps its text in line with the others.
        item->setIcon(0, m_entries[i].Image.isEmpty() ? m_blankIcon : iconOf(m_entries[i].Image));
    }
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        SelectRow(0);
    }
}

// -1 when no row is current; otherwise the m_entries index stored on that row, not the row's
// position.
int frmCustomize::selectedEntry() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// Changes the combo box without running ChooseKey. m_loading is saved and put back, not cleared,
// so a call made during loading keeps it set. A key that the box does not offer gives findText -1,
// which leaves the box blank.
void frmCustomize::showKey(const QString& key) {
    const bool loading = m_loading;
    m_loading = true;
    m_keys->setCurrentIndex(m_keys->findText(key, Qt::MatchExactly));
    m_loading = loading;
}

void frmCustomize::SelectRow(int row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    if (m_list->currentItem() != item)
        m_list->setCurrentItem(item);
    const clsHotkey& entry = m_entries[size_t(item->data(0, Qt::UserRole).toInt())];
    // The key shown when the row was picked; a refused choice puts this key back.
    m_remembered = entry.KeyCode;
    showKey(entry.KeyCode);
    // A fixed entry's key cannot be changed, whichever way its row was selected.
    m_fixed->setVisible(entry.Fixed);
    m_keys->setEnabled(!entry.Fixed);
}

// Sorting moves rows, so the row for an entry is found by its stored index and not by its
// position.
void frmCustomize::refreshRow(int entry) {
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (item->data(0, Qt::UserRole).toInt() == entry)
            item->setText(1, m_entries[size_t(entry)].KeyCode);
    }
}

void frmCustomize::ChooseKey(const QString& key) {
    if (m_loading)
        return;
    // -1 when no row is current; options::ChooseKey gets this value as it is.
    const int selected = selectedEntry();
    // Snapshot used below to find every entry whose key changed, which may include the one that
    // gave its key up.
    const std::vector<clsHotkey> before = m_entries;
    options::KeyChoiceQuestions questions;
    questions.warnFixed = [](const QString& command) {
        platform::MsgBox(
            inUseBy(command) +
                QStringLiteral("It is also reserved by the system and cannot be used.  Please select "
                               "another Hotkey instead."),
            platform::vbExclamation);
    };
    questions.askMove = [](const QString& command) {
        return platform::MsgBox(
                   inUseBy(command) +
                       QStringLiteral("Would you like to set the Hotkey to this function instead?"),
                   platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
               platform::vbYes;
    };
    questions.askMenuKey = [](const QString& menu) {
        return platform::MsgBox(
                   QStringLiteral("This Hotkey opens the \"%1\" menu.  Given to this function, it "
                                  "no longer opens that menu.  Would you like to set the Hotkey "
                                  "to this function instead?")
                       .arg(menu),
                   platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
               platform::vbYes;
    };
    // Any result other than Applied, such as a fixed key or a "No" to a question, puts the combo
    // box back on the remembered key and leaves every row as it was.
    if (options::ChooseKey(m_entries, selected, key, m_remembered, questions) !=
        options::KeyChoice::Applied) {
        showKey(m_remembered);
        return;
    }
    // Example: moving Ctrl+S from "Save" to "Print" changes two entries, so both rows get their
    // key text refreshed.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].KeyCode != before[i].KeyCode)
            refreshRow(int(i));
    }
}

bool frmCustomize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_keys && event->type() == QEvent::FocusIn)
        m_remembered = m_keys->currentText();
    return QDialog::eventFilter(watched, event);
}

// Example: in column 0 ascending, a click on column 0 gives descending; a click on column 1 then
// sorts column 1 and keeps descending.
void frmCustomize::SortByColumn(int column) {
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortColumn = column;
    m_list->sortItems(m_sortColumn, m_sortOrder);
}

// Goes by list order, so the order of the result follows the sort in use.
std::vector<clsHotkey> frmCustomize::Entries() const {
    std::vector<clsHotkey> entries;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        entries.push_back(m_entries[size_t(m_list->topLevelItem(row)->data(0, Qt::UserRole).toInt())]);
    return entries;
}

// m_loading stays set while the list is rebuilt, so putting a default key in the combo box does
// not count as a choice. The rows change only when the defaults file has been read.
void frmCustomize::ResetToDefaults() {
    m_loading = true;
    modMain::StepRunner steps;
    std::vector<clsHotkey> defaults;
    if (steps([&] { defaults = options::ReadHotkeyDefaults(m_defaultsFile); }))
        fillRows(defaults);
    m_loading = false;
}

void frmCustomize::Ok() {
    // OK always writes the entries sorted by function name in ascending order, and later sorting
    // starts from that state again.
    m_sortColumn = 0;
    m_sortOrder = Qt::AscendingOrder;
    m_list->sortItems(0, Qt::AscendingOrder);
    modMain::StepRunner steps;
    bool written = false;
    QString kept;
    steps([&] {
        kept = options::WriteHotkeysFile(m_hotkeysFile, Entries());
        written = true;
    });
    // A failed write keeps the old file and the dialog open: nothing was saved.
    if (!written)
        return;
    // A non-empty result names the copy that the damaged file was kept as.
    if (!kept.isEmpty())
        platform::MsgBox(
            QStringLiteral("The hot-key file %1 was damaged; it was kept as %2 before the hot keys "
                           "were written anew.")
                .arg(QDir::toNativeSeparators(m_hotkeysFile), QDir::toNativeSeparators(kept)),
            platform::vbInformation);
    ChangesSaved = true;
    accept();
}
