#pragma once

#include "options/HotkeyFiles.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <vector>

class Hotkeys;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The hot-key customisation dialog: every command with a hot-key entry and
// its key. It works on its own copy of the entries; only OK writes
// "Hotkeys.dat", and ChangesSaved tells the caller to load it again.
class frmCustomize : public QDialog {
    Q_OBJECT
public:
    // hotkeysFile is where OK writes; the offered keys and the defaults come
    // from the program's data folder unless given.
    frmCustomize(const Hotkeys& hotkeys, const QString& hotkeysFile, QWidget* owner = nullptr,
                 const QString& keystrokesFile = QString(), const QString& defaultsFile = QString());

    // True once OK has written the file.
    bool ChangesSaved = false;

    QTreeWidget* lvwHotkeys() const { return m_list; }
    QComboBox* cboHotkeys() const { return m_keys; }
    QLabel* lblFixed() const { return m_fixed; }
    QPushButton* cmdKSDefaults() const { return m_defaults; }
    QPushButton* cmdOK() const { return m_ok; }

    // The entries as the list now holds them, in list order.
    std::vector<clsHotkey> Entries() const;

    // What the controls do, callable without a pointer.
    void SelectRow(int row);
    void ChooseKey(const QString& key);
    void SortByColumn(int column);
    void ResetToDefaults();
    void Ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void fillRows(const std::vector<clsHotkey>& entries);
    void showKey(const QString& key);
    int selectedEntry() const;
    QIcon iconOf(const QString& name);
    void refreshRow(int entry);

    std::vector<clsHotkey> m_entries;
    QString m_hotkeysFile;
    QString m_defaultsFile;
    QString m_remembered;
    QHash<QString, QIcon> m_icons;
    QIcon m_blankIcon;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_keys = nullptr;
    QLabel* m_fixed = nullptr;
    QPushButton* m_defaults = nullptr;
    QPushButton* m_ok = nullptr;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_loading = false;
};
