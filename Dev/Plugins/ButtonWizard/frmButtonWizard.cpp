/*
 * Builds and drives the five-page button wizard. The constructor lays out the type, template,
 * caption, font and output pages and a shared preview, and Connect wires their controls. Choosing
 * a type fills the group list from the images folder, a group fills the template list, and a
 * template loads m_template. Each change ends in RefreshButton, which renders m_template with the
 * current font and caption into m_picture and shows it. Finish either copies m_picture to the
 * clipboard or writes it as a bitmap, compresses it to the chosen JPEG and, for the first option,
 * puts an IMG tag in place of the document's selection.
 */
#include "Dev/Plugins/ButtonWizard/frmButtonWizard.h"

#include "Dev/Plugins/ButtonWizard/JpegCompress.h"
#include "Dev/Plugins/ButtonWizard/TemplateFolder.h"
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/FileAddressNote.h"
#include "controls/HotButton.h"
#include "core/Dialogs.h"
#include "core/FileDialog.h"
#include "core/Paths.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

using tq::frmPlugin;

// The preview area, in pixels.
constexpr int kPreviewWidth = 331;
constexpr int kPreviewHeight = 89;
// What the wizard asks of the JPEG writer.
constexpr int kJpegOptions = 7342;

// Indexed by the type option, 0 for buttons and 1 for bullets; opgType_Click appends the chosen
// entry to the host's images path.
const QString kTypeFolders[2] = {QStringLiteral("Template/Button/"), QStringLiteral("Template/Bullet/")};

// A label that chooses its option button when clicked: the long captions
// of the output options wrap, which an option button's own text cannot.
class OptionCaption : public QLabel {
public:
    OptionCaption(const QString& text, QRadioButton* option, QWidget* parent)
        : QLabel(text, parent), m_option(option) {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    // Acts only on a release inside the label, so a press dragged off it does nothing, and never
    // when its option is disabled.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_option->isEnabled() && rect().contains(e->position().toPoint()))
            m_option->click();
        QLabel::mouseReleaseEvent(e);
    }

private:
    // Not owned by the label; the option and the label are both children of the same page.
    QRadioButton* m_option;
};

// Creates an option of height 285 at the given place and adds it to `group` with the next free id,
// so ids follow creation order and match the array indexes the callers keep.
QRadioButton* AddOption(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption,
                        int left, int top, int width) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    frmPlugin::Place(option, left, top, width, 285);
    group->addButton(option, int(group->buttons().size()));
    return option;
}

// The checked button of a group as its index; the signal handler gets it
// only when the button was checked, as an option button's Click comes.
void OnChoice(QButtonGroup* group, QObject* context, const std::function<void(int)>& handler) {
    // A switch fires idToggled twice, once for the button unchecked and once for the one checked;
    // only the second runs the handler.
    QObject::connect(group, &QButtonGroup::idToggled, context, [handler](int id, bool checked) {
        if (checked)
            modPlugin::Skip([&] { handler(id); });
    });
}

// Shows each entry's name and keeps its full path under Qt::UserRole for lstTemplates_Click.
// Signals are blocked, so clearing and adding fire no row change, and the caller must choose the
// row.
void FillList(QListWidget* list, const QList<TemplateFolder::Entry>& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const TemplateFolder::Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.name, list);
        item->setData(Qt::UserRole, entry.path);
    }
}

} // namespace

// The page builders must run before Connect, which connects to the controls they create; the lists
// and fonts are first filled in Form_Load.
frmButtonWizard::frmButtonWizard() : frmPlugin(QStringLiteral("Button Wizard"), 5) {
    UsePageFont();
    BuildTypePage();
    BuildTemplatePage();
    BuildCaptionPage();
    BuildFontPage();
    BuildOutputPage();
    BuildPreview();
    Connect();
}

