#pragma once

#include <QDialog>

class QLineEdit;
class frmMapper;

// The Resize Image dialog: the size, 1 to 10000 pixels each way and no
// larger a picture than Open reads, at which the background picture is
// shown. Each text is read as the number it begins with.
class frmResize : public QDialog {
    Q_OBJECT
public:
    explicit frmResize(frmMapper& owner);

    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;

    // Applies the size and closes, or warns and stays open.
    void cmdOK_Click();

private:
    frmMapper& m_owner;
};
