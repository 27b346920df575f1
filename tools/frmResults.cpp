/*
 * Hosts the syntax checker's result rows and a thumbnail viewer in one floating tool window, and a
 * two-tab strip along its bottom edge switches between them. Everything it needs from the main
 * window comes through the ResultsContext held in m_c, and each callback is tested for emptiness
 * before it is called. Right-clicks on the list and on the viewer both rebuild the one shared
 * IconMenu model before it pops up. Menu clicks and row double-clicks all go through Command,
 * which passes keys it does not know on to dispatch. Place and size are read from settings in
 * twips at construction and written back by SavePlacement.
 */
#include "tools/frmResults.h"

#include "controls/EdgedTab.h"
#include "controls/FileAddressNote.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "core/Dialogs.h"
#include "core/FileHelpers.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "mainwindow/SourceEditorPort.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/WindowedProgram.h"
#include "tools/ThumbnailLayout.h"
#include "tools/ThumbnailViewer.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Settings section holding the four placement entries, Left, Top, Width and Height, each in twips.
const QString kSection = QStringLiteral("Windows\\Results");
// Restored by tabClicked each time the syntax page is chosen.
const QString kSyntaxCaption = QStringLiteral("Syntax Checker Results");

// Reads one placement entry as a number through platform::Val and truncates it with int(). The
// fallback twips, rounded, are passed as GetRegEntry's default text.
int stored(const QString& name, double fallbackTwips) {
    return int(platform::Val(modMain::GetRegEntry(kSection, name, QString::number(qRound(fallbackTwips)))));
}

// Room for a long tag name ("/FIGCAPTION") with its icon.
int tagColumnWidth(const QTreeWidget& list) {
    return list.fontMetrics().horizontalAdvance(QStringLiteral("/FIGCAPTION")) + list.iconSize().width() + 32;
}

// Room for the longest description the checker writes.
int descriptionColumnWidth(const QTreeWidget& list) {
    // Measures the description of each of the codes 1, 2, 4, 8 and 16, keeps the widest and adds
    // 24 pixels.
    int widest = 0;
    for (const int code : {1, 2, 4, 8, 16})
        widest =
            qMax(widest, list.fontMetrics().horizontalAdvance(tools::SyntaxProblem{{}, code}.description()));
    return widest + 24;
}

// Where the window first opens: over the owner's work area, below its menus and toolbars.
QPoint firstPlace(const QWidget* owner) {
    // An owner that is not a QMainWindow, or has no central widget, gets the screen point (20,
    // 20). Otherwise the point is 20 pixels inside the central widget's top-left corner, mapped to
    // screen coordinates.
    const auto* window = qobject_cast<const QMainWindow*>(owner);
    const QWidget* work = window ? window->centralWidget() : nullptr;
    return work ? work->mapToGlobal(QPoint(20, 20)) : QPoint(20, 20);
}

} // namespace

