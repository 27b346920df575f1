/*
 * Main window of the image-map editor. It builds its controls and menus, sends every menu item,
 * toolbar button and routed key to ExecuteCommand by name, and lays the controls out through
 * MapperLayout on each resize or bar drag. Placement, window state and splitter places are read in
 * twips at Form_Load and written together at Form_Unload, converted with the screen's logical DPI.
 * The canvas is painted into its backing image, wholly or in part, and a whole repaint of a large
 * map goes through MapperWork first. Mouse input for the canvas and the two bars reaches the
 * window through an application-wide event filter.
 */
#include "Dev/TQMapper/frmMapper.h"

#include "Dev/TQMapper/AreaList.h"
#include "Dev/TQMapper/AreasAside.h"
#include "Dev/TQMapper/CanvasPainter.h"
#include "Dev/TQMapper/MapCanvas.h"
#include "Dev/TQMapper/MapFile.h"
#include "Dev/TQMapper/MapperInput.h"
#include "Dev/TQMapper/MapperLayout.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "controls/KeyPreview.h"
#include "controls/PropertySheet.h"
#include "controls/ToolbarDefinition.h"
#include "controls/WindowContainer.h"
#include "core/ChangedFileCheck.h"
#include "core/CompanionStartup.h"
#include "core/FileDialog.h"
#include "core/ListViewHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/modGDI.h"
#include "platform/FirstActivation.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/VirtualKey.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>

namespace {

const int kGeneral = 2000;
const int kWindowSection = 2020;
const QString kMoving = QStringLiteral("Moving");
// The four tool keys, which are also command and menu names; SelectTool checks the matching one
// and clears the rest, in both the toolbar and the menu.
const QString kToolbarKeys[] = {QStringLiteral("Pointer"), QStringLiteral("Rectangle"),
                                QStringLiteral("Circle"), QStringLiteral("Polygon")};

// A stored number read as its leading number (a text without one gives 0).
double storedNumber(int section, const QString& name, double fallback) {
    return platform::Val(modMain::GetRegEntry(section, name, fallback));
}

void setBarColor(QWidget* bar, int systemColor) {
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, modGDI::ToQColor(-systemColor));
    bar->setPalette(palette);
}

} // namespace

frmMapper::frmMapper(const QString& commandLine, const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), m_commandLine(commandLine), m_startFolder(startFolder), m_model(this) {
    setWindowTitle(QStringLiteral("Tamvex Image Mapper"));
    setWindowIcon(QIcon(controls::LoadIconResource(QStringLiteral("imagemap"))));
    buildControls();
    buildMenus();
    registerCommands();
    // The application-wide filter is how canvas and splitter mouse events reach eventFilter; the
    // destructor removes it, since it points at this window.
    qApp->installEventFilter(this);
    // handleKey sees each key first, and its result says whether the key stops there.
    new KeyPreview(*this, [this](QKeyEvent& key) { return handleKey(key); });
    // A file dialog handed no folder of its own starts beside the map, else its picture.
    modMain::SetDocumentFolderSource([this] { return m_mapPath.isEmpty() ? imgImage.Tag : m_mapPath; });
    // Form_Activate then opens Map Properties, and m_activated guards it against a second run.
    platform::AtFirstActivation(*this, [this] { Form_Activate(); });
}

frmMapper::~frmMapper() {
    // The folder source captures this, so it is cleared before the window is gone.
    modMain::SetDocumentFolderSource(nullptr);
    qApp->removeEventFilter(this);
}

