/*
 * Ties one design surface to the main window's status message, format boxes and toolbars, and
 * sends the user's choices in those boxes back to the surface as commands. Connect binds to one
 * surface at a time. DisplayChanged reads the selection and refreshes the boxes while
 * UpdatingFormatBoxes is set, so that filling them does not run formatBoxChosen back into the
 * surface. DocumentComplete refills the boxes' lists, and keys and context menus go to the
 * context's callbacks.
 */
#include "documents/DesignViewEvents.h"

#include "controls/Coolbar.h"
#include "controls/CoolbarItem.h"
#include "controls/IconMenu.h"
#include "documents/DesignSurface.h"
#include "documents/DocumentWorkspace.h"
#include "mainwindow/StageSteps.h"
#include "tools/DesignFormatLists.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The status message, boxes and toolbars follow the selection as a courtesy:
// a step that fails is skipped.
template <typename F> void quietly(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

struct ButtonRule {
    bool design; // on cbrDesign, else cbrEditor
    const char* key;
    int command;  // enabled when its status is at least 3; 0: when no element is selected
    bool toggles; // toggled when the status is exactly 7
};

// Command 0 ("Line Break", "Horizontal Rule") enables a button only while no element is selected
// and never toggles it; "Bold Text" is enabled at status 3 or more of 5000 and toggled only at
// exactly 7.
const ButtonRule kButtons[] = {
    {false, "Bold Text", 5000, true},
    {false, "Italic Text", 5023, true},
    {false, "Line Break", 0, false},
    {false, "Indent", 5018, false},
    {false, "Unindent", 5031, false},
    {false, "Align Left", 5025, true},
    {false, "Center", 5024, true},
    {false, "Align Right", 5026, true},
    {false, "Position Absolutely", 5028, true},
    {false, "Bring Forward", 5037, false},
    {false, "Send Backward", 5036, false},
    {false, "Lock", 5027, true},
    {true, "Anchor", 5016, false},
    {true, "E-mail Anchor", 5016, false},
    {true, "Font Change", 5009, false},
    {true, "Image", 5017, false},
    {true, "Horizontal Rule", 0, false},
    {true, "Ordered List", 5030, true},
    {true, "Unordered List", 5051, true},
    {true, "Quick Table", 5022, false},
    {true, "Insert Row", 5021, false},
    {true, "Insert Column", 5020, false},
    {true, "Insert Cell", 5019, false},
    {true, "Delete Rows", 5007, false},
    {true, "Delete Columns", 5006, false},
    {true, "Delete Cells", 5005, false},
    {true, "Merge Cells", 5029, false},
    {true, "Split Cell", 5047, false},
};

// Selects the entry with that text; a text the box does not list leaves its selection.
void selectEntry(QComboBox& box, const QString& text) {
    const int index = box.findText(text, Qt::MatchExactly);
    if (index >= 0)
        box.setCurrentIndex(index);
}

// Index -1 leaves the box blank, so it names no format when there is none to show.
void noEntry(QComboBox& box, bool enabled) {
    box.setEnabled(enabled);
    box.setCurrentIndex(-1);
}

} // namespace

// The boxes outlive any one surface, which is why formatBoxChosen checks m_surface.
DesignViewEvents::DesignViewEvents(DesignViewEventsContext context) : m_c(std::move(context)) {
    connectFormatBoxes();
}

void DesignViewEvents::Connect(DesignSurface& surface) {
    // Earlier connections are dropped so that a previous surface's events no longer reach here.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_surface = &surface;
    m_connections = {
        connect(&surface, &DesignSurface::DisplayChanged, this, &DesignViewEvents::DisplayChanged),
        connect(&surface, &DesignSurface::DocumentComplete, this, &DesignViewEvents::DocumentComplete),
        connect(&surface, &DesignSurface::KeyDown, this,
                [this](int& key, int& shift) { KeyDown(key, shift); }),
        connect(&surface, &DesignSurface::ShowContextMenu, this,
                [this](int& x, int& y) { ShowContextMenu(x, y); }),
    };
}

void DesignViewEvents::connectFormatBoxes() {
    // These commands apply a box's choice, while setFormatBoxes reads the current values with
    // 5011, 5013 and 5014.
    const std::pair<QComboBox*, int> boxes[] = {
        {m_c.cboBlockFormat, 5043}, {m_c.cboFontName, 5044}, {m_c.cboFontSize, 5045}};
    for (const auto& [box, command] : boxes) {
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this,
                    [this, box = box, command = command] { formatBoxChosen(box, command); });
    }
}

