/*
 * The script wizard's window builds two pages: a list of effects, and an option page with one
 * panel per effect stacked in the same place. Form_Load fills them from the host's icons, the
 * effect table and the recent URLs. Next records the selected effect's key in m_chosen and shows
 * its panel. Previous hides every panel again, so only the chosen one is visible. Finish checks
 * the page on a worker thread and puts back the edited stretch, then records the URL boxes and
 * tells about the pictures.
 */
#include "Dev/Plugins/ScriptWizard/frmScriptWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/FileAddressNote.h"
#include "controls/HotButton.h"
#include "core/Dialogs.h"
#include "core/LiveRun.h"
#include "core/Paths.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using ScriptEffects::Refusal;

// The host's icons the list and the browse buttons show, in the order fetched.
const char* const kIcons[] = {"clock",    "combobox",      "open",   "palette",
                              "sbscroll", "textboxscroll", "window", "image"};

// The option panel of each effect; the clock has none.
int panelOf(const QString& key) {
    // The index is the panel's slot in picSubFrame; slot 4 is never filled, so that entry stays
    // null.
    static const QMap<QString, int> panels = {
        {"bgcolorfade", 0},   {"msgbox", 1},       {"sbscroll", 2},       {"tbscroll", 3},
        {"changingimage", 5}, {"dropdownmenu", 6}, {"rotatingimages", 7}, {"slideshow", 8}};
    // An unlisted key, the clock's among them, gives -1, and GoToPage then shows no panel.
    return panels.value(key, -1);
}

// Returns the same pointer, so a control can be created, named and assigned in one expression.
template <class T> T* named(T* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// The default height of 255 is one line; only a taller caption wraps its words.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 255) {
    auto* caption = new QLabel(text, parent);
    caption->setWordWrap(height > 255);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(caption, left, top, width, height);
    return caption;
}

// Every single-line box has the fixed height 315; only its position and width vary.
QLineEdit* lineBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* box = named(new QLineEdit(parent), name);
    tq::frmPlugin::Place(box, left, top, width, 315);
    return box;
}

// With auto-default off, pressing Enter in a nearby box does not press this button; every such
// button has the same 1125 by 345 size.
QPushButton* pushButton(QWidget* parent, const QString& caption, int left, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    tq::frmPlugin::Place(button, left, top, 1125, 345);
    return button;
}

// The selected entry of a list is removed; with none selected nothing is.
void removeSelected(QTreeWidget* list) {
    // Only the first selected entry goes, and deleting a QTreeWidgetItem also takes it out of its
    // tree.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
}

// Gives one text per top-level entry, in list order, so two columns read this way line up by
// index.
QStringList texts(const QTreeWidget* list, int column) {
    QStringList all;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        all += list->topLevelItem(i)->text(column);
    return all;
}

} // namespace

// Both pages are built here, empty of host data, before Form_Load fills the icons, the effect list
// and the URL boxes.
frmScriptWizard::frmScriptWizard() : frmPlugin(QStringLiteral("Script Wizard"), 2) {
    UsePageFont();
    BuildListPage();
    BuildOptionPage();
}

// The handler is a member pointer, so one helper serves every Add and Remove button. The
// connection uses this as its context, so it goes away with the window.
void frmScriptWizard::Connect(QPushButton* button, void (frmScriptWizard::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { modPlugin::Skip([this, handler] { (this->*handler)(); }); });
}

void frmScriptWizard::BuildListPage() {
    QWidget* page = picFrame(0);
    label(page, QStringLiteral("Select a script to insert into the current document from the list below..."),
          0, 0, 5130, 450);
    lvwScripts = named(new QListWidget(page), QStringLiteral("lvwScripts"));
    lvwScripts->setIconSize(QSize(16, 16));
    Place(lvwScripts, 0, 480, 5130, 3360);
    // A double click on an entry does what Next does, taking the entry under the pointer as
    // selected.
    connect(lvwScripts, &QListWidget::itemDoubleClicked, this,
            [this] { modPlugin::Skip([this] { lvwScripts_DblClick(); }); });
}

// Every panel takes the same place under the finish label and starts hidden. GoToPage shows the
// one whose slot panelOf gives for the chosen key.
QWidget* frmScriptWizard::AddPanel(int index) {
    auto* panel = named(new QWidget(picFrame(1)), QStringLiteral("picSubFrame%1").arg(index));
    Place(panel, 0, 1260, 5130, 2580);
    panel->hide();
    picSubFrame[std::size_t(index)] = panel;
    return panel;
}

