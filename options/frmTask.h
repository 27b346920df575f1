#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The task dialog: one task for adding, editing or only viewing. It owns no
// data: the caller fills the controls after Load and reads them back after
// the modal show when ChangesSaved.
class frmTask : public QDialog {
    Q_OBJECT
public:
    explicit frmTask(QWidget* owner = nullptr);

    // Set before Load: the task is shown without allowing any change.
    bool ReadOnly = false;
    // True only after OK with a subject and a well-formed due date.
    bool ChangesSaved = false;

    // Builds the priority list ("Normal" selected) and applies ReadOnly.
    void Load();

    // An empty text or "MM/DD/YY" with a month and a day that read as numbers above 0.
    static bool DueDateAccepted(const QString& text);

    QLineEdit* txtSubject;
    QComboBox* cboPriority; // items High, Normal, Low (priority = index + 1)
    QCheckBox* chkCompleted;
    QLineEdit* txtDueDate;
    QLineEdit* txtFile;
    QToolButton* cmdBrowse;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OK_Click();
    void Cancel_Click();
    void Browse_Click();
    // The due-date check as the focus leaves the box; false after a warning.
    bool validateDueDate();
    // The first box whose text the task file cannot hold, or null.
    QWidget* unstorableField() const;
};
