#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;

// The window that stands on the screen while the main program starts. Its
// one status line is changed by the start-up code as it goes; the program-
// wide reference (current()) is set only while start-up runs, and progress
// goes to the splash only while it is set.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    // Reads its picture from the installation's images.
    explicit frmSplash(QWidget* parent = nullptr);
    // With a picture read elsewhere, asked for once the window's controls
    // are made, so it may be read meanwhile (a null one leaves the window
    // plain).
    explicit frmSplash(const std::function<QImage()>& picture, QWidget* parent = nullptr);
    ~frmSplash() override;

    // Puts the text on the status line, repaints it at once and lets pending
    // events run, so that the text is seen while the caller works on.
    void ShowMessage(const QString& sText);
    // The same for one of a quick run of texts (one for each item of a list):
    // painted at most once a frame, as each paint waits for the display. A
    // text not painted is left for the next one or for FinishProgress.
    void ShowProgress(const QString& sText);
    // Paints the last text of such a run if it was not painted.
    void FinishProgress();

    QString statusText() const;
    bool hasPicture() const { return !m_picture.isNull(); }

    static frmSplash* current();
    static void setCurrent(frmSplash* splash);

signals:
    void messageShown(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void paintStatus();

    QPixmap m_picture;
    QLabel* m_status = nullptr;
    QLabel* m_tagline = nullptr;
    QElapsedTimer m_sincePaint;
    bool m_unpainted = false;
};
