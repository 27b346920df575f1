#include "Dev/TQMapper/MapFile.h"

#include "core/ChangedFileCheck.h"
#include "core/FileHelpers.h"
#include "core/FileIdentity.h"
#include "core/KeptEncoding.h"
#include "core/LiveRun.h"
#include "core/PageEncoding.h"
#include "core/PageReferences.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

namespace MapFile {

platform::DecodedText Read(const QString& path) {
    return platform::textOfFile(modMain::DecodePage(platform::ReadRegularFile(path)), path);
}

std::optional<ReadFile> ReadUnlessStopped(const QString& path) {
    return modMain::LiveRun::AsideUnlessStopped(QStringLiteral("Reading the map file..."), [path] {
        QString state = modMain::FileStateOf(path);
        return ReadFile{Read(path), std::move(state)};
    });
}

platform::TextEncoding Write(const QString& path, const QString& text, platform::TextEncoding encoding) {
    // A map is HTML: what its encoding cannot hold goes in as references,
    // and where none would do it becomes UTF-8; nothing is asked.
    modMain::SaveWholeBytes(path, modMain::EncodeCopy(text, encoding, &modMain::PageReferences::Instance()));
    return encoding;
}

namespace {

// Blanks and comments only: what a map file may hold around its map.
bool isBlank(QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        if (!text.mid(at).startsWith(u"<!--"))
            return false;
        const qsizetype end = text.indexOf(u"-->", at + 4);
        if (end < 0)
            return false;
        at = end + 3;
    }
    return true;
}

// The index of the "<" of the first tag named `name` (as "<MAP" or "</MAP"),
// a longer name such as "<MAPPING" not counted; -1 when there is none.
qsizetype tagStart(QStringView text, QStringView name, qsizetype from) {
    for (qsizetype at = text.indexOf(name, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + name.size();
        if (after == text.size() || text[after] == u'>' || text[after].isSpace())
            return at;
    }
    return -1;
}

} // namespace

bool HoldsMoreThanMap(const QString& text) {
    const qsizetype start = tagStart(text, u"<MAP", 0);
    if (start < 0)
        return false;
    const qsizetype endTag = tagStart(text, u"</MAP", start);
    const qsizetype end = endTag < 0 ? -1 : text.indexOf(u'>', endTag);
    if (end < 0)
        return !isBlank(QStringView(text).left(start));
    return !isBlank(QStringView(text).left(start)) || !isBlank(QStringView(text).mid(end + 1));
}

QString ProposedSavePath(const QString& path, bool heldMoreThanMap) {
    if (!heldMoreThanMap)
        return path;
    const QFileInfo read(path);
    const QString beside = read.path() + u'/' + read.completeBaseName() + QStringLiteral(".map");
    return modMain::SameFile(beside, path) ? read.path() + u'/' : beside;
}

} // namespace MapFile
