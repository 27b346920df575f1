/*
 * Shows a folder's pictures as a scrolled grid of small labels, one per record, with a status
 * strip laid over the bottom. setPath runs loadImages, which lists the files and then decodes each
 * thumbnail while pumping events so the window stays live. A path set during that pumping makes
 * the load return, and the loop in setPath then starts again. arrange turns the control size into
 * columns and a scroll range, and placeParts positions the frame, bar and strip on every resize
 * and scroll. An event filter on the frame and on each thumbnail drives the status text, the
 * IMG-tag drag and the context-menu signal.
 */
#include "tools/ThumbnailViewer.h"

#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "panes/FileKinds.h"
#include "platform/RegularFile.h"
#include "platform/VbConvert.h"
#include "tools/ThumbnailLayout.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

using namespace tools;

ThumbnailViewer::ThumbnailViewer(QWidget* parent)
    : QWidget(parent), m_frame(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_strip(new QWidget(this)), m_status(new QLabel(QStringLiteral("0 images"), m_strip)) {
    setObjectName(QStringLiteral("TV"));
    m_frame->setObjectName(QStringLiteral("picFrame"));
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    m_scroll->setObjectName(QStringLiteral("VScroll"));
    // The value counts the rows scrolled past, from 0 at the top: the thumb
    // and the arrows run as on any list.
    m_scroll->setRange(0, 0);
    m_scroll->hide();
    // Every scroll moves the frame up by whole rows through placeParts and frameTop.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { placeParts(); });
    m_strip->setObjectName(QStringLiteral("picStatus"));
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_strip->setFixedHeight(m_status->sizeHint().height() + 4);
    // The status line lies over the thumbnails, so a row scrolled under it
    // never hides it.
    m_strip->setAutoFillBackground(true);
    m_strip->raise();
}

ThumbnailViewer::~ThumbnailViewer() = default;

void ThumbnailViewer::setPath(const QString& path) {
    if (path.isEmpty())
        return;
    m_path = modMain::AddSlash(path);
    if (m_loading) {
        // Set from a message the running load let through: that load stops
        // at its next step and this folder loads once it has returned.
        m_restart = true;
        return;
    }
    // The events pumped during a load may destroy the viewer; the guard then ends the loop instead
    // of touching a dead object.
    QPointer<ThumbnailViewer> alive(this);
    do {
        m_restart = false;
        loadImages();
    } while (alive && m_restart);
}

void ThumbnailViewer::Clear() {
    // -1 matches no column count, so the next arrange places and shows every thumbnail anew.
    m_columns = -1;
    m_records.clear();
    // A thumbnail's own mouse handler may be what cleared the viewer (its
    // menu's Refresh): it goes once that handler has returned.
    for (QLabel* thumb : std::as_const(m_thumbs)) {
        thumb->hide();
        thumb->deleteLater();
    }
    m_thumbs.clear();
    m_dragArmed = false;
}

void ThumbnailViewer::loadImages() {
    Clear();
    m_loading = true;
    const QDir folder(m_path);
    // Each pattern's files come sorted by name, one pattern after another, so the records run in
    // pattern order first.
    for (const QString& pattern : panes::PicturePatterns()) {
        const QFileInfoList found = folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& file : found)
            m_records.append({modMain::TrimNull(file.fileName()), QString(), QString(),
                              modMain::SizeToKBText(file.size())});
    }
    const int n = int(m_records.size());
    QPointer<ThumbnailViewer> alive(this);
    for (int i = 0; i < n; ++i) {
        m_status->setText(QString::number(i + 1) + QStringLiteral(" images"));
        emit StatusChange(QStringLiteral("Loading %1 (%2/%3)...").arg(m_path).arg(i + 1).arg(n));
        // Lets the window repaint and take input between pictures; a setPath or a deletion that
        // happens here is checked straight after.
        QCoreApplication::processEvents();
        if (!alive)
            return;
        // The newer folder is left to setPath's loop, whose next loadImages clears what this one
        // made.
        if (m_restart) {
            m_loading = false;
            return;
        }
        loadThumbnail(i);
    }
    // The thumbnails were made hidden and unplaced, so this forces arrange to place and show them
    // all.
    m_columns = -1;
    arrange();
    m_loading = false;
    Refresh();
    emit StatusChange(m_path);
}

// Decodes the picture straight at thumbnail size: a folder of large photos
// loads without ever holding one at full size.
void ThumbnailViewer::loadThumbnail(int index) {
    Record& record = m_records[index];
    record.width = record.height = QStringLiteral("?");
    // The label is added before the file is opened, so that thumbnail and record indexes stay
    // equal even for a picture that cannot be read, whose size stays "?".
    auto* thumb = new QLabel(m_frame);
    thumb->setFrameShape(QFrame::Box);
    thumb->setLineWidth(1);
    thumb->setFixedSize(kThumbWidth, kThumbHeight);
    thumb->setScaledContents(true);
    thumb->setMouseTracking(true);
    thumb->installEventFilter(this);
    thumb->hide();
    m_thumbs.append(thumb);
    QFile file;
    if (!platform::OpenRegularFile(file, m_path + record.name))
        return;
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!size.isValid())
        return;
    // A picture cut short still has the size its header gives.
    record.width = QString::number(size.width());
    record.height = QString::number(size.height());
    // Two pixels smaller each way, leaving room for the label's 1-pixel box on each side; the
    // label then stretches the picture to fit.
    reader.setScaledSize(QSize(kThumbWidth - 2, kThumbHeight - 2));
    const QImage picture = reader.read();
    if (!picture.isNull())
        thumb->setPixmap(QPixmap::fromImage(picture));
}

