/*
 * The FTP client's main window. The constructor builds the menus from a table, then the toolbar,
 * log, four splitter bars, local and remote lists and the file viewer. Form_Load then reads the
 * settings in guarded steps. Each client resize, state change and dropped bar sends the layout
 * through layoutInput, ftp::LayOut and applyLayout. Menus, toolbar and keys all go through
 * ExecuteCommand, which holds a ServerWork around the dispatch to FtpCommands; FtpCommands passes
 * transfer commands on to TransferCommands. A close waits while work is on the stack; then
 * Form_Unload writes the settings and deletes the downloaded temporary copies.
 */
#include "Dev/TQFtp/frmFTP.h"

#include "Dev/TQFtp/FileViewer.h"
#include "Dev/TQFtp/FtpCommands.h"
#include "Dev/TQFtp/FtpVersion.h"
#include "Dev/TQFtp/KeyShortcuts.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/PaneEvents.h"
#include "Dev/TQFtp/PaneMenus.h"
#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/TransferCommands.h"
#include "Dev/TQFtp/WindowSettings.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "controls/KeyPreview.h"
#include "controls/SplitterBar.h"
#include "controls/ToolbarDefinition.h"
#include "core/FileHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/WindowStates.h"
#include "core/WorkInFlight.h"
#include "core/frmAboutCompanion.h"
#include "core/frmAboutLinks.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/WindowedProgram.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/clsInternetConnection.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cmath>

using modMain::StepRunner;

namespace {

// The menus as designed: each item "caption|shortcut text|picture", "-" a
// separator.
struct MenuDesign {
    const char* title;
    std::initializer_list<const char*> items;
};

// Menu-bar order. Each item's command key is what CleanMenuCaption makes of the whole item text,
// and the names in the checkable list and the toolbar keys must match those keys.
const MenuDesign kMenus[] = {
    {"&Session", {"&Connect...||connect", "&Disconnect||disconnect", "-", "E&xit"}},
    {"&File",
     {"Re&fresh|F5|refresh", "-", "Cu&t|Ctrl+X|cut", "&Copy|Ctrl+C|copy", "&Paste|Ctrl+V|paste",
      "&Delete|Del|delete", "-", "View in File &Viewer||preview", "&View E&xternally", "File Aut&oView", "-",
      "&Execute|Ctrl+E|execute", "Re&name..."}},
    {"&Transfer", {"&Put File(s)...|Ctrl+P|upload", "&Get File(s)...|Ctrl+G|download"}},
    {"&Directory",
     {"Move &Up One Directory Level||up1lvl", "&Change Directory", "-", "&Make Directory...||newfold",
      "&Remove Directory||delfold"}},
    {"&Options",
     {"&Settings...", "-", "A&uto File Transfer Mode", "&ASCII File Transfer Mode",
      "&Binary File Transfer Mode", "-", "&List View", "De&tail View"}},
    {"&Help", {"&Help Topics|F1|help", "-", "&About Tamvex FTP Client"}},
};

QStringList fileColumns() {
    return {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
            QStringLiteral("Last Modified"), QStringLiteral("Created")};
}

// Widths may be fewer than columns; any column without one keeps the default width. Extended
// selection lets FileListOf gather several rows.
QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& columns,
                      const QList<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    list->header()->setSectionsClickable(true);
    return list;
}

// A folder list: names only, without a header.
QTreeWidget* makeFolderList(QWidget* parent, const char* name) {
    QTreeWidget* list = makeList(parent, name, {QStringLiteral("Name")}, {});
    list->setHeaderHidden(true);
    // A folder list selects one row at a time, because it names the one folder shown.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* sideHeading(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Box);
    // The filled background lets the Window colour that setHighlighted sets show.
    label->setAutoFillBackground(true);
    label->setFixedHeight(label->fontMetrics().height() + 6);
    return label;
}

void setHighlighted(QLabel* label, bool on) {
    QPalette pal = label->palette();
    // The active side takes the highlight colours and the other side takes the button colours, so
    // exactly one heading stands out.
    pal.setColor(QPalette::Window, on ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText,
                 on ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
    label->setPalette(pal);
}

void place(QWidget* widget, const QRect& rect) {
    // A rectangle that Placeable rejects leaves the widget where it was rather than hiding or
    // collapsing it.
    if (ftp::Placeable(rect))
        widget->setGeometry(rect);
}

int settingNumber(const QString& name, int fallback) {
    return platform::CLng(modMain::GetRegEntry(ftp::kWindowSection, name, fallback));
}

} // namespace