void frmMapper::buildControls() {
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_coolbar = new Coolbar(m_client);
    m_canvas = new MapCanvas(m_client);
    m_hScroll = new QScrollBar(Qt::Horizontal, m_client);
    m_vScroll = new QScrollBar(Qt::Vertical, m_client);
    // Form_Resize later sets each bar's maximum and enabled state from MapperLayout. Any change of
    // value repaints the canvas, whether it comes from the user or from a setMaximum below the
    // current value.
    for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
        bar->setRange(0, 100);
        bar->setSingleStep(5);
        bar->setPageStep(20);
        connect(bar, &QScrollBar::valueChanged, this, [this] { picImage_Refresh(); });
    }
    // Index 0 is the horizontal bar, dragged up and down, and index 1 the vertical one;
    // handleSplitterMouse, Form_Resize and storePlacement all rely on this order.
    for (size_t i = 0; i < m_splitters.size(); ++i) {
        QWidget* bar = new QWidget(m_client);
        bar->setAutoFillBackground(true);
        setBarColor(bar, modGDI::COLOR_HIGHLIGHT);
        bar->setCursor(i == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        m_splitters[i] = bar;
    }
    // The lengths stay 0 until Form_Resize stretches the bars; the places match the layout Input
    // defaults of 250 and 435.
    m_splitters[0]->setGeometry(0, 250, 0, 3);
    m_splitters[1]->setGeometry(435, 0, 3, 0);
    m_areasFrame = new WindowContainer(m_client);
    m_areas = new QTreeWidget(m_client);
    AreaList::Prepare(*m_areas);
    m_propertiesFrame = new WindowContainer(m_client);
    m_propertiesFrame->setCaption(QStringLiteral("Area Properties"));
    // The frame's close button runs the Area Properties command only while the grid is shown, so a
    // press while it is hidden never shows it.
    connect(m_propertiesFrame, &WindowContainer::XPress, this, [this] {
        if (m_properties->isVisibleTo(this))
            ExecuteCommand(QStringLiteral("Area Properties"));
    });
    m_properties = new PropertySheet(m_client, PropertySheetVariant::ImageMapper);
    // The two int arguments of Change are not used here.
    connect(m_properties, &PropertySheet::Change, this,
            [this](QString& output, int&, int&) { PS_Change(output); });
    connect(m_properties, &PropertySheet::EditStyle, this,
            [this](const QString& text) { PS_EditStyle(text); });
    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setSizeGripEnabled(false);
    m_coordsPanel = new QLabel(m_statusBar);
    m_coordsPanel->setObjectName(QStringLiteral("Coords"));
    m_coordsPanel->setMinimumWidth(60);
    m_messagePanel = new QLabel(m_statusBar);
    m_messagePanel->setObjectName(QStringLiteral("Message"));
    m_messagePanel->setMinimumWidth(96);
    m_statusBar->addWidget(m_coordsPanel);
    m_statusBar->addWidget(m_messagePanel, 1);
    m_contextMenu = new IconMenu(this);
    connect(m_contextMenu, &IconMenu::Click, this, [this](const QString& key) { IconMenu_Click(key); });
    // Pressing a row cancels any drawing in progress before the click selects an area.
    connect(m_areas, &QTreeWidget::itemPressed, this, [this] { m_model.CancelDrawing(); });
    connect(m_areas, &QTreeWidget::itemClicked, this, [this] { lvwAreas_ItemClick(); });
    // The arrow keys move the list's current row: the canvas and the
    // properties follow it as they follow a click, so that Delete takes the
    // area they show.
    // (The list makes its first row current, unselected, as it takes the
    // focus: that selects nothing.)
    connect(m_areas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (m_areas->hasFocus() && current && current->isSelected())
            lvwAreas_ItemClick();
    });
    // Toolbar button keys are command names and are run as they are.
    connect(m_coolbar, &Coolbar::ButtonPress, this, [this](const QString& key) { ExecuteCommand(key); });
}

