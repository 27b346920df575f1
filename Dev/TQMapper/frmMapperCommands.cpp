// The commands of frmMapper's dispatcher.

#include "Dev/TQMapper/AreaList.h"
#include "Dev/TQMapper/AreasAside.h"
#include "Dev/TQMapper/MapFile.h"
#include "Dev/TQMapper/MapSourceWriter.h"
#include "Dev/TQMapper/frmMapper.h"
#include "Dev/TQMapper/frmMapperSettings.h"
#include "controls/Coolbar.h"
#include "controls/PropertySheet.h"
#include "core/ChangedFileCheck.h"
#include "core/Dialogs.h"
#include "core/FileIdentity.h"
#include "core/LiveRun.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/RecoveryCopies.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/UnsavedWork.h"
#include "core/frmAboutCompanion.h"
#include "platform/RtfReader.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "platform/WindowedProgram.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const int kGeneral = 2000;
const QString kRtf = QStringLiteral("text/rtf");

// Handed to the settings writer, not waited for: the write waits for the
// disk, which the window's turn after a Save or Open must not. Read back, the
// folder is the new one at once; a failure stays as silent as ever.
void rememberFolder(const QString& path) {
    modMain::SaveRegEntries([&path] {
        modMain::SaveRegEntry(kGeneral, QStringLiteral("LastPath"),
                              modMain::AddSlash(QFileInfo(path).absolutePath()));
    });
}

bool askYesNo(const QString& question, int extra = 0) {
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | extra) == platform::vbYes;
}

// The clipboard's map source: its plain text, else its rich text's text.
QString clipboardSource() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (const QString text = data->text(); !text.isEmpty())
        return text;
    if (!data->hasFormat(kRtf))
        return {};
    const QString rich = platform::decodeText(data->data(kRtf)).text;
    return platform::RtfReader::LooksLikeRtf(rich) ? platform::RtfReader::Read(rich).text : rich;
}

// The box's text as a document made on the thread that writes the source:
// laid into the box on the window's thread, a source of megabytes would
// hold it for tenths of a second. It goes to `home`, the window's thread,
// once made.
std::unique_ptr<QTextDocument> sourceDocument(const QString& source, const QFont& font, QThread* home) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    document->setPlainText(source);
    document->moveToThread(home);
    return document;
}

std::vector<MapArea> savedAreas(const std::vector<MapArea>& areas) {
    return MapperWork::OverAreas(areas.size(), QStringLiteral("Noting the map as saved..."),
                                 [&areas] { return areas; });
}

} // namespace

void frmMapper::registerCommands() {
    static const struct {
        const char* tool;
        const char* hint;
    } tools[] = {
        {"Pointer", ""},
        {"Rectangle",
         "Press and hold the left mouse button in the editing region to start drawing a rectangle."},
        {"Circle", "Press and hold the left mouse button in the editing region to start drawing a circle."},
        {"Polygon", "Click in the editing region to draw the first point of the polygon."},
    };
    for (const auto& t : tools)
        SetCommand(QString::fromLatin1(t.tool), [this, t] {
            SelectTool(QString::fromLatin1(t.tool), true);
            m_messagePanel->setText(QString::fromLatin1(t.hint));
        });
    SetCommand(QStringLiteral("Area Properties"),
               [this] { ShowAreaProperties(!m_properties->isVisibleTo(this)); });
    SetCommand(QStringLiteral("New Image Map"), [this] { newMap(); });
    SetCommand(QStringLiteral("Open Image Map"), [this] { openMap(); });
    SetCommand(QStringLiteral("Save Image Map"), [this] { saveMap(); });
    SetCommand(QStringLiteral("Copy"), [this] { copyMap(); });
    SetCommand(QStringLiteral("Paste"), [this] { pasteMap(); });
    SetCommand(QStringLiteral("View Source"), [this] { viewSource(); });
    SetCommand(QStringLiteral("Delete"), [this] { deleteArea(); });
    SetCommand(QStringLiteral("Zoom"), [this] { toggleZoom(); });
    SetCommand(QStringLiteral("Map Properties"), [this] { openMapProperties(); });
    SetCommand(QStringLiteral("Resize Image"), [this] { openResize(); });
    SetCommand(QStringLiteral("Settings"), [this] { openSettings(); });
    SetCommand(QStringLiteral("Exit"), [this] { close(); });
    // The toolbar button's own click finishes before the window goes.
    SetCommand(QStringLiteral("Close"), [this] { QTimer::singleShot(0, this, [this] { close(); }); });
    SetCommand(QStringLiteral("Help Topics"), [this] { openHelp(); });
    SetCommand(QStringLiteral("About Tamvex Image Mapper"), [this] {
        frmAboutCompanion about(platform::Program::TQMapper, {}, this);
        platform::ui().execDialog(about);
    });
}

