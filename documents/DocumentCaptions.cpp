#include "documents/DocumentCaptions.h"

#include "core/Paths.h"
#include "platform/UiSeam.h"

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

} // namespace DocumentCaptions