void frmMapper::buildMenus() {
    struct Menu {
        const char* title;
        std::vector<const char*> items;
    };
    const Menu menus[] = {
        {"&File",
         {"&New Image Map|Ctrl+N|new", "&Open Image Map...|Ctrl+O|open", "&Save Image Map...|Ctrl+S|save",
          "-", "Map &Properties...|Ctrl+P|properties", "&Resize Image...||resize", "-", "E&xit"}},
        {"&Edit",
         {"&Copy|Ctrl+C|copy", "&Paste|Ctrl+V|paste", "&View Source||document", "-", "&Delete|Del|delete",
          "-", "&Area Properties"}},
        {"&Tools", {"&Pointer", "&Rectangle", "&Circle", "Poly&gon", "-", "&Zoom", "-", "&Settings..."}},
        {"&Help", {"&Help Topics|F1|help", "-", "&About Tamvex Image Mapper"}},
    };
    // These are names after MenuCommand, not captions; only these items carry a check mark.
    const QStringList checkable = {"Area Properties", "Pointer", "Rectangle", "Circle", "Polygon", "Zoom"};
    for (const Menu& menu : menus) {
        QMenu* dropDown = menuBar()->addMenu(QString::fromLatin1(menu.title));
        for (const char* item : menu.items) {
            const QString caption = QString::fromLatin1(item);
            if (caption == u"-") {
                dropDown->addSeparator();
                continue;
            }
            QAction* action = dropDown->addAction(caption);
            // E.g. "&Open Image Map...|Ctrl+O|open" gives "Open Image Map", the key shared by
            // m_menuItems and the command table.
            const QString command = MapperInput::MenuCommand(caption);
            action->setCheckable(checkable.contains(command));
            m_menuItems.insert(command, action);
            // The command decides the check mark, not the click.
            connect(action, &QAction::triggered, this, [this, action, command](bool checked) {
                // Qt has already flipped the mark by the time triggered fires. Putting it back
                // leaves the command to set the mark, as SelectTool and ShowAreaProperties do, so
                // a command that changes nothing leaves the mark as it was.
                if (action->isCheckable())
                    action->setChecked(!checked);
                ExecuteCommand(command);
            });
        }
    }
}

// Any key other than these two gives null.
QLabel* frmMapper::Panel(const QString& key) const {
    if (key == u"Coords")
        return m_coordsPanel;
    return key == u"Message" ? m_messagePanel : nullptr;
}

void frmMapper::SetCommand(const QString& name, Command command) {
    // A second command under the same name replaces the first.
    m_commands.insert(name, std::move(command));
}

void frmMapper::ExecuteCommand(const QString& name) {
    // Every command, even a name with no command behind it, first cancels any drawing in progress.
    m_model.CancelDrawing();
    const auto found = m_commands.constFind(name);
    if (found == m_commands.constEnd())
        return;
    // The command runs through a StepRunner in its default mode, not the silent one used for
    // painting and placement.
    modMain::StepRunner steps;
    steps(*found);
}

void frmMapper::IconMenu_Click(const QString& key) {
    // The canvas menu offers Delete for the area under the pointer, whatever
    // area was selected before.
    if (key != u"Delete")
        return;
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps([this] {
        m_areas->clearSelection();
        // Areas number from 1 and rows from 0. With HighlightedArea 0 the index is -1, no row
        // comes back, and Delete runs with nothing selected in the list.
        if (QTreeWidgetItem* row = m_areas->topLevelItem(m_model.HighlightedArea - 1)) {
            row->setSelected(true);
            m_areas->setCurrentItem(row);
        }
        ExecuteCommand(QStringLiteral("Delete"));
    });
}

void frmMapper::Form_Load() {
    modMain::StepRunner steps;
    // The steps run in this order. Placement and the stored bar places come before the first
    // Form_Resize, which lays the window out from them, and the hint is set last.
    steps.run({
        [this] { m_model.ZoomFactor = 1; },
        [this] {
            m_formMenu = new IconMenu(this);
            m_formMenu->LoadMenusFromForm(this);
        },
        [this] { modMain::LoadToolbarResource(*m_coolbar, 1, true, platform::Program::TQMapper); },
        [this] { ExecuteCommand(QStringLiteral("Area Properties")); },
        [this] { ExecuteCommand(QStringLiteral("Pointer")); },
        [this] { modMain::ListViewSetFlatHeader(m_areas); },
        [this] { loadPlacement(); },
        [this] {
            const double state = storedNumber(kWindowSection, QStringLiteral("WindowState"), 0);
            // 2 is what storePlacement writes for a maximised window; any other value leaves the
            // window state as it is.
            if (platform::CInt(state) == 2)
                setWindowState(Qt::WindowMaximized);
        },
        [this] {
            // Splitter1 defaults to 250, as the layout does, while Splitter2 defaults to 350
            // rather than the 435 set in buildControls.
            m_splitters[0]->move(0, int(storedNumber(kWindowSection, QStringLiteral("Splitter1"), 250)));
        },
        [this] {
            m_splitters[1]->move(int(storedNumber(kWindowSection, QStringLiteral("Splitter2"), 350)),
                                 m_splitters[1]->y());
        },
        [this] { readOutlineColors(); },
        [this] {
            setBarColor(m_splitters[0], modGDI::COLOR_BTNFACE);
            // Without the resource, the standard resize cursor set in buildControls stays.
            if (const auto cursor = controls::LoadCursorResource(QStringLiteral("splitterv")))
                m_splitters[0]->setCursor(*cursor);
        },
        [this] {
            setBarColor(m_splitters[1], modGDI::COLOR_BTNFACE);
            if (const auto cursor = controls::LoadCursorResource(QStringLiteral("splitterh")))
                m_splitters[1]->setCursor(*cursor);
        },
        [this] { Form_Resize(); },
        [this] { FillAreaProperties(); },
        [this] {
            if (m_model.AreaCount() == 0)
                m_messagePanel->setText(QStringLiteral("Select a tool and draw a shape..."));
        },
    });
}