frmFTP::frmFTP(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Tamvex FTP Client"));
    // The client widget holds every control, and its resizes (seen through the event filter) drive
    // the layout.
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);
    createMenus();
    // Controls come before the remote panes, because those raise the remote bar created here. The
    // session comes before FtpCommands, which takes it.
    createControls();
    createRemotePanes();
    m_session = std::make_unique<RemoteSession>(*this);
    m_commands = std::make_unique<FtpCommands>(*this, *m_session);
    m_transfers = std::make_unique<TransferCommands>(*this);
    // Transfer commands reach TransferCommands only through FtpCommands, which hands them on
    // through this callback.
    m_commands->TransferCommand = [this](const QString& command) { m_transfers->Run(command); };
    CommandDispatcher = [this](const QString& command) { m_commands->ExecuteCommand(command); };
    m_events = new PaneEvents(*this, *m_session);
    // Given 0x0, MinimumOuterSize raises it to the bare minimum, which becomes the window's floor.
    const QSize minimum = ftp::MinimumOuterSize(QSize(0, 0), twipsPerPixelX(), twipsPerPixelY());
    setMinimumSize(minimum);
    // The window sees every key before the focused control (which still gets it).
    new KeyPreview(*this, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    // F1 opens help straight through ShowHelp, not through ExecuteCommand, so it takes no
    // ServerWork.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmFTP::ShowHelp);
}

frmFTP::~frmFTP() {
    // The pane handlers watch child controls that ~QWidget hides and deletes
    // once this window's own members are gone: they go first, so no event of
    // that teardown reaches them.
    delete m_events;
    m_events = nullptr;
    // Without this, a client resize during teardown would call Form_Resize on controls that are
    // being destroyed.
    client->removeEventFilter(this);
}

void frmFTP::createMenus() {
    menuBar = new QMenuBar(this);
    setMenuBar(menuBar);
    for (const MenuDesign& design : kMenus) {
        QMenu* menu = menuBar->addMenu(QLatin1String(design.title));
        for (const char* item : design.items) {
            if (QLatin1String(item) == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QLatin1String(item));
            const QString command = ftp::CleanMenuCaption(QLatin1String(item));
            // The map goes both ways: MenuItem looks up an action by command, and UpdateMenuStates
            // looks up a command by action.
            m_menuItems.insert(command, action);
            connect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
        }
        // The Help menu's items are never refreshed, so they stay enabled.
        if (QLatin1String(design.title) != QLatin1String("&Help"))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
    }
    // MenuItem returns null for an unknown name, and that null would be dereferenced here.
    for (const char* checkable : {"File AutoView", "Auto File Transfer Mode", "ASCII File Transfer Mode",
                                  "Binary File Transfer Mode", "List View", "Detail View"})
        MenuItem(QLatin1String(checkable))->setCheckable(true);
    FormIconMenu = new IconMenu(this);
}

void frmFTP::createControls() {
    coolbar = new Coolbar(client);
    coolbar->setObjectName(QStringLiteral("Coolbar"));
    connect(coolbar, &Coolbar::ButtonPress, this, [this](const QString& key) { ExecuteCommand(key); });
    rtbMessage = new QPlainTextEdit(client);
    rtbMessage->setObjectName(QStringLiteral("rtbMessage"));
    rtbMessage->setReadOnly(true);
    for (int i = 0; i < 4; ++i) {
        picSplitter[size_t(i)] = new SplitterBar(i, client);
        SplitterBar* bar = picSplitter[size_t(i)];
        bar->setObjectName(QStringLiteral("picSplitter%1").arg(i));
        // The side bar is thin across and the other three are thin in height. Their lengths are
        // set later by the layout.
        bar->resize(i == ftp::SideBar ? ftp::kBarThickness : 100,
                    i == ftp::SideBar ? 100 : ftp::kBarThickness);
        connect(bar, &SplitterBar::MouseDown, this, [this](int index) { picSplitter_MouseDown(index); });
        connect(bar, &SplitterBar::MouseMove, this,
                [this](int index, int, int, int x, int y) { picSplitter_MouseMove(index, x, y); });
        connect(bar, &SplitterBar::MouseUp, this, [this](int index) { picSplitter_MouseUp(index); });
    }
    picSplitter[ftp::RemoteBar]->hide();
    lblLocal = sideHeading(client, "lblLocal", QStringLiteral("Local: "));
    lblRemote = sideHeading(client, "lblRemote", QStringLiteral("Remote: (Not Connected)"));
    ShowActiveSide();
    cboDrives = new QComboBox(client);
    cboDrives->setObjectName(QStringLiteral("cboDrives"));
    // The drive box listens for activated, which is the user's choice, so setting the index from
    // code (at load and in ChooseDriveOf) starts no refresh by itself.
    connect(cboDrives, &QComboBox::activated, this, [this] { cboDrives_Change(); });
    lvwLocalFolders = makeFolderList(client, "lvwLocalFolders");
    lvwLocalFiles = makeList(client, "lvwLocalFiles", fileColumns(), {150, 50, 110, 110, 110});
    // Only the local file list sorts when its header is clicked.
    connect(lvwLocalFiles->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { modMain::SortListView(lvwLocalFiles, column, false, false); });
    sbStatusBar = new QLabel(QStringLiteral("Not Connected"), client);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFrameShape(QFrame::Panel);
    sbStatusBar->setFrameShadow(QFrame::Sunken);
    tsTabStrip = new QFrame(client);
    tsTabStrip->setObjectName(QStringLiteral("tsTabStrip"));
    tsTabStrip->setFrameShape(QFrame::StyledPanel);
    tsTabs = new QTabBar(tsTabStrip);
    tsTabs->setShape(QTabBar::RoundedSouth);
    // Tab 0 is the file viewer, which the View commands switch to.
    tsTabs->addTab(QStringLiteral("File Viewer"));
    tsTabs->addTab(QStringLiteral("Remote Site"));
    picFileViewer = new FileViewer(client);
}

