/*
 * Provides the path helpers and the open-file dialog the property grid uses. The path functions
 * work on text alone and accept backslashes or slashes. The dialog is Qt's non-native one, run
 * through the platform UI seam.
 */
#include "controls/PropertySheetStandIns.h"

#include "platform/UiSeam.h"

#include <QFileDialog>

namespace sheetdeps {

QString PathOnly(const QString& path) {
    // Keeps everything up to and including the last separator of either kind, and gives an empty
    // string when there is none. For example, "C:\\a\\b.txt" gives "C:\\a\\".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString RelativePath(const QString& file, const QString& base, bool asURL) {
    QString f = file;
    f.replace(u'\\', u'/');
    QString b = base;
    b.replace(u'\\', u'/');
    if (!b.endsWith(u'/'))
        b += u'/';
    if (!f.startsWith(u'/') || !b.startsWith(u'/'))
        return asURL ? QStringLiteral("file://") + f.trimmed() : f.trimmed();
    qsizetype common = 0;
    // For file /a/b/c.txt and base /a/d/e, common ends at 3. The rest of the base, "d/e/", holds 2
    // slashes, so the result is "../../b/c.txt".
    for (qsizetype p = f.indexOf(u'/'); p >= 0; p = f.indexOf(u'/', p + 1)) {
        if (QStringView(f).left(p + 1) != QStringView(b).left(p + 1))
            break;
        common = p + 1;
    }
    const int climb = int(QStringView(b).mid(common).count(u'/'));
    return (QStringLiteral("../").repeated(climb) + f.mid(common)).trimmed();
}

bool ShowOpenFileDialog(QWidget* owner, QString& fileName) {
    QFileDialog dialog(owner, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    // Cancelling, or accepting with no file chosen, clears fileName.
    if (platform::ui().execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        fileName.clear();
        return false;
    }
    fileName = dialog.selectedFiles().constFirst().trimmed();
    return true;
}

} // namespace sheetdeps
