/*
 * Shows a property grid: the rows in m_model are laid out by LayOutPropertySheet and painted by
 * PaintPropertySheet into an off-screen image, which paintEvent copies onto the widget. An
 * off-screen line edit, txtFocus, holds the keyboard focus and turns keys into row moves.
 * txtVisible lies over the selected row's value, and a drop-down list, a file dialog, a color
 * pop-up or the host's style editor can fill it. Every stored change goes through storeValue and
 * RaiseChange, which emits Change with output built from all rows.
 */
#include "controls/PropertySheet.h"

#include "controls/FileAddressNote.h"
#include "controls/PropertySheetDocuments.h"
#include "controls/PropertySheetOutput.h"
#include "controls/frmColor.h"
#include "core/Dialogs.h"
#include "core/HtmlColors.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/modGDI.h"
#include "platform/KeyHandOver.h"
#include "platform/UiSeam.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <limits>

namespace {

constexpr int kSplitterBarHeight = 4; // 60 twips at 96 dots per inch
// The most entries the drop-down list shows before it scrolls: eight entries in rows 21 high make
// a list 5 × 17 pixels high, plus its frame.
constexpr int kListRows = 5;

// Entries of a delimited list, each trimmed: an empty piece between two
// delimiters is an entry, a trailing delimiter ends the list.
QStringList splitEntries(QString list, QChar delimiter) {
    QStringList entries;
    // Example: "a||b|" gives "a", "" and "b"; nothing follows the trailing delimiter because the
    // list is empty once it is cut off.
    while (!list.isEmpty()) {
        const qsizetype at = list.indexOf(delimiter);
        entries << (at < 0 ? list : list.left(at)).trimmed();
        list = at < 0 ? QString() : list.mid(at + 1);
    }
    return entries;
}

QStringList sortedFontFamilies() {
    // Sorted without regard to case for the font drop-down; the constructor reads them once, so
    // fonts added later are not offered.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

void setBackground(QWidget* w, int systemColor) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, modGDI::ToQColor(systemColor));
    w->setPalette(palette);
}

} // namespace