void frmButtonWizard::BuildTypePage() {
    QWidget* page = picFrame(0);
    AddLabel(
        page,
        QStringLiteral("The Button Wizard creates custom buttons for use in your web site.  With the wizard, "
                       "you can create a variety of colors, sizes, and shapes of buttons, each with a "
                       "customized caption in a selected font style."),
        0, 0, 5085, 900);
    AddLabel(
        page,
        QStringLiteral("First, select whether you'd like to create a button or a bullet.  Buttons generally "
                       "have text captions on them while bullets are smaller and do not."),
        0, 1020, 5085, 660);
    AddLabel(page, QStringLiteral("Use the Button Wizard to create a..."), 0, 1860, 5085, 255);
    // The group gives ids 0 and 1 in creation order, and those are the indexes opgType_Click
    // receives.
    auto* group = new QButtonGroup(page);
    opgType[0] =
        AddOption(page, group, QStringLiteral("opgType0"), QStringLiteral("Button"), 360, 2205, 2000);
    opgType[1] =
        AddOption(page, group, QStringLiteral("opgType1"), QStringLiteral("Bullet"), 360, 2535, 2000);
    // Checked before OnChoice connects, so this default does not call opgType_Click; Form_Load
    // makes that call itself.
    opgType[0]->setChecked(true);
    OnChoice(group, this, [this](int index) { opgType_Click(index); });
}

void frmButtonWizard::BuildTemplatePage() {
    QWidget* page = picFrame(1);
    AddLabel(page, QStringLiteral("Please select a button template from the list below..."), 0, 0, 5085, 255);
    AddLabel(page, QStringLiteral("Group:"), 0, 345);
    AddLabel(page, QStringLiteral("Template:"), 2610, 345);
    lstGroups = new QListWidget(page);
    lstGroups->setObjectName(QStringLiteral("lstGroups"));
    Place(lstGroups, 0, 585, 2475, 1635);
    lstTemplates = new QListWidget(page);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    Place(lstTemplates, 2610, 585, 2475, 1635);
}

void frmButtonWizard::BuildCaptionPage() {
    QWidget* page = picFrame(2);
    AddLabel(page, QStringLiteral("Select the button caption styles and enter the captions..."), 0, 0, 5085,
             255);
    AddLabel(page, QStringLiteral("Caption Lines"), 0, 375);
    auto* lines = new QButtonGroup(page);
    // Option ids 0 to 2 stand for one to three caption lines, and opgLines_Click gets that id.
    for (int i = 0; i < 3; ++i)
        opgLines[i] = AddOption(page, lines, QStringLiteral("opgLines%1").arg(i), QString::number(i + 1),
                                1200 + i * 600, 345, 540);
    opgLines[0]->setChecked(true);
    OnChoice(lines, this, [this](int index) { opgLines_Click(index); });
    for (int i = 0; i < 3; ++i) {
        AddLabel(page, QStringLiteral("Line %1").arg(i + 1), 0, 765 + i * 450);
        txtLine[i] = new QLineEdit(QStringLiteral("Line %1").arg(i + 1), page);
        txtLine[i]->setObjectName(QStringLiteral("txtLine%1").arg(i + 1));
        Place(txtLine[i], 600, 720 + i * 450, 2760, 330);
        // Only the first line starts enabled, which matches the one-line option checked above.
        txtLine[i]->setEnabled(i == 0);
    }
    auto* alignment = new QGroupBox(QStringLiteral("Alignment"), page);
    Place(alignment, 3540, 630, 1545, 1410);
    auto* aligns = new QButtonGroup(alignment);
    // Ids 0, 1 and 2, in this order, are read back by Caption as Left, Center and Right.
    const char* const names[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i)
        opgAlign[i] = AddOption(alignment, aligns, QStringLiteral("opgAlign%1").arg(i),
                                QString::fromLatin1(names[i]), 180, 300 + i * 345, 1200);
    opgAlign[1]->setChecked(true);
    // An alignment choice only redraws, since Caption reads whichever option is checked.
    OnChoice(aligns, this, [this](int) { RefreshButton(); });
}