// Panels 1 to 3 have this layout: a caption and one multi-line box prefilled with the effect's
// default text.
QPlainTextEdit* frmScriptWizard::AddMessageBox(int panel, const char* name, const QString& text) {
    QWidget* frame = AddPanel(panel);
    label(frame, QStringLiteral("Message"), 0, 135, 900);
    auto* box = named(new QPlainTextEdit(frame), QLatin1String(name));
    WizardText::SetBoxText(box, text);
    Place(box, 900, 90, 4230, 1230);
    return box;
}

// The index ties the box, its browse button and the click handler to the same txtFile and
// cmdBrowse slot. The button sits 15 units to the right of the box.
QLineEdit* frmScriptWizard::AddFileBox(QWidget* panel, int index, int left, int top, int width) {
    QLineEdit* box = lineBox(panel, QStringLiteral("txtFile%1").arg(index), left, top, width);
    auto* browse = named(new QToolButton(panel), QStringLiteral("cmdBrowse%1").arg(index));
    Place(browse, left + width + 15, top, 315, 315);
    connect(browse, &QToolButton::clicked, this,
            [this, index] { modPlugin::Skip([this, index] { cmdBrowse_Click(index); }); });
    txtFile[std::size_t(index)] = box;
    cmdBrowse[std::size_t(index)] = browse;
    return box;
}

// The combo is editable, but NoInsert keeps typed text out of its list; the options read
// currentText.
QComboBox* frmScriptWizard::AddURLBox(QWidget* panel, int index, int left, int top, int width) {
    auto* combo = named(new QComboBox(panel), QStringLiteral("cboURL%1").arg(index));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    Place(combo, left, top, width, 315);
    cboURL[std::size_t(index)] = combo;
    return combo;
}

