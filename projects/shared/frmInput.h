#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The one-line question box of the FTP client and the publish wizard. The
// caller makes a new instance for every question, sets the caption (the
// question), may preset txtInput and mask it, shows it modally over its own
// window and reads ChangesSaved and the text. The box never decides what the
// answer means.
class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget* parent = nullptr);

    // True only once "&OK" (or Enter) confirmed the answer.
    bool ChangesSaved = false;

    QLineEdit* txtInput() const { return m_input; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

    // Hides "&Cancel" and puts "&OK" in its place: a box that only confirms.
    // Esc and the window manager's close still end it, as Cancel would.
    void SetFormOKOnly();

    // One question in the order every caller follows: a new box owned by
    // owner, shown modally, read and released.
    struct Question {
        QString caption;
        QString preset;
        bool masked = false;
        bool okOnly = false;
    };
    struct Answer {
        bool ChangesSaved = false;
        QString text; // as typed, untrimmed
    };
    static Answer Ask(QWidget* owner, const Question& question);

private:
    QLineEdit* m_input = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