void frmMapper::HandleCommandLine() {
    QString path = m_commandLine;
    // One pair of enclosing quotes is dropped, so "a b.htm" in quotes becomes a b.htm; a lone
    // quote stays.
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
        path = path.mid(1, path.size() - 2);
    modMain::StepRunner steps;
    // A relative path is taken from the start folder, not from the current directory.
    if (!path.isEmpty())
        path = QDir(m_startFolder).absoluteFilePath(path);
    // Only an existing file is read; a folder or a missing path is passed over.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        std::optional<MapFile::ReadFile> file;
        // The steps share file by reference. A read that stops or fails leaves it empty, so
        // showMap is skipped.
        steps.run({
            [&] { file = MapFile::ReadUnlessStopped(path); },
            [&] {
                // A file that could not be read leaves the map new: it is no
                // map of that file, and saving must never replace the file.
                if (file)
                    showMap(path, std::move(file->read), true, file->state);
            },
            [&] {
                // LastPath keeps the map's folder with a trailing slash.
                modMain::SaveRegEntry(kGeneral, QStringLiteral("LastPath"),
                                      modMain::AddSlash(QFileInfo(path).absolutePath()));
            },
        });
    }
    modMain::StepRunner silent(modMain::StepRunner::Mode::Silent);
    // This runs whether or not a file was given. A stored LastPath that names no existing folder
    // is reset to the program folder, and the current directory is left as it is; otherwise
    // LastPath becomes the current directory.
    silent([] {
        const QString programFolder = modMain::RemoveSlash(modMain::ProgramPath());
        const QString last = modMain::GetRegEntry(kGeneral, QStringLiteral("LastPath"), programFolder);
        if (!last.isEmpty() && !QFileInfo(last).isDir())
            modMain::SaveRegEntry(kGeneral, QStringLiteral("LastPath"), programFolder);
        else
            QDir::setCurrent(last);
    });
}

void frmMapper::Form_Activate() {
    // Map Properties opens only at the first activation, not when the window is reactivated.
    if (m_activated)
        return;
    m_activated = true;
    modMain::StepRunner steps;
    steps([this] { ExecuteCommand(QStringLiteral("Map Properties")); });
}

double frmMapper::twipsPerPixel() const {
    const int dpi = logicalDpiX();
    // 1440 twips make an inch, so at 96 dpi a pixel is 15 twips; 15 is also used when the DPI is 0
    // or less.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void frmMapper::loadPlacement() {
    const double tpp = twipsPerPixel();
    const double left = storedNumber(kWindowSection, QStringLiteral("Left"), 100);
    const double top = storedNumber(kWindowSection, QStringLiteral("Top"), 100);
    const double width = storedNumber(kWindowSection, QStringLiteral("Width"), 9500);
    const double height = storedNumber(kWindowSection, QStringLiteral("Height"), 8500);
    // Twips are turned into pixels and truncated: the default 9500 x 8500 at 15 twips a pixel
    // gives 633 x 566. This outer size is kept so that showEvent can take the frame off once the
    // frame exists; until then it sizes the client, at least 1 x 1.
    m_outerSize = QSize(int(width / tpp), int(height / tpp));
    move(int(left / tpp), int(top / tpp));
    resize(m_outerSize.expandedTo(QSize(1, 1)));
}

