#include "Paths.h"

#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "platform/VbConvert.h"

namespace modMain {

namespace {

constexpr int kHTMLExtensionsResource = 2110;

bool isWindowsForm(const QString& path) {
    return path.contains(u'\\') && !path.contains(u'/');
}

// The separator-bound rules of RelativePath for one path form.
struct PathForm {
    QChar separator;
    Qt::CaseSensitivity caseSensitivity;
};

QString relativeIn(const QString& file, const QString& base, const PathForm& form) {
    // Walk the separators of the file: the last position up to which file
    // and base agree ends their common folder part.
    qsizetype common = 0;
    for (qsizetype p = file.indexOf(form.separator); p >= 0; p = file.indexOf(form.separator, p + 1)) {
        if (QStringView(file).left(p + 1).compare(QStringView(base).left(p + 1), form.caseSensitivity) != 0)
            break;
        common = p + 1;
    }
    const int levels = CountOccurrences(base.mid(common), QString(form.separator));
    QString result;
    for (int i = 0; i < levels; ++i)
        result += QStringLiteral("..") + form.separator;
    return platform::VbTrim(result + file.mid(common));
}

QString windowsRelativePath(const QString& sFile, const QString& sPath, bool AsURL) {
    QString file = sFile;
    file.replace(u'/', u'\\');
    const QString base = AddSlash(QString(sPath).replace(u'/', u'\\'));
    const bool sameRoot =
        file.size() >= 3 && base.size() > 2 && file[1] == u':' &&
        QStringView(file).left(3).compare(QStringView(base).left(3), Qt::CaseInsensitive) == 0;
    QString result = sameRoot ? relativeIn(file, base, {u'\\', Qt::CaseInsensitive}) : platform::VbTrim(file);
    if (!AsURL)
        return result;
    result.replace(u':', u'|').replace(u'\\', u'/');
    return sameRoot ? result : QStringLiteral("file://") + result;
}

QString nativeRelativePath(const QString& sFile, const QString& sPath, bool AsURL) {
    QString file = sFile;
    file.replace(u'\\', u'/');
    QString base = sPath;
    base.replace(u'\\', u'/');
    if (!base.endsWith(u'/'))
        base += u'/';
    // A document never saved has no folder: its paths stay whole rather than relative to the root.
    const bool sameRoot = file.startsWith(u'/') && base.startsWith(u'/') && !sPath.trimmed().isEmpty();
    if (sameRoot)
        return relativeIn(file, base, {u'/', Qt::CaseSensitive});
    return AsURL ? QStringLiteral("file://") + platform::VbTrim(file) : platform::VbTrim(file);
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A native path as the path of a URL: "/" stays the separator; the ASCII
// characters that a URL path does not take as they are, or reads otherwise
// (an anchor, a query, an escape, a scheme before ":", the end of the
// attribute), become %XX.
QString escapedUrlPath(const QString& path) {
    static const QString plain = QStringLiteral("-._~!$'()*+,;=@/");
    QString escaped;
    escaped.reserve(path.size());
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        const bool asciiLetterOrDigit =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (u >= 0x80 || asciiLetterOrDigit || plain.contains(c))
            escaped += c;
        else
            escaped += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
    }
    return escaped;
}

// "http:", "file:", "mailto:": a scheme of two characters or more, so
// that a drive letter ("C:") is none.
bool hasScheme(const QString& address) {
    const qsizetype colon = address.indexOf(u':');
    if (colon < 2 || !isAsciiLetter(address[0]))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = address[i];
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

QString FileOnly(const QString& sPath) {
    const qsizetype last = std::max(sPath.lastIndexOf(u'\\'), sPath.lastIndexOf(u'/'));
    return sPath.mid(last + 1);
}

QString PathOnly(const QString& sPath) {
    const qsizetype last = std::max(sPath.lastIndexOf(u'\\'), sPath.lastIndexOf(u'/'));
    return sPath.left(last + 1);
}

QString GetFileExtension(const QString& sFile) {
    const qsizetype dot = sFile.lastIndexOf(u'.');
    return dot < 0 ? QString() : sFile.mid(dot + 1).toUpper();
}

QString AddSlash(const QString& sPath) {
    if (sPath.endsWith(u'\\') || sPath.endsWith(u'/'))
        return sPath;
    return sPath + (isWindowsForm(sPath) ? u'\\' : u'/');
}

QString RemoveSlash(const QString& sPath) {
    if (sPath.endsWith(u'\\') || sPath.endsWith(u'/'))
        return sPath.left(sPath.size() - 1);
    return sPath;
}

QString DefaultHTMLDocumentExtensions() {
    const QString text = platform::LoadResString(kHTMLExtensionsResource, SettingsProgram());
    return text.isEmpty() ? platform::LoadResString(kHTMLExtensionsResource) : text;
}

bool ExtensionInList(const QString& sFile, const QString& sList) {
    const QString item = QStringLiteral("*.") + GetFileExtension(sFile) + u';';
    return sList.contains(item, Qt::CaseInsensitive);
}

int GetDocumentType(const QString& sFile) {
    const QString extension = GetFileExtension(sFile);
    if (extension == QLatin1String("PL") || extension == QLatin1String("PERL") ||
        extension == QLatin1String("CGI"))
        return 2;
    if (extension == QLatin1String("CSS"))
        return 3;
    if (extension == QLatin1String("ASP"))
        return 4;
    const QString list = platform::VbTrim(
        GetRegEntry(2000, QStringLiteral("HTMLDocumentExtensions"), DefaultHTMLDocumentExtensions()));
    return ExtensionInList(sFile, list) ? 0 : 1;
}

QString RelativePath(const QString& sFile, const QString& sPath, bool AsURL) {
    if (sFile.startsWith(u'/'))
        return nativeRelativePath(sFile, sPath, AsURL);
    return windowsRelativePath(sFile, sPath, AsURL);
}

QString FileAddress(const QString& sFile, const QString& sPath) {
    // Escaped before the paths are compared: the escaped names match where
    // the names do, and no blank is left for the comparison to trim.
    return nativeRelativePath(escapedUrlPath(sFile), escapedUrlPath(sPath), true);
}

QString TypedFileAddress(const QString& typed, const QString& sPath) {
    const QString name = platform::VbTrim(typed);
    if (name.isEmpty() || hasScheme(name))
        return name;
    if (name.startsWith(u'/'))
        return FileAddress(name, sPath);
    return escapedUrlPath(name);
}

} // namespace modMain