PropertySheet::PropertySheet(QWidget* parent, PropertySheetVariant variant)
    : QWidget(parent), m_model(variant) {
    m_paint.styleRowsAreLists = variant == PropertySheetVariant::StyleEditor;
    setObjectName(QStringLiteral("PropertySheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    createChildren();
    lstSortedFonts = sortedFontFamilies();
    connect(qApp, &QApplication::focusChanged, this, &PropertySheet::onFocusChanged);
    // Row 0 stands for no row: nothing is selected, the caption and description become a single
    // space, and the first image is painted.
    SelectRow(0);
}

PropertySheet::~PropertySheet() {
    // Disconnected here, before QWidget's destructor deletes the children, so that focus leaving a
    // deleted child does not call onFocusChanged on a sheet that is already partly destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void PropertySheet::createChildren() {
    txtFocus = new QLineEdit(this);
    txtFocus->setObjectName(QStringLiteral("txtFocus"));
    // Placed above the widget's top edge so it never shows; as the focus proxy it takes the focus
    // given to the sheet, and its keys reach focusHolderKey.
    txtFocus->setGeometry(0, -40, 20, 20);
    txtFocus->installEventFilter(this);
    setFocusProxy(txtFocus);
    setFocusPolicy(Qt::StrongFocus);

    txtVisible = new QLineEdit(this);
    txtVisible->setObjectName(QStringLiteral("txtVisible"));
    txtVisible->setFrame(false);
    // A line edit cuts its text at 32767 characters by default; a longer
    // value would be committed cut when its row is left.
    txtVisible->setMaxLength(std::numeric_limits<int>::max());
    txtVisible->hide();
    txtVisible->installEventFilter(this);

    lstDropDown = new QListWidget(this);
    lstDropDown->setObjectName(QStringLiteral("lstDropDown"));
    lstDropDown->setFrameShape(QFrame::Box);
    lstDropDown->setLineWidth(1);
    lstDropDown->setUniformItemSizes(true);
    lstDropDown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstDropDown->hide();
    lstDropDown->installEventFilter(this);
    lstDropDown->viewport()->installEventFilter(this);
    connect(lstDropDown, &QListWidget::itemSelectionChanged, this, [this] {
        const auto chosen = lstDropDown->selectedItems();
        // Filling the list changes the selection too, and m_fillingList keeps that from writing
        // into the edit box; a chosen entry is copied in and selected.
        if (m_fillingList || chosen.isEmpty())
            return;
        txtVisible->setText(chosen.constFirst()->text());
        txtVisible->selectAll();
    });

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setSingleStep(1);
    VScroll->setPageStep(5);
    VScroll->setFocusPolicy(Qt::NoFocus);
    VScroll->hide();
    // Changes that placeScrollBar makes itself are ignored there through m_settingScroll.
    connect(VScroll, &QScrollBar::valueChanged, this, &PropertySheet::onScrollValueChanged);

    picSplitter = new QWidget(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    setBackground(picSplitter, -15);
    picSplitter->setCursor(Qt::SplitVCursor);
    picSplitter->installEventFilter(this);
}

// ---- members of the host interface ----

void PropertySheet::Add(int PropertyType, const QString& Caption, const QString& Desc,
                        const QString& Category, const QString& DefaultItems, const QString& InitValue) {
    // Nothing is laid out or painted here; Refresh or a later selection does that.
    m_model.Add(PropertyType, Caption, Desc, Category, DefaultItems, InitValue);
}

void PropertySheet::Clear() {
    m_model.Clear();
    SelectRow(0);
}

void PropertySheet::ClearValues() {
    m_model.ClearValues();
    // The edit box is emptied along with the values, so it does not show a value that is no longer
    // stored.
    txtVisible->clear();
}

void PropertySheet::setValue(int index, const QString& value) {
    m_model.setValue(index, value);
    // Only the selected property row's box follows the new value; cursor position 0 shows the
    // start of a long value.
    if (index >= 1 && index == m_model.selectedRow() && isPropertyRow(index)) {
        txtVisible->setText(value);
        txtVisible->setCursorPosition(0);
    }
}

void PropertySheet::Refresh() {
    repaintSheet();
}

void PropertySheet::setBorderStyle(int style) {
    m_borderStyle = style;
    placeChildrenOnResize();
}

void PropertySheet::setNoItemsMessage(const QString& message) {
    m_paint.noItemsMessage = message;
    if (m_model.Count() == 0)
        repaintSheet();
}

QString PropertySheet::SelectedItem() const {
    const int n = m_model.selectedRow();
    return m_model.isRow(n) ? m_model.item(n).Caption : QString();
}

void PropertySheet::setSelectedItem(const QString& name) {
    // find gives 0 when no row has that name.
    if (m_model.find(name) == 0)
        return;
    // Each visible row whose upper-cased caption equals name is selected in turn, so the last one
    // stays selected.
    for (int n = 1; n <= m_model.Count(); ++n)
        if (m_model.item(n).Caption.toUpper() == name && m_model.item(n).Visible)
            SelectRow(n);
}

void PropertySheet::setSplitter(int height) {
    // m_splitter is the height below the bar's top: placeChildrenOnResize puts the bar at the
    // client height minus it.
    m_splitter = LimitSplitter(height, clientSize().height());
    placeChildrenOnResize();
}

// ---- selection and output ----

bool PropertySheet::isPropertyRow(int n) const {
    return m_model.isRow(n) && !m_model.item(n).isCategory();
}

void PropertySheet::storeValue(int n, const QString& value) {
    m_model.setValue(n, value);
    // A URL row also hands its value to modMain::UpdateMRURLs, whose list modMain::GetMRURLs gives
    // back for the URL drop-down.
    if (m_model.item(n).PropertyType == ptURL)
        modMain::UpdateMRURLs(value);
}

void PropertySheet::SelectRow(int n) {
    // Selecting the row that is already selected does nothing, so the edit box keeps its text and
    // cursor.
    if (n >= 1 && n == m_model.selectedRow())
        return;
    if (n >= 1) {
        layOut();
        m_model.scrollIntoView(n);
    }
    const int old = m_model.selectedRow();
    // The old row is stored, and Change emitted, only while the box shows and its text differs
    // from the stored value.
    if (n >= 1 && !txtVisible->isHidden() && isPropertyRow(old) &&
        txtVisible->text() != m_model.item(old).Value) {
        storeValue(old, txtVisible->text());
        RaiseChange();
    }
    // The pending edit is committed above, as typed; moving the focus off
    // the hidden edit box must not commit it a second time.
    m_selectingRow = true;
    hideEditBox();
    m_selectingRow = false;
    // A number that is no row, such as 0, leaves nothing selected.
    m_model.setSelectedRow(m_model.isRow(n) ? n : 0);
    const bool some = m_model.isRow(n);
    m_paint.shownCaption = some ? m_model.item(n).Caption : QStringLiteral(" ");
    m_paint.shownDescription = some ? m_model.item(n).Desc : QStringLiteral(" ");
    // On a category, or with no row, the box keeps its current text.
    txtVisible->setText(isPropertyRow(n) ? m_model.item(n).Value : txtVisible->text());
    txtVisible->setCursorPosition(0);
    const int type = isPropertyRow(n) ? m_model.item(n).PropertyType : ptText;
    // Flag rows are filled only from their drop-down, which offers an empty entry and "[Specify]".
    txtVisible->setReadOnly(type == ptReadOnly || type == ptFlag);
    repaintSheet();
}

void PropertySheet::RaiseChange() {
    // The output is built from every row, not only the changed one, and Change carries the offset
    // and length that BuildPropertySheetOutput gives with it.
    const PropertySheetOutput built = BuildPropertySheetOutput(
        m_model.rows(), m_model.selectedRow(), {m_outputStyle, m_tagName, m_styleLineIndent, m_quotedColors});
    QString output = built.Output;
    int offset = built.Offset;
    int length = built.OffsetLength;
    emit Change(output, offset, length);
}

void PropertySheet::SelectNextRow() {
    // Each of these moves selects the row the model names; the model gives 0 when there is none,
    // and then nothing changes.
    if (const int n = m_model.nextRow())
        SelectRow(n);
}

void PropertySheet::SelectPreviousRow() {
    if (const int n = m_model.previousRow())
        SelectRow(n);
}

void PropertySheet::SelectFirstRow() {
    if (const int n = m_model.firstRow())
        SelectRow(n);
}

void PropertySheet::SelectLastRow() {
    if (const int n = m_model.lastRow())
        SelectRow(n);
}

void PropertySheet::SelectPageDown() {
    if (const int n = m_model.pageDown())
        SelectRow(n);
}

void PropertySheet::SelectPageUp() {
    if (const int n = m_model.pageUp())
        SelectRow(n);
}

void PropertySheet::fold(int category, bool expanded) {
    m_model.setExpanded(category, expanded);
    const int selected = m_model.selectedRow();
    // A row inside a folded category is hidden, so the selection moves to the category: with rows
    // 4 to 6 under category 3 and row 5 selected, folding 3 selects row 3.
    if (!expanded && selected > category && m_model.categoryOf(selected) == category)
        SelectRow(category);
    repaintSheet();
}

// ---- geometry and painting ----

QSize PropertySheet::clientSize() const {
    // Border style 1 draws a one-pixel frame around the widget, so the client area is two pixels
    // smaller each way and starts at (1, 1), the origin the other methods add.
    const int border = m_borderStyle == 1 ? 2 : 0;
    return QSize(std::max(width() - border, 0), std::max(height() - border, 0));
}

int PropertySheet::rowHeight() const {
    // Example: a font 16 pixels high gives rows 21 high, and drop-down entries 17 high.
    return QFontMetrics(font()).height() + 5;
}

PropertySheetGeometry PropertySheet::layOut() {
    const QFontMetrics metrics(font());
    PropertySheetLayoutInput input;
    input.clientWidth = clientSize().width();
    input.clientHeight = clientSize().height();
    input.rowHeight = rowHeight();
    input.splitter = m_splitter;
    input.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VScroll);
    // The layout measures captions through this callback, in the sheet's own font.
    input.captionWidth = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    return LayOutPropertySheet(m_model, input);
}

void PropertySheet::repaintSheet() {
    m_geometry = layOut();
    // At least 1 × 1, so a collapsed widget still has an image to paint and copy.
    const QSize size = clientSize().expandedTo(QSize(1, 1));
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and made anew only when that size changes: a 200 × 100
    // client at ratio 1.5 takes a 300 × 150 image.
    if (m_image.size() != size * ratio) {
        m_image = QImage(size * ratio, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
    }
    m_paint.hasFocus = m_hasFocus;
    m_paint.font = font();
    {
        QPainter painter(&m_image);
        PaintPropertySheet(painter, m_model, m_geometry, m_paint);
    }
    // These come after the paint because they read the layout in m_geometry and the edit box
    // position in m_paint.
    placeEditBox();
    placeScrollBar();
    update();
}

void PropertySheet::placeEditBox() {
    const int origin = m_borderStyle == 1 ? 1 : 0;
    if (!m_paint.editPlaced) {
        hideEditBox();
        return;
    }
    // The box shows only while the sheet has the focus and the box, with 3 pixels above and below,
    // ends above D, the bottom of the rows: with editY 40 and a box 20 high, D must be at least
    // 60.
    const int top = m_paint.editY - 3;
    if (m_hasFocus) {
        if (top + txtVisible->height() + 3 <= m_geometry.D)
            txtVisible->show();
        else
            hideEditBox();
    }
    // The box is placed even while hidden, so onFocusChanged can show it where it belongs.
    txtVisible->setGeometry(origin + m_paint.editX, origin + m_paint.editY, std::max(m_paint.editWidth, 0),
                            m_paint.editHeight);
}

void PropertySheet::placeScrollBar() {
    const int origin = m_borderStyle == 1 ? 1 : 0;
    if (!m_geometry.scrollNeeded) {
        VScroll->hide();
        return;
    }
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VScroll);
    VScroll->setGeometry(origin + clientSize().width() - width, origin, width, std::max(m_geometry.D, 0));
    // Without the flag, setValue would reach onScrollValueChanged, which would set the first shown
    // row and repaint again.
    m_settingScroll = true;
    VScroll->setRange(0, std::max(m_geometry.scrollMax, 0));
    VScroll->setValue(m_geometry.scrollValue);
    m_settingScroll = false;
    VScroll->show();
}

void PropertySheet::hideEditBox() {
    // The focus goes to the holder before the box hides, so the sheet keeps the keyboard focus;
    // the box's FocusOut then commits unless SelectRow is under way.
    if (txtVisible->hasFocus())
        txtFocus->setFocus(Qt::OtherFocusReason);
    txtVisible->hide();
}

void PropertySheet::placeChildrenOnResize() {
    const QSize client = clientSize();
    const int origin = m_borderStyle == 1 ? 1 : 0;
    // The splitter is limited again by LimitSplitter for the new height before the bar is placed
    // at D.
    m_splitter = LimitSplitter(m_splitter, client.height());
    const int D = client.height() - m_splitter;
    picSplitter->setGeometry(origin, origin + D, client.width(), kSplitterBarHeight);
    // A box reaching the bar would cover it, so it hides.
    if (txtVisible->geometry().bottom() - origin >= D)
        hideEditBox();
    txtFocus->move(0, -txtFocus->height() - 20);
    repaintSheet();
}

void PropertySheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int origin = m_borderStyle == 1 ? 1 : 0;
    // The image already holds every row; for border style 1 the frame is drawn around it on the
    // widget.
    painter.drawImage(origin, origin, m_image);
    if (origin) {
        painter.setPen(modGDI::ToQColor(-modGDI::COLOR_BTNTEXT));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PropertySheet::resizeEvent(QResizeEvent*) {
    placeChildrenOnResize();
}

void PropertySheet::onScrollValueChanged(int value) {
    if (m_settingScroll)
        return;
    lstDropDown->hide();
    // A scroll value v puts visible row v + 1 at the top, so value 0 shows the first visible row;
    // the drop-down is hidden first, as its row may move.
    if (const int n = m_model.visibleRow(value + 1))
        m_model.setFirstShownRow(n);
    repaintSheet();
}

void PropertySheet::wheelEvent(QWheelEvent* event) {
    if (!VScroll->isHidden()) {
        // Each wheel event moves one row whatever its size, and a delta of 0 counts as down.
        if (event->angleDelta().y() <= 0 && VScroll->value() < VScroll->maximum())
            VScroll->setValue(VScroll->value() + 1);
        else if (event->angleDelta().y() > 0 && VScroll->value() > 0)
            VScroll->setValue(VScroll->value() - 1);
    }
    // Accepted even without a scrollbar, so the wheel never scrolls a parent.
    event->accept();
}

// ---- focus and commit ----

void PropertySheet::onFocusChanged(QWidget* old, QWidget* now) {
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // Moves between the sheet's own children are ignored; only focus entering or leaving the sheet
    // shows or hides the edit box and repaints the focus look.
    if (inside(old) == inside(now))
        return;
    m_hasFocus = inside(now);
    if (m_hasFocus && isPropertyRow(m_model.selectedRow())) {
        txtVisible->show();
        txtVisible->deselect();
    }
    if (!m_hasFocus)
        txtVisible->hide();
    repaintSheet();
}

void PropertySheet::CommitPendingEdit() {
    const int n = m_model.selectedRow();
    // Trimmed text is compared, so whitespace typed around an unchanged value is not committed.
    if (isPropertyRow(n) && !txtVisible->isReadOnly() &&
        txtVisible->text().trimmed() != m_model.item(n).Value)
        commitEdit();
}

void PropertySheet::commitEdit() {
    const int n = m_model.selectedRow();
    if (isPropertyRow(n)) {
        const QString text = txtVisible->text().trimmed();
        // The edit box shows what is stored, or selecting another row would
        // store the untrimmed text over the committed value.
        if (txtVisible->text() != text)
            txtVisible->setText(text);
        if (text != m_model.item(n).Value) {
            storeValue(n, text);
            RaiseChange();
        }
    }
    // The sheet repaints even when nothing changed.
    repaintSheet();
    txtVisible->setCursorPosition(0);
    txtVisible->deselect();
}

// ---- mouse ----

void PropertySheet::mousePressEvent(QMouseEvent* event) {
    // A press first takes the focus to the holder, so a pending edit in the box is committed
    // through its FocusOut.
    if (!txtFocus->hasFocus())
        txtFocus->setFocus(Qt::MouseFocusReason);
    const int origin = m_borderStyle == 1 ? 1 : 0;
    const QPoint at = event->position().toPoint() - QPoint(origin, origin);
    // The last row drawn may show only in part above the description: a
    // click on it selects it, and selecting scrolls it into view.
    const int rowsBottom = std::min(m_geometry.D, int(m_geometry.laidOut.size()) * m_geometry.R);
    // A press with any other button, or below the rows, only repaints.
    if (event->button() != Qt::LeftButton || at.y() >= rowsBottom) {
        repaintSheet();
        return;
    }
    pressOnRow(at);
}

void PropertySheet::pressOnRow(const QPoint& at) {
    const int n = m_model.rowOnLine(at.y() / std::max(m_geometry.R, 1) + 1);
    if (!m_model.isRow(n))
        return;
    if (m_model.item(n).isCategory()) {
        // The left margin of a category toggles its folding; a click elsewhere on it selects it.
        if (at.x() < kSheetMargin)
            fold(n, !m_model.item(n).Expanded);
        else
            SelectRow(n);
        return;
    }
    auto& b1 = m_paint.button1;
    auto& b2 = m_paint.button2;
    // On a property row the margin only repaints.
    if (at.x() < kSheetMargin) {
        repaintSheet();
    } else if (b1.shown && b1.contains(at.x(), at.y())) {
        // A press only marks the button; it acts on release over it, and drawnPressed follows the
        // pointer meanwhile.
        b1.pressed = b1.drawnPressed = true;
        b2.pressed = false;
        repaintSheet();
    } else if (b2.shown && b2.contains(at.x(), at.y())) {
        b2.pressed = b2.drawnPressed = true;
        b1.pressed = false;
        repaintSheet();
    } else {
        SelectRow(n);
    }
}

void PropertySheet::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int origin = m_borderStyle == 1 ? 1 : 0;
    const QPoint at = event->position().toPoint() - QPoint(origin, origin);
    PropertySheetButton* b = m_paint.button1.pressed   ? &m_paint.button1
                             : m_paint.button2.pressed ? &m_paint.button2
                                                       : nullptr;
    if (!b)
        return;
    const bool over = b->contains(at.x(), at.y());
    if (over != b->drawnPressed) {
        b->drawnPressed = over;
        repaintSheet();
    }
}

void PropertySheet::mouseReleaseEvent(QMouseEvent* event) {
    const int origin = m_borderStyle == 1 ? 1 : 0;
    const QPoint at = event->position().toPoint() - QPoint(origin, origin);
    // Only a button pressed earlier acts; with none pressed the release does nothing.
    if (m_paint.button1.pressed)
        releaseButton1(at);
    else if (m_paint.button2.pressed)
        releaseButton2(at);
}

void PropertySheet::releaseButton1(const QPoint& at) {
    // Copied before the repaint, so the position tested is the one the press found.
    const PropertySheetButton opener = m_paint.button1;
    m_paint.button1.pressed = m_paint.button2.pressed = false;
    repaintSheet();
    // Released off the button, or with no property row selected, nothing opens.
    if (!opener.contains(at.x(), at.y()) || !isPropertyRow(m_model.selectedRow()))
        return;
    switch (m_model.item(m_model.selectedRow()).PropertyType) {
    // Style rows open a list in the style editor variant and ask the host's style editor
    // otherwise.
    case ptStyle:
        if (m_model.variant() == PropertySheetVariant::StyleEditor)
            openDropDown(dropDownEntries(false), opener);
        else
            editStyle();
        return;
    case ptFile:
        browseFile();
        return;
    case ptColor:
        pickColor();
        return;
    default:
        openDropDown(dropDownEntries(false), opener);
    }
}

void PropertySheet::releaseButton2(const QPoint& at) {
    const PropertySheetButton opener = m_paint.button2;
    m_paint.button1.pressed = m_paint.button2.pressed = false;
    repaintSheet();
    // The second button always offers the URL list.
    if (opener.contains(at.x(), at.y()))
        openDropDown(dropDownEntries(true), opener);
}

// ---- the drop editors ----

void PropertySheet::editStyle() {
    // The host answers later through StyleEdited, which finds the row again by this caption.
    m_styleEditedFor = m_model.item(m_model.selectedRow()).Caption;
    emit EditStyle(txtVisible->text());
}

void PropertySheet::StyleEdited(const QString& value) {
    const int n = m_model.find(m_styleEditedFor);
    if (!isPropertyRow(n))
        return;
    // The row is selected again before the value goes in, since commitEdit stores into the
    // selected row.
    SelectRow(n);
    txtVisible->setText(value);
    commitEdit();
}

// The drop editors run event loops (dialogs, the host's style editor); a
// result is taken only while the row they were opened for is still selected.
bool PropertySheet::stillSelected(int n, const QString& caption) const {
    return m_model.selectedRow() == n && isPropertyRow(n) && m_model.item(n).Caption == caption;
}

void PropertySheet::browseFile() {
    const int n = m_model.selectedRow();
    const QString caption = m_model.item(n).Caption;
    QString file;
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdAllFiles, file, QString(), 0, QString(), this))
        return;
    // The dialog runs an event loop; its file is dropped if the selection moved meanwhile.
    if (!stillSelected(n, caption))
        return;
    const clsPropertyItem& row = m_model.item(m_model.selectedRow());
    const PropertySheetDocuments* documents = propertySheetDocuments();
    QString document;
    bool asURL = false;
    if (m_model.variant() == PropertySheetVariant::MainProgram && documents && documents->Count() > 0) {
        document = documents->CurrentFileName();
        const QString folder = modMain::PathOnly(document);
        // In the main program, with a document open, a row named "File" takes a path relative to
        // the document's folder, and any other file row takes an address from
        // modMain::FileAddress.
        asURL = row.Caption != QLatin1String("File");
        // A document never saved has no folder to be relative to.
        if (asURL)
            file = modMain::FileAddress(file, folder);
        else if (!folder.isEmpty())
            file = modMain::RelativePath(file, folder, false);
    }
    txtVisible->setFocus(Qt::OtherFocusReason);
    txtVisible->setText(file);
    txtFocus->setFocus(Qt::OtherFocusReason);
    commitEdit();
    if (asURL)
        FileAddressNote::Tell({file}, document);
}