void frmFTP::createRemotePanes() {
    picFrame = new QWidget(client);
    picFrame->setObjectName(QStringLiteral("picFrame0"));
    picFrame->hide();
    cboRemotePath = new QComboBox(picFrame);
    cboRemotePath->setObjectName(QStringLiteral("cboRemotePath"));
    lvwRemoteFolders = makeFolderList(picFrame, "lvwRemoteFolders");
    lvwRemoteFiles = makeList(
        picFrame, "lvwRemoteFiles",
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Modified")}, {150, 50, 110});
    // The bar between the remote lists lies on the window, over the panes.
    picSplitter[ftp::RemoteBar]->raise();
}

void frmFTP::Form_Load() {
    // One runner for the whole load: leaving at any step skips the rest.
    StepRunner steps;
    steps.run({
        [&] {
            // The connection must exist before its events are connected. The toolbar is loaded
            // before the mode step, which looks up a button by key.
            IC = std::make_unique<clsInternetConnection>();
            m_events->ConnectConnection();
        },
        [&] { FormIconMenu->LoadMenusFromForm(this); },
        [&] { modMain::LoadToolbarResource(*coolbar, 1, true, platform::Program::TQFtp); },
        [&] {
            const QString button = ftp::TransferModeButtonOf(
                modMain::GetRegEntry(ftp::kGeneralSection, QStringLiteral("DefaultTransferMode"), "0"));
            // With no stored setting, "0" toggles Auto. An unknown text toggles nothing, so
            // TransferModeText then reports "Binary".
            if (clsCoolbarItem* item = button.isEmpty() ? nullptr : coolbar->Item(button))
                item->IsToggled = true;
        },
    });
    loadWindowSettings(steps);
    steps.run({
        [&] { setWindowIcon(QIcon(controls::LoadIconResource(QStringLiteral("ftp")))); },
        [&] {
            picFileViewer->lblVersion->setText(
                QStringLiteral("Version ") +
                aboutlinks::VersionText(ftp::kVersionMajor, ftp::kVersionMinor, ftp::kVersionRevision));
            picFileViewer->lblVersion->adjustSize();
            Busy = false;
            TempFiles.clear();
        },
        [&] {
            FileAutoView = ftp::FileAutoViewOf(
                modMain::GetRegEntry(ftp::kGeneralSection, QStringLiteral("FileAutoView"), 1));
            LocalSideActive = true;
        },
        [&] {
            if (const auto hand = controls::LoadCursorResource(QStringLiteral("hand")))
                picFileViewer->lblTQ->setCursor(*hand);
        },
        [&] {
            for (int i = 0; i < 4; ++i) {
                picSplitter[size_t(i)]->setBackColor(-modGDI::COLOR_BTNFACE);
                const auto cursor = controls::LoadCursorResource(
                    i == ftp::SideBar ? QStringLiteral("splith") : QStringLiteral("splitv"));
                if (cursor)
                    picSplitter[size_t(i)]->setCursor(*cursor);
            }
        },
    });
    // The bars are placed before the final Form_Resize, so the first layout starts from the stored
    // positions.
    placeSplitters(steps);
    steps.run({
        [&] { loadFixedImages(); },
        [&] {
            m_volumes = modMain::LocalVolumes();
            for (const QString& volume : m_volumes)
                cboDrives->addItem(QIcon(controls::LoadIconResource(QStringLiteral("computer"))), volume);
            const QString folder = modMain::AddSlash(ftp::StartFolder(
                modMain::GetRegEntry(ftp::kGeneralSection, QStringLiteral("LocalFolder")), QDir::homePath()));
            // A folder whose volume is not in the list gives -1, so the first volume is shown
            // instead.
            cboDrives->setCurrentIndex(
                std::max(0, int(m_volumes.indexOf(modMain::VolumeOf(folder, m_volumes)))));
            // Folders are listed first, because that step sets the folder that LocalFolder, and so
            // the label, reads.
            RefreshLocalFolders(folder, QString());
            RefreshLocalFiles(folder, QStringLiteral("*.*;"));
        },
        [&] {
            const QString path = modMain::ProgramPath() +
                                 platform::LoadResString(1002, platform::Program::TQFtp) + "ftptitle.jpg";
            // A missing or unreadable title image is thrown into the runner as an error rather
            // than leaving the viewer blank.
            if (!QFileInfo(path).isFile())
                throw platform::VbError(53);
            const QPixmap title(path);
            if (title.isNull())
                throw platform::VbError(481);
            picFileViewer->imgFTPTitle->setPixmap(title);
            picFileViewer->imgFTPTitle->resize(title.size());
        },
        [&] { Form_Resize(); },
    });
}

// The window's place, size and state, each value a number or the load's
// error for it.
void frmFTP::loadWindowSettings(StepRunner& steps) {
    steps([&] {
        // With neither a stored Width nor a stored Height, any stored Left and Top are ignored as
        // well.
        if (!windowPlaced()) {
            placeAtFirstStart();
            return;
        }
        const double left = settingNumber(QStringLiteral("Left"), 100);
        const double top = settingNumber(QStringLiteral("Top"), 100);
        const double width = settingNumber(QStringLiteral("Width"), 10000);
        const double height = settingNumber(QStringLiteral("Height"), 7000);
        // Twips become pixels. At 96 dpi there are 15 twips per pixel, so the default Width of
        // 10000 becomes lround(666.67) = 667 pixels.
        move(int(std::lround(left / twipsPerPixelX())), int(std::lround(top / twipsPerPixelY())));
        resize(int(std::lround(width / twipsPerPixelX())), int(std::lround(height / twipsPerPixelY())));
    });
    steps([&] {
        const std::optional<Qt::WindowState> state =
            modMain::WindowStateOf(settingNumber(QStringLiteral("WindowState"), 0));
        // A stored number that WindowStateOf cannot map leaves the window's state unchanged.
        if (!state)
            throw platform::VbError(380); // invalid property value
        setWindowState(*state);
    });
}

bool frmFTP::windowPlaced() const {
    return !modMain::GetRegEntry(ftp::kWindowSection, QStringLiteral("Width")).isEmpty() ||
           !modMain::GetRegEntry(ftp::kWindowSection, QStringLiteral("Height")).isEmpty();
}

// Before the user has placed the window it opens centred, large enough to
// show every pane usefully.
void frmFTP::placeAtFirstStart() {
    const QScreen* screen = this->screen();
    // Without a screen an 800x600 area is assumed. At 96 dpi the designed size is 667x467.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize designed(int(std::lround(10000 / twipsPerPixelX())),
                         int(std::lround(7000 / twipsPerPixelY())));
    const QRect rect = ftp::FirstStartRect(available, designed);
    resize(rect.size());
    move(rect.topLeft());
}

