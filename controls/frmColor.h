#pragma once

#include <QDialog>
#include <QImage>
#include <array>

class ColorSource;

// The colour pop-up: 216 web-safe colours and the 16 custom colours as cells,
// a status line describing the cell under the pointer, and two flat buttons,
// "Mix" (the full colour dialog) and "Cancel". A caller creates one for each
// pick, moves it, shows it modally and then reads Aborted and ColorString.
// The custom cells, the Mix dialog and the colour texts come from a colour
// source: the program's own unless the caller hands another.
class frmColor : public QDialog {
    Q_OBJECT

public:
    explicit frmColor(QWidget* parent = nullptr, ColorSource* source = nullptr);

    // The chosen colour as colour text, or "(Mix)" / "(Cancel)".
    QString ColorString;
    // True when no colour was chosen.
    bool Aborted = false;
    // The colour being changed, set by the caller before showing: Mix's
    // dialog starts at it. -1 when there is none.
    int StartColor = -1;

    // Palette cells: 0 to 215 the web-safe colours, 216 to 231 the custom
    // colours (given here by the caller's table).
    static constexpr int kCells = 232;
    static constexpr int kMix = 232;
    static constexpr int kCancel = 233;
    static int CellColor(int index, const std::array<int, 16>& customColors);
    // "RGB: r, g, b" for a colour value.
    static QString StatusText(int color);
    // Whether a label on this colour is drawn black (else white).
    static bool LabelIsBlack(int color);

    // The client area's size in pixels; the window adds a one-pixel border.
    static constexpr int kClientWidth = 199;
    static constexpr int kClientHeight = 191;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    };

    void paintAll();
    void DrawStatusLine();
    void DrawCellFrame(int element, int color);
    int elementAt(int x, int y) const;
    bool hoverAt(int x, int y);
    void act(int element);
    void SelectColor(bool aborted);

    ColorSource& m_source;
    std::array<int, 16> m_customColors{};
    QImage m_canvas;
    int m_hovered = 0;
    int m_currentColor = 0;
    bool m_finished = false;
    Box m_mix;
    Box m_cancel;
};
