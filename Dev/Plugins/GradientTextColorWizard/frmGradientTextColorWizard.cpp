/*
 * Builds the gradient text colour window, which has no wizard pages: captions at fixed places, a
 * text box, two colour buttons and a framed preview label sit on the window itself. The
 * constructor lays these out and links each colour button's click to a fresh preview. Form_Load
 * fills the text box from the document's selection, and showEvent paints the first preview. Finish
 * turns the text into coloured markup through GradientMarkup::Build and hands it to the host. When
 * either step fails, the window warns and stays open.
 */
#include "Dev/Plugins/GradientTextColorWizard/frmGradientTextColorWizard.h"

#include "Dev/Plugins/GradientTextColorWizard/GradientMarkup.h"
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/HotButton.h"
#include "core/Dialogs.h"
#include "platform/VbConvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// A word-wrapped caption anchored at its top left, placed in the window's units. The window is its
// Qt parent, so the caller keeps only the pointer.
QLabel* label(QWidget* window, const QString& text, int left, int top, int width, int height) {
    auto* caption = new QLabel(text, window);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(caption, left, top, width, height);
    return caption;
}

// Both colour buttons share one row, width and height; only the name, the starting colour and the
// left edge differ.
HotButton* colorButton(QWidget* window, const char* name, int color, int left) {
    HotButton* button = modPluginGDI::NewColorButton(window, color);
    button->setObjectName(QLatin1String(name));
    tq::frmPlugin::Place(button, left, 2010, 1125, 360);
    return button;
}

} // namespace

frmGradientTextColorWizard::frmGradientTextColorWizard()
    : frmPlugin(QStringLiteral("Gradient Text Color Wizard"), 0) {
    // The controls stand at fixed places sized for the small dialog font.
    setFont(modMain::SmallDialogFont());
    Label1()->setText(QStringLiteral("Gradient Setup"));
    Label1()->adjustSize();
    label(this,
          QStringLiteral(
              "This wizard allows you to create a gradient color effect on some text, all through the use "
              "of FONT tags.  Simply type in the text to be colored, pick the starting and ending colors, "
              "and press the Finish button.  The appropriate HTML code to create the gradient effect will "
              "be inserted into your document."),
          2130, 450, 5085, 1080);
    label(this, QStringLiteral("Text"), 2400, 1575, 400, 225);
    txtText = new QLineEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    Place(txtText, 2820, 1530, 4110, 315);
    label(this, QStringLiteral("Starting Color"), 2415, 2085, 1050, 225);
    // Colours are split as red + 256 × green + 65536 × blue. So 0x0000FF starts at full red (255,
    // 0, 0), and 0x808000 ends at green 128 and blue 128.
    hbColor1 = colorButton(this, "hbColor1", 0x0000FF, 3480);
    label(this, QStringLiteral("Ending Color"), 4770, 2085, 1000, 225);
    hbColor2 = colorButton(this, "hbColor2", 0x808000, 5805);
    picGradient = new QLabel(this);
    picGradient->setObjectName(QStringLiteral("picGradient"));
    picGradient->setFrameStyle(QFrame::Box | QFrame::Plain);
    picGradient->setLineWidth(1);
    Place(picGradient, 2145, 2520, 5115, 315);
    // The tab order runs from the text box through both colours to Cancel.
    setTabOrder(txtText, hbColor1);
    setTabOrder(hbColor1, hbColor2);
    setTabOrder(hbColor2, cmdCancel());
    // The preview follows every colour choice.
    for (HotButton* button : {hbColor1, hbColor2})
        connect(button, &HotButton::Click, this, [this] { modPlugin::Skip([this] { PaintPreview(); }); });
}

void frmGradientTextColorWizard::Form_Load() {
    // With no host the text box simply starts empty.
    tq::IPluginHost* host = modPlugin::Host();
    // A selection longer than the box holds would be cut there, and the
    // gradient of what was left would replace the whole of it: the box then
    // starts empty.
    if (host && host->Plugin_CurrentDocumentSelLength() <= txtText->maxLength())
        txtText->setText(host->Plugin_CurrentDocumentSelText());
}

// Painting after the base class has shown the window lets the starting colours show without a
// click.
void frmGradientTextColorWizard::showEvent(QShowEvent* e) {
    frmPlugin::showEvent(e);
    modPlugin::Skip([this] { PaintPreview(); });
}

void frmGradientTextColorWizard::PaintPreview() {
    // contentsRect leaves out the one-pixel box frame, so the picture fills only the inside.
    const QSize inner = picGradient->contentsRect().size();
    picGradient->setPixmap(QPixmap::fromImage(
        GradientMarkup::Preview(inner.width(), inner.height(), hbColor1->Color(), hbColor2->Color())));
}

void frmGradientTextColorWizard::cmdFinish_Click() {
    // Build trims the text first and gives "" when fewer than two characters are left. An empty
    // result therefore means the text was too short.
    const QString markup = GradientMarkup::Build(txtText->text(), hbColor1->Color(), hbColor2->Color());
    if (markup.isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please specify a longer string of text."));
        return;
    }
    // The window stays when the document did not take the markup, so the
    // user's choices are not lost with it.
    if (!HostOutput::ReplaceSelection(markup)) {
        modPlugin::Warn(QStringLiteral("The text could not be inserted into the document."));
        return;
    }
    // Reached only once the document has taken the markup.
    Finish();
}