// All child widgets are parented to this window, so Qt deletes them with it. loadPlacement runs
// last because it measures the list's font and frame.
frmResults::frmResults(ResultsContext context, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_c(std::move(context)), m_list(new QTreeWidget(this)), m_viewer(new ThumbnailViewer(this)),
      m_tabs(new EdgedTab(this)), m_line(new QFrame(this)), m_menu(new IconMenu(this)) {
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(kSyntaxCaption);
    setBackgroundRole(QPalette::Light);
    setAutoFillBackground(true);
    m_list->setObjectName(QStringLiteral("lvwSyntax"));
    m_list->setHeaderLabels({QStringLiteral("Tag Name"), QStringLiteral("Description")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionsClickable(false);
    // The filter is on the viewport rather than the list itself, because the viewport is what
    // receives mouse releases over the rows.
    m_list->viewport()->installEventFilter(this);
    // Double-clicking a row does the same as the menu's View command.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Command(QStringLiteral("View")); });
    m_tabs->setObjectName(QStringLiteral("tsTabStrip"));
    m_viewer->hide();
    connectViewer();
    // The order of adding matters: tabClicked treats the first tab as 1 (syntax) and the second as
    // 2 (thumbnails).
    m_tabs->Add(QString(), QStringLiteral("Syntax Checker"));
    m_tabs->Add(QString(), QStringLiteral("Thumbnail Images"));
    connect(m_tabs, &EdgedTab::Click, this, [this] { tabClicked(); });
    m_line->setFrameShape(QFrame::HLine);
    m_line->setForegroundRole(QPalette::Dark);
    connect(m_menu, &IconMenu::Click, this, [this](const QString& key) { Command(key); });
    loadPlacement();
}

frmResults::~frmResults() = default;

// Each fallback is worked out in pixels and turned into twips, and then the stored or fallback
// twips are divided back into pixels. At 15 twips a pixel, a work area at screen (100, 80) gives a
// first place of (120, 100). That makes Left 1800 and Top 1500 twips, and the 200-pixel default
// height becomes 3000 twips.
void frmResults::loadPlacement() {
    const QPointF t = m_c.twips;
    const QPoint place = firstPlace(parentWidget());
    m_list->header()->resizeSection(0, tagColumnWidth(*m_list));
    const int columns = tagColumnWidth(*m_list) + descriptionColumnWidth(*m_list) + 2 * m_list->frameWidth();
    const int left = stored(QStringLiteral("Left"), place.x() * t.x());
    const int top = stored(QStringLiteral("Top"), place.y() * t.y());
    // The default width is at least 540 pixels, and more when both columns plus the list's frame
    // need more.
    const int width = stored(QStringLiteral("Width"), qMax(540, columns) * t.x());
    const int height = stored(QStringLiteral("Height"), 200 * t.y());
    move(qRound(left / t.x()), qRound(top / t.y()));
    // Each size is held to at least one pixel, so a stored value of zero or less cannot collapse
    // the window.
    resize(qMax(1, qRound(width / t.x())), qMax(1, qRound(height / t.y())));
}

// Left and Top come from the frame geometry, while Width and Height are the client size. That is
// the same pair move() and resize() use in loadPlacement, so the values round-trip.
void frmResults::SavePlacement() {
    const QPointF t = m_c.twips;
    const QRect outer = frameGeometry();
    modMain::SaveRegEntry(kSection, QStringLiteral("Left"), qRound(outer.left() * t.x()));
    modMain::SaveRegEntry(kSection, QStringLiteral("Top"), qRound(outer.top() * t.y()));
    modMain::SaveRegEntry(kSection, QStringLiteral("Width"), qRound(width() * t.x()));
    modMain::SaveRegEntry(kSection, QStringLiteral("Height"), qRound(height() * t.y()));
}

void frmResults::ShowPage(int page) {
    m_tabs->setSelectedItem(page);
}

void frmResults::connectViewer() {
    // The viewer asks for the document's file through this callback each time, so it sees
    // whichever document is current then.
    m_viewer->setDocumentFile(
        [this] { return m_c.currentDocumentFile ? m_c.currentDocumentFile() : QString(); });
    // canDrag is true only while a document is open, and dragImage only while the design view is
    // visible.
    connect(m_viewer, &ThumbnailViewer::GetDragType, this, [this](bool& canDrag, bool& dragImage) {
        canDrag = m_c.documentOpen && m_c.documentOpen();
        dragImage = m_c.designVisible && m_c.designVisible();
    });
    // The viewer reports the click as floats, which are rounded to pixels. The menu is rebuilt for
    // an image or for empty space before it pops up.
    connect(m_viewer, &ThumbnailViewer::ShowContextMenu, this, [this](float x, float y, bool overImage) {
        BuildThumbnailMenu(overImage);
        m_menu->PopupMenu(this, qRound(x), qRound(y));
    });
    connect(m_viewer, &ThumbnailViewer::StatusChange, this, [this](const QString& message) {
        setWindowTitle(QStringLiteral("Thumbnail Viewer Results - ") + message);
    });
}

void frmResults::tabClicked() {
    // Values other than 1 and 2 leave the window as it is.
    switch (m_tabs->SelectedItem()) {
    case 1:
        setWindowTitle(kSyntaxCaption);
        m_list->show();
        m_viewer->hide();
        break;
    case 2: {
        QString caption = QStringLiteral("Thumbnail Viewer Results");
        // The caption uses the viewer's path from before setPath below reloads it, and a
        // StatusChange may then replace the caption.
        if (!m_viewer->Path().isEmpty())
            caption += QStringLiteral(" - ") + m_viewer->Path();
        setWindowTitle(caption);
        m_list->hide();
        m_viewer->show();
        // Every switch to this tab reloads the viewer from the Local Files folder, or from an
        // empty path when no callback was given. This replaces any folder picked through Browse.
        m_viewer->setPath(m_c.localFilesFolder ? m_c.localFilesFolder() : QString());
        break;
    }
    default:
        break;
    }
}

// Replaces all rows. m_checkedText keeps the text that was checked, so viewTag can tell whether
// the row positions still match the editor.
void frmResults::SetSyntaxRows(const QVector<tools::SyntaxProblem>& problems, const QString& checkedText) {
    m_checkedText = checkedText;
    m_list->clear();
    // The rows are built apart from the list and added in a single addTopLevelItems call.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(problems.size());
    // A page may have a hundred thousand problems and only three icons:
    // each is read once, and the rows share it.
    QHash<QString, QIcon> icons;
    for (const tools::SyntaxProblem& problem : problems) {
        auto* row = new QTreeWidgetItem({problem.name, problem.description()});
        const QString iconName = problem.icon();
        auto icon = icons.constFind(iconName);
        if (icon == icons.constEnd())
            icon = icons.insert(iconName, QIcon(controls::LoadIconResource(iconName)));
        row->setIcon(0, *icon);
        // Column 0's UserRole holds the tag text, which viewTag reads as "start,length".
        row->setData(0, Qt::UserRole, problem.tagText());
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    // Names longer than the column's room widen it, never cut it.
    m_list->resizeColumnToContents(0);
    if (m_list->columnWidth(0) < tagColumnWidth(*m_list))
        m_list->header()->resizeSection(0, tagColumnWidth(*m_list));
}

// Rebuilds the shared model from scratch each time, so the states match the document at the moment
// of the click. Add's last argument is true for View when no document is open or the design view
// is visible. For Refresh it is true only when no document is open.
void frmResults::BuildSyntaxMenu() {
    const bool open = m_c.documentOpen && m_c.documentOpen();
    const bool design = m_c.designVisible && m_c.designVisible();
    clsMenus& menus = m_menu->Menus();
    menus.Clear();
    std::shared_ptr<clsMenu> menu = menus.Add(QString());
    menu->Add(QStringLiteral("View"), QStringLiteral("&View Tag in Document Source"), QString(), QString(),
              false, false, !open || design);
    menu->Add(QStringLiteral("Bar1"), QStringLiteral("-"));
    menu->Add(QStringLiteral("Syntax Checker"), QStringLiteral("Refresh S&yntax Checker"), QString(),
              QString(), false, false, !open);
}

// Insert Image's last argument is false only when a document is open, the click was over an image
// and the design view is hidden. Edit and Properties depend only on an image being under the
// click. Browse, Files Sidebar and Refresh pass no such argument.
void frmResults::BuildThumbnailMenu(bool overImage) {
    const bool open = m_c.documentOpen && m_c.documentOpen();
    const bool design = m_c.designVisible && m_c.designVisible();
    clsMenus& menus = m_menu->Menus();
    menus.Clear();
    std::shared_ptr<clsMenu> menu = menus.Add(QString());
    menu->Add(QStringLiteral("InsertImage"), QStringLiteral("&Insert Image into Document"), QString(),
              QStringLiteral("insertintodoc"), false, false, !open || !overImage || design);
    menu->Add(QStringLiteral("ImageOpen"), QStringLiteral("&Edit Image..."), QString(), QString(), false,
              false, !overImage);
    menu->Add(QStringLiteral("Bar1"), QStringLiteral("-"));
    menu->Add(QStringLiteral("ImageProperties"), QStringLiteral("&Properties"), QString(), QString(), false,
              false, !overImage);
    menu->Add(QStringLiteral("Bar2"), QStringLiteral("-"));
    menu->Add(QStringLiteral("Browse"), QStringLiteral("&Browse to a Folder"), QString(),
              QStringLiteral("folderbrowse"));
    menu->Add(QStringLiteral("Files Sidebar"), QStringLiteral("Load from &Files Sidebar Folder"));
    menu->Add(QStringLiteral("Bar3"), QStringLiteral("-"));
    menu->Add(QStringLiteral("Thumbnail Viewer"), QStringLiteral("&Refresh Thumbnail Viewer"));
}

void frmResults::Command(const QString& key) {
    // Viewer and View keys are handled here. Refresh sets the viewer's own path again to reload
    // it. Anything else, such as "Syntax Checker" from the list menu, goes to dispatch, and it is
    // dropped when there is no dispatch.
    if (key == u"View")
        viewTag();
    else if (key == u"Browse")
        m_viewer->setPath(modMain::BrowseForFolder(this));
    else if (key == u"Files Sidebar")
        m_viewer->setPath(m_c.localFilesFolder ? m_c.localFilesFolder() : QString());
    else if (key == u"ImageOpen")
        platform::OpenWithTheDesktop(QUrl::fromLocalFile(m_viewer->SelectedImageFile));
    else if (key == u"ImageProperties")
        modMain::ShowFileProperties(m_viewer->SelectedImageFile, this);
    else if (key == u"InsertImage")
        insertImage();
    else if (key == u"Thumbnail Viewer")
        m_viewer->setPath(m_viewer->Path());
    else if (m_c.dispatch)
        m_c.dispatch(key);
}

// Without an editor nothing is inserted. The tag text comes from tools::ImageTagText, given the
// selected image file, the current document's file and the selected width and height.
void frmResults::insertImage() {
    if (!m_c.editor)
        return;
    const QString document = m_c.currentDocumentFile ? m_c.currentDocumentFile() : QString();
    m_c.editor->InsertTextBlock(tools::ImageTagText(
        m_viewer->SelectedImageFile, document, m_viewer->SelectedImageWidth, m_viewer->SelectedImageHeight));
    // Tell receives the image's address as modMain::FileAddress gives it against the document's
    // folder, together with the document.
    FileAddressNote::Tell({modMain::FileAddress(m_viewer->SelectedImageFile, modMain::PathOnly(document))},
                          document);
}

// Selects the row's tag again. Once the text has changed since the check,
// the rows' places name other text: the user is told, and nothing is
// selected that a Delete would then remove.
void frmResults::viewTag() {
    // Without an editor there is nothing to select in.
    if (!m_c.editor)
        return;
    const QTreeWidgetItem* row = m_list->currentItem();
    // With no current row, the changed-text check is skipped.
    if (row && !m_c.editor->HoldsText(m_checkedText)) {
        platform::MsgBox(QStringLiteral("The document has changed since its syntax was checked, so these "
                                        "results no longer show where the tags are.  Check the syntax "
                                        "again to see them."),
                         platform::vbInformation);
        return;
    }
    const QString tagText = row ? row->data(0, Qt::UserRole).toString() : QString();
    // Reads "start,length": for "120,7" the comma is at 3, start is 120 and length is 7. Text with
    // no comma is read whole as the start, with length 0.
    const qsizetype comma = tagText.indexOf(u',');
    const int start = int(platform::Val(comma < 0 ? tagText : tagText.left(comma)));
    const int length = comma < 0 ? 0 : int(platform::Val(tagText.mid(comma + 1)));
    m_c.editor->SetSelection(start, length);
}

// The window lives until the main window goes; closing only hides it, so
// its rows and place are there when it shows again.
void frmResults::closeEvent(QCloseEvent* event) {
    hide();
    event->ignore();
}

// Lays the window out by hand. The tab strip fills a band of height s along the bottom, where s is
// the tab height for the strip's font plus 4. The one-pixel line sits on that band's top edge. The
// list and the viewer share all the space above, and only one of them is shown at a time. If
// TabHeightFor gives 22, then s is 26, and a 300-pixel window leaves 274 for the list.
void frmResults::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int s = EdgedTab::TabHeightFor(m_tabs->fontMetrics().height()) + 4;
    m_tabs->setGeometry(0, h - s, w, s);
    m_tabs->Refresh();
    m_line->setGeometry(0, h - s, w, 1);
    m_list->setGeometry(0, 0, w, h - s);
    m_viewer->setGeometry(0, 0, w, h - s);
}

// Only a right-button release on the list's viewport opens the syntax menu, and every other event
// passes on. The point is mapped from viewport to window coordinates because PopupMenu is given
// this window. Returning true keeps the release from the list.
bool frmResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        BuildSyntaxMenu();
        const QPoint inWindow = m_list->viewport()->mapTo(this, at);
        m_menu->PopupMenu(this, inWindow.x(), inWindow.y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