void frmMapper::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The frame size is the outer size less the client size, and is still null if the window
    // system has not framed the window. E.g. stored 633 x 566 with a 16 x 39 frame gives a client
    // of 617 x 527, so the outer size ends up as stored.
    const QSize frame = frameGeometry().size() - size();
    // Only while nothing else has sized the window since the settings did.
    if (m_outerSize.isValid() && size() == m_outerSize.expandedTo(QSize(1, 1)) && !frame.isNull() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        resize((m_outerSize - frame).expandedTo(QSize(1, 1)));
    // Cleared so that a later show does not take the frame off again.
    m_outerSize = QSize();
    Form_Resize();
    showWholeToolbar(frame);
    // Form_Resize measures height gains against this, and moves no bar for them until it is set.
    m_laidOutHeight = m_client->height();
    // A resize of the new window makes the window system take the stored
    // place for the client area's and put the title bar above it, off the
    // screen at the default place: the place is the frame's, as stored.
    if (QWindow* window = windowHandle())
        window->setFramePosition(window->framePosition());
}

// The stored or default width may cut the toolbar, and the Close button at
// its end, short: the window widens to show it where the screen has room.
void frmMapper::showWholeToolbar(QSize frame) {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    // The toolbar's preferred width plus what the window adds around the client area, capped at
    // the screen's available width less the frame; the window is only ever widened.
    int wanted = m_coolbar->sizeHint().width() + (width() - m_client->width());
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width() - frame.width());
    if (width() < wanted)
        resize(wanted, height());
}

void frmMapper::storePlacement() {
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    const double tpp = twipsPerPixel();
    const Qt::WindowStates state = windowState();
    // A minimised window writes nothing. A maximised one writes its state and bar places but not
    // its rectangle, so the stored normal placement stays for the next start.
    if (!(state & Qt::WindowMinimized)) {
        steps([&] {
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("WindowState"),
                                  (state & Qt::WindowMaximized) ? 2 : 0);
        });
        steps(
            [&] { modMain::SaveRegEntry(kWindowSection, QStringLiteral("Splitter1"), m_splitters[0]->y()); });
        steps([&] {
            // A disabled vertical bar means the pane is hidden and the bar sits at the right edge;
            // ShowAreaProperties stored its place when it hid the pane.
            if (m_splitters[1]->isEnabled())
                modMain::SaveRegEntry(kWindowSection, QStringLiteral("Splitter2"), m_splitters[1]->x());
        });
    }
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const QRect outer = frameGeometry();
        steps([&] {
            // Pixels are turned into twips and rounded: x = 100 at 15 twips a pixel stores 1500.
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Left"), qRound(outer.x() * tpp));
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Top"), qRound(outer.y() * tpp));
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Width"), qRound(outer.width() * tpp));
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Height"), qRound(outer.height() * tpp));
        });
    }
}

void frmMapper::Form_Unload() {
    // std::exchange returns the old flag, so only the first call does the work, whether it comes
    // from closeEvent or elsewhere.
    if (std::exchange(m_unloaded, true))
        return;
    // One write of the settings file for them all: each entry written alone
    // rewrote the file, a third of a second at an ending. A failure stays as
    // silent as each write's was.
    modMain::SaveRegEntries([this] {
        storePlacement();
        modMain::StoreCompanionCustomColors(platform::Program::TQMapper);
    });
    // The areas are cleared only after the settings are written.
    m_model.ClearAreas();
}

void frmMapper::closeEvent(QCloseEvent* e) {
    // Once the window is unloaded, closing no longer asks about changes. A false result from
    // SaveChangesFirst keeps the window open and leaves the settings unwritten.
    if (!m_unloaded && !SaveChangesFirst()) {
        e->ignore();
        return;
    }
    Form_Unload();
    QMainWindow::closeEvent(e);
}

