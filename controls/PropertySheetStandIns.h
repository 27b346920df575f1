#pragma once

#include <QString>

class QWidget;

// What the property grid takes from the path helpers and the file dialog, until those land on main.
namespace sheetdeps {

QString PathOnly(const QString& path);
QString RelativePath(const QString& file, const QString& base, bool asURL);

// The open dialog with the all-files filter; false when cancelled.
bool ShowOpenFileDialog(QWidget* owner, QString& fileName);

} // namespace sheetdeps
