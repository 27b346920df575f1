#pragma once

#include <QColor>
#include <QString>

class QWidget;

// What the property grid takes from the drawing toolkit, the path helpers and
// the settings store, until those land on main.
namespace sheetdeps {

// A colour value: 0x00BBGGRR, or -n for system colour n.
QColor TranslateColor(int color);
int GetSystemColor(int index);
// "#RRGGBB" or one of the 16 HTML colour names; -1 when the text names none.
int HTMLToColor(const QString& text);
QString ColorToHTMLName(int color);

QString PathOnly(const QString& path);
QString RelativePath(const QString& file, const QString& base, bool asURL);

QString GetMRURLs();
void UpdateMRURLs(const QString& url);

// The open dialog with the all-files filter; false when cancelled.
bool ShowOpenFileDialog(QWidget* owner, QString& fileName);

} // namespace sheetdeps
