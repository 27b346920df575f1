#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// A chooser with one drop-down list. The caller fills cboInput, selects an
// item, shows it modally and reads ChangesSaved (true only for "&OK").
class frmChooser : public QDialog {
    Q_OBJECT
public:
    explicit frmChooser(QWidget* parent = nullptr);

    bool ChangesSaved = false;

    QComboBox* cboInput() const { return m_input; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

    // Hides "&Cancel" and moves "&OK" into its place: a pick-and-confirm box.
    void SetFormOKOnly();

    // Fills the list from a file of one item a line (blank lines skipped)
    // and selects the first; false when the file cannot be read.
    bool FillFromFile(const QString& path);

private:
    QComboBox* m_input = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