void frmMapper::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmMapper::Form_Resize() {
    // A resize can arrive before buildControls has made the client, and then there is nothing to
    // lay out.
    if (!m_client)
        return;
    const double tpp = twipsPerPixel();
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    if (isVisible() && normal) {
        const QSize outer = frameGeometry().size();
        const QSize twips(qRound(outer.width() * tpp), qRound(outer.height() * tpp));
        const QSize sprung = MapperLayout::SprungBackSize(twips);
        // Below 7000 x 5000 twips the window springs back to that minimum, turned back into
        // pixels, rounded up, less the frame. E.g. 400 x 300 outer pixels at 15 twips are 6000 x
        // 4500 twips, so the outer size becomes 467 x 334. The resizeEvent that follows lays out
        // again, so this pass stops.
        if (sprung != twips) {
            const QSize frame = outer - size();
            resize(int(std::ceil(sprung.width() / tpp)) - frame.width(),
                   int(std::ceil(sprung.height() / tpp)) - frame.height());
            return;
        }
    }
    // The canvas takes what the window gains or loses in height: the bar
    // under it moves with the window's bottom edge.
    if (m_laidOutHeight > 0 && isVisible() && !(windowState() & Qt::WindowMinimized)) {
        // E.g. a client 40 rows taller moves the bar from 250 to 290; a shrink never puts the bar
        // nearer the top than 150.
        const int gained = m_client->height() - m_laidOutHeight;
        m_laidOutHeight = m_client->height();
        m_splitters[0]->move(0, std::max(MapperLayout::kSplitterMargin, m_splitters[0]->y() + gained));
    }
    MapperLayout::Input in;
    in.width = m_client->width();
    in.height = m_client->height();
    in.statusHeight = 20;
    in.toolbarHeight = m_coolbar->sizeHint().height();
    in.splitterTop = m_splitters[0]->y();
    in.splitterLeft = m_splitters[1]->x();
    // isVisibleTo counts the grid as shown even before the window itself is shown.
    in.propertiesVisible = m_properties->isVisibleTo(this);
    in.visibleNormal = isVisible() && !(windowState() & Qt::WindowMinimized);
    in.scrollBarSize = 16;
    in.propertiesClientTop = m_propertiesFrame->ClientTop;
    in.zoom = m_model.ZoomFactor;
    // With no picture both extents are 0, so both scroll bars come out disabled with a maximum of
    // 0.
    in.picture = imgImage.Picture.isNull() ? QSize() : imgImage.Size;
    const MapperLayout::Result r = MapperLayout::Arrange(in);
    // Arrange may have clamped the bars, and their geometry carries the clamped places into the
    // next pass.
    m_splitters[0]->setGeometry(r.horizontalBar);
    m_splitters[1]->setGeometry(r.verticalBar);
    m_coolbar->setGeometry(r.toolbar);
    m_coolbar->Refresh();
    m_canvas->setGeometry(r.canvas);
    m_vScroll->setGeometry(r.vScroll);
    m_hScroll->setGeometry(r.hScroll);
    const auto applyRange = [](QScrollBar* bar, const MapperLayout::ScrollRange& range) {
        bar->setEnabled(range.enabled);
        bar->setMaximum(range.maximum);
    };
    applyRange(m_vScroll, r.vRange);
    applyRange(m_hScroll, r.hRange);
    m_areasFrame->setGeometry(r.areasFrame);
    m_areas->setGeometry(r.areasList);
    m_propertiesFrame->setGeometry(r.propertiesFrame);
    m_properties->setGeometry(r.propertyGrid);
    m_statusBar->setGeometry(r.statusBar);
    // The list and the grid go above the frames laid around them.
    m_areas->raise();
    m_properties->raise();
    picImage_Refresh();
}

void frmMapper::ShowAreaProperties(bool show) {
    if (show) {
        m_splitters[1]->move(int(storedNumber(kWindowSection, QStringLiteral("Splitter2"), 350)),
                             m_splitters[1]->y());
    } else {
        // Hiding stores the bar's place under Splitter2 before moving the bar to the right edge,
        // and showing reads it back with a default of 350.
        modMain::SaveRegEntry(kWindowSection, QStringLiteral("Splitter2"), m_splitters[1]->x());
        m_splitters[1]->move(m_client->width(), m_splitters[1]->y());
    }
    // A disabled bar takes no drags in eventFilter and is skipped by storePlacement.
    m_splitters[1]->setEnabled(show);
    m_propertiesFrame->setVisible(show);
    m_properties->setVisible(show);
    if (clsCoolbarItem* item = m_coolbar->Item(QStringLiteral("Area Properties")))
        item->IsToggled = show;
    m_coolbar->Refresh();
    if (QAction* check = MenuItem(QStringLiteral("Area Properties")))
        check->setChecked(show);
    Form_Resize();
}

