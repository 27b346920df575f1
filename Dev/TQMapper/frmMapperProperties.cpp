// The Area Properties pane of frmMapper: filling the sheet, writing its
// edits into the selected area, and the STYLE value's trip through the
// style-sheet editor.

#include "Dev/TQMapper/AreaList.h"
#include "Dev/TQMapper/AreaProperties.h"
#include "Dev/TQMapper/frmMapper.h"
#include "controls/PropertySheet.h"
#include "core/StepRunner.h"
#include "core/StyleExchange.h"
#include "platform/UiSeam.h"

#include <QLabel>
#include <QTreeWidget>
#include <algorithm>

// Both runs begin by tagging the sheet AREA. Area numbers run from 1 to AreaCount(). With no
// usable area the sheet is cleared. Otherwise the selected area's tag fills the message panel and
// the sheet, and Refresh comes last.
void frmMapper::FillAreaProperties() {
    modMain::StepRunner steps;
    bool none = false;
    QString tag;
    steps.run({
        [this] { m_properties->setTagName(QStringLiteral("AREA")); },
        [&] {
            // A selected row whose area is gone counts as no selection.
            const int area = m_model.SelectedArea;
            // For example, SelectedArea 5 with 4 areas counts as none, just like an empty
            // selection (ListViewFirstSelected giving 0).
            none = modMain::ListViewFirstSelected(*m_areas) == 0 || area < 1 || area > m_model.AreaCount();
        },
    });
    // Once the runner reports left(), nothing further is shown.
    if (steps.left())
        return;
    if (none) {
        steps.run({[this] { m_properties->Clear(); }, [this] { m_properties->Refresh(); }});
        return;
    }
    // The tag is fetched first because the panel and the sheet both show it.
    steps.run({
        [&] { tag = m_model.GetAreaTag(m_model.SelectedArea); },
        [&] { m_messagePanel->setText(tag); },
        [&] { AreaProperties::Fill(*m_properties, tag); },
        [this] { m_properties->Refresh(); },
    });
}

// Drawing is cancelled before the range check, so an edit ends any drawing even when no area is
// selected. The index is taken once at entry, and each later step uses it for the area, its tag
// and its list row.
void frmMapper::PS_Change(const QString& Output) {
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    const int index = m_model.SelectedArea;
    steps([this] { m_model.CancelDrawing(); });
    if (index < 1 || index > m_model.AreaCount())
        return;
    steps([&] { AreaProperties::Apply(m_model.Area(index), Output); });
    steps([&] { m_messagePanel->setText(m_model.GetAreaTag(index)); });
    steps([&] { AreaList::SetHref(*m_areas, m_model, index); });
}

// The trimmed text and a copy of the area as it stands go into the callback, so a later answer
// from the editor can be matched to this area.
void frmMapper::PS_EditStyle(const QString& StyleText) {
    const auto missing = [](const QString& program) {
        platform::MsgBox(
            QStringLiteral("The style editor (%1) could not be started, so the style is left as it was.")
                .arg(program),
            platform::vbOKOnly | platform::vbExclamation);
    };
    const int index = m_model.SelectedArea;
    if (index < 1 || index > m_model.AreaCount())
        return;
    StyleExchange::OfRunningProgram(missing, m_styleEditorFolder)
        .EditStyle(
            StyleText, *this,
            [this, area = m_model.Area(index), index, handed = StyleText.trimmed()](const QString& value) {
                // An unchanged style writes nothing: " color:red " is handed as "color:red", and a
                // returned "color:red" is dropped.
                if (value != handed)
                    styleEdited(area, index, value);
            });
}

// The window stayed live while the style was edited: the value goes into
// the area it was edited for, found as it stood then, or nowhere.
void frmMapper::styleEdited(const MapArea& area, int index, const QString& value) {
    // If the index is past the end or holds a different area, the copied area is searched for.
    const std::vector<MapArea>& areas = m_model.Areas();
    if (index > m_model.AreaCount() || !(m_model.Area(index) == area)) {
        const auto same = [&area](const MapArea& other) { return other == area; };
        const auto found = std::find_if(areas.begin(), areas.end(), same);
        // Only a single match counts. A copy at positions 2 and 4, or no copy at all, gives index
        // 0.
        const bool one = found != areas.end() && std::find_if(found + 1, areas.end(), same) == areas.end();
        // The 0-based position becomes the 1-based area number: position 2 becomes 3.
        index = one ? int(found - areas.begin()) + 1 : 0;
    }
    // Index 0 means the area could not be placed, and the value is shown so the edit is not lost.
    if (index == 0) {
        platform::MsgBox(QStringLiteral("The style was not written into the area, as the area was changed or "
                                        "deleted meanwhile. The style edited was:\n\n%1")
                             .arg(value),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    // The area's row is selected and the click handler run, so the sheet holds that area before
    // StyleEdited writes into it.
    if (index != m_model.SelectedArea) {
        selectRow(index);
        lvwAreas_ItemClick();
    }
    m_properties->StyleEdited(value);
}
