/*
 * The Settings dialog has one tab with the output letter-case choice and a row for each outline
 * colour, each row a ShapeSample beside a button that opens a frmColor pop-up. The constructor
 * lays out and wires the widgets, then Form_Load reads the stored case and colours into the radio
 * buttons and samples. A picked colour lives only in its sample. cmdOK_Click writes the case and
 * every sample's colour to MapperSettings and then accepts, while Cancel rejects without writing.
 */
#include "Dev/TQMapper/frmMapperSettings.h"

#include "controls/frmColor.h"
#include "core/HtmlColors.h"
#include "core/StepRunner.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using MapperSettings::OutlineColor;

// The size is fixed in pixels, so the sample never stretches in the grid.
ShapeSample::ShapeSample(bool dotted, QWidget* parent) : QWidget(parent), m_dotted(dotted) {
    // 690 by 195 twips.
    setFixedSize(46, 13);
}

void ShapeSample::setBorderColor(qint32 color) {
    m_color = color;
    update();
}

void ShapeSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(modGDI::ToQColor(m_color), 1, m_dotted ? Qt::DotLine : Qt::SolidLine));
    // The rect is shrunk by one so the right and bottom edges of a 1-pixel outline fall inside: a
    // 46 by 13 widget draws from (0,0) to (45,12).
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

frmMapperSettings::frmMapperSettings(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* tabs = new QTabWidget(this);
    auto* general = new QWidget(tabs);
    tabs->addTab(general, QStringLiteral("General"));

    auto* output = new QGroupBox(QStringLiteral("Image Map Output"), general);
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->addWidget(
        new QLabel(QStringLiteral("Convert attributes of the HTML image map source to..."), output));
    // Index 0 is Uppercase and 1 is Lowercase. Form_Load and cmdOK_Click both rely on this order.
    opgOutputcase[0] = new QRadioButton(QStringLiteral("Uppercase"), output);
    opgOutputcase[1] = new QRadioButton(QStringLiteral("Lowercase"), output);
    for (QRadioButton* option : opgOutputcase)
        outputLayout->addWidget(option);

    auto* colors = new QGroupBox(QStringLiteral("Shape Colors"), general);
    auto* colorLayout = new QGridLayout(colors);
    const char* const captions[] = {"Unselected Shapes...", "Highlighted Shapes...", "Selected Shapes...",
                                    "Shapes Being Drawn..."};
    for (int i = 0; i < MapperSettings::kOutlineColors; ++i) {
        // Only the sample for shapes being drawn is dotted.
        shpColor[size_t(i)] = new ShapeSample(i == MapperSettings::Drawn, colors);
        cmdColor[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), colors);
        // Without this a focused colour button would take Enter, and with it OK stays the default.
        cmdColor[size_t(i)]->setAutoDefault(false);
        colorLayout->addWidget(shpColor[size_t(i)], i, 0);
        colorLayout->addWidget(cmdColor[size_t(i)], i, 1);
        // i is captured by value so each button passes its own colour.
        connect(cmdColor[size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdColor_Click(OutlineColor(i)); });
    }
    colorLayout->setColumnStretch(1, 1);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(output);
    generalLayout->addWidget(colors);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmMapperSettings::cmdOK_Click);
    // Cancel, Esc and the close box write nothing.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
    // The dialog is fixed at its layout's size hint, taken after every widget is in place.
    setFixedSize(sizeHint());
}

void frmMapperSettings::Form_Load() {
    modMain::StepRunner steps;
    steps([this] { opgOutputcase[MapperSettings::ReadUpperCase() ? 0 : 1]->setChecked(true); });
    // The loop stops at the first step the runner reports left(), so no later colour is read.
    for (int i = 0; i < MapperSettings::kOutlineColors && !steps.left(); ++i)
        steps([&] { shpColor[size_t(i)]->setBorderColor(MapperSettings::ReadColor(OutlineColor(i))); });
}

void frmMapperSettings::cmdColor_Click(OutlineColor which) {
    modMain::StepRunner steps;
    QPushButton* button = cmdColor[size_t(which)];
    frmColor popup(this);
    // The pop-up opens on the sample's current colour.
    popup.StartColor = shpColor[size_t(which)]->BorderColor();
    steps([&] {
        const QRect outer(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QScreen* screen = button->screen();
        // The screen's bottom edge is its y plus its height. With no screen, the button's bottom
        // stands in so PopupTop still gets a limit.
        const int screenBottom =
            screen ? screen->geometry().y() + screen->geometry().height() : outer.bottom();
        // PopupTop gets the button's top, the edge just below it, the pop-up's height and the
        // screen bottom, and returns the pop-up's top.
        popup.move(outer.x(), MapperSettings::PopupTop(outer.y(), outer.y() + outer.height(),
                                                       popup.frameGeometry().height(), screenBottom));
    });
    if (steps.left())
        return;
    steps([&] { platform::ui().execDialog(popup); });
    // A pop-up closed with Aborted set changes nothing.
    if (steps.left() || popup.Aborted)
        return;
    steps([&] {
        // A negative result means the colour string could not be read, and the sample then keeps
        // its colour.
        if (const int color = modGDI::HTMLToColor(popup.ColorString); color >= 0)
            shpColor[size_t(which)]->setBorderColor(color);
    });
}

void frmMapperSettings::cmdOK_Click() {
    modMain::StepRunner steps;
    // The case is written first, then each colour in order. The dialog closes only if no step
    // left, and otherwise stays open with its values.
    steps([this] { MapperSettings::WriteUpperCase(opgOutputcase[0]->isChecked()); });
    for (int i = 0; i < MapperSettings::kOutlineColors && !steps.left(); ++i)
        steps([&] { MapperSettings::WriteColor(OutlineColor(i), shpColor[size_t(i)]->BorderColor()); });
    if (!steps.left())
        accept();
}