void frmButtonWizard::BuildFontPage() {
    QWidget* page = picFrame(3);
    AddLabel(page, QStringLiteral("Change the characteristics of the button font..."), 0, 0, 5085, 255);
    AddLabel(page, QStringLiteral("Face"), 0, 405);
    cboFontName = new QComboBox(page);
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    Place(cboFontName, 660, 345, 3300, 330);
    AddLabel(page, QStringLiteral("Size"), 0, 855);
    cboSize = new QComboBox(page);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    // Editable so any size can be typed; NoInsert keeps typed sizes out of the list, and ApplyFont
    // parses whatever text is shown.
    cboSize->setEditable(true);
    cboSize->setInsertPolicy(QComboBox::NoInsert);
    cboSize->addItems({"8", "10", "12", "14", "18", "24", "36", "48", "72"});
    cboSize->setCurrentIndex(0);
    Place(cboSize, 660, 795, 900, 330);
    chkBold = new QCheckBox(QStringLiteral("Bold"), page);
    chkBold->setObjectName(QStringLiteral("chkBold"));
    // Starts checked to match m_bold's initial true.
    chkBold->setChecked(true);
    Place(chkBold, 1800, 810, 900, 285);
    chkItalic = new QCheckBox(QStringLiteral("Italic"), page);
    chkItalic->setObjectName(QStringLiteral("chkItalic"));
    Place(chkItalic, 2820, 810, 900, 285);
    AddLabel(page, QStringLiteral("Color"), 0, 1320);
    hbColor = modPluginGDI::NewColorButton(page, 0);
    hbColor->setObjectName(QStringLiteral("hbColor"));
    Place(hbColor, 660, 1245, 1650, 375);
}

void frmButtonWizard::BuildOutputPage() {
    QWidget* page = picFrame(4);
    AddLabel(
        page,
        QStringLiteral("Now that your button has been designed, select what you would like to do with it and "
                       "press the Finish button."),
        0, 0, 5085, 450);
    auto* group = new QButtonGroup(page);
    const char* const captions[] = {
        "Save the button to a JPEG image file and insert an IMG tag for the button into the current open "
        "document",
        "Save the button to a JPEG image file",
        "Copy the button to the clipboard for pasting into an image editing application"};
    for (int i = 0; i < 3; ++i) {
        const int top = 540 + i * 540;
        const QString caption = QString::fromLatin1(captions[i]);
        // The option has no text of its own: the wrapping OptionCaption beside it shows the
        // caption, and the accessible name carries the same text.
        opgFinish[i] = AddOption(page, group, QStringLiteral("opgFinish%1").arg(i), QString(), 0, top, 270);
        opgFinish[i]->setAccessibleName(caption);
        lblFinish[i] = new OptionCaption(caption, opgFinish[i], page);
        lblFinish[i]->setObjectName(QStringLiteral("lblFinish%1").arg(i));
        Place(lblFinish[i], 300, top + 15, 4785, 480);
    }
    opgFinish[0]->setChecked(true);
}

void frmButtonWizard::BuildPreview() {
    // Below the pages; the description page covers it.
    fraPreview = new QGroupBox(QStringLiteral("Preview"), this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    Place(fraPreview, 2145, 2745, 5130, 1575);
    picPreview = new QWidget(fraPreview);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    // Centred across the frame and set 3 pixels above its bottom edge; this relies on Place having
    // sized fraPreview first. RefreshButton positions picButton within this area.
    picPreview->setGeometry((fraPreview->width() - kPreviewWidth) / 2,
                            fraPreview->height() - kPreviewHeight - 3, kPreviewWidth, kPreviewHeight);
    picButton = new QLabel(picPreview);
    picButton->setObjectName(QStringLiteral("picButton"));
    // Stays hidden until GoToPage shows it on any page after the first.
    fraPreview->hide();
}

void frmButtonWizard::Connect() {
    // A list reports row -1 when it loses its current item, and only a real row reloads anything.
    connect(lstGroups, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            modPlugin::Skip([this] { lstGroups_Click(); });
    });
    connect(lstTemplates, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            modPlugin::Skip([this] { lstTemplates_Click(); });
    });
    // Every edit redraws, even an edit to a line that is disabled, because Caption reads all three
    // texts.
    for (QLineEdit* line : txtLine)
        connect(line, &QLineEdit::textChanged, this,
                [this] { modPlugin::Skip([this] { RefreshButton(); }); });
    connect(hbColor, &HotButton::Click, this, [this] { modPlugin::Skip([this] { RefreshButton(); }); });
    // One handler serves all four font controls, since ApplyFont rereads every control and the one
    // that changed does not matter.
    const auto applyFont = [this] { modPlugin::Skip([this] { ApplyFont(); }); };
    connect(cboFontName, &QComboBox::currentIndexChanged, this, applyFont);
    connect(cboSize, &QComboBox::currentTextChanged, this, applyFont);
    connect(chkBold, &QCheckBox::toggled, this, applyFont);
    connect(chkItalic, &QCheckBox::toggled, this, applyFont);
}