QImage frmMapper::zoomedPicture() {
    if (imgImage.Picture.isNull() || imgImage.Size.isEmpty())
        return {};
    const QSize wanted = imgImage.Size * m_model.ZoomFactor;
    // The scaled copy is made again only when the picture's cacheKey or the wanted size changes.
    // The wanted size is imgImage.Size, which may differ from the picture's own size, times the
    // zoom: 200 x 100 at zoom 2 wants 400 x 200. Fast scaling repeats pixels without smoothing.
    if (m_zoomedKey != imgImage.Picture.cacheKey() || m_zoomedSize != wanted) {
        m_zoomed = imgImage.Picture.size() == wanted
                       ? imgImage.Picture
                       : imgImage.Picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_zoomedKey = imgImage.Picture.cacheKey();
        m_zoomedSize = wanted;
    }
    return m_zoomed;
}

void frmMapper::picImage_Refresh() {
    repaintCanvas(std::nullopt);
}

bool frmMapper::drawWholeAside() {
    // Only maps of at least kAsideFrom areas are drawn aside.
    if (size_t(m_model.AreaCount()) < MapperWork::kAsideFrom)
        return false;
    // Each repaintCanvas counts m_canvasDrawings up. If the count moved while this drawing was
    // made, or the canvas changed size, the result is dropped and repaintCanvas paints the canvas
    // itself.
    const int drawings = m_canvasDrawings;
    const QSize size = m_canvas->BackingSize();
    // The scene is captured when the lambda is made, so the drawing uses the scroll places and
    // picture of that moment.
    QImage drawn = MapperWork::OverAreas(size_t(m_model.AreaCount()), QStringLiteral("Drawing the map..."),
                                         [this, size, scene = canvasScene()] {
                                             QImage image(size, QImage::Format_RGB32);
                                             QPainter dc(&image);
                                             CanvasPainter::Paint(dc, size, m_model, scene);
                                             return image;
                                         });
    // A drawing made meanwhile (the canvas resized) may show a later state.
    if (drawings != m_canvasDrawings || size != m_canvas->BackingSize())
        return false;
    m_canvas->Replace(std::move(drawn));
    m_canvas->Present(QRect(QPoint(0, 0), size));
    return true;
}

CanvasPainter::Scene frmMapper::canvasScene() {
    CanvasPainter::Scene scene;
    scene.h = m_hScroll->value();
    scene.v = m_vScroll->value();
    scene.picture = zoomedPicture();
    return scene;
}

void frmMapper::repaintCanvas(std::optional<QRect> part) {
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps([this, part] {
        // Counted so that drawWholeAside can tell whether a later drawing happened meanwhile.
        ++m_canvasDrawings;
        const QSize shown = m_canvas->BackingSize();
        QImage& backing = m_canvas->Backing();
        // A canvas that changed size holds nothing yet: all of it is drawn.
        const QRect drawn = part && backing.size() == shown ? *part : backing.rect();
        // Only a whole-canvas paint may go aside; a part is always painted here.
        if (drawn == backing.rect() && drawWholeAside())
            return;
        QPainter dc(&backing);
        CanvasPainter::PaintPart(dc, backing.size(), m_model, canvasScene(), drawn);
        // The painter ends before Present, so the backing is complete when it is shown.
        dc.end();
        m_canvas->Present(drawn);
    });
}

QRect frmMapper::canvasBounds(std::initializer_list<int> areas) {
    const CanvasPainter::Scene scene = canvasScene();
    // Numbers outside 1 to AreaCount add nothing, so 0 may be passed. A union with the empty start
    // rectangle is the other rectangle, and no valid area gives an empty one.
    QRect bounds;
    for (const int area : areas)
        if (area >= 1 && area <= m_model.AreaCount())
            bounds |= CanvasPainter::AreaBounds(m_canvas->size(), m_model, area, scene);
    return bounds;
}

void frmMapper::AreasAdded(int from) {
    m_areas->addTopLevelItems(AreaList::RowsOf(m_model, from));
}

