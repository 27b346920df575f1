/*
 * Drives the three-step photo album wizard on its frmPlugin base. Step 0 takes the page file, its
 * title and the pictures' folder; step 1 lists the folder's pictures for choosing, ordering and
 * describing; step 2 takes the column count before Finish. Next runs the leave check of the
 * current step (LeavePage0 or LeavePage1) and moves on only when it passes; leaving step 0 also
 * rescans the folder into the list. The list's columns 0, 1 and 2 hold a Photo's name, dimensions
 * and description, and EditCurrent, LeavePage1 and SelectedPhotos read them by those numbers.
 * PhotoAlbum does the scanning, sizing and page text, while this code holds the widgets and the
 * remembered file and path.
 */
#include "Dev/Plugins/PhotoAlbumWizard/frmPhotoAlbumWizard.h"

#include "Dev/Plugins/PhotoAlbumWizard/frmEdit.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "controls/CharacterLimit.h"
#include "core/FileDialog.h"
#include "core/Paths.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using platform::VbTrim;

// A caption on a step page, wrapped and pinned top-left, placed with frmPlugin::Place in the same
// units as every other control here.
QLabel* label(QWidget* page, const QString& text, int left, int top, int width, int height) {
    auto* caption = new QLabel(text, page);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(caption, left, top, width, height);
    return caption;
}

// A one-line box 315 high with the given object name, CharacterLimit applied at 250, and the hint
// as its tooltip.
QLineEdit* field(QWidget* page, const char* name, const QString& hint, int left, int top, int width) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    CharacterLimit::Apply(edit, 250);
    edit->setToolTip(hint);
    tq::frmPlugin::Place(edit, left, top, width, 315);
    return edit;
}

// A field with its caption to the left.
QLineEdit* labelledField(QWidget* page, const QString& caption, const char* name, const QString& hint,
                         int top, int width, int captionWidth = 1300) {
    // The caption sits 40 lower than its box to line up with the box's text and stays on one line;
    // the box starts 50 past the caption's width.
    label(page, caption, 0, top + 40, captionWidth, 255)->setWordWrap(false);
    return field(page, name, hint, captionWidth + 50, top, width);
}

QPushButton* button(QWidget* page, const char* name, const QString& caption, int left, int top, int width) {
    auto* push = new QPushButton(caption, page);
    push->setObjectName(QString::fromLatin1(name));
    tq::frmPlugin::Place(push, left, top, width, 345);
    return push;
}

// An icon made from the host's resource picture of that id.
QIcon hostPicture(const char* id) {
    return QIcon(modPlugin::Host()->Plugin_LoadResPicture(QString::fromLatin1(id), 1));
}

// The folder text ending in one separator.
QString withSeparator(const QString& folder) {
    // Trims first, so " /pics " gives "/pics/" while "/pics/" stays as it is.
    const QString trimmed = VbTrim(folder);
    return trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

} // namespace