// The list bars' place before the user has moved them: their designed
// place, lower in a taller window, so that the folder lists show more than
// two rows.
int frmFTP::defaultListBarTop() const {
    // Example: a window 800 high with a 24-pixel menu bar gives 776 * 45 / 100 = 349 (integer
    // division). The larger of that and kDefaultListBarTop is used.
    const int clientHeight = height() - menuBar->sizeHint().height();
    return std::max(ftp::kDefaultListBarTop, clientHeight * 45 / 100);
}

// The bars from the settings, without limits: the layout applies them.
void frmFTP::placeSplitters(StepRunner& steps) {
    steps([&] {
        picSplitter[ftp::LogBar]->move(0, settingNumber(QStringLiteral("Splitter1"), ftp::kDefaultLogBarTop));
    });
    steps([&] {
        Splitter2Percent = settingNumber(QStringLiteral("Splitter2"), ftp::kDefaultSideBarPercent);
        // The side bar is stored as a percentage of the client width. A client 1000 wide at 30
        // percent puts it at x 300.
        picSplitter[ftp::SideBar]->move(int(std::lround(client->width() * double(Splitter2Percent) / 100.0)),
                                        picSplitter[ftp::SideBar]->y());
    });
    steps([&] {
        picSplitter[ftp::LocalBar]->move(0, settingNumber(QStringLiteral("Splitter3"), defaultListBarTop()));
    });
    steps([&] {
        // The remote bar keeps its x and takes only its stored height.
        picSplitter[ftp::RemoteBar]->move(picSplitter[ftp::RemoteBar]->x(),
                                          settingNumber(QStringLiteral("Splitter4"), defaultListBarTop()));
    });
}

void frmFTP::loadFixedImages() {
    // These icons are shared by the local lists; RefreshLocalFolders uses "up1lvl" for its ".."
    // row.
    for (const char* name : {"up1lvl", "folder", "linkfold", "file"})
        LocalImageList.insert(QLatin1String(name), QIcon(controls::LoadIconResource(QLatin1String(name))));
}

double frmFTP::twipsPerPixelX() const {
    const QScreen* screen = this->screen();
    // There are 1440 twips to an inch. With no screen, 15 is used, which equals 96 dpi.
    return screen ? 1440.0 / screen->logicalDotsPerInchX() : 15.0;
}

