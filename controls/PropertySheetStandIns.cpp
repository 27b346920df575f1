#include "controls/PropertySheetStandIns.h"

#include "platform/UiSeam.h"

#include <QApplication>
#include <QFileDialog>
#include <QPalette>
#include <QStringList>

namespace sheetdeps {

namespace {

struct NamedColor {
    const char* name;
    int value;
};

constexpr NamedColor kHtmlColors[] = {
    {"Black", 0x000000},  {"Silver", 0xC0C0C0}, {"Gray", 0x808080},   {"White", 0xFFFFFF},
    {"Maroon", 0x000080}, {"Red", 0x0000FF},    {"Purple", 0x800080}, {"Fuchsia", 0xFF00FF},
    {"Green", 0x008000},  {"Lime", 0x00FF00},   {"Olive", 0x008080},  {"Yellow", 0x00FFFF},
    {"Navy", 0x800000},   {"Blue", 0xFF0000},   {"Teal", 0x808000},   {"Aqua", 0xFFFF00},
};

QPalette::ColorRole roleOf(int index) {
    switch (index) {
    case 5:
        return QPalette::Base;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    default:
        return QPalette::Button;
    }
}

int hexPair(const QString& digits, int at) {
    int value = 0;
    for (int i = at; i < at + 2; ++i) {
        const int d = QStringView(digits).mid(i, 1).toInt(nullptr, 16);
        if (!digits[i].isSpace())
            value = value * 16 + d;
    }
    return value;
}

QStringList& recentUrls() {
    static QStringList urls;
    return urls;
}

} // namespace

int GetSystemColor(int index) {
    const QColor c = QApplication::palette().color(QPalette::Active, roleOf(index));
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor TranslateColor(int color) {
    const int rgb = color < 0 ? GetSystemColor(-color) : color;
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int HTMLToColor(const QString& text) {
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0) {
        const QString digits = text.mid(hash + 1, 6).trimmed().leftJustified(6, u'0');
        return hexPair(digits, 4) * 65536 + hexPair(digits, 2) * 256 + hexPair(digits, 0);
    }
    const QString upper = text.toUpper();
    for (const auto& c : kHtmlColors)
        if (upper == QString::fromLatin1(c.name).toUpper())
            return c.value;
    return -1;
}

QString ColorToHTMLName(int color) {
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QChar(u'0'))
        .arg((color >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((color >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

QString PathOnly(const QString& path) {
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
    for (qsizetype p = f.indexOf(u'/'); p >= 0; p = f.indexOf(u'/', p + 1)) {
        if (QStringView(f).left(p + 1) != QStringView(b).left(p + 1))
            break;
        common = p + 1;
    }
    const int climb = int(QStringView(b).mid(common).count(u'/'));
    return (QStringLiteral("../").repeated(climb) + f.mid(common)).trimmed();
}

QString GetMRURLs() {
    return recentUrls().join(u';');
}

void UpdateMRURLs(const QString& url) {
    recentUrls().removeAll(url);
    recentUrls().prepend(url);
    while (recentUrls().size() > 20)
        recentUrls().removeLast();
}

bool ShowOpenFileDialog(QWidget* owner, QString& fileName) {
    QFileDialog dialog(owner, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    if (platform::ui().execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        fileName.clear();
        return false;
    }
    fileName = dialog.selectedFiles().constFirst().trimmed();
    return true;
}

} // namespace sheetdeps