// The order matters: opgType_Click fills the groups and draws with the default font fields,
// FillFaces fills the faces without signals, and ApplyFont then sets the chosen font and draws
// again.
void frmButtonWizard::Form_Load() {
    opgType_Click(0);
    FillFaces();
    ApplyFont();
    GoToPage(0);
    // With no open document an IMG tag has nowhere to go, so the insert option and its caption are
    // disabled and save-only is preselected.
    if (tq::IPluginHost* host = modPlugin::Host(); host && host->Plugin_DocumentCount() == 0) {
        opgFinish[0]->setEnabled(false);
        lblFinish[0]->setEnabled(false);
        opgFinish[1]->setChecked(true);
    }
}

// Collects every face reported, drops duplicates and sorts without regard to case; stable_sort
// keeps names that differ only by case in the order they were reported.
void frmButtonWizard::FillFaces() {
    QStringList faces;
    modMain::EnumFonts([&faces](const QString& face) { faces << face; });
    faces.removeDuplicates();
    std::stable_sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker quiet(cboFontName);
    cboFontName->addItems(faces);
    // The picture starts in the dialog's own face.
    const int own = int(faces.indexOf(QApplication::font().family()));
    // A face not in the list falls back to the first entry; signals are blocked, so this triggers
    // no ApplyFont.
    cboFontName->setCurrentIndex(own >= 0 ? own : 0);
}

// `page` must be 0 to 4, because it indexes both the headers and the focus targets without a
// check; the preview shows on every page except the description.
void frmButtonWizard::GoToPage(int page) {
    static const char* const headers[] = {"Button Wizard Description", "Template Selection",
                                          "Button Captions", "Button Font Style", "Wizard Complete"};
    ShowStep(QString::fromLatin1(headers[page]), page > 0, page < 4, page == 4, page);
    fraPreview->setVisible(page > 0);
    QWidget* const focus[] = {cmdNext(), lstGroups, txtLine[0], cboFontName, cmdFinish()};
    focus[page]->setFocus();
    CurrentPage = page;
}

bool frmButtonWizard::IsButton() const {
    return opgType[0]->isChecked();
}

// Bullets have no caption or font, so from the templates page Next jumps straight to the last
// page, e.g. page 1 with Bullet goes to 4. On the last page Next does nothing.
void frmButtonWizard::cmdNext_Click() {
    if (CurrentPage == 1)
        GoToPage(IsButton() ? 2 : 4);
    else if (CurrentPage < 4)
        GoToPage(CurrentPage + 1);
}

// Mirrors cmdNext_Click: for a bullet, Previous on the last page goes back to the templates, and
// on page 0 it does nothing.
void frmButtonWizard::cmdPrevious_Click() {
    if (CurrentPage == 4)
        GoToPage(IsButton() ? 3 : 1);
    else if (CurrentPage > 0)
        GoToPage(CurrentPage - 1);
}

