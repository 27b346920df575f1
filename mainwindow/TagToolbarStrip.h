#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Coolbar;
class EdgedTab;

// The strip of eight tabs below the source editor's tag toolbar that chooses which group of tag buttons the
// toolbar shows, each group read from a toolbar definition file of the configuration folder. Unless it is
// kept open, the strip hides behind the toolbar (its lowest pixels showing) and drops open while the pointer
// is over it. The chosen group lives as long as the window; it is not stored.
class TagToolbarStrip : public QObject {
    Q_OBJECT
public:
    // The window's two flags of the strip, which its layout reads to hang the strip.
    struct State {
        bool& AlwaysShowDropDownTabstrip;
        bool& TagStripHidden;
    };

    // Layout runs the window's layout, which places the strip as the two flags say.
    TagToolbarStrip(EdgedTab& tsDropDown, Coolbar& cbrEditor, const State& state,
                    std::function<void()> layout, QObject* parent = nullptr);

    // The groups in tab order ("General" ... "ASP"), key and caption alike.
    static QStringList GroupNames();
    // The definition file of the group at that 1-based position ("general.tbr" ...), empty for none.
    static QString GroupFile(int position);

    // Adds the eight tabs to the strip (start-up; the strip then has its first group selected).
    void AddGroups();

    // Where the group files are read from; the program's configuration folder unless set.
    void setConfigFolder(const QString& folder) { m_configFolder = folder; }
    QString configFolder() const;
    // Where a failing step of ShowTagTabStrip is reported; the central error reporter unless set.
    void setReporter(mainwindow::StepReporter report) { m_report = std::move(report); }

    // Keeping the strip open, or letting it hide (start-up, the configuration wizard and the settings
    // dialog): the strip is then hidden exactly when it may hide.
    void SetAlwaysShowDropDownTabstrip(bool on);

    // Fills the tag toolbar anew with the selected group's buttons and redraws it. A file that is missing or
    // cannot be read leaves the buttons read before the failure (none when it is missing).
    void tsDropDown_Click();
    void tsDropDown_MouseOver();
    void tsDropDown_MouseOut();
    // Drops the strip open (giving it the focus) or, unless it is kept open, hides it behind the toolbar
    // (giving the toolbar the focus); the layout then places it.
    void ShowTagTabStrip(bool Show);

private:
    EdgedTab& m_strip;
    Coolbar& m_toolbar;
    std::function<void()> m_layout;
    mainwindow::StepReporter m_report;
    QString m_configFolder;
    State m_state;
};
