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

void frmMapper::FillAreaProperties() {
    modMain::StepRunner steps;
    bool none = false;
    QString tag;
    steps.run({
        [this] { m_properties->setTagName(QStringLiteral("AREA")); },
        [&] {
            // A selected row whose area is gone counts as no selection.
            const int area = m_model.SelectedArea;
            none = modMain::ListViewFirstSelected(*m_areas) == 0 || area < 1 || area > m_model.AreaCount();
        },
    });
    if (steps.left())
        return;
    if (none) {
        steps.run({[this] { m_properties->Clear(); }, [this] { m_properties->Refresh(); }});
        return;
    }
    steps.run({
        [&] { tag = m_model.GetAreaTag(m_model.SelectedArea); },
        [&] { m_messagePanel->setText(tag); },
        [&] { AreaProperties::Fill(*m_properties, tag); },
        [this] { m_properties->Refresh(); },
    });
}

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

void frmMapper::PS_EditStyle(QString& StyleText) {
    const auto missing = [](const QString& program) {
        platform::MsgBox(
            QStringLiteral("The style editor (%1) could not be started, so the style is left as it was.")
                .arg(program),
            platform::vbOKOnly | platform::vbExclamation);
    };
    StyleText = StyleExchange::OfRunningProgram(missing, m_styleEditorFolder).EditStyle(StyleText);
}