frmPhotoAlbumWizard::frmPhotoAlbumWizard() : frmPlugin(modPlugin::Name(), 3) {
    QWidget* page0 = picFrame(0);
    label(page0,
          QStringLiteral(
              "The Photo Album Wizard scans a local folder for image files and generates a web page "
              "displaying all of the images.  The wizard allows captions for each of the images to be "
              "entered.  Use this wizard to create a photo album page or an image thumbnails page."),
          0, 0, 5130, 1100);
    txtHeading =
        labelledField(page0, QStringLiteral("Page Title"), "txtHeading",
                      QStringLiteral("Enter a brief title describing the photo album images..."), 1260, 3300);
    txtFile = labelledField(
        page0, QStringLiteral("Filename"), "txtFile",
        QStringLiteral("Indicate the full path and filename of the HTML file to create..."), 1760, 3300);
    txtFolder = labelledField(
        page0, QStringLiteral("Images Folder"), "txtFolder",
        QStringLiteral("Specify the folder where your photo album images are stored..."), 2260, 3300);
    cmdBrowse[0] = button(page0, "cmdBrowse0", QString(), 4710, 1745, 390);
    cmdBrowse[1] = button(page0, "cmdBrowse1", QString(), 4710, 2245, 390);
    connect(cmdBrowse[0], &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { BrowsePage(); }); });
    connect(cmdBrowse[1], &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { BrowseFolder(); }); });
    // Leaving the folder box adds the trailing separator that EditCurrent relies on when it joins
    // Folder() to a file name.
    connect(txtFolder, &QLineEdit::editingFinished, this,
            [this] { modPlugin::Skip([this] { NormaliseFolder(); }); });

    QWidget* page1 = picFrame(1);
    label(page1,
          QStringLiteral(
              "The wizard is looking for image files within the folder you specified in the previous "
              "step."),
          0, 0, 5130, 500);
    lblStatus = label(page1, QStringLiteral("Looking for"), 0, 540, 5130, 255);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(false);
    lvwFiles = new QTreeWidget(page1);
    lvwFiles->setObjectName(QStringLiteral("lvwFiles"));
    lvwFiles->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Dimensions"), QStringLiteral("Description")});
    lvwFiles->setRootIsDecorated(false);
    // Extended selection lets several pictures be chosen with Ctrl and Shift; only the selected
    // ones reach the page.
    lvwFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Place(lvwFiles, 0, 840, 4560, 2500);
    cmdUp = button(page1, "cmdUp", QString(), 4650, 840, 450);
    cmdDown = button(page1, "cmdDown", QString(), 4650, 1260, 450);
    cmdEdit = button(page1, "cmdEdit", QStringLiteral("&View/Edit Desc."), 0, 3440, 1700);
    cmdSelectAll = button(page1, "cmdSelectAll", QStringLiteral("Select &All"), 1800, 3440, 1300);
    cmdSelectNone = button(page1, "cmdSelectNone", QStringLiteral("Select N&one"), 3200, 3440, 1300);
    // The list's buttons stay off until a scan has filled the list.
    SetListButtons(false);
    connect(cmdUp, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { MoveCurrent(-1); }); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { MoveCurrent(1); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { EditCurrent(); }); });
    connect(lvwFiles, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Double-clicking edits only while the Edit button is on, which is only once a scan has
        // finished.
        if (cmdEdit->isEnabled())
            modPlugin::Skip([this] { EditCurrent(); });
    });
    connect(cmdSelectAll, &QPushButton::clicked, lvwFiles, &QTreeWidget::selectAll);
    connect(cmdSelectNone, &QPushButton::clicked, lvwFiles, &QTreeWidget::clearSelection);

    QWidget* page2 = picFrame(2);
    label(page2,
          QStringLiteral(
              "The Photo Album Wizard has determined the optimal settings for your photo album page.  "
              "Please review the settings, make any changes as necessary, and press the Finish button "
              "to complete the wizard."),
          0, 0, 5130, 1100);
    txtColumns =
        labelledField(page2, QStringLiteral("Image Columns"), "txtColumns", QString(), 1260, 800, 1500);
    label(page2,
          QStringLiteral(
              "The images will be layed out in columns, with their descriptions (if any) below them.  "),
          0, 1800, 5130, 500);
    chkUseDesc = new QCheckBox(QStringLiteral("Include image descriptions on photo album page"), page2);
    chkUseDesc->setObjectName(QStringLiteral("chkUseDesc"));
    // Descriptions are included unless the user clears this box.
    chkUseDesc->setChecked(true);
    Place(chkUseDesc, 0, 2400, 5130, 315);
}

void frmPhotoAlbumWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    modPlugin::Skip([&] { host->Plugin_ListView_SetFlatHeader(lvwFiles); });
    modPlugin::Skip([&] {
        // The file name defaults to photos.html and the path to empty when the host has nothing
        // stored; cmdFinish_Click saves both back.
        sPhotoFile =
            host->Plugin_GetRegEntry(QString(), QStringLiteral("PhotoFile"), QStringLiteral("photos.html"));
        sPhotoPath = host->Plugin_GetRegEntry(QString(), QStringLiteral("PhotoPath"), QString());
    });
    modPlugin::Skip([&] {
        cmdBrowse[0]->setIcon(hostPicture("open"));
        cmdBrowse[1]->setIcon(hostPicture("folderbrowse"));
        cmdUp->setIcon(hostPicture("up"));
        cmdDown->setIcon(hostPicture("down"));
    });
    GoToStep(0);
}

