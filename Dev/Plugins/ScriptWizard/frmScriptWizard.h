#pragma once

#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <QIcon>
#include <QMap>
#include <array>

class HotButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

// The script wizard: page 0 lists the nine effects, page 1 shows the chosen
// one's description and options. Finish splices the effect into the HEAD
// and BODY of the current document and writes the whole text back; the
// three URL boxes then join the host's recent list. Options keep their
// values while the window is open, whichever effect is chosen.
class frmScriptWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmScriptWizard();

    // The chosen effect's key; the background fade until another is chosen.
    const QString& ChosenScript() const { return m_chosen; }
    int CurrentPage() const { return m_currentPage; }

protected:
    void Form_Load() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildListPage();
    void BuildOptionPage();
    QWidget* AddPanel(int index);
    QPlainTextEdit* AddMessageBox(int panel, const char* name, const QString& text);
    QLineEdit* AddFileBox(QWidget* panel, int index, int left, int top, int width);
    QComboBox* AddURLBox(QWidget* panel, int index, int left, int top, int width);
    QTreeWidget* AddList(QWidget* panel, const char* name, const QStringList& columns, int height);
    void Connect(QPushButton* button, void (frmScriptWizard::*handler)());

    void GoToPage(int page);
    void lvwScripts_DblClick();
    void cmdBrowse_Click(int index);
    void cmdAddURL_Click();
    void cmdRemoveURL_Click();
    void cmdAddImage_Click();
    void cmdRemoveImage_Click();
    void cmdAddMessage_Click();
    void cmdRemoveMessage_Click();

    // The options as typed; image paths are web paths only in FinishOptions.
    ScriptEffects::Options TypedOptions() const;
    ScriptEffects::Options FinishOptions() const;
    QWidget* FocusOf(const QString& key) const;

    QString m_chosen = QStringLiteral("bgcolorfade");
    int m_currentPage = 0;
    QMap<QString, QIcon> ImageList;

    QListWidget* lvwScripts;
    QLabel* lblFinish;
    std::array<QWidget*, 9> picSubFrame{};
    HotButton* hbBGFadeStart;
    HotButton* hbBGFadeEnd;
    QPlainTextEdit* txtMsgBox;
    QPlainTextEdit* txtSBScroll;
    QPlainTextEdit* txtTBScroll;
    std::array<QLineEdit*, 3> txtFile{};
    std::array<QToolButton*, 3> cmdBrowse{};
    std::array<QComboBox*, 3> cboURL{};
    QTreeWidget* lvwURLs;
    QLineEdit* txtURLDesc;
    QTreeWidget* lvwImages;
    QLineEdit* txtDelay;
    QTreeWidget* lvwSlideShow;
    QLineEdit* txtTextMessage;
    QLineEdit* txtTextDelay;
};