// Only a two-column list gets a fixed first column; the last column always stretches to the list's
// width.
QTreeWidget* frmScriptWizard::AddList(QWidget* panel, const char* name, const QStringList& columns,
                                      int height) {
    auto* list = named(new QTreeWidget(panel), QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->header()->setStretchLastSection(true);
    Place(list, 0, 0, 5130, height);
    if (columns.size() > 1)
        list->setColumnWidth(0, Twips(2000));
    return list;
}

void frmScriptWizard::BuildOptionPage() {
    QWidget* page = picFrame(1);
    // The label fills the top 1200 units of page 1, and the panels start below it, at 1260.
    lblFinish = label(page, QString(), 0, 0, 5130, 1200);
    lblFinish->setObjectName(QStringLiteral("lblFinish"));

    QWidget* fade = AddPanel(0);
    label(fade, QStringLiteral("Start Color"), 0, 165, 1300);
    hbBGFadeStart = named(modPluginGDI::NewColorButton(fade, 255), QStringLiteral("hbBGFadeStart"));
    Place(hbBGFadeStart, 1380, 120, 1500, 360);
    label(fade, QStringLiteral("End Color"), 0, 645, 1300);
    hbBGFadeEnd = named(modPluginGDI::NewColorButton(fade, 16777215), QStringLiteral("hbBGFadeEnd"));
    Place(hbBGFadeEnd, 1380, 600, 1500, 360);

    // A default-constructed Options supplies the starting texts and delays, so the untouched boxes
    // hold the effect's own defaults.
    const ScriptEffects::Options defaults;
    txtMsgBox = AddMessageBox(1, "txtMsgBox", defaults.MsgBox);
    txtSBScroll = AddMessageBox(2, "txtSBScroll", defaults.SBScroll);
    txtTBScroll = AddMessageBox(3, "txtTBScroll", defaults.TBScroll);

    QWidget* changing = AddPanel(5);
    label(changing, QStringLiteral("Original Image"), 0, 60, 5130);
    AddFileBox(changing, 0, 0, 315, 4800);
    label(changing, QStringLiteral("When the mouse passes over the image, change the image to..."), 0, 750,
          5130);
    AddFileBox(changing, 1, 0, 1005, 4800);
    label(changing, QStringLiteral("URL"), 0, 1485, 600);
    AddURLBox(changing, 0, 600, 1440, 4530);

    QWidget* menu = AddPanel(6);
    lvwURLs = AddList(menu, "lvwURLs", {QStringLiteral("Description"), QStringLiteral("URL")}, 1170);
    label(menu, QStringLiteral("Description"), 0, 1305, 1000);
    txtURLDesc = lineBox(menu, QStringLiteral("txtURLDesc"), 1000, 1260, 2760);
    label(menu, QStringLiteral("URL"), 0, 1725, 1000);
    AddURLBox(menu, 1, 1000, 1680, 2760);
    Connect(pushButton(menu, QStringLiteral("&Add"), 4005, 1245), &frmScriptWizard::cmdAddURL_Click);
    Connect(pushButton(menu, QStringLiteral("&Remove"), 4005, 1665), &frmScriptWizard::cmdRemoveURL_Click);

    QWidget* rotating = AddPanel(7);
    lvwImages = AddList(rotating, "lvwImages", {QStringLiteral("Description")}, 1080);
    label(rotating, QStringLiteral("Image"), 0, 1215, 1000);
    AddFileBox(rotating, 2, 1000, 1170, 2430);
    Connect(pushButton(rotating, QStringLiteral("&Add"), 4005, 1155), &frmScriptWizard::cmdAddImage_Click);
    Connect(pushButton(rotating, QStringLiteral("&Remove"), 4005, 1575),
            &frmScriptWizard::cmdRemoveImage_Click);
    label(rotating, QStringLiteral("Delay time between image rotations"), 0, 2100, 2900);
    txtDelay = lineBox(rotating, QStringLiteral("txtDelay"), 2940, 2055, 600);
    txtDelay->setText(defaults.RotationDelay);
    label(rotating, QStringLiteral("seconds"), 3600, 2100, 1000);

    QWidget* slides = AddPanel(8);
    lvwSlideShow = AddList(slides, "lvwSlideShow", {QStringLiteral("Description")}, 990);
    label(slides, QStringLiteral("Message"), 0, 1125, 1000);
    txtTextMessage = lineBox(slides, QStringLiteral("txtTextMessage"), 1000, 1080, 2760);
    Connect(pushButton(slides, QStringLiteral("&Add"), 4005, 1065), &frmScriptWizard::cmdAddMessage_Click);
    Connect(pushButton(slides, QStringLiteral("&Remove"), 4005, 1485),
            &frmScriptWizard::cmdRemoveMessage_Click);
    label(slides, QStringLiteral("URL"), 0, 1545, 1000);
    AddURLBox(slides, 2, 1000, 1500, 2760);
    label(slides, QStringLiteral("Delay time between text messages"), 0, 2010, 2900);
    txtTextDelay = lineBox(slides, QStringLiteral("txtTextDelay"), 2940, 1965, 600);
    txtTextDelay->setText(defaults.SlideDelay);
    label(slides, QStringLiteral("seconds"), 3600, 2010, 1000);
}

// Each icon is fetched inside its own modPlugin::Skip call. An icon missing from ImageList later
// shows as a null QIcon, since value() gives a default-constructed one.
void frmScriptWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    for (const char* name : kIcons)
        modPlugin::Skip([&] {
            ImageList.insert(QLatin1String(name), QIcon(host->Plugin_LoadResPicture(QLatin1String(name), 1)));
        });
    for (QToolButton* browse : cmdBrowse)
        browse->setIcon(ImageList.value(QStringLiteral("open")));
    for (const ScriptEffects::Script& script : ScriptEffects::Scripts()) {
        // The effect's key rides in the entry's user data, and cmdNext_Click reads it back.
        auto* item = new QListWidgetItem(ImageList.value(script.Icon), script.Text, lvwScripts);
        item->setData(Qt::UserRole, script.Key);
    }
    for (QComboBox* combo : cboURL) {
        FillURLCombo(combo);
        // The recent addresses are offered; none is taken until chosen.
        combo->setEditText(QString());
    }
    // The window always opens on the list page, whatever page was shown before.
    GoToPage(0);
}

void frmScriptWizard::GoToPage(int page) {
    if (page == 0) {
        ShowStep(QStringLiteral("Script Wizard Description"), false, true, false, 0);
    } else {
        // The description is copied before replace, which changes the string in place; its CR LF
        // pairs become the line breaks the label shows.
        lblFinish->setText(QString(ScriptEffects::ScriptOf(m_chosen).Description).replace("\r\n", "\n"));
        ShowStep(QStringLiteral("Script Configuration"), true, false, true, 1);
        // Panels shown earlier were hidden by cmdPrevious_Click, so raising and showing this one
        // leaves it alone on the page.
        if (const int panel = panelOf(m_chosen); panel >= 0) {
            picSubFrame[std::size_t(panel)]->raise();
            picSubFrame[std::size_t(panel)]->show();
        }
        if (QWidget* focus = FocusOf(m_chosen))
            focus->setFocus();
    }
    // Set after the step is shown; Next and Previous only act when it holds the page they leave.
    m_currentPage = page;
}