void PropertySheet::pickColor() {
    const clsPropertyItem& row = m_model.item(m_model.selectedRow());
    frmColor popup; // no owner: the pop-up is a window of its own
    popup.StartColor = modGDI::HTMLToColor(row.Value.trimmed());
    const QPoint control = mapToGlobal(QPoint(m_borderStyle == 1 ? 1 : 0, m_borderStyle == 1 ? 1 : 0));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    const int h = popup.height();
    const int w = popup.width();
    // The pop-up opens below the row when it fits on the primary screen, else above: with the
    // sheet at y 300, a row bottom of 60 and a pop-up 200 high on a screen 768 high, it opens at
    // 360.
    const int top =
        control.y() + row.Bottom + h <= screenHeight ? control.y() + row.Bottom : control.y() + row.Top - h;
    // It lines up either with the value column's left edge or with its right edge at the first
    // button's.
    const int left =
        m_colorAlignLeft ? control.x() + m_geometry.divider + 1 : control.x() + m_paint.button1.right - w;
    popup.move(left, top);
    const int n = m_model.selectedRow();
    const QString caption = row.Caption;
    platform::ui().execDialog(popup);
    if (!stillSelected(n, caption))
        return;
    // A cancelled pop-up leaves the box text as it was; commitEdit still runs and repaints.
    if (!popup.Aborted) {
        txtVisible->show();
        txtVisible->setFocus(Qt::OtherFocusReason);
        txtVisible->setText(popup.ColorString);
    }
    txtFocus->setFocus(Qt::OtherFocusReason);
    commitEdit();
}