void frmPhotoAlbumWizard::Form_Unload() {
    // A scan under way stops at its next entry.
    m_closed = true;
}

void frmPhotoAlbumWizard::GoToStep(int Step) {
    static const QString headers[] = {QStringLiteral("Photo Album Setup"),
                                      QStringLiteral("Image Files Selection"),
                                      QStringLiteral("Recommended Photo Album Layout")};
    // Step must be 0, 1 or 2, since it indexes headers.
    ShowStep(headers[Step], Step == 2, Step == 0, Step == 2, Step);
    if (Step == 0)
        txtHeading->setFocus();
    else if (Step == 2)
        txtColumns->setFocus();
    CurrentStep = Step;
}

QString frmPhotoAlbumWizard::Folder() const {
    // Trimmed only; the trailing separator comes from NormaliseFolder or BrowseFolder.
    return VbTrim(txtFolder->text());
}

void frmPhotoAlbumWizard::SetListButtons(bool enabled) {
    for (QPushButton* push : {cmdUp, cmdDown, cmdEdit, cmdSelectAll, cmdSelectNone})
        push->setEnabled(enabled);
}

void frmPhotoAlbumWizard::NormaliseFolder() {
    // An empty box is left empty rather than becoming "/".
    if (!Folder().isEmpty())
        txtFolder->setText(withSeparator(txtFolder->text()));
}

void frmPhotoAlbumWizard::BrowsePage() {
    // The dialog opens in the last page's folder with the last page's name chosen.
    modMain::FileDialog dialog(this, QStringLiteral("Enter a new photo album page to create"),
                               VbTrim(sPhotoPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("HTML Files (*.htm *.html)"), QStringLiteral("All Files (*)")});
    // The overwrite question is asked when the page is left.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(sPhotoFile);
    const QStringList chosen = dialog.Run();
    if (chosen.isEmpty())
        return;
    txtFile->setText(chosen.constFirst());
    // Only an empty folder box is filled, from the chosen page's folder; a folder already typed is
    // kept.
    if (Folder().isEmpty())
        txtFolder->setText(modPlugin::Host()->Plugin_PathOnly(VbTrim(txtFile->text())));
}

void frmPhotoAlbumWizard::BrowseFolder() {
    const QString folder = modPlugin::Host()->Plugin_BrowseForFolder(this);
    // An empty answer leaves the box as it was.
    if (!folder.isEmpty())
        txtFolder->setText(withSeparator(folder));
}

