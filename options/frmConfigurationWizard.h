#pragma once

#include "options/ConfigurationWizardSteps.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The first-run configuration wizard: the preferred screen resolution and
// the user's experience lead to recommendations for where the attribute
// grid goes and whether the tag toolbar's tab strip always shows; the
// outside browser's path is asked too. Finish is the only way out, unless
// it cannot store the answers: then leaving its error message leaves the
// wizard too.
class frmConfigurationWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigurationWizard(int screenWidth, QWidget* owner = nullptr);

    // The answers, read by the caller once the wizard has closed. Until
    // Finish ends it, Cancelled stays true: a wizard closed any other way
    // (the session ending) is no finished one.
    bool Cancelled = true;
    // True when the user left at a Finish that could not store the answers:
    // none are applied, and the program goes on as it is.
    bool Left = false;
    bool PropertySheetSidepane = false;
    bool AlwaysShowTabStrip = false;

    void ShowPage(int page);
    int CurrentPage() const { return m_page; }
    QString PageTitle() const;

    QButtonGroup* opgResolution() const { return m_resolution; }
    QButtonGroup* opgExperience() const { return m_experience; }
    QButtonGroup* opgPropertySheet() const { return m_propertySheet; }
    QButtonGroup* opgTabstrip() const { return m_tabStrip; }
    QLineEdit* txtFile() const { return m_file; }
    QPushButton* cmdPrevious() const { return m_previous; }
    QPushButton* cmdNext() const { return m_next; }
    QPushButton* cmdFinish() const { return m_finish; }

    void Next();
    void Previous();
    void Finish();
    void Browse();

public slots:
    // Esc does not end the wizard.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createFrame();
    void createPages();
    QWidget* addPage(const QStringList& texts);
    QButtonGroup* addOptions(QWidget* page, const QStringList& captions, int indent, int columns = 1);
    static void select(QButtonGroup* group, int id);

    QStackedWidget* m_pages = nullptr;
    QLabel* m_title = nullptr;
    QButtonGroup* m_resolution = nullptr;
    QButtonGroup* m_experience = nullptr;
    QButtonGroup* m_propertySheet = nullptr;
    QButtonGroup* m_tabStrip = nullptr;
    QLineEdit* m_file = nullptr;
    QToolButton* m_browse = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    int m_page = 0;
};