QStringList PropertySheet::dropDownEntries(bool forButton2) const {
    const clsPropertyItem& row = m_model.item(m_model.selectedRow());
    // The second button and URL rows list the URLs from modMain::GetMRURLs split at ';', and other
    // rows their DefaultItems split at '|'.
    if (forButton2 || row.PropertyType == ptURL)
        return splitEntries(modMain::GetMRURLs(), u';');
    if (row.PropertyType == ptFlag)
        return {QString(), QStringLiteral("[Specify]")};
    if (row.PropertyType == ptFont)
        return lstSortedFonts;
    return splitEntries(row.DefaultItems, u'|');
}

void PropertySheet::openDropDown(const QStringList& entries, const PropertySheetButton& opener) {
    const clsPropertyItem& row = m_model.item(m_model.selectedRow());
    const int R = m_geometry.R;
    const int itemHeight = R - 4;
    // The flag keeps the fill from writing into the edit box through the selection handler.
    m_fillingList = true;
    lstDropDown->clear();
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry, lstDropDown);
        item->setSizeHint(QSize(0, itemHeight));
    }
    lstDropDown->setCurrentItem(nullptr);
    lstDropDown->clearSelection();
    m_fillingList = false;
    const int frame = 2 * lstDropDown->frameWidth();
    // At most kListRows entries show: eight entries of 17 pixels make 85 pixels plus the frame on
    // both sides.
    const int height = itemHeight * std::min<int>(int(entries.size()), kListRows) + frame;
    const int origin = m_borderStyle == 1 ? 1 : 0;
    // The list opens below the row when it fits in the client area, else above it.
    const int top = row.Top + R + height <= clientSize().height() ? row.Bottom : row.Top - height;
    // It spans from just right of the divider to the opening button's right edge.
    lstDropDown->setGeometry(origin + m_geometry.divider + 1, origin + top,
                             opener.right - m_geometry.divider - 1, height);
    // Escape in the list puts this text back.
    m_listRestoreText = txtVisible->text();
    lstDropDown->show();
    lstDropDown->raise();
    lstDropDown->setFocus(Qt::OtherFocusReason);
    // Taking the focus makes the first entry current; nothing is chosen yet,
    // so the first Down must choose the first entry.
    lstDropDown->setCurrentIndex(QModelIndex());
}

