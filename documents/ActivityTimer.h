#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;

// The main window's 250 ms activity timer: while it runs, each tick moves the
// status bar's "Image" panel one frame along "web" .. "web4" in the Web View
// and "preview" .. "preview4" in the Document Summary view. The panel's
// current frame name is kept as its "tag" property.
class ActivityTimer : public QObject {
    Q_OBJECT
public:
    // The frames' width and height in pixels.
    static constexpr int kFrameSize = 16;

    // view: the current workspace view; panel: the "Image" panel as it is now (or nullptr).
    ActivityTimer(std::function<int()> view, std::function<QLabel*()> panel, QObject* parent = nullptr);

    void Start();
    // Stops the timer and clears the panel's picture and frame name.
    void Stop();
    bool Running() const { return m_timer.isActive(); }

    // One tick: the next frame after `current` of the cycle starting at `first`.
    static QString NextFrame(const QString& first, const QString& current);
    void Tick();

private:
    std::function<int()> m_view;
    std::function<QLabel*()> m_panel;
    QTimer m_timer;
};
