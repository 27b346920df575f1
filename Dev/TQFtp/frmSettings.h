#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace ftp {

// The FTP client's settings: the transfer mode the program starts with and
// the extensions sent in ASCII mode under Auto mode. Read when it opens,
// written only by OK.
class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget* parent = nullptr);

    // Reads both settings into the dialog.
    void Form_Load();
    void cmdAddExt_Click();
    void cmdRemoveExt_Click();
    // Writes both settings and closes.
    void cmdOK_Click();

    // The one-line question for a new extension: what was typed, or ""
    // when the user cancelled. The input dialog unless another is set here.
    std::function<QString()> AskExtension;

    QRadioButton* opgXFerMode[3] = {};
    QListWidget* lstExt = nullptr;
    QPushButton* cmdAddExt = nullptr;
    QPushButton* cmdRemoveExt = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QStringList extensions() const;
};

} // namespace ftp