void PropertySheet::closeDropDownInto(bool restore) {
    if (restore)
        txtVisible->setText(m_listRestoreText);
    txtVisible->setFocus(Qt::OtherFocusReason);
    txtVisible->setCursorPosition(0);
    txtVisible->deselect();
    txtFocus->setFocus(Qt::OtherFocusReason);
    lstDropDown->hide();
    commitEdit();
}

// ---- keyboard, focus events and the splitter bar ----

bool PropertySheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Events are routed by the child they are for; returning true swallows the event.
    if (watched == txtFocus) {
        if (type == QEvent::KeyPress)
            return focusHolderKey(static_cast<QKeyEvent*>(event));
        // The holder losing the focus is noted so that the box, taking it next by keyboard,
        // selects its text; any other FocusIn clears the note below.
        if (type == QEvent::FocusOut)
            m_holderJustLostFocus = true;
    } else if (watched == txtVisible) {
        if (type == QEvent::KeyPress)
            return editBoxKey(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) {
            const bool byMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            if (m_holderJustLostFocus && !byMouse && !m_editMousePressed)
                txtVisible->selectAll();
            // The text at focus-in is what Escape in the box restores.
            m_restoreText = txtVisible->text();
            m_editMousePressed = false;
        }
        // During SelectRow the old row is already stored, so losing the focus must not commit
        // again.
        if (type == QEvent::FocusOut && !m_selectingRow)
            commitEdit();
    } else if (watched == lstDropDown) {
        if (type == QEvent::KeyPress)
            return dropDownKey(static_cast<QKeyEvent*>(event));
        // Losing the focus hides the list without a commit here.
        if (type == QEvent::FocusOut)
            lstDropDown->hide();
    } else if (watched == lstDropDown->viewport()) {
        if (type == QEvent::MouseButtonRelease) {
            // A click on an entry has already copied it through the selection handler; the release
            // closes the list and commits it.
            closeDropDownInto(false);
            return true;
        }
    } else if (watched == picSplitter) {
        return splitterMouse(event);
    }
    if (type == QEvent::FocusIn && watched != txtFocus)
        m_holderJustLostFocus = false;
    return QWidget::eventFilter(watched, event);
}

