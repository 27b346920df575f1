/*
 * Connects the tab strip's click and hover signals to loading a toolbar group and to dropping the
 * strip open or hiding it. A tab's 1-based position picks one of eight definition files from the
 * configuration folder, which are read into the coolbar. The window's two strip flags are shared
 * by reference through State: they are written here and read by the layout callback that runs
 * after each show or hide.
 */
#include "mainwindow/TagToolbarStrip.h"

#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "controls/ToolbarDefinition.h"
#include "core/ProgramPath.h"
#include "core/StepRunner.h"
#include "mainwindow/MainWindowStartup.h"
#include "platform/Resources.h"

namespace {

// Indexed by tab position minus one.
const char* const kFiles[] = {"general.tbr", "text.tbr",  "tables.tbr", "frames.tbr",
                              "lists.tbr",   "forms.tbr", "script.tbr", "asp.tbr"};
// Must equal the number of file names above, since GroupFile rejects positions past it.
constexpr int kGroupCount = 8;

} // namespace

TagToolbarStrip::TagToolbarStrip(EdgedTab& tsDropDown, Coolbar& cbrEditor, const State& state,
                                 std::function<void()> layout, QObject* parent)
    : QObject(parent), m_strip(tsDropDown), m_toolbar(cbrEditor), m_layout(std::move(layout)),
      m_report(mainwindow::CentralReporter()), m_state(state) {
    connect(&m_strip, &EdgedTab::Click, this, &TagToolbarStrip::tsDropDown_Click);
    connect(&m_strip, &EdgedTab::MouseOver, this, &TagToolbarStrip::tsDropDown_MouseOver);
    connect(&m_strip, &EdgedTab::MouseOut, this, &TagToolbarStrip::tsDropDown_MouseOut);
}

QStringList TagToolbarStrip::GroupNames() {
    return mainwindow::TagGroups();
}

QString TagToolbarStrip::GroupFile(int position) {
    // An out-of-range position, 0 included, gives an empty name, and a click then only redraws the
    // toolbar.
    if (position < 1 || position > kGroupCount)
        return {};
    return QString::fromLatin1(kFiles[position - 1]);
}

void TagToolbarStrip::AddGroups() {
    for (const QString& group : GroupNames())
        m_strip.Add(group, group);
    m_strip.Refresh();
}

QString TagToolbarStrip::configFolder() const {
    if (!m_configFolder.isEmpty())
        return m_configFolder;
    QString folder = platform::LoadResString(1000);
    // Backslashes become forward slashes so that the folder joins the program path in Qt's form.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return modMain::ProgramPath() + folder;
}

void TagToolbarStrip::SetAlwaysShowDropDownTabstrip(bool on) {
    m_state.AlwaysShowDropDownTabstrip = on;
    // Only the flags change; the strip is placed by the next layout run.
    m_state.TagStripHidden = !on;
}

void TagToolbarStrip::tsDropDown_Click() {
    const QString file = GroupFile(m_strip.SelectedItem());
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    if (!file.isEmpty()) {
        // Emptied first, so that a missing file leaves an empty toolbar rather than the previous group.
        steps([&] { m_toolbar.Clear(); });
        steps([&] { modMain::LoadToolbarFile(m_toolbar, configFolder() + file, true); });
    }
    steps([&] { m_toolbar.Refresh(); });
}

void TagToolbarStrip::tsDropDown_MouseOver() {
    ShowTagTabStrip(true);
}

void TagToolbarStrip::tsDropDown_MouseOut() {
    ShowTagTabStrip(false);
}

void TagToolbarStrip::ShowTagTabStrip(bool Show) {
    // When the strip is kept open, the pointer leaving it changes neither the flags nor the focus.
    if (!Show && m_state.AlwaysShowDropDownTabstrip)
        return;
    m_state.TagStripHidden = !Show;
    QWidget& focus = Show ? static_cast<QWidget&>(m_strip) : static_cast<QWidget&>(m_toolbar);
    // The layout is skipped when the focus step fails and the reporter answers that the press
    // should stop.
    if (mainwindow::RunStep(m_report, [&] { focus.setFocus(); }))
        mainwindow::RunStep(m_report, [&] { m_layout(); });
}