void frmMapper::openSettings() {
    modMain::StepRunner steps;
    steps.run({
        [this] {
            frmMapperSettings dialog(this);
            platform::ui().execDialog(dialog);
        },
        // Whichever button closed the dialog.
        [this] { readOutlineColors(); },
        [this] { picImage_Refresh(); },
    });
}

void frmMapper::readOutlineColors() {
    using namespace MapperSettings;
    m_model.ColorUnselected = ReadColor(Unselected);
    m_model.ColorHighlighted = ReadColor(Highlighted);
    m_model.ColorSelected = ReadColor(Selected);
    m_model.ColorDrawn = ReadColor(Drawn);
}

bool frmMapper::warnNoAreas() {
    if (m_model.AreaCount() > 0)
        return false;
    platform::MsgBox(QStringLiteral("There are no areas on this image map."),
                     platform::vbOKOnly | platform::vbExclamation);
    return true;
}

void frmMapper::emptyMap() {
    m_model.SelectedArea = 0;
    m_model.HighlightedArea = 0;
    // Taken out first: the window has nothing left to show of them while
    // those of a large map are dropped beside it.
    MapperWork::Drop(m_model.TakeAreas(), m_areas->invisibleRootItem()->takeChildren());
    picImage_Refresh();
    FillAreaProperties();
}

void frmMapper::newMap() {
    if (!SaveChangesFirst())
        return;
    m_model.Map = {};
    emptyMap();
    markSaved(QString(), QString(), {});
}

void frmMapper::openMap() {
    if (!SaveChangesFirst())
        return;
    QString path;
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdAllFiles | modMain::fdImageMaps, path,
                                 QStringLiteral(".map"), 0x1000, QStringLiteral("Open"), this))
        return;
    // The map is emptied only once the new file has been read, so a file
    // that cannot be read leaves the map being edited as it was.
    std::optional<MapFile::ReadFile> file;
    modMain::StepRunner steps;
    steps([&] { file = MapFile::ReadUnlessStopped(path); });
    if (!file)
        return;
    showMap(path, std::move(file->read), true, file->state);
    steps([&] { rememberFolder(path); });
}

void frmMapper::showMap(const QString& path, platform::DecodedText read, bool saved,
                        const QString& fileState) {
    std::optional<AreasRead> areas;
    modMain::StepRunner steps;
    steps([&] { areas = m_model.ReadMapSource(read.text); });
    // Cancel or the program's ending during the read leaves the map as it was.
    if (!areas)
        return;
    // Kept work is what Save would write, not what the file holds. The
    // text of megabytes is freed there too: that alone takes a tenth of a
    // second.
    auto noted = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Reading the map's areas..."), [&, text = std::exchange(read.text, {})]() mutable {
            const bool heldMore = MapFile::HoldsMoreThanMap(std::exchange(text, {}));
            return std::pair(saved ? areas->areas : std::vector<MapArea>(), heldMore);
        });
    if (!noted)
        return;
    emptyMap();
    m_mapEncoding = read.encoding;
    m_model.TakeRead(std::move(*areas));
    markSaved(path, fileState, std::move(noted->first), noted->second);
}

bool frmMapper::KeepWorkAndClose() {
    m_properties->CommitPendingEdit();
    // Work that could not be kept stays open: closing would ask about it,
    // and an ending waits on no question.
    if (HasUnsavedChanges() &&
        !modMain::WriteRecoveryCopies(modMain::RecoveryFolder(platform::Program::TQMapper),
                                      {{m_mapPath, m_model.GetMapSource(), m_mapEncoding, m_fileState}}))
        return false;
    // Kept anew: the copy the work came from is no longer its work.
    modMain::KeptCopy::Remove(m_keptCopy);
    // Unloaded, the window closes without asking.
    Form_Unload();
    return close();
}