void frmMapper::SelectPointerTool(bool refreshToolbar) {
    SelectTool(QStringLiteral("Pointer"), refreshToolbar);
}

void frmMapper::SelectTool(const QString& tool, bool refreshToolbar) {
    // A tool not among the four clears every tool mark; with refreshToolbar false, repainting the
    // toolbar is left to the caller.
    for (const QString& key : kToolbarKeys) {
        if (clsCoolbarItem* item = m_coolbar->Item(key))
            item->IsToggled = key == tool;
        if (QAction* check = MenuItem(key))
            check->setChecked(key == tool);
    }
    if (refreshToolbar)
        m_coolbar->Refresh();
}

void frmMapper::SetBusyPointer(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

bool frmMapper::textEditorFocused() const {
    QWidget* focus = QApplication::focusWidget();
    // With the focus on any of these editors, Delete and Ctrl+C/V go to the editor rather than to
    // a command.
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
}

bool frmMapper::handleKey(QKeyEvent& e) {
    // Every key cancels any drawing in progress, even a key that routes nowhere.
    m_model.CancelDrawing();
    const MapperInput::KeyRoute route =
        MapperInput::RouteKey(platform::VirtualKeyCode(e), platform::ShiftMask(e.modifiers()),
                              m_model.SelectedArea, textEditorFocused());
    // With no command and no question, only the swallow flag matters. It is true for Delete with
    // no area selected and false for keys that go on to the focused control.
    if (route.command.isEmpty() && !route.confirmDelete)
        return route.swallow;
    // The key goes no further: the control behind a dialog the command
    // opens never takes it for a key of its own.
    modMain::StepRunner steps;
    if (!route.command.isEmpty())
        steps([&] { ExecuteCommand(route.command); });
    // The question is asked outside the runner, and only Yes runs Delete.
    if (route.confirmDelete && platform::MsgBox(QStringLiteral("Do you wish to delete the selected shape?"),
                                                platform::vbYesNo | platform::vbCritical) == platform::vbYes)
        steps([&] { ExecuteCommand(QStringLiteral("Delete")); });
    return true;
}

bool frmMapper::handleSplitterMouse(int index, QEvent& e) {
    QWidget* bar = m_splitters[size_t(index)];
    auto& mouse = static_cast<QMouseEvent&>(e);
    switch (e.type()) {
    case QEvent::MouseButtonPress:
        m_model.CancelDrawing();
        setBarColor(bar, modGDI::COLOR_BTNSHADOW);
        // Raised so that the bar draws above the other controls while it is dragged.
        bar->raise();
        // The Tag property marks the drag; a move without it is passed on.
        bar->setProperty("Tag", kMoving);
        return true;
    case QEvent::MouseMove:
        if (bar->property("Tag").toString() != kMoving)
            return false;
        // The event position is relative to the bar, so the bar's place plus the offset gives the
        // new client place, kept 150 from each edge. In a 600-row client a drag to 520 stops at
        // 450.
        if (index == 0)
            bar->move(0,
                      MapperLayout::DragPosition(bar->y() + int(mouse.position().y()), m_client->height()));
        else
            bar->move(MapperLayout::DragPosition(bar->x() + int(mouse.position().x()), m_client->width()),
                      bar->y());
        return true;
    case QEvent::MouseButtonRelease:
        // The release lays the window out from the new place, where Arrange may clamp the bar
        // again.
        Form_Resize();
        setBarColor(bar, modGDI::COLOR_BTNFACE);
        bar->setProperty("Tag", QString());
        return true;
    default:
        return false;
    }
}

bool frmMapper::eventFilter(QObject* watched, QEvent* e) {
    // Canvas mouse events and Leave go to handleCanvasMouse, whose result decides whether they
    // stop there.
    if (watched == m_canvas && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                                e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::Leave))
        return handleCanvasMouse(*e);
    // A disabled bar gets no drag, and its events pass on.
    for (int i = 0; i < 2; ++i)
        if (watched == m_splitters[size_t(i)] && m_splitters[size_t(i)]->isEnabled())
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                e->type() == QEvent::MouseButtonRelease)
                return handleSplitterMouse(i, *e);
    return QMainWindow::eventFilter(watched, e);
}
