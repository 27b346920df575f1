#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The e-mail link dialog: address, real name and subject. ChangesSaved is
// true only after "&OK" with an address entered.
class frmEmail : public QDialog {
    Q_OBJECT
public:
    explicit frmEmail(QWidget* parent = nullptr);

    bool ChangesSaved = false;

    QLineEdit* txtAddress() const { return m_address; }
    QLineEdit* txtName() const { return m_name; }
    QLineEdit* txtSubject() const { return m_subject; }
    QPushButton* cmdOK() const { return m_ok; }

    // No link text is named here (the Design view has none; a selection too
    // long for the box goes in whole): "Real Name" is disabled and painted
    // in the button-face colour.
    void DisableName();

    // The mail link of the three fields, trimmed: "mailto:" and the address,
    // "?subject=" and the subject when there is one.
    QString MailAddress() const;

private:
    void confirm();

    QLineEdit* m_address = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_subject = nullptr;
    QPushButton* m_ok = nullptr;
};