void frmMapper::OfferKeptWork() {
    modMain::OfferRecoveryCopies(modMain::RecoveryFolder(platform::Program::TQMapper),
                                 modMain::OfferedCopies::Oldest, [this](const modMain::RecoveryCopy& copy) {
                                     showMap(copy.path, {copy.text, copy.encoding}, false, copy.fileState);
                                     m_keptCopy = copy.kept;
                                 });
}

bool frmMapper::saveMap() {
    // A value typed into the grid without Enter is part of the map saved.
    m_properties->CommitPendingEdit();
    if (warnNoAreas())
        return false;
    // The dialog starts at the map's own file, else in its picture's folder.
    QString path = MapFile::ProposedSavePath(m_mapPath, m_mapHeldMore);
    if (path.isEmpty() && !imgImage.Tag.isEmpty())
        path = modMain::AddSlash(QFileInfo(imgImage.Tag).absolutePath());
    if (!modMain::ShowFileDialog(modMain::fdSaveAs | modMain::fdAllFiles | modMain::fdImageMaps, path,
                                 QStringLiteral(".map"), 0, QStringLiteral("Save As"), this))
        return false;
    if (refuseToReplacePage(path))
        return false;
    if (!modMain::MayReplaceChosenFile(path, m_mapPath, m_fileState, [&] {
            return askYesNo(QStringLiteral("Overwrite existing file:\r\n%1?").arg(path),
                            platform::vbDefaultButton2);
        }))
        return false;
    QString state;
    bool written = false;
    modMain::StepRunner steps;
    steps([&] {
        // The file as this save left it: a later change is another program's.
        std::tie(m_mapEncoding, state) =
            m_model.MapSourceAside([&path, encoding = m_mapEncoding](const QString& source) {
                const platform::TextEncoding as = MapFile::Write(path, source, encoding);
                return std::pair(as, modMain::FileStateOf(path));
            });
        written = true;
    });
    if (!written)
        return false;
    markSaved(path, state, savedAreas(m_model.Areas()));
    modMain::KeptCopy::Remove(m_keptCopy);
    steps([&] { rememberFolder(path); });
    return true;
}

bool frmMapper::refuseToReplacePage(const QString& path) {
    // A file that cannot be read holds no page to keep; one of megabytes is
    // read beside the window.
    if (!modMain::LiveRun::Aside(QStringLiteral("Reading the map file..."), [path] {
            try {
                return MapFile::HoldsMoreThanMap(MapFile::Read(path).text);
            } catch (const platform::VbError&) {
                return false;
            }
        }))
        return false;
    platform::MsgBox(
        QStringLiteral("%1 holds more than an image map; saving the map there would replace all of "
                       "it.\r\nSave the map under another name.")
            .arg(path),
        platform::vbOKOnly | platform::vbExclamation);
    return true;
}

void frmMapper::markSaved(const QString& path, const QString& fileState, std::vector<MapArea> areas,
                          bool heldMoreThanMap) {
    m_fileState = fileState;
    m_mapPath = path;
    m_mapHeldMore = heldMoreThanMap;
    MapperWork::Drop(std::exchange(m_savedAreas, std::move(areas)));
    m_savedMap = m_model.Map;
    setWindowTitle(path.isEmpty() ? QStringLiteral("Tamvex Image Mapper")
                                  : QStringLiteral("Tamvex Image Mapper - [") + path + u']');
}

bool frmMapper::HasUnsavedChanges() const {
    // A map without areas cannot be saved, so there is nothing to ask about.
    if (m_model.AreaCount() == 0)
        return false;
    // The values as read count too: the source is written from them.
    if (m_model.Areas() == m_savedAreas && m_model.Map == m_savedMap &&
        m_model.Map.AsRead == m_savedMap.AsRead)
        return false;
    // In one case whatever the settings say: changing the setting is no
    // change to the map.
    return !MapSourceWriter::WritesAlike(m_model.Map, m_model.Areas(), m_savedMap, m_savedAreas);
}

