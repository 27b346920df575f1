#pragma once

#include <QString>

// The surface a side-pane page is drawn on. Each call draws one thing and
// answers what the drawing toolkit answers (a text box its measured height
// plus one, a text at a point its width plus one), so that the page can lay
// out what follows. Fonts are set on the canvas before the texts they serve.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;

    virtual void SetFont(int pointSize, bool bold) = 0;
    // Both corners included; colours as the drawing toolkit takes them.
    virtual void FillRect(int x1, int y1, int x2, int y2, int color) = 0;
    virtual void DrawRectangle(int x1, int y1, int x2, int y2, int color) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int color) = 0;
    virtual int DrawTextBox(int x1, int y1, int x2, int y2, const QString& text, int color, int format) = 0;
    virtual int DrawTextAt(int x, int y, const QString& text, int color) = 0;
    // Upward text in a face of its own: character height and width in pixels.
    virtual void DrawRotatedText(const QString& face, int x, int y, int charWidth, int charHeight, int weight,
                                 const QString& text, int color) = 0;
    // An icon resource by name, scaled to size x size pixels; a missing one draws nothing.
    virtual void DrawIcon(const QString& name, int x, int y, int size) = 0;
};