double frmFTP::twipsPerPixelY() const {
    const QScreen* screen = this->screen();
    return screen ? 1440.0 / screen->logicalDotsPerInchY() : 15.0;
}

ftp::LayoutInput frmFTP::layoutInput() const {
    ftp::LayoutInput in;
    in.W = client->width();
    in.H = client->height();
    // Bars are corrected only while the window is shown and not minimized, since the client size
    // of a hidden or minimized window is no base for limits.
    in.correctBars = isVisible() && !isMinimized();
    for (size_t i = 0; i < 4; ++i)
        in.bars[i] = picSplitter[i]->geometry();
    in.sideBarPercent = Splitter2Percent;
    in.toolbarHeight = coolbar->sizeHint().height();
    in.localLabelHeight = lblLocal->height();
    in.remoteLabelHeight = lblRemote->height();
    in.driveBoxHeight = cboDrives->sizeHint().height();
    in.remotePathHeight = cboRemotePath->sizeHint().height();
    in.tabRowHeight = tsTabs->sizeHint().height();
    const FileViewer& v = *picFileViewer;
    in.sizeCaption = v.lblSizeCap->size();
    in.sizeLabel = v.lblSize->size();
    in.fileNameCaption = v.lblFilenameCap->size();
    in.fileNameLabel = v.lblFilename->size();
    in.image = v.imgImage->size();
    in.title = v.imgFTPTitle->size();
    in.about = v.fraAbout->size();
    in.noFileLabel = v.lblNoFile->size();
    return in;
}

void frmFTP::applyLayout(const ftp::Layout& l) {
    // Silent mode, with one step per widget, so one placement that fails does not keep the rest
    // from being placed.
    StepRunner steps(StepRunner::Mode::Silent);
    for (size_t i = 0; i < 4; ++i)
        steps([&] { place(picSplitter[i], l.bars[i]); });
    const std::pair<QWidget*, QRect> placements[] = {
        {coolbar, l.toolbar},
        {rtbMessage, l.log},
        {lblLocal, l.localLabel},
        {lblRemote, l.remoteLabel},
        {cboDrives, l.driveBox},
        {lvwLocalFolders, l.localFolders},
        {lvwLocalFiles, l.localFiles},
        {tsTabStrip, l.tabStrip},
        {picFrame, l.remoteFrame},
        {picFileViewer, l.viewer},
        {picFileViewer->lblSizeCap, l.sizeCaption},
        {picFileViewer->lblSize, l.sizeLabel},
        {picFileViewer->lblFilenameCap, l.fileNameCaption},
        {picFileViewer->lblFilename, l.fileNameLabel},
        {picFileViewer->imgImage, l.image},
        {picFileViewer->rtbText, l.text},
        {cboRemotePath, l.remotePath},
        {lvwRemoteFolders, l.remoteFolders},
        {lvwRemoteFiles, l.remoteFiles},
        {picFileViewer->picNoFile, l.noFile},
        {picFileViewer->imgFTPTitle, l.title},
        {picFileViewer->fraAbout, l.about},
        {picFileViewer->lblNoFile, l.noFileLabel},
        {sbStatusBar, l.statusBar},
    };
    // Containers come before the controls inside them (the viewer before its labels, the remote
    // frame before its lists).
    for (const auto& [widget, rect] : placements)
        steps([&] { place(widget, rect); });
    coolbar->Refresh();
    // The tab row fills the strip's height less its client area and 4 pixels, at the strip's
    // bottom. A strip 300 high with a client 270 high gives a row 26 high at y 274.
    const int row = l.tabStrip.height() - l.tabClient.height() - 4;
    tsTabs->setGeometry(0, tsTabStrip->height() - row, tsTabStrip->width(), row);
    picFrame->raise();
    picFileViewer->raise();
    // The remote bar overlaps both panes, so it is raised last to stay on top of them.
    picSplitter[ftp::RemoteBar]->raise();
}

void frmFTP::Form_Resize() {
    // A window made smaller than the minimum (no window manager kept it) is
    // set to it again first. Its bars are corrected by the pass its new size
    // brings, not at a size the window does not keep.
    bool tooSmall = false;
    if (!isMinimized() && !isMaximized()) {
        const QSize wanted = ftp::MinimumOuterSize(size(), twipsPerPixelX(), twipsPerPixelY());
        // Any difference means the window was below the minimum, not that a bound was crossed in
        // one direction only.
        tooSmall = wanted != size();
        if (tooSmall)
            resize(wanted);
    }
    ftp::LayoutInput in = layoutInput();
    in.correctBars = in.correctBars && !tooSmall;
    applyLayout(ftp::LayOut(in));
}