bool frmMapper::SaveChangesFirst() {
    // A value typed into the grid without Enter is part of the map asked about.
    m_properties->CommitPendingEdit();
    const bool goOn =
        !HasUnsavedChanges() ||
        modMain::SaveChangesFirst(m_mapPath.isEmpty() ? QStringLiteral("The image map") : m_mapPath,
                                  [this] { return saveMap(); });
    // Saved or given up: the work's kept copy is no longer needed.
    if (goOn)
        modMain::KeptCopy::Remove(m_keptCopy);
    return goOn;
}

void frmMapper::copyMap() {
    if (warnNoAreas())
        return;
    const std::optional<QString> written =
        m_model.MapSourceUnlessStopped([](QString source) { return source; });
    if (!written)
        return;
    const QString& source = *written;
    auto* data = new QMimeData;
    data->setData(kRtf, source.toUtf8());
    data->setText(source);
    QApplication::clipboard()->setMimeData(data);
}

// The source of a map of many areas is taller than the screen: it scrolls
// in a box of its own, its OK always in reach.
void frmMapper::viewSource() {
    QDialog dialog(this);
    dialog.setWindowTitle(platform::programTitle());
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    std::optional<std::unique_ptr<QTextDocument>> document =
        m_model.MapSourceUnlessStopped([font = text->font(), home = thread()](const QString& source) {
            return sourceDocument(source, font, home);
        });
    if (!document)
        return;
    (*document)->setParent(text);
    (*document)->setDocumentLayout(new QPlainTextDocumentLayout(document->get()));
    text->setDocument(document->release());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    const QRect room = screen()->availableGeometry();
    dialog.resize(std::min(720, room.width() * 4 / 5), std::min(480, room.height() * 4 / 5));
    platform::ui().execDialog(dialog);
}

// The clipboard is read before anything is erased: text that holds no area,
// Cancel or an ending during the read leave the map as it was.
void frmMapper::pasteMap() {
    std::optional<AreasRead> read;
    modMain::StepRunner steps;
    steps([&] { read = m_model.ReadMapSource(clipboardSource()); });
    if (!read)
        return;
    if (read->areas.empty() && !read->full) {
        platform::MsgBox(QStringLiteral("The clipboard holds no image map areas to paste."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    if (m_model.AreaCount() > 0) {
        const int answer = platform::MsgBox(
            QStringLiteral("Would you like to erase any existing coordinates before pasting from the "
                           "clipboard?"),
            platform::vbYesNoCancel | platform::vbQuestion);
        if (answer == platform::vbCancel)
            return;
        if (answer == platform::vbYes)
            emptyMap();
    }
    m_model.TakeRead(std::move(*read));
}

void frmMapper::deleteArea() {
    const int index = modMain::ListViewFirstSelected(*m_areas);
    if (index < 1 || index > m_model.AreaCount()) {
        platform::MsgBox(QStringLiteral("Please select an area."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    // Only what looks different is drawn again: the area gone and the areas
    // selected and highlighted, whose outlines lose their colours. A large
    // map takes a tenth of a second to draw whole.
    const QRect changed = canvasBounds({index, m_model.SelectedArea, m_model.HighlightedArea});
    m_model.DeleteArea(index);
    delete m_areas->takeTopLevelItem(index - 1);
    m_model.SelectedArea = 0;
    m_model.HighlightedArea = 0;
    repaintCanvas(changed);
    FillAreaProperties();
    m_messagePanel->clear();
}

void frmMapper::toggleZoom() {
    m_model.ZoomFactor = m_model.ZoomFactor == 1 ? 2 : 1;
    const bool zoomed = m_model.ZoomFactor == 2;
    if (clsCoolbarItem* item = m_coolbar->Item(QStringLiteral("Zoom")))
        item->IsToggled = zoomed;
    if (QAction* check = MenuItem(QStringLiteral("Zoom")))
        check->setChecked(zoomed);
    Form_Resize();
}

void frmMapper::openHelp() {
    const QString page = modMain::HelpFile();
    if (!QFileInfo::exists(page)) {
        platform::MsgBox(QStringLiteral("File not found."), platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    platform::OpenWithTheDesktop(QUrl::fromLocalFile(page));
}
