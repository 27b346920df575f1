/*
 * Builds the text shown for a document: the tab caption is the bare file name, the tooltip the
 * full name, and the window caption the program title with the trimmed name in brackets, or the
 * title alone with no document. A modified document gets " *" on both captions. WebPageName
 * derives a file name for saving a page from its address.
 */
#include "documents/DocumentCaptions.h"

#include "core/Paths.h"
#include "platform/UiSeam.h"

#include <QRegularExpression>
#include <QUrl>

namespace DocumentCaptions {

namespace {

QString modifiedMark(const clsDocument& document) {
    return document.Modified ? QStringLiteral(" *") : QString();
}

} // namespace

QString TabCaption(const clsDocument& document) {
    return modMain::FileOnly(document.fileName) + modifiedMark(document);
}

QString TabToolTip(const clsDocument& document) {
    return document.fileName;
}

QString WindowCaption(const clsDocument* current) {
    if (!current)
        return platform::programTitle();
    return platform::programTitle() + QStringLiteral(" - [") + current->fileName.trimmed() +
           QStringLiteral("]") + modifiedMark(*current);
}

// E.g. an address ending in a slash has no file name and gives index.html; one whose last segment
// is page gives page.html.
QString WebPageName(const QString& address) {
    QString name = QUrl(address.trimmed()).fileName(QUrl::FullyDecoded);
    // Characters that no file name may hold on any system the page may be saved to.
    static const QRegularExpression unfit(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    name.replace(unfit, QStringLiteral("_"));
    if (name.isEmpty())
        return QStringLiteral("index.html");
    return name.contains(u'.') ? name : name + QStringLiteral(".html");
}

} // namespace DocumentCaptions
