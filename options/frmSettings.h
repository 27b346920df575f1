#pragma once

#include "mainwindow/MainWindowStartup.h"
#include "options/ExternalApplications.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QToolButton;
class SpellingOptions;
class SyntaxSchemePage;

// What the settings dialog reads from and hands to the running program.
struct SettingsDialogContext {
    mainwindow::SettingReader setting;
    std::function<void(const QString& section, const QString& name, const QString& value)> write;
    // Runs OK's writes as one batch; empty when saved, otherwise why not.
    std::function<QString(const std::function<void()>&)> batch = [](const std::function<void()>& writes) {
        writes();
        return QString();
    };
    // The editor's font in force.
    QFont editorFont;
    // Puts a face and size on the editor and recolours the current document.
    std::function<void(const QString& face, int size)> applyEditorFont = [](const QString&, int) {};
    SpellingOptions* spelling = nullptr;
    mainwindow::StepReporter report;
};

// The seven-page settings dialog. Load fills every page from the store and the running program; OK writes
// every value back in one fixed order and applies the editor font, the colour-names flag and the spelling
// rules; Cancel and the close box write nothing. ChangesSaved tells the opener whether OK was used.
class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(SettingsDialogContext context, QWidget* parent = nullptr);
    ~frmSettings() override;

    bool ChangesSaved = false;
    int SpellCheckSessionId = 0;

    // The window's Load event: fills every page.
    void Form_Load();
    // The pages' tabs, 1 to 7.
    void SelectTab(int tab);
    int SelectedTab() const;

    static const QStringList& TabCaptions();

    QTabBar* tsTabStrip = nullptr;
    std::array<QWidget*, 7> picFrame{};
    SyntaxSchemePage* schemes = nullptr;
    QComboBox* cboEditorFont = nullptr;
    QComboBox* cboEditorFontSize = nullptr;
    QListWidget* lstExtApps = nullptr;
    QLineEdit* txtExtAppName = nullptr;
    QLineEdit* txtExtAppParam = nullptr;
    std::array<QLineEdit*, 3> txtFile{};
    QLineEdit* txtFolder = nullptr;
    std::array<QToolButton*, 3> cmdBrowse{};
    QToolButton* cmdFolderBrowse = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QCheckBox*, 6> chkSpelling{};

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPages();
    QWidget* buildGeneralPage();
    QWidget* buildStartupPage();
    QWidget* buildFilesPage();
    QWidget* buildEditorPage();
    QWidget* buildExternalPage();
    QWidget* buildSpellingPage();
    QButtonGroup* optionGroup(QWidget* page, const QString& name, const QStringList& captions);
    QToolButton* browseButton(QWidget* page, const QString& icon);
    void placePages();

    void loadTable(mainwindow::StageSteps& steps);
    void loadEditorFont();
    void loadExternalApps();
    void writeTable();
    void writeExternalApps();
    // Parts of OK's sequence.
    void applyFont(mainwindow::StageSteps& steps);
    void cmdOK_Click();

    void tsTabStrip_Click(int previous, int tab);
    void opgStartupDocument_Click();
    void opgStartupFolder_Click();
    void cmdBrowse_Click(int index);
    void cmdFolderBrowse_Click();
    void lstExtApps_Click();
    void cboEditorFontSize_Change();
    void cboEditorFontSize_LostFocus();
    void cboEditorFont_Click();
    // The size box's text as OK and the lost focus take it: below 6 or no number gives "10".
    QString fontSizeText() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    SettingsDialogContext c;
    QHash<QString, QButtonGroup*> m_groups;
    std::array<options::ExternalAppSlot, options::ExternalAppSlots + 1> m_extApps{};
    int CurrentExtApp = 0;
    int m_tab = 1;
    QHash<QWidget*, Qt::FocusPolicy> m_schemeFocus;
};
