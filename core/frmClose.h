#pragma once

#include <QDialog>

class QLabel;

// The save-changes prompt used while several documents are closed. The
// caller sets the message, shows it modally and reads ReturnValue: 6 Yes,
// 7 No, 1 No to All, 2 Cancel (also the close box and Escape).
class frmClose : public QDialog {
    Q_OBJECT
public:
    explicit frmClose(QWidget* parent = nullptr);

    int ReturnValue = 2;

    void setMessage(const QString& text);
    QLabel* message() const { return m_message; }

private:
    void answer(int value);

    QLabel* m_message = nullptr;
};