bool frmFTP::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on, so the client still gets its own resize.
    if (watched == client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

// A window restored from its minimized state may keep its size, so no
// resize comes: the bars are corrected and the controls placed here.
void frmFTP::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The base class runs first, so isMinimized already reflects the new state.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmFTP::picSplitter_MouseDown(int index) {
    SplitterBar* bar = picSplitter[size_t(index)];
    bar->setBackColor(-modGDI::COLOR_BTNSHADOW);
    bar->raise();
    // The tag marks a drag in progress; moves without it are ignored.
    bar->Tag = QStringLiteral("Moving");
}

void frmFTP::picSplitter_MouseMove(int index, int x, int y) {
    SplitterBar* bar = picSplitter[size_t(index)];
    if (bar->Tag != u"Moving")
        return;
    const bool across = index == ftp::SideBar;
    // The mouse position is relative to the bar, so it is added to the bar's own place. DragLimit
    // then keeps the result between the neighbouring controls and inside the client.
    const int wanted = across ? bar->x() + x : bar->y() + y;
    const int at = ftp::DragLimit(index, wanted, rtbMessage->y(), picSplitter[ftp::LogBar]->y(),
                                  picSplitter[ftp::LocalBar]->y(), client->width(), client->height());
    if (across)
        bar->move(at, bar->y());
    else
        bar->move(bar->x(), at);
}

void frmFTP::picSplitter_MouseUp(int index) {
    SplitterBar* bar = picSplitter[size_t(index)];
    // Only the side bar is kept as a percentage, so it follows the window's width. The others stay
    // at pixel positions.
    if (index == ftp::SideBar)
        Splitter2Percent = ftp::SideBarPercent(bar->x(), client->width());
    // The layout runs with the dropped position, and so applies its limits, before the drag tag is
    // cleared.
    Form_Resize();
    bar->setBackColor(-modGDI::COLOR_BTNFACE);
    bar->Tag.clear();
}

void frmFTP::Form_KeyDown(int keyCode, int shift) {
    const QString command = ftp::ShortcutCommand(keyCode, shift);
    if (command.isEmpty())
        return;
    const clsCoolbarItem* button = coolbar->Item(command);
    // A shortcut works only through a toolbar button with the same key; a command with no button,
    // or a disabled one, is ignored.
    if (button && button->Enabled)
        ExecuteCommand(command);
}

void frmFTP::ExecuteCommand(const QString& command) {
    // The ServerWork lasts for the whole dispatch, including any commands nested inside it.
    const ServerWork work(*this);
    if (CommandDispatcher)
        CommandDispatcher(command);
}

frmFTP::ServerWork::ServerWork(frmFTP& window) : m_window(window) {
    // Only the outermost command begins a command on the session. The session can be null while
    // the constructor is still building it.
    if (m_window.m_serverWork++ == 0 && m_window.m_session)
        m_window.m_session->BeginCommand();
}

frmFTP::ServerWork::~ServerWork() {
    // The outermost end carries out a close that closeEvent deferred, once only because exchange
    // clears the flag. The zero timer lets the stack unwind before the close runs.
    if (--m_window.m_serverWork == 0 && std::exchange(m_window.m_closeAfterWork, false))
        QTimer::singleShot(0, &m_window, &QWidget::close);
}

void frmFTP::AddMessage(const QString& sMessage, QRgb Color) {
    ftp::AppendMessage(*rtbMessage, sMessage, Color);
    // Letting pending events run is what lets a close or another command arrive while a command is
    // still on the stack.
    modMain::RunPendingEventsPaced();
}

void frmFTP::ShowActiveSide() {
    setHighlighted(lblLocal, LocalSideActive);
    setHighlighted(lblRemote, !LocalSideActive);
}

void frmFTP::ChooseDriveOf(const QString& folder) {
    const int index = cboDrives->findText(modMain::VolumeOf(folder, m_volumes));
    // A folder on the current drive, or on no listed volume, changes nothing and refreshes
    // nothing.
    if (index < 0 || index == cboDrives->currentIndex())
        return;
    cboDrives->setCurrentIndex(index);
    cboDrives_Change();
}

QString frmFTP::LocalFolder() const {
    // The shown folder is kept on the folder list's "Tag" property, which RefreshLocalFolders sets
    // first.
    return lvwLocalFolders->property("Tag").toString();
}

QString frmFTP::driveRoot() const {
    return cboDrives->currentText();
}

void frmFTP::setLocalLabel(int folders, int files) {
    // A folder that cannot be read lists nothing: no count says it is empty.
    const QString failure = modMain::FolderReadFailure(LocalFolder());
    QString text = failure.isEmpty() ? modMain::LocalLabelText(LocalFolder(), folders, files)
                                     : QStringLiteral("Local: ") + failure;
    // A listing stopped part way: the counts are of what it found.
    if (m_localFoldersStopped || m_localFilesStopped)
        text += QStringLiteral(" (listing stopped)");
    lblLocal->setText(text);
}

void frmFTP::RefreshLocalFolders(const QString& sFolder, const QString& sSelect) {
    // Busy is set for the whole refresh and cleared after the runner returns.
    Busy = true;
    StepRunner steps;
    steps.run({
        [&] { lvwLocalFolders->setProperty("Tag", sFolder); },
        [&] {
            m_localFoldersStopped = !modMain::FtpFillFileList(lvwLocalFolders, LocalImageList, sFolder,
                                                              QStringLiteral("*.*;"), true);
        },
        [&] { setLocalLabel(lvwLocalFolders->topLevelItemCount(), lvwLocalFiles->topLevelItemCount()); },
        [&] {
            // The drive root has no parent, so it gets no ".." row.
            if (sFolder == driveRoot())
                return;
            auto* up = new QTreeWidgetItem(lvwLocalFolders, {QStringLiteral("..")});
            up->setData(0, modMain::kRowTagRole, QStringLiteral(".."));
            up->setIcon(0, LocalImageList.value(QStringLiteral("up1lvl")));
            modMain::SortListView(lvwLocalFolders, 0, true, false);
        },
        [&] {
            QTreeWidgetItem* chosen = nullptr;
            // The first row whose name equals sSelect is chosen. An empty sSelect, or a name that
            // is not there, falls back to the first row.
            for (int i = 0; i < lvwLocalFolders->topLevelItemCount() && !chosen; ++i)
                if (!sSelect.isEmpty() && lvwLocalFolders->topLevelItem(i)->text(0) == sSelect)
                    chosen = lvwLocalFolders->topLevelItem(i);
            if (!chosen)
                chosen = lvwLocalFolders->topLevelItem(0);
            if (chosen)
                lvwLocalFolders->setCurrentItem(chosen);
        },
        [&] { UpdateCommandStates(); },
    });
    Busy = false;
}

void frmFTP::RefreshLocalFiles(const QString& sFolder, const QString& sPatterns) {
    Busy = true;
    StepRunner steps;
    steps.run({
        [&] {
            // The fill returns false when it stopped part way, and setLocalLabel then marks the
            // label.
            m_localFilesStopped =
                !modMain::FtpFillFileList(lvwLocalFiles, LocalImageList, sFolder, sPatterns, false);
            modMain::ListViewSelectAll(lvwLocalFiles, true);
        },
        [&] { setLocalLabel(lvwLocalFolders->topLevelItemCount(), lvwLocalFiles->topLevelItemCount()); },
        [&] {
            if (lvwLocalFiles->topLevelItemCount() > 0)
                lvwLocalFiles->setCurrentItem(lvwLocalFiles->topLevelItem(0));
        },
        [&] { UpdateCommandStates(); },
    });
    Busy = false;
}

void frmFTP::cboDrives_Change() {
    const QString root = driveRoot();
    RefreshLocalFolders(root, QString());
    RefreshLocalFiles(root, QStringLiteral("*.*;"));
}

ftp::WindowState frmFTP::windowState() const {
    ftp::WindowState s;
    s.connected = IC && IC->ConnectedToSite();
    s.localSideActive = LocalSideActive;
    // ListViewFirstSelected counts from 1 and returns 0 when nothing is selected, hence the > 0
    // tests and row - 1.
    s.localFileSelected = modMain::ListViewFirstSelected(lvwLocalFiles) > 0;
    s.remoteFileSelected = modMain::ListViewFirstSelected(lvwRemoteFiles) > 0;
    const auto firstSelected = [](const QTreeWidget* list, bool& any) {
        const int row = modMain::ListViewFirstSelected(list);
        any = row > 0;
        return any ? list->topLevelItem(row - 1)->text(0) : QString();
    };
    s.localFolderSelected = firstSelected(lvwLocalFolders, s.localFolderRowSelected);
    s.remoteFolderSelected = firstSelected(lvwRemoteFolders, s.remoteFolderRowSelected);
    // The cut or copied file list is kept on the local file list's "Tag" property.
    s.clipboard = lvwLocalFiles->property("Tag").toString();
    s.localFolder = LocalFolder();
    s.driveRoot = driveRoot();
    s.remotePath = cboRemotePath->currentText();
    s.localListView = modMain::IsListView(lvwLocalFiles);
    s.remoteListView = modMain::IsListView(lvwRemoteFiles);
    return s;
}

void frmFTP::UpdateCommandStates() {
    StepRunner steps;
    ftp::ButtonStates states;
    steps([&] { states = ftp::CommandStatesOf(windowState()); });
    // Each button gets its own step, so one button that fails does not stop the rest.
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it)
        steps([&] {
            if (clsCoolbarItem* button = coolbar->Item(it.key()))
                button->Enabled = it.value();
        });
    steps([&] {
        if (clsCoolbarItem* list = coolbar->Item(QStringLiteral("List View")))
            list->IsToggled = states.listViewToggled;
        if (clsCoolbarItem* detail = coolbar->Item(QStringLiteral("Detail View")))
            detail->IsToggled = states.detailViewToggled;
    });
    steps([&] { coolbar->Refresh(); });
}