void ThumbnailViewer::Refresh() {
    arrange();
}

void ThumbnailViewer::arrange() {
    const int scrollWidth = m_scroll->sizeHint().width();
    // For example, a 400 by 300 viewer with a 16-pixel bar and a 20-pixel strip gives 5 columns
    // and 4 rows. 23 thumbnails need 5 rows, so the bar runs from 0 to 1 and shows.
    const ThumbnailLayout layout =
        LayoutThumbnails(int(m_thumbs.size()), width(), height(), scrollWidth, m_strip->height());
    m_frame->resize(m_frame->width(), layout.frameHeight);
    {
        // setRange can clamp the value and emit valueChanged, which would run placeParts and so
        // arrange again from inside itself.
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, -layout.scrollMax);
    }
    m_scroll->setVisible(layout.scrollVisible);
    m_frame->move(0, frameTop());
    // Only a change in the column count moves the thumbnails; a resize that keeps the count leaves
    // them where they are.
    if (layout.columns == m_columns)
        return;
    m_columns = layout.columns;
    for (int i = 0; i < m_thumbs.size(); ++i) {
        m_thumbs[i]->move(ThumbnailPlace(i, m_columns));
        m_thumbs[i]->show();
    }
}

void ThumbnailViewer::placeParts() {
    const int scrollWidth = m_scroll->sizeHint().width();
    const int statusHeight = m_strip->height();
    m_strip->setGeometry(5, height() - statusHeight, width(), statusHeight);
    m_status->setGeometry(0, 0, width(), statusHeight);
    // The bar stops above the status strip, and the frame takes the width left of it.
    m_scroll->setGeometry(width() - scrollWidth, 0, scrollWidth, qMax(0, height() - statusHeight));
    m_frame->setGeometry(0, frameTop(), qMax(0, width() - scrollWidth), m_frame->height());
    Refresh();
}

int ThumbnailViewer::frameTop() const {
    // A value of 2 puts the frame 120 pixels above the top.
    return -(kThumbHeight + kThumbGap) * m_scroll->value();
}

void ThumbnailViewer::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls wherever the pointer is over the viewer, a row a
    // notch (the bar's range holds it to the rows there are).
    m_scroll->setValue(m_scroll->value() - event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep);
    event->accept();
}

void ThumbnailViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts();
}

void ThumbnailViewer::showCount() {
    m_status->setText(QString::number(m_records.size()) + QStringLiteral(" images"));
}

bool ThumbnailViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame)
        return frameEvent(event);
    // The cast serves only the pointer comparison. Any other watched object is not found and goes
    // to the base filter.
    const int index = int(m_thumbs.indexOf(static_cast<QLabel*>(watched)));
    if (index >= 0)
        return thumbnailEvent(index, event);
    return QWidget::eventFilter(watched, event);
}

bool ThumbnailViewer::frameEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        showCount();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // No menu while a load runs. The position is given in viewer coordinates, since the
        // frame's y is zero or negative when scrolled.
        if (mouse->button() == Qt::RightButton && !m_loading) {
            const QPointF at = mouse->position();
            emit ShowContextMenu(float(at.x()), float(m_frame->y() + at.y()), false);
        }
    }
    return false;
}

bool ThumbnailViewer::thumbnailEvent(int index, QEvent* event) {
    // value gives an empty record for an index that has no record.
    const Record& record = m_records.value(index);
    QWidget* thumb = m_thumbs[index];
    switch (event->type()) {
    case QEvent::MouseMove: {
        m_status->setText(record.name + QStringLiteral(" - ") + record.width + u'x' + record.height +
                          QStringLiteral(", ") + record.size);
        // A left press arms the drag, and the first move with the left button held starts it once;
        // a release disarms it.
        if ((static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) && m_dragArmed) {
            m_dragArmed = false;
            startDrag(index);
        }
        // Taken here: passed on, the move would reach the frame below, whose
        // count of pictures would write over the picture's name at once.
        return true;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_dragArmed = true;
        return false;
    case QEvent::MouseButtonRelease: {
        m_dragArmed = false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_loading || mouse->button() != Qt::RightButton)
            return false;
        // These are set before the signal, so the host's menu can read the picture it was opened
        // on.
        SelectedImageFile = m_path + record.name;
        SelectedImageWidth = QString::number(int(platform::Val(record.width)));
        SelectedImageHeight = QString::number(int(platform::Val(record.height)));
        const QPointF at = mouse->position();
        emit ShowContextMenu(float(thumb->x() + at.x()), float(m_frame->y() + thumb->y() + at.y()), true);
        return true;
    }
    default:
        return false;
    }
}

QString ThumbnailViewer::DragText(int index) const {
    const Record& record = m_records.value(index);
    // With no callback set, the document file is empty.
    const QString document = m_documentFile ? m_documentFile() : QString();
    return ImageTagText(m_path + record.name, document, record.width, record.height);
}

void ThumbnailViewer::startDrag(int index) {
    bool canDrag = false;
    bool dragImage = false;
    // The host answers through the reference arguments. With nobody connected, both stay false and
    // no drag starts. A host asking for the picture itself rather than a tag also stops it here.
    emit GetDragType(canDrag, dragImage);
    if (!canDrag || dragImage)
        return;
    auto* data = new QMimeData;
    data->setText(DragText(index));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // exec runs its own event loop until the drop or a cancel.
    drag->exec(Qt::MoveAction);
}
