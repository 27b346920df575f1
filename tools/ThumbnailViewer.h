#pragma once

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollBar;

// The GIF and JPEG pictures of one folder as a grid of stretched
// thumbnails with a status line under them. A thumbnail drags out as an IMG
// tag; a right click is handed to the host for its menu.
class ThumbnailViewer : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailViewer(QWidget* parent = nullptr);
    ~ThumbnailViewer() override;

    // The picture last right-clicked: its file and size in pixels ("0" when
    // it could not be read).
    QString SelectedImageFile;
    QString SelectedImageWidth;
    QString SelectedImageHeight;

    QString Path() const { return m_path; }
    // Loads the folder's pictures; an empty text changes nothing. Set while
    // a load runs, the running load stops and the new folder loads after it.
    void setPath(const QString& path);
    void Clear();
    void Refresh();

    // The file of the current document, for the relative path of a dragged
    // picture.
    void setDocumentFile(std::function<QString()> documentFile) { m_documentFile = std::move(documentFile); }
    // The text a drag of thumbnail index (from 0) carries.
    QString DragText(int index) const;

    struct Record {
        QString name;
        QString width;
        QString height;
        QString size;
    };
    const QVector<Record>& Records() const { return m_records; }
    bool Loading() const { return m_loading; }
    QLabel* lblStatus() const { return m_status; }
    QScrollBar* VScroll() const { return m_scroll; }
    QWidget* thumbnail(int index) const { return m_thumbs.value(index); }
    QWidget* picFrame() const { return m_frame; }

signals:
    void GetDragType(bool& CanDrag, bool& DragImage);
    void ShowContextMenu(float X, float Y, bool OverImage);
    void StatusChange(const QString& sMessage);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadImages();
    void loadThumbnail(int index);
    void arrange();
    void placeParts();
    int frameTop() const;
    void startDrag(int index);
    void showCount();
    bool thumbnailEvent(int index, QEvent* event);
    bool frameEvent(QEvent* event);

    QString m_path;
    QVector<Record> m_records;
    QVector<QLabel*> m_thumbs;
    QWidget* m_frame = nullptr;
    QScrollBar* m_scroll = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_status = nullptr;
    int m_columns = -1;
    bool m_loading = false;
    bool m_restart = false;
    bool m_dragArmed = false;
    std::function<QString()> m_documentFile;
};