bool PropertySheet::focusHolderKey(QKeyEvent* event) {
    // An empty sheet swallows every key but Tab and Back-Tab, so the focus can still leave it.
    if (m_model.Count() == 0)
        return event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
    const int selected = m_model.selectedRow();
    const bool category = m_model.isRow(selected) && m_model.item(selected).isCategory();
    switch (event->key()) {
    case Qt::Key_Down:
        SelectNextRow();
        return true;
    case Qt::Key_Up:
        SelectPreviousRow();
        return true;
    case Qt::Key_Left:
        if (category && m_model.item(selected).Expanded)
            fold(selected, false);
        else
            SelectPreviousRow();
        return true;
    case Qt::Key_Right:
        if (category && !m_model.item(selected).Expanded)
            fold(selected, true);
        else
            SelectNextRow();
        return true;
    case Qt::Key_Home:
        SelectFirstRow();
        return true;
    case Qt::Key_End:
        SelectLastRow();
        return true;
    case Qt::Key_PageUp:
        SelectPageUp();
        return true;
    case Qt::Key_PageDown:
        SelectPageDown();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Swallowed, so they go no further than the holder.
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString typed = event->text();
    // Keys that type nothing are swallowed too.
    if (!platform::TypesPrintable(typed))
        return true;
    // With no edit box shown, as on a category, typing does nothing; otherwise the key is handed
    // to the box, so the first character starts the edit.
    if (txtVisible->isHidden())
        return true;
    // The edit box of a read-only or flag row takes the focus but no text.
    platform::HandKeyToEditor(*txtVisible, *event);
    return true;
}

bool PropertySheet::editBoxKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtFocus->setFocus(Qt::OtherFocusReason);
        commitEdit();
        return true;
    case Qt::Key_Escape:
        // Escape puts back the text the box had when it took the focus, then commits it.
        txtVisible->setText(m_restoreText);
        txtFocus->setFocus(Qt::OtherFocusReason);
        commitEdit();
        return true;
    default:
        return false;
    }
}