void DesignViewEvents::formatBoxChosen(QComboBox* box, int command) {
    // Index -1 is the blank state that noEntry sets, not a choice by the user.
    if (UpdatingFormatBoxes || !m_surface || box->currentIndex() < 0)
        return;
    quietly([&] {
        const QString text = box->currentText();
        QVariant parameter = text;
        // For an entry "3 (12 pt)", digits stops at 1 and the parameter is 3.0; an entry with no
        // leading digit gives 0.
        if (command == 5045) {
            // The entry's leading number.
            qsizetype digits = 0;
            while (digits < text.size() && text[digits].isDigit())
                ++digits;
            parameter = text.left(digits).toDouble();
        }
        // Option 2 runs the command without prompting.
        m_surface->ExecCommand(command, 2, parameter);
    });
    // The choice is made: the keyboard goes back to the page, where the next
    // key types and Undo takes the change back, as after the buttons.
    if (m_surface->isVisible())
        m_surface->setFocus();
}

void DesignViewEvents::DisplayChanged() {
    if (!m_surface)
        return;
    DesignSurface& surface = *m_surface;
    quietly([&] {
        if (surface.IsDirty())
            m_c.documents->EditorChanged();
    });
    // This is set before any box is touched, and cleared only after setFormatBoxes.
    UpdatingFormatBoxes = true;
    QString tagName;
    bool elementSelected = false;
    quietly([&] {
        tagName = surface.SelectionTagName().trimmed();
        elementSelected = surface.ElementSelected();
    });
    quietly([&] {
        if (QLabel* message = m_c.panel(QStringLiteral("Message")))
            message->setText(EditorContextMenus::DesignMessage(tagName, m_c.tags()));
    });
    setFormatBoxes();
    UpdatingFormatBoxes = false;
    // elementSelected stays false when its read failed, so the buttons with no command then count
    // as enabled.
    if (m_c.workspaceView() == 2)
        quietly([&] { setToolbarStates(elementSelected); });
}

void DesignViewEvents::setFormatBoxes() {
    DesignSurface& surface = *m_surface;
    quietly([&] {
        QComboBox& box = *m_c.cboBlockFormat;
        // Below 3 the box is disabled and blank; otherwise it selects the name the surface gives
        // back, if the box lists it.
        if (surface.QueryStatus(5011) < 3) {
            noEntry(box, false);
            return;
        }
        box.setEnabled(true);
        selectEntry(box, surface.ExecCommand(5011).toString());
    });
    const std::pair<QComboBox*, int> boxes[] = {{m_c.cboFontName, 5013}, {m_c.cboFontSize, 5014}};
    for (const auto& [box, command] : boxes) {
        quietly([&] {
            const int status = surface.QueryStatus(command);
            // Only status 3 shows a value. Status 11 (mixed) keeps the box usable but blank, and
            // any other status, 7 included, disables it.
            if (status == 3) {
                box->setEnabled(true);
                selectEntry(*box, surface.ExecCommand(command).toString().trimmed());
            } else {
                noEntry(*box, status == 11);
            }
        });
    }
}

void DesignViewEvents::setToolbarStates(bool elementSelected) {
    DesignSurface& surface = *m_surface;
    for (const ButtonRule& rule : kButtons) {
        Coolbar* bar = rule.design ? m_c.cbrDesign : m_c.cbrEditor;
        clsCoolbarItem* button = bar ? bar->Item(QString::fromLatin1(rule.key)) : nullptr;
        if (!button)
            continue;
        // Rules with no command get status 0, so a toggling one of them would show untoggled.
        const int status = rule.command ? surface.QueryStatus(rule.command) : 0;
        button->Enabled = rule.command ? status >= 3 : !elementSelected;
        if (rule.toggles)
            button->IsToggled = status == 7;
    }
    // The bars are redrawn once, after every button is set.
    for (Coolbar* bar : {m_c.cbrEditor, m_c.cbrDesign}) {
        if (bar)
            bar->Refresh();
    }
}

void DesignViewEvents::DocumentComplete() {
    mainwindow::StageSteps steps(m_c.report);
    // The boxes' lists are filled only once the page has loaded.
    steps([&] { FillFormatBoxes(); });
}

void DesignViewEvents::FillFormatBoxes() {
    tools::FillDesignFormatCombos(m_surface, m_c.cboBlockFormat, m_c.cboFontName, m_c.cboFontSize,
                                  UpdatingFormatBoxes);
}

// KeyCode is passed on by reference, so the hotkey handler can zero it to keep the key from the
// document.
void DesignViewEvents::KeyDown(int& KeyCode, int Shift) {
    quietly([&] { m_c.dispatchHotkey(KeyCode, Shift); });
}

void DesignViewEvents::ShowContextMenu(int X, int Y) {
    if (!m_surface)
        return;
    mainwindow::StageSteps steps(m_c.report);
    DesignSurface& surface = *m_surface;
    // The popup shows only when building the menu succeeded.
    if (!steps([&] {
            EditorContextMenus::BuildDesignMenu(
                m_c.iconMenu->Menus(), m_c.hotkey, [&](int command) { return surface.QueryStatus(command); },
                m_c.now(), m_c.locale);
        }))
        return;
    steps([&] { m_c.popup(QPoint(X, Y)); });
}