// Index 1 picks the bullet folder and any other index picks the button folder; with no host the
// path is relative. FillList cleared the list with its signals blocked, so its row is -1 and
// setting row 0 always emits the change that reaches lstGroups_Click. An empty folder only redraws
// with the template last loaded.
void frmButtonWizard::opgType_Click(int Index) {
    tq::IPluginHost* host = modPlugin::Host();
    m_groupsFolder = (host ? host->Plugin_ImagesPath() : QString()) + kTypeFolders[Index == 1 ? 1 : 0];
    FillList(lstGroups, TemplateFolder::ListFolderEntries(m_groupsFolder, QStringLiteral("*.*;"), true));
    if (lstGroups->count() > 0)
        lstGroups->setCurrentRow(0);
    else
        RefreshButton();
}

void frmButtonWizard::lstGroups_Click() {
    // The shown name is appended to the groups folder with a slash, e.g. images path +
    // "Template/Button/" + "Blue" + "/"; its templates are the ".jpg" files, listed without the
    // extension.
    const QString folder = m_groupsFolder + lstGroups->currentItem()->text() + u'/';
    FillList(lstTemplates, TemplateFolder::ListFolderEntries(folder, QStringLiteral("*.jpg;"), false));
    if (lstTemplates->count() > 0)
        lstTemplates->setCurrentRow(0);
    else
        RefreshButton();
}

void frmButtonWizard::lstTemplates_Click() {
    // Loads from the stored full path, not from the shown name, so a file ending in ".JPG" loads
    // as it was listed.
    const QImage loaded(lstTemplates->currentItem()->data(Qt::UserRole).toString());
    if (!loaded.isNull())
        m_template = loaded;
    RefreshButton();
}

// Index 0 to 2 means one to three lines: the second line is enabled for two or three lines, the
// third only for three.
void frmButtonWizard::opgLines_Click(int Index) {
    txtLine[1]->setEnabled(Index >= 1);
    txtLine[2]->setEnabled(Index == 2);
    RefreshButton();
}

QFont frmButtonWizard::CaptionFont() const {
    return ButtonPicture::CaptionFont(m_face, m_points, m_bold, m_italic);
}

void frmButtonWizard::ApplyFont() {
    // The face is stored even when the size is rejected below, and it takes effect with the next
    // accepted change.
    m_face = cboFontName->currentText();
    // A size that is no number, or none a caption can have, changes nothing
    // more and leaves the picture as it is.
    const std::optional<double> points = ButtonPicture::ParsePoints(cboSize->currentText());
    if (!points)
        return;
    m_points = *points;
    m_bold = chkBold->isChecked();
    m_italic = chkItalic->isChecked();
    RefreshButton();
}

ButtonPicture::Caption frmButtonWizard::Caption() const {
    ButtonPicture::Caption caption;
    caption.isButton = IsButton();
    // Reads three, two or one lines from the options, checking them in that order.
    caption.lineCount = opgLines[2]->isChecked() ? 3 : opgLines[1]->isChecked() ? 2 : 1;
    for (int i = 0; i < 3; ++i)
        caption.lines[i] = txtLine[i]->text();
    caption.align = opgAlign[0]->isChecked()   ? ButtonPicture::Align::Left
                    : opgAlign[2]->isChecked() ? ButtonPicture::Align::Right
                                               : ButtonPicture::Align::Center;
    caption.color = hbColor->Color();
    return caption;
}

void frmButtonWizard::RefreshButton() {
    // Every control change ends here; the picture is rendered anew from m_template and never from
    // the previous m_picture, so captions never pile up.
    m_picture = ButtonPicture::Render(m_template, CaptionFont(), Caption());
    picButton->setPixmap(QPixmap::fromImage(m_picture));
    // The label takes the picture's own size and is then centred by the move below: a 120 by 40
    // picture sits at (105, 24), while a 400-wide one sits at x = -35, so 35 pixels are cut on
    // each side.
    picButton->resize(m_picture.size());
    // Centred in the preview; a picture larger than the preview is cut at
    // its edges.
    picButton->move(int(std::floor((kPreviewWidth - m_picture.width()) / 2.0)),
                    int(std::floor((kPreviewHeight - m_picture.height()) / 2.0)));
}

