/*
 * Builds a pop-up dialog with the sixteen HTML colour names laid out as two rows of eight buttons,
 * and a Cancel button spanning the row below them. Clicking a colour stores its HTML name in
 * ColorString, clears Aborted and accepts the dialog. Cancel rejects it and leaves Aborted as it
 * was.
 */
#include "controls/PropertySheetColorStandIn.h"

#include "core/HtmlColors.h"

#include <QGridLayout>
#include <QPushButton>

PropertySheetColorStandIn::PropertySheetColorStandIn(QWidget* parent) : QDialog(parent, Qt::Popup) {
    setObjectName(QStringLiteral("frmColor"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(3, 3, 3, 3);
    const char* names[] = {"Black", "Silver", "Gray",  "White",  "Maroon", "Red",  "Purple", "Fuchsia",
                           "Green", "Lime",   "Olive", "Yellow", "Navy",   "Blue", "Teal",   "Aqua"};
    for (int i = 0; i < 16; ++i) {
        const int color = modGDI::HTMLToColor(QLatin1String(names[i]));
        auto* cell = new QPushButton(this);
        cell->setFixedSize(18, 18);
        cell->setToolTip(QLatin1String(names[i]));
        cell->setStyleSheet(QStringLiteral("background:%1").arg(modGDI::ColorToHTML(color)));
        // The colour is captured by value, so each button keeps reporting its own entry after the
        // loop has moved on.
        connect(cell, &QPushButton::clicked, this, [this, color] {
            Aborted = false;
            ColorString = modGDI::ColorToHTMLName(color);
            accept();
        });
        grid->addWidget(cell, i / 8, i % 8);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(cancel, 2, 0, 1, 8);
}