QWidget* frmScriptWizard::FocusOf(const QString& key) const {
    // The map is built on each call because it holds the current member pointers. Keys without an
    // entry, such as "slideshow" and the clock, focus the Finish button.
    const QMap<QString, QWidget*> focus = {{"bgcolorfade", hbBGFadeStart}, {"changingimage", txtFile[0]},
                                           {"dropdownmenu", cboURL[1]},    {"msgbox", txtMsgBox},
                                           {"rotatingimages", txtFile[2]}, {"sbscroll", txtSBScroll},
                                           {"tbscroll", txtTBScroll}};
    return focus.value(key, cmdFinish());
}

void frmScriptWizard::cmdNext_Click() {
    if (m_currentPage != 0)
        return;
    // With nothing selected, m_chosen keeps its last value, which starts as "bgcolorfade".
    if (const QList<QListWidgetItem*> selected = lvwScripts->selectedItems(); !selected.isEmpty())
        m_chosen = selected.first()->data(Qt::UserRole).toString();
    GoToPage(1);
}

void frmScriptWizard::lvwScripts_DblClick() {
    cmdNext_Click();
}

void frmScriptWizard::cmdPrevious_Click() {
    if (m_currentPage != 1)
        return;
    GoToPage(0);
    // Unfilled slots, such as slot 4, are null, hence the check.
    for (QWidget* panel : picSubFrame)
        if (panel)
            panel->hide();
}

void frmScriptWizard::cmdBrowse_Click(int index) {
    QLineEdit* box = txtFile[std::size_t(index)];
    // The box's text is passed in as the dialog's starting file and replaced only when the dialog
    // returns true.
    QString file = box->text();
    // The path stays as chosen; Finish makes it relative to the document.
    if (modMain::ShowFileDialog(modMain::fdOpen | modMain::fdImageFiles | modMain::fdAllFiles, file,
                                QString(), 0, QStringLiteral("Open"), this))
        box->setText(file);
}