void frmFTP::UpdateMenuStates(QMenu* menu) {
    ftp::ToolbarReading toolbar;
    toolbar.fileAutoView = FileAutoView;
    // Toolbar items are counted from 1. The menus mirror the buttons' enabled and toggled states.
    for (int i = 1; i <= coolbar->Count(); ++i) {
        const clsCoolbarItem* button = coolbar->Item(i);
        toolbar.enabled.insert(button->Key, button->Enabled);
        toolbar.toggled.insert(button->Key, button->IsToggled);
    }
    const QHash<QString, ftp::MenuItemState> states = ftp::MenuStatesOf(windowState(), toolbar);
    StepRunner steps(StepRunner::Mode::Silent);
    for (QAction* action : menu->actions()) {
        // An action with no state entry, such as one whose command has no rule, keeps its current
        // state.
        const auto found = states.constFind(m_menuItems.key(action));
        if (found == states.constEnd())
            continue;
        steps([&] {
            action->setEnabled(found->enabled);
            if (action->isCheckable())
                action->setChecked(found->checked);
        });
    }
}

QAction* frmFTP::MenuItem(const QString& command) const {
    return m_menuItems.value(command);
}

void frmFTP::ShowAbout() {
    frmAboutCompanion about(platform::Program::TQFtp,
                            {ftp::kVersionMajor, ftp::kVersionMinor, ftp::kVersionRevision}, this);
    platform::ui().execDialog(about);
}