bool PropertySheet::dropDownKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return keeps the chosen entry; Escape below restores the text from before the list
        // opened.
        closeDropDownInto(false);
        return true;
    case Qt::Key_Escape:
        closeDropDownInto(true);
        return true;
    default:
        return false;
    }
}

bool PropertySheet::splitterMouse(QEvent* event) {
    const int origin = m_borderStyle == 1 ? 1 : 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // m_splitterGrab holds where in the bar it was grabbed, and is below 0 while no drag is
        // under way.
        m_splitterGrab = mouse->position().toPoint().y();
        setBackground(picSplitter, -16);
        // Raised while dragged, so no child covers it.
        picSplitter->raise();
        return true;
    }
    case QEvent::MouseMove: {
        if (m_splitterGrab < 0)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int wanted =
            picSplitter->mapToParent(mouse->position().toPoint()).y() - origin - m_splitterGrab;
        // The bar's top stays at least 100 pixels down and 40 above the bottom: in a client 400
        // high, a wanted 380 becomes 360.
        const int top = std::min(std::max(wanted, 100), clientSize().height() - 40);
        picSplitter->move(picSplitter->x(), origin + top);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_splitterGrab < 0)
            return false;
        m_splitterGrab = -1;
        setBackground(picSplitter, -15);
        // The new splitter is the height below the bar's top, and placeChildrenOnResize lays
        // everything out from it.
        m_splitter = clientSize().height() - (picSplitter->y() - origin);
        picSplitter->lower();
        placeChildrenOnResize();
        return true;
    }
    default:
        return false;
    }
}