void frmScriptWizard::cmdAddURL_Click() {
    // The check uses trimmed text, but the entry stores the text as typed, and only a successful
    // add clears both boxes.
    if (platform::VbTrim(txtURLDesc->text()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a description first."));
        return;
    }
    if (platform::VbTrim(cboURL[1]->currentText()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a URL first."));
        return;
    }
    new QTreeWidgetItem(lvwURLs, {txtURLDesc->text(), cboURL[1]->currentText()});
    txtURLDesc->clear();
    cboURL[1]->setEditText(QString());
}

void frmScriptWizard::cmdRemoveURL_Click() {
    removeSelected(lvwURLs);
}

void frmScriptWizard::cmdAddImage_Click() {
    if (platform::VbTrim(txtFile[2]->text()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter an image URL first."));
        return;
    }
    new QTreeWidgetItem(lvwImages, {txtFile[2]->text()});
    txtFile[2]->clear();
}

void frmScriptWizard::cmdRemoveImage_Click() {
    removeSelected(lvwImages);
}

void frmScriptWizard::cmdAddMessage_Click() {
    if (platform::VbTrim(txtTextMessage->text()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a text message first."));
        return;
    }
    new QTreeWidgetItem(lvwSlideShow, {txtTextMessage->text()});
    txtTextMessage->clear();
}

void frmScriptWizard::cmdRemoveMessage_Click() {
    removeSelected(lvwSlideShow);
}

ScriptEffects::Options frmScriptWizard::TypedOptions() const {
    ScriptEffects::Options o;
    o.FadeStart = hbBGFadeStart->Color();
    o.FadeEnd = hbBGFadeEnd->Color();
    o.MsgBox = WizardText::BoxText(txtMsgBox);
    o.SBScroll = WizardText::BoxText(txtSBScroll);
    o.TBScroll = WizardText::BoxText(txtTBScroll);
    o.LinkURL = cboURL[0]->currentText();
    o.NormalImage = txtFile[0]->text();
    o.OverImage = txtFile[1]->text();
    // Descriptions and URLs are read column by column from the same rows, so index k pairs one
    // row's two texts.
    const QStringList descriptions = texts(lvwURLs, 0), urls = texts(lvwURLs, 1);
    for (qsizetype k = 0; k < descriptions.size(); ++k)
        o.URLs += {descriptions[k], urls[k]};
    o.Images = texts(lvwImages, 0);
    o.RotationDelay = txtDelay->text();
    o.Slides = texts(lvwSlideShow, 0);
    o.SlideDelay = txtTextDelay->text();
    o.SlideURL = cboURL[2]->currentText();
    return o;
}

ScriptEffects::Options frmScriptWizard::FinishOptions() const {
    ScriptEffects::Options o = TypedOptions();
    tq::IPluginHost* host = modPlugin::Host();
    // Each picture as the page's folder reaches it, asked afresh.
    const auto webPath = [host](const QString& typed) {
        // The document's file name is asked for on each call, so the path is relative to where the
        // document is now.
        return modMain::TypedFileAddress(typed, modMain::PathOnly(host->Plugin_CurrentDocumentFilename()));
    };
    if (m_chosen == u"changingimage") {
        o.NormalImage = webPath(o.NormalImage);
        o.OverImage = webPath(o.OverImage);
        // An example: if Rnd gives 0.5, 9999 times 0.5 truncates to 4999, plus 1 gives 5000. The
        // clamp keeps the result within 1 to 9999.
        o.ImageNumber = std::clamp(int(9999 * WizardClock::Rnd()) + 1, 1, 9999);
    }
    if (m_chosen == u"rotatingimages")
        for (QString& image : o.Images)
            image = webPath(image);
    return o;
}

void frmScriptWizard::cmdFinish_Click() {
    tq::IPluginHost* host = modPlugin::Host();
    // Without a host there is no document, and the window stays as it is.
    if (!host)
        return;
    const QString page = host->Plugin_CurrentDocumentText();
    // The page is searched on a thread of its own: on a large page the
    // search takes a while, and the window stays live meanwhile.
    const auto checked = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Checking the document..."), [&page, key = m_chosen, typed = TypedOptions()] {
            // The check works on the typed options, whose image paths are not yet made relative to
            // the document. A refusal from Check skips the page-wide CheckScripts.
            const ScriptSplice::Anchors at = ScriptSplice::Locate(page);
            Refusal refusal = ScriptEffects::Check(key, at, typed);
            if (refusal == Refusal::None)
                refusal = ScriptEffects::CheckScripts(page, key, typed);
            return std::pair(at, refusal);
        });
    // Cancelled, or the program is ending: the page stays as it was.
    if (!checked)
        return;
    // at holds the anchors from this search, and the edit below reuses them on the same page text.
    const auto& [at, refusal] = *checked;
    if (refusal != Refusal::None) {
        modPlugin::Warn(ScriptEffects::Warning(refusal));
        // After a delay refusal, focus goes to the box that holds the value; other refusals leave
        // focus where it is.
        if (refusal == Refusal::RotationDelay)
            txtDelay->setFocus();
        else if (refusal == Refusal::SlideDelay)
            txtTextDelay->setFocus();
        return;
    }
    // The web paths are worked out only after the check passes.
    const ScriptEffects::Options finished = FinishOptions();
    // Only the stretch the effect changes goes back, as one change with the
    // caret after it. The window stays when the document did not take it,
    // so what was typed is not lost with it.
    if (!HostOutput::PutBack(ScriptEffects::Edit(page, at, m_chosen, finished))) {
        // The window and its typed options stay, so the user can try again.
        modPlugin::Warn(QStringLiteral("The text could not be inserted into the document."));
        return;
    }
    // Recent URLs are recorded only after the document has taken the edit.
    for (QComboBox* combo : cboURL)
        RecordURLCombo(combo);
    // Only the effect chosen writes its pictures.
    const QStringList pictures = m_chosen == u"changingimage"
                                     ? QStringList{finished.NormalImage, finished.OverImage}
                                 : m_chosen == u"rotatingimages" ? finished.Images
                                                                 : QStringList();
    // Effects without pictures pass an empty list. Any note about the file addresses appears as an
    // information box.
    FileAddressNote::Tell(pictures, host->Plugin_CurrentDocumentFilename(),
                          [](const QString& text) { modPlugin::MsgBox(text, platform::vbInformation); });
    // Runs last, only after the edit was taken and both notes were given.
    Finish();
}