bool frmButtonWizard::AskJpegName(const QString& folder, QString& name) {
    // The file gets exactly the name typed, in the folder shown: no
    // extension is added.
    modMain::FileDialog dialog(this, QStringLiteral("Save Button As"), folder);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("JPEG Files (*.jpg *.jpeg)"));
    // An empty choice is treated as a cancel; otherwise the first path chosen is used.
    const QStringList chosen = dialog.Run();
    if (chosen.isEmpty())
        return false;
    name = chosen.first();
    return true;
}

// Nothing happens until a template has loaded at least once, because m_picture is drawn on it. The
// clipboard option finishes at once, and the other two options both save a JPEG.
void frmButtonWizard::cmdFinish_Click() {
    if (m_template.isNull()) {
        modPlugin::Warn(QStringLiteral("Please select a template first."));
        return;
    }
    if (opgFinish[2]->isChecked()) {
        QGuiApplication::clipboard()->setImage(m_picture);
        Finish();
        return;
    }
    SaveJpeg();
}

void frmButtonWizard::SaveJpeg() {
    tq::IPluginHost* host = modPlugin::Host();
    QString jpg;
    // Beside the document, which the picture's link is made relative to.
    const QString folder = host ? host->Plugin_PathOnly(host->Plugin_CurrentDocumentFilename()) : QString();
    // Without a host there is no place to save and no document, so Finish does nothing; a
    // cancelled dialog leaves the wizard open.
    if (!host || !AskJpegName(folder, jpg))
        return;
    const QFileInfo chosen(jpg);
    // A name made only of blanks, or a folder chosen as the file, is refused before anything is
    // written.
    if (platform::VbTrim(chosen.fileName()).isEmpty() || chosen.isDir()) {
        modPlugin::Warn(QStringLiteral("Please enter a valid filename."));
        return;
    }
    // The temporary bitmap has a fixed name in the program folder and is handed to the host before
    // it is written.
    const QString bmp = host->Plugin_ProgramPath() + QStringLiteral("~tqtemp.bmp");
    host->Plugin_SetNewTQTempLocation(bmp);
    // A bitmap that was not written must not let an older one be compressed.
    // It goes to a new file renamed over the fixed name, so a link planted
    // there is replaced, never written through.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // Each step short-circuits, so a failed open, encode or write leaves bitmapSaved false and
    // compression is skipped.
    const bool bitmapSaved = buffer.open(QIODevice::WriteOnly) && m_picture.save(&buffer, "BMP") &&
                             PluginFile::WriteBytes(bmp, bitmap);
    // Lets pending paint and timer events run while ignoring clicks and keys, so the window
    // repaints after the dialog without taking input during the save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // JpegCompress answers 0 only when the JPEG was written; any other code gives the same warning
    // as a failed bitmap.
    if (!bitmapSaved || tqlib::JpegCompress(bmp, jpg, kJpegOptions) != 0) {
        modPlugin::Warn(QStringLiteral("There was an error creating the button JPEG file."));
        return;
    }
    // Only the first option inserts a tag; the second stops once the file is saved.
    if (opgFinish[0]->isChecked()) {
        // A bullet has no caption, so its tag gets no alt text.
        const std::optional<QString> alt =
            IsButton() ? std::optional<QString>(ButtonPicture::AltText(Caption())) : std::nullopt;
        // The file's address as a link names it: a "#", "?", "%" or blank in
        // the name is part of the file, not of the address around it.
        const QString address = modMain::FileAddress(jpg, folder);
        const QString tag = ButtonPicture::ImgTag(address, m_picture.width(), m_picture.height(), alt);
        // If the document cannot take the tag, the JPEG stays saved but the wizard stays open.
        if (!HostOutput::ReplaceSelection(tag)) {
            modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
            return;
        }
        // Passes the new address and the document's name to FileAddressNote, and any message it
        // produces is shown as an information box.
        FileAddressNote::Tell({address}, host->Plugin_CurrentDocumentFilename(),
                              [](const QString& text) { modPlugin::MsgBox(text, platform::vbInformation); });
    }
    Finish();
}

TQ_WIZARD_PLUGIN(frmButtonWizard)
