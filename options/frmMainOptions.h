#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/OptionsPort.h"
#include "options/SpellingOptions.h"

#include <QFont>
#include <functional>
#include <memory>

class Coolbar;
class DocumentsViewsPort;
class QWidget;
class SidePanesPort;
class clsDocument;
struct MainWindowState;

// What the options reach on the main window.
struct OptionsContext {
    MainWindowState* state = nullptr;
    MainWindowFields* fields = nullptr;
    QWidget* owner = nullptr;
    mainwindow::SettingReader setting;
    std::function<void(const QString&, const QString&, const QString&)> write;
    std::function<QString(const std::function<void()>&)> batch;
    mainwindow::StepReporter report;
    DocumentsViewsPort* documents = nullptr;
    std::function<clsDocument*()> current;
    std::function<SidePanesPort*()> panes;
    // The editor's font in force, and a face and size put on it with the current document recoloured.
    std::function<QFont()> editorFont;
    std::function<void(const QString&, int)> applyEditorFont;
    // Starts an outside program; the real start unless a test stands in.
    std::function<bool(const QString&, const QStringList&)> start;
    // The main window's controls the applied settings change.
    std::function<Coolbar*()> mainToolbar;
    std::function<void()> reloadMainToolbar;
    std::function<void()> updateViewCommands;
    std::function<void(bool)> setQuotedColors;
    std::function<void(bool)> showTagTabStrip;
    std::function<void(bool strip)> focusTagArea;
    std::function<void(bool)> setColorAlignLeft;
    std::function<void(bool)> showAttributesSeparator;
    std::function<bool()> hasAttributesTab;
    std::function<void()> removeAttributesTab;
    std::function<void()> insertAttributesTab;
    std::function<void()> relayout;
    std::function<void()> refreshEditor;
};

// The main window's options: the settings dialog with the re-application of what OK stored, and the
// external applications on the main toolbar.
class frmMainOptions : public OptionsPort {
public:
    explicit frmMainOptions(OptionsContext context);

    void ShowSettings() override;
    void RunExternalApplication(int n) override;
    // The external applications' buttons at the end of the main toolbar.
    void LoadExternalApplications();

    // The spelling rules the dialog reads and sets; the spell checker puts its own in place.
    void SetSpelling(SpellingOptions* spelling) { m_spelling = spelling; }
    int SpellCheckSessionId = 0;

private:
    // After OK: the window follows what was stored.
    void applySettings();
    void placeAttributeGrid(mainwindow::StageSteps& steps);

    OptionsContext c;
    options::StoredSpellingOptions m_storedSpelling;
    SpellingOptions* m_spelling = &m_storedSpelling;
};