void frmFTP::ShowHelp() {
    platform::OpenWithTheDesktop(QUrl::fromLocalFile(modMain::HelpFile()));
}

void frmFTP::closeEvent(QCloseEvent* event) {
    // A command that lets window messages run (its log lines, its waits for
    // the server) is still on the stack beneath this close, writing to this
    // window and its connection: it is stopped, and the window closes once
    // it has returned.
    if (WorkInFlight::Any()) {
        event->ignore();
        WorkInFlight::StopAll();
        // Once the stopped work has returned, close is called again and comes back through these
        // checks.
        WorkInFlight::AfterWork(this, [this] { close(); });
        return;
    }
    // A listing waiting for the server ends first; the window closes once
    // it has returned.
    if (m_session->ListingWaits()) {
        m_session->CancelListing(true);
        event->ignore();
        return;
    }
    // Any other wait for the server ends too: the connection closes as it
    // returns, and the window once the work has ended.
    if (IC && IC->Working()) {
        IC->CloseConnection();
        m_closeAfterWork = true;
        event->ignore();
        // With no command on the stack, no ServerWork will close the window, so a timer tries
        // again after the paced interval. While the connection still works, that try waits again.
        if (m_serverWork == 0)
            QTimer::singleShot(modMain::PendingEventsIntervalMs, this, &QWidget::close);
        return;
    }
    // The unload runs only when nothing is pending, so the settings are written once.
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frmFTP::Form_Unload() {
    StepRunner steps(StepRunner::Mode::Silent);
    // The connection is released before the settings are read and written.
    steps([&] { IC.reset(); });
    ftp::WindowSnapshot snapshot;
    steps([&] {
        snapshot.minimized = isMinimized();
        snapshot.maximized = isMaximized();
        // The rectangle is stored in twips. At 15 twips per pixel, x 100 becomes 1500.
        snapshot.outerTwips = QRect(
            int(std::lround(x() * twipsPerPixelX())), int(std::lround(y() * twipsPerPixelY())),
            int(std::lround(width() * twipsPerPixelX())), int(std::lround(height() * twipsPerPixelY())));
        snapshot.logBarTop = picSplitter[ftp::LogBar]->y();
        snapshot.sideBarPercent = Splitter2Percent;
        snapshot.localBarTop = picSplitter[ftp::LocalBar]->y();
        snapshot.remoteBarTop = picSplitter[ftp::RemoteBar]->y();
        snapshot.fileAutoView = FileAutoView;
        snapshot.localFolder = LocalFolder();
    });
    steps([&] {
        // The writes go in one batch, in the order UnloadWrites gives.
        modMain::SaveRegEntries([&] {
            for (const ftp::SettingWrite& write : ftp::UnloadWrites(snapshot))
                modMain::SaveRegEntry(write.section, write.name, write.value);
        });
    });
    deleteTempFiles();
}

// Each listed name that is still a file is deleted; a name after the last
// NUL is no entry.
void frmFTP::deleteTempFiles() {
    QStringList names = TempFiles.split(QChar(u'\0'));
    // "a\0b\0" splits into "a", "b" and an empty string, and the empty one is dropped. An empty
    // TempFiles leaves nothing.
    names.removeLast();
    for (const QString& name : names) {
        const QFileInfo file(name);
        // A symbolic link is removed itself, not what it points to. Folders and names that are
        // already gone are skipped.
        if (!name.isEmpty() && (file.isFile() || file.isSymLink()))
            QFile::remove(name);
    }
    TempFiles.clear();
}