bool frmPhotoAlbumWizard::LeavePage0() {
    tq::IPluginHost* host = modPlugin::Host();
    // Every check reads the name as it will be written: trimmed.
    QString file = VbTrim(txtFile->text());
    // The checks run in this order and stop at the first failure, putting focus on the box at
    // fault.
    if (file.isEmpty()) {
        txtFile->setFocus();
        modPlugin::Warn(QStringLiteral("Please enter a photo album file path and name to create first."));
        return false;
    }
    if (Folder().isEmpty()) {
        txtFolder->setFocus();
        modPlugin::Warn(QStringLiteral("Please enter an images folder first."));
        return false;
    }
    // Normalised before the directory test, so the box and every later Folder() call carry the
    // trailing separator.
    NormaliseFolder();
    if (!QFileInfo(Folder()).isDir()) {
        txtFolder->setFocus();
        modPlugin::Warn(QStringLiteral("The specified folder does not exist.  Please enter a valid folder."));
        return false;
    }
    // A name without a folder goes beside the pictures, and the box says
    // so: the folder the program was started from is nowhere the user chose.
    if (QDir::isRelativePath(file)) {
        // For example, folder "/pics/" and name "album.html" give "/pics/album.html"; cleanPath
        // also folds "../album.html" into "/album.html".
        file = QDir::cleanPath(withSeparator(Folder()) + file);
        txtFile->setText(file);
    }
    // Tested on the resolved name, so a relative name is matched against open documents by its
    // full path.
    if (host->Plugin_IsDocumentOpen(file)) {
        txtFile->setFocus();
        modPlugin::Warn(QStringLiteral("The photo album filename you entered is already open in the "
                                       "workspace and cannot be modified by the "
                                       "wizard until it is closed.  Please either close it from the "
                                       "workspace before running this wizard or "
                                       "specify a different file."));
        return false;
    }
    if (QFileInfo::exists(file)) {
        txtFile->setFocus();
        // Any answer but Yes keeps the wizard on this step.
        if (modPlugin::MsgBox(
                QStringLiteral("The photo album filename you entered already exists.  Would you like "
                               "to overwrite it?"),
                platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
            return false;
    }
    // Kept for the registry; cmdFinish_Click saves them only after the page has been written.
    sPhotoFile = host->Plugin_FileOnly(file);
    sPhotoPath = host->Plugin_PathOnly(file);
    return true;
}

void frmPhotoAlbumWizard::ScanFolder(const QString& sFolder) {
    lvwFiles->clear();
    // Previous and Next stay off through the scan, because processEvents below lets clicks through
    // while it runs.
    cmdPrevious()->setEnabled(false);
    cmdNext()->setEnabled(false);
    // Turns null if the window is destroyed during processEvents, after which this must not be
    // touched.
    QPointer<frmPhotoAlbumWizard> alive(this);
    const QList<PhotoAlbum::Photo> photos = PhotoAlbum::ScanFolder(sFolder, [&](const QString& name) {
        lblStatus->setText(QStringLiteral("Looking for ") + sFolder + name);
        // Keeps the window painting and answering while each entry is read; answering false ends
        // the scan once the window is gone or Form_Unload has run.
        QApplication::processEvents();
        return alive && !m_closed;
    });
    // A closed window gets no list, and its buttons stay off.
    if (!alive || m_closed)
        return;
    for (const PhotoAlbum::Photo& photo : photos)
        new QTreeWidgetItem(lvwFiles, {photo.name, photo.dimensions, photo.description});
    // Every picture starts selected; the first becomes current without changing that selection.
    lvwFiles->selectAll();
    if (lvwFiles->topLevelItemCount() > 0)
        lvwFiles->setCurrentItem(lvwFiles->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    lblStatus->setText(QStringLiteral("*** Select files to add to the page and press Next ***"));
    SetListButtons(true);
    cmdPrevious()->setEnabled(true);
    cmdNext()->setEnabled(true);
}

void frmPhotoAlbumWizard::MoveCurrent(int offset) {
    QTreeWidgetItem* item = lvwFiles->currentItem();
    if (!item)
        return;
    const int from = lvwFiles->indexOfTopLevelItem(item);
    const int to = from + offset;
    // Moving up from the first row or down from the last does nothing.
    if (to < 0 || to >= lvwFiles->topLevelItemCount())
        return;
    // Taking the item out drops it from the selection, hence setSelected below. With from 2 and
    // offset 1, the item taken from index 2 goes back at index 3, just below the row that followed
    // it.
    lvwFiles->takeTopLevelItem(from);
    lvwFiles->insertTopLevelItem(to, item);
    // The other pictures keep their selection: moving one chooses nothing else.
    lvwFiles->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
}

void frmPhotoAlbumWizard::EditCurrent() {
    QTreeWidgetItem* item = lvwFiles->currentItem();
    if (!item)
        return;
    frmEdit editor(this);
    // The current row is edited whether or not it is selected; the picture's path joins the
    // separator-ended folder to its name.
    editor.Init(item->text(2), Folder() + item->text(0));
    platform::ui().execDialog(editor);
    // Always written back: on the close box frmEdit hands back the description it was given, so
    // the row stays unchanged.
    item->setText(2, editor.sDescription);
}

bool frmPhotoAlbumWizard::LeavePage1() {
    SelectedCount = 0;
    int widest = 0;
    // Only selected rows count; a "0x0" picture adds width 0.
    for (int i = 0; i < lvwFiles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwFiles->topLevelItem(i);
        if (!item->isSelected())
            continue;
        ++SelectedCount;
        widest = std::max(widest, PhotoAlbum::WidthOf(item->text(1)));
    }
    if (SelectedCount == 0) {
        modPlugin::Warn(
            QStringLiteral("The Photo Album Wizard cannot create a photo album page since no images "
                           "files are selected in the list."));
        return false;
    }
    // With more than one picture listed and just one selected, the user is asked first; No is the
    // default button, and any answer but Yes stays on this step.
    if (lvwFiles->topLevelItemCount() > 1 && SelectedCount == 1 &&
        modPlugin::MsgBox(
            QStringLiteral("One image file is currently selected and only selected image files will "
                           "be included in the photo album page.  Would you like to continue with "
                           "your current selection or go back to select more image files?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) != platform::vbYes)
        return false;
    // Recomputed each time this step is left, replacing any count typed on step 2 before going
    // back.
    txtColumns->setText(QString::number(PhotoAlbum::RecommendedColumns(widest)));
    return true;
}

void frmPhotoAlbumWizard::cmdNext_Click() {
    if (CurrentStep == 0 && LeavePage0()) {
        // The list step is shown before the scan so its status line can be seen while the folder
        // is read.
        GoToStep(1);
        ScanFolder(Folder());
    } else if (CurrentStep == 1 && LeavePage1()) {
        GoToStep(2);
    }
}

void frmPhotoAlbumWizard::cmdPrevious_Click() {
    if (CurrentStep == 1) {
        GoToStep(0);
        // Turned off so the list cannot be used until the next scan fills it again.
        SetListButtons(false);
    } else if (CurrentStep == 2) {
        // Back to the list as it was left, with no new scan, so Previous and Next are turned on
        // here as ScanFolder does at its end.
        GoToStep(1);
        cmdPrevious()->setEnabled(true);
        cmdNext()->setEnabled(true);
    }
}

QList<PhotoAlbum::Photo> frmPhotoAlbumWizard::SelectedPhotos() const {
    QList<PhotoAlbum::Photo> photos;
    for (int i = 0; i < lvwFiles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwFiles->topLevelItem(i);
        if (item->isSelected())
            photos.append({item->text(0), item->text(1), item->text(2)});
    }
    return photos;
}

void frmPhotoAlbumWizard::cmdFinish_Click() {
    // The count is checked only when Finish is pressed, and the window stays open if it fails.
    if (!PhotoAlbum::ColumnsAccepted(txtColumns->text())) {
        txtColumns->setFocus();
        modPlugin::Warn(QStringLiteral("Please enter a value greater than 0 and less than or equal to 25."));
        return;
    }
    // Already absolute, since LeavePage0 wrote the resolved name back into the box; the folder is
    // made absolute too, so the address is worked out between two absolute folders.
    const QString path = VbTrim(txtFile->text());
    // A page kept elsewhere than its pictures reaches them through their
    // folder's address; beside them, by their names alone.
    const QString folderAddress = modMain::FileAddress(withSeparator(QFileInfo(Folder()).absoluteFilePath()),
                                                       QFileInfo(path).absolutePath());
    // The title is passed untrimmed; PageText deals with a blank one itself.
    const QString page = PhotoAlbum::PageText(txtHeading->text(), PhotoAlbum::ColumnCount(txtColumns->text()),
                                              SelectedPhotos(), chkUseDesc->isChecked(), folderAddress);
    // Written beside the old page and renamed over it, so a failed write
    // leaves the old page as it was.
    if (!PluginFile::WriteBytes(path, PhotoAlbum::PageBytes(page))) {
        // On failure the wizard stays on this step so another name can be given.
        modPlugin::Warn(
            QStringLiteral("The photo album page could not be written to ") + path +
            QStringLiteral(".  Please check that the folder can be written to, or specify a different "
                           "file."));
        return;
    }
    tq::IPluginHost* host = modPlugin::Host();
    // The registry is saved only after a successful write, so a failed Finish leaves the
    // remembered file and path as they were.
    modPlugin::Skip([&] { host->Plugin_OpenDocument(path); });
    modPlugin::Skip([&] {
        host->Plugin_SaveRegEntry(QString(), QStringLiteral("PhotoFile"), sPhotoFile);
        host->Plugin_SaveRegEntry(QString(), QStringLiteral("PhotoPath"), sPhotoPath);
    });
    Finish();
}

TQ_WIZARD_PLUGIN(frmPhotoAlbumWizard)
