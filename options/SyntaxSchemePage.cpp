/*
 * Builds the Syntax Highlighting page and keeps it in step with the program's shared tag-case mode
 * and syntax scheme. Selecting an entry copies its colour, bold and italic into the controls. Each
 * edit writes straight into the shared scheme and recolours the sample through recolor, which runs
 * the program's colouriser. Remember must run before the user edits, so that Restore has copies to
 * put back; Keep only takes fresh copies, so a Restore after it changes nothing.
 */
#include "options/SyntaxSchemePage.h"

#include "controls/HotButton.h"
#include "editor/Colorizer.h"
#include "options/PlainLabel.h"
#include "platform/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The server-script page kind, so that the sample's script block is coloured too.
constexpr int kSampleKind = 4;

} // namespace

// Every control exists once construction ends, so Load and the accessors may use them at once.
SyntaxSchemePage::SyntaxSchemePage(QWidget* parent) : QWidget(parent) {
    buildControls();
}

// The sample covers each kind of entry, including a style block and a server-script block, so that
// every entry's look shows.
QString SyntaxSchemePage::SampleText() {
    return QStringList{QStringLiteral("<HTML>"),
                       QStringLiteral("<HEAD><STYLE><!--"),
                       QStringLiteral("   H2 { color: blue }"),
                       QStringLiteral("--></STYLE></HEAD>"),
                       QStringLiteral("<BODY BACKGROUND=\"images/background.gif\">"),
                       QStringLiteral("<A HREF=\"http://www.tamvex.example/\"><IMG SRC=\"header.gif\"></A>"),
                       QStringLiteral("<TABLE><TR><TD>"),
                       QStringLiteral("   <UL><LI>Item 1 <LI>Item 2 </UL>"),
                       QStringLiteral("</TD></TR></TABLE>"),
                       QStringLiteral("<FORM><INPUT TYPE=\"Hidden\"></FORM>"),
                       QStringLiteral("<% Response.Write(\"ASP Code\") %>"),
                       QStringLiteral("</BODY></HTML>")}
        .join(QStringLiteral("\r\n"));
}

// Built once on first call and shared afterwards; it holds thirteen names. Rows at or past
// SyntaxScheme::EntryCount are ignored by the handlers.
const QStringList& SyntaxSchemePage::EntryNames() {
    static const QStringList names = {"Text",
                                      "Tags",
                                      "Anchor Tags",
                                      "Image Tags",
                                      "Table Tags",
                                      "List Tags",
                                      "Form Tags",
                                      "Style Tags",
                                      "Comments",
                                      "Style Sheet Delimeters",
                                      "Style Sheet Keywords",
                                      "Style Sheet Values",
                                      "ASP (.ASP Files Only)"};
    return names;
}

void SyntaxSchemePage::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    cboTagCase = new QComboBox(this);
    cboTagCase->setObjectName(QStringLiteral("cboTagCase"));
    cboTagCase->addItems(
        {QStringLiteral("(Do not convert)"), QStringLiteral("Lowercase"), QStringLiteral("Uppercase")});
    lstSchemes = new QListWidget(this);
    lstSchemes->setObjectName(QStringLiteral("lstSchemes"));
    hbColor = new HotButton(this);
    hbColor->setObjectName(QStringLiteral("hbColor"));
    hbColor->setStyle(1);
    hbColor->setMinimumSize(110, 22);
    chkSchemeBold = new QCheckBox(QStringLiteral("Bold"), this);
    chkSchemeBold->setObjectName(QStringLiteral("chkSchemeBold"));
    chkSchemeItalic = new QCheckBox(QStringLiteral("Italic"), this);
    chkSchemeItalic->setObjectName(QStringLiteral("chkSchemeItalic"));
    cmdSchemesDefaults = new QPushButton(QStringLiteral("Reset to Defaults"), this);
    cmdSchemesDefaults->setObjectName(QStringLiteral("cmdSchemesDefaults"));
    rtbSample = new platform::RichTextBox(this);
    rtbSample->setObjectName(QStringLiteral("rtbSample"));
    rtbSample->SetLocked(true);
    rtbSample->setLineWrapMode(QPlainTextEdit::NoWrap);

    grid->addWidget(plainLabel(QStringLiteral("Syntax Highlighting Schemes  "), this), 0, 0, 1, 3);
    grid->addWidget(plainLabel(QStringLiteral("Convert tag case to"), this), 1, 0);
    grid->addWidget(cboTagCase, 1, 1, 1, 2);
    // The list spans rows 2 to 6 beside the colour, style and reset controls. Row 6 takes the
    // spare height above the sample, and the sample in row 7 gets three times as much.
    grid->addWidget(lstSchemes, 2, 0, 5, 1);
    grid->addWidget(plainLabel(QStringLiteral("Color"), this), 2, 1);
    grid->addWidget(hbColor, 2, 2);
    grid->addWidget(chkSchemeBold, 3, 1, 1, 2);
    grid->addWidget(chkSchemeItalic, 4, 1, 1, 2);
    grid->addWidget(cmdSchemesDefaults, 5, 1, 1, 2);
    grid->addWidget(rtbSample, 7, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setRowStretch(7, 3);
    lstSchemes->setFixedHeight(120);

    // Because this follows currentRowChanged, a row set from code also refreshes the colour and
    // style controls, as in Load.
    connect(lstSchemes, &QListWidget::currentRowChanged, this, [this] { lstSchemes_Click(); });
    connect(chkSchemeBold, &QCheckBox::clicked, this, [this] { chkScheme_Click(); });
    connect(chkSchemeItalic, &QCheckBox::clicked, this, [this] { chkScheme_Click(); });
    connect(hbColor, &HotButton::Click, this, [this] { hbColor_Click(); });
    connect(cmdSchemesDefaults, &QPushButton::clicked, this, [this] { cmdSchemesDefaults_Click(); });
    // activated fires only on a user's choice, so Load's setCurrentIndex does not reach this
    // handler.
    connect(cboTagCase, &QComboBox::activated, this, [this] { cboTagCase_Click(); });
}

