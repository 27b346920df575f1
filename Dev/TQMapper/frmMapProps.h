#pragma once

#include <QDialog>

class QLineEdit;
class frmMapper;

// The Map Properties dialog: the MAP tag's NAME, CLASS, ID and STYLE and the
// background picture's file. OK hands them to the main window; a picture
// path left as it was is not loaded again, so a resized picture keeps its
// size.
class frmMapProps : public QDialog {
    Q_OBJECT
public:
    explicit frmMapProps(frmMapper& owner);

    QLineEdit* txtName = nullptr;
    QLineEdit* txtClass = nullptr;
    QLineEdit* txtId = nullptr;
    QLineEdit* txtStyle = nullptr;
    QLineEdit* txtFile = nullptr;

    void cmdBrowse_Click();
    void cmdOK_Click();

private:
    frmMapper& m_owner;
    // The picture path as it was when the dialog opened.
    QString m_fileTag;
};