void SyntaxSchemePage::Remember() {
    m_savedTagCase = modMain::TagCaseMode();
    m_savedSchemes = modMain::CurrentSyntaxScheme();
}

// OK's path: the copies now match the shared state, so a later Restore leaves it unchanged.
void SyntaxSchemePage::Keep() {
    Remember();
}

// Puts back both tag case and the whole scheme, undoing every edit since the last Remember or
// Keep.
void SyntaxSchemePage::Restore() {
    modMain::TagCaseMode() = m_savedTagCase;
    modMain::CurrentSyntaxScheme() = m_savedSchemes;
}

void SyntaxSchemePage::Load(int storedTagCase, const QFont& editorFont) {
    m_sampleFont = editorFont;
    // Only 0 to 2 are valid indexes; any other stored value, such as 5 or -1, falls back to "(Do
    // not convert)".
    cboTagCase->setCurrentIndex(storedTagCase >= 0 && storedTagCase <= 2 ? storedTagCase : 0);
    // Written here by hand because the combo's handler does not run on a change made from code.
    modMain::TagCaseMode() = cboTagCase->currentIndex();
    lstSchemes->clear();
    lstSchemes->addItems(EntryNames());
    // clear left no current row, so moving to row 0 emits the change and shows the first entry's
    // look.
    lstSchemes->setCurrentRow(0);
    recolor(SampleText());
}

// The sample is not recoloured here; the next recolor uses this font.
void SyntaxSchemePage::SetSampleFont(const QFont& font) {
    m_sampleFont = font;
    rtbSample->setFont(font);
}

int SyntaxSchemePage::TagCase() const {
    return cboTagCase->currentIndex();
}

QList<QWidget*> SyntaxSchemePage::SchemeControls() const {
    return {cboTagCase, lstSchemes, hbColor, chkSchemeBold, chkSchemeItalic, cmdSchemesDefaults};
}

int SyntaxSchemePage::SampleTop() const {
    return rtbSample->geometry().top();
}

int SyntaxSchemePage::selectedEntry() const {
    return lstSchemes->currentRow();
}

void SyntaxSchemePage::lstSchemes_Click() {
    const int entry = selectedEntry();
    // -1 means no row is selected; either case leaves the controls as they are.
    if (entry < 0 || entry >= SyntaxScheme::EntryCount)
        return;
    const SyntaxSchemeEntry& look = modMain::CurrentSyntaxScheme()[entry];
    // The flag stays set while the setters run, and chkScheme_Click returns early while it is set.
    m_showingEntry = true;
    hbColor->setColor(look.Color);
    chkSchemeBold->setChecked(look.Bold);
    chkSchemeItalic->setChecked(look.Italic);
    m_showingEntry = false;
}

void SyntaxSchemePage::chkScheme_Click() {
    const int entry = selectedEntry();
    if (m_showingEntry || entry < 0 || entry >= SyntaxScheme::EntryCount)
        return;
    SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    // Both boxes are written together and the entry's colour is kept, so one click changes only
    // the style.
    scheme.SetEntry(entry, chkSchemeBold->isChecked(), chkSchemeItalic->isChecked(), scheme[entry].Color);
    // The sample's current plain text is coloured again, so the change shows at once.
    recolor(rtbSample->Text());
}

void SyntaxSchemePage::hbColor_Click() {
    const int entry = selectedEntry();
    if (entry < 0 || entry >= SyntaxScheme::EntryCount)
        return;
    SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    // The entry's bold and italic are kept; only the colour from the button is taken.
    scheme.SetEntry(entry, scheme[entry].Bold, scheme[entry].Italic, hbColor->Color());
    recolor(rtbSample->Text());
}

void SyntaxSchemePage::cmdSchemesDefaults_Click() {
    // The whole scheme, every entry, is replaced by the one parsed from the default text.
    modMain::CurrentSyntaxScheme() = SyntaxScheme::FromStoredText(SyntaxScheme::DefaultText);
    // Refreshes the controls for the selected entry, whose look has just been replaced.
    lstSchemes_Click();
    recolor(rtbSample->Text());
}

void SyntaxSchemePage::cboTagCase_Click() {
    modMain::TagCaseMode() = cboTagCase->currentIndex();
    recolor(rtbSample->Text());
}

void SyntaxSchemePage::recolor(const QString& plain) {
    // A scratch box in the sample's font gives the plain RTF the colouriser expects.
    platform::RichTextBox scratch;
    scratch.setFont(m_sampleFont);
    scratch.SetText(plain);
    // The font is set before the RTF so that the sample shows in the sample font.
    rtbSample->setFont(m_sampleFont);
    // kSampleKind makes the colouriser treat the sample as a server-script page.
    rtbSample->SetTextRTF(modMain::ColorizeRTF(scratch.TextRTF(), kSampleKind, false));
}
