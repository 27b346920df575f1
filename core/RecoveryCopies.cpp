#include "core/RecoveryCopies.h"

#include "core/ChangedFileCheck.h"
#include "core/ProgramPath.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <optional>

namespace modMain {

namespace {

// A copy's file: this line, the percent-encoded path (empty when
// untitled), the state of the file when the work was kept, the encoding
// the work's file is written in, the forms of its characters (formsLine),
// the number of bytes of the work, then the work itself in UTF-8, which
// holds any text whole. The count tells a copy cut short from a whole one.
const QByteArray kHeader = QByteArrayLiteral("Tamvex recovery copy 4\n");
// Copies kept before the forms were noted have no line for them.
const QByteArray kHeaderWithoutForms = QByteArrayLiteral("Tamvex recovery copy 3\n");
// Copies kept before the encoding was noted hold the work as a save wrote
// it; the oldest have no state line either.
const QByteArray kHeaderWithoutEncoding = QByteArrayLiteral("Tamvex recovery copy 2\n");
const QByteArray kHeaderWithoutState = QByteArrayLiteral("Tamvex recovery copy 1\n");
const QString kSuffix = QStringLiteral(".recovery");
// The state of a file no state was noted for, and that is newer than the
// copy: one no file has.
const QString kUnknown = QStringLiteral("unknown");

constexpr std::pair<platform::TextEncoding::Form, QByteArrayView> kEncodingNames[] = {
    {platform::TextEncoding::Utf8, "utf-8"},
    {platform::TextEncoding::Utf8Bom, "utf-8 marked"},
    {platform::TextEncoding::Cp1252, "windows-1252"},
    {platform::TextEncoding::Utf16LeBom, "utf-16le marked"},
    {platform::TextEncoding::Utf16BeBom, "utf-16be marked"},
    {platform::TextEncoding::Utf16Le, "utf-16le"},
    {platform::TextEncoding::Utf16Be, "utf-16be"},
    // Written in the charset the page declares when it is saved.
    {platform::TextEncoding::Declared, "declared"},
};

QByteArrayView nameOfEncoding(platform::TextEncoding::Form encoding) {
    for (const auto& [known, name] : kEncodingNames)
        if (known == encoding)
            return name;
    return kEncodingNames[0].second;
}

std::optional<platform::TextEncoding::Form> encodingNamed(QByteArrayView name) {
    for (const auto& [known, knownName] : kEncodingNames)
        if (knownName == name)
            return known;
    return std::nullopt;
}

// The forms as one line: the percent-encoded converter, then each
// character's code and its bytes in hexadecimal ("2252=8790"), blank
// between; empty when there are none.
QByteArray formsLine(const platform::CharsetForms& forms) {
    if (forms.bytes.isEmpty())
        return QByteArray();
    QByteArray line = QUrl::toPercentEncoding(forms.converter);
    for (auto form = forms.bytes.cbegin(); form != forms.bytes.cend(); ++form)
        line += ' ' + QByteArray::number(uint(form.key()), 16) + '=' + form.value().toHex();
    return line;
}

std::optional<platform::CharsetForms> formsOfLine(QByteArrayView line) {
    platform::CharsetForms forms;
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    if (line.isEmpty())
        return forms;
    forms.converter = QUrl::fromPercentEncoding(fields.first());
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QList<QByteArray> pair = fields[i].split('=');
        bool number = false;
        const uint code = pair.first().toUInt(&number, 16);
        if (pair.size() != 2 || !number || pair[1].isEmpty())
            return std::nullopt;
        forms.bytes.insert(char32_t(code), QByteArray::fromHex(pair[1]));
    }
    return forms;
}

QByteArray encodeCopy(const RecoveryCopy& copy) {
    const QString state = copy.fileState.isEmpty() ? FileStateOf(copy.path) : copy.fileState;
    const QByteArray work = copy.text.toUtf8();
    const QByteArray head = kHeader + QUrl::toPercentEncoding(copy.path) + '\n' + state.toLatin1() + '\n' +
                            nameOfEncoding(copy.encoding).toByteArray() + '\n' +
                            formsLine(copy.encoding.forms()) + '\n' + QByteArray::number(work.size()) + '\n';
    // The work, a large page at an ending, is copied once more, not once per part.
    QByteArray out;
    out.reserve(head.size() + work.size());
    out += head;
    out += work;
    return out;
}

// The lines of a copy's file up to the work, and where the work starts;
// nothing when the file is no whole copy.
std::optional<std::pair<QList<QByteArray>, qsizetype>> splitCopy(const QByteArray& file, int lines) {
    QList<QByteArray> fields;
    qsizetype at = 0;
    for (int line = 0; line < lines; ++line) {
        const qsizetype end = file.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        fields << file.mid(at, end - at);
        at = end + 1;
    }
    bool number = false;
    if (fields.last().toLongLong(&number) != file.size() - at || !number)
        return std::nullopt;
    return std::pair(fields, at);
}

// A copy kept before states were noted counts as changed where its file
// is newer than the copy itself.
QString stateOfUnnotedCopy(const QString& path, const QFileInfo& copy) {
    const QFileInfo file(path);
    return file.exists() && file.lastModified() > copy.lastModified() ? kUnknown : FileStateOf(path);
}

// The number of lines before the work in a copy of that kind.
int linesOf(const QByteArray& file) {
    if (file.startsWith(kHeader))
        return 6;
    if (file.startsWith(kHeaderWithoutForms))
        return 5;
    if (file.startsWith(kHeaderWithoutEncoding))
        return 4;
    return file.startsWith(kHeaderWithoutState) ? 3 : 0;
}

std::optional<RecoveryCopy> decodeCopy(const QByteArray& file, const QFileInfo& copyFile) {
    const int lines = linesOf(file);
    const auto split = lines ? splitCopy(file, lines) : std::nullopt;
    if (!split)
        return std::nullopt;
    const auto& [fields, workStart] = *split;
    RecoveryCopy copy{QUrl::fromPercentEncoding(fields[1])};
    copy.fileState = lines > 3 ? QString::fromLatin1(fields[2]) : stateOfUnnotedCopy(copy.path, copyFile);
    const QByteArrayView work = QByteArrayView(file).sliced(workStart);
    if (lines < 5) {
        // Bytes as a save wrote them, in whichever encoding they are valid.
        const platform::DecodedText decoded = platform::decodeText(work);
        copy.text = decoded.text;
        copy.encoding = decoded.encoding;
        return copy;
    }
    const std::optional<platform::TextEncoding::Form> encoding = encodingNamed(fields[3]);
    std::optional<platform::CharsetForms> forms =
        lines > 5 ? formsOfLine(fields[4]) : platform::CharsetForms();
    if (!encoding || !forms)
        return std::nullopt;
    copy.text = QString::fromUtf8(work);
    copy.encoding = *encoding == platform::TextEncoding::Declared
                        ? platform::TextEncoding::declared(std::move(*forms))
                        : platform::TextEncoding(*encoding);
    return copy;
}

QString nameOf(const RecoveryCopy& copy) {
    if (copy.path.isEmpty())
        return QStringLiteral("(untitled)");
    // A file renamed, moved or deleted since: the work opens under a name
    // that now holds nothing, which the user is to know before choosing.
    if (!QFileInfo::exists(copy.path))
        return copy.path + QStringLiteral(" (no longer there)");
    return FileChangedSince(copy.path, copy.fileState)
               ? copy.path + QStringLiteral(" (saved or changed since the copy was kept)")
               : copy.path;
}

// Saving over a file changed since its copy was kept asks first: said
// before the user chooses.
QString changedNote(const std::vector<RecoveryCopy>& copies) {
    for (const RecoveryCopy& copy : copies)
        if (FileChangedSince(copy.path, copy.fileState))
            return QStringLiteral("The first save over a file changed since asks before it replaces "
                                  "the file.\n\n");
    return QString();
}

void tellUnreadable(const QStringList& files) {
    if (!files.isEmpty())
        platform::MsgBox(QStringLiteral("These copies of unsaved work are damaged or cut short and cannot be "
                                        "opened. They are left where they are:\n\n") +
                             files.join(u'\n'),
                         platform::vbOKOnly | platform::vbExclamation);
}

// The copies in the folder that no running program holds, oldest first,
// each held; those that cannot be read go to `unreadable`.
std::vector<RecoveryCopy> readCopies(const QString& folder, QStringList& unreadable) {
    const QDir dir(folder);
    std::vector<RecoveryCopy> copies;
    for (const QString& name : dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        std::shared_ptr<KeptCopy> held = KeptCopy::Hold(file.fileName());
        if (!held)
            continue;
        std::optional<RecoveryCopy> copy;
        if (file.open(QIODevice::ReadOnly))
            copy = decodeCopy(file.readAll(), QFileInfo(file));
        if (!copy) {
            unreadable << file.fileName();
            continue;
        }
        copy->kept = std::move(held);
        copies.push_back(std::move(*copy));
    }
    return copies;
}

} // namespace

QString RecoveryFolder(platform::Program program) {
    static const char* const kNames[] = {"tamvex", "tqftp", "tqmapper", "tqstyleeditor"};
    return ProgramPath() + QStringLiteral("recovery/") + QLatin1String(kNames[int(program)]);
}

bool WriteRecoveryCopies(const QString& folder, const std::vector<RecoveryCopy>& work) {
    std::vector<RecoveryCopy> written = work;
    return WriteRecoveryCopies(folder, written);
}

bool WriteRecoveryCopies(const QString& folder, std::vector<RecoveryCopy>& work) {
    if (work.empty())
        return true;
    if (!platform::MakePrivateFolder(folder))
        return false;
    // Oldest first by name; the process id keeps two copies of the same
    // moment (two windows ended by one logout) apart.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz-")) +
                          QString::number(QCoreApplication::applicationPid());
    bool written = true;
    for (size_t i = 0; i < work.size(); ++i) {
        if (work[i].file.isEmpty())
            work[i].file = folder + u'/' + stamp + u'-' + QString::number(i) + kSuffix;
        written =
            platform::WriteReplacing(work[i].file, encodeCopy(work[i]), platform::FileAccess::Private) &&
            written;
    }
    return written;
}

void OfferRecoveryCopies(const QString& folder, OfferedCopies offered,
                         const std::function<void(const RecoveryCopy&)>& open) {
    platform::RemoveLeftCopiesIn(folder, kSuffix);
    QStringList unreadable;
    std::vector<RecoveryCopy> copies = readCopies(folder, unreadable);
    tellUnreadable(unreadable);
    if (copies.empty())
        return;
    if (offered == OfferedCopies::Oldest)
        copies.resize(1);
    QStringList names;
    for (const RecoveryCopy& copy : copies)
        names << nameOf(copy);
    if (platform::MsgBox(QStringLiteral("The program was ended with work that was not saved. Copies were "
                                        "kept of:\n\n") +
                             names.join(u'\n') + QStringLiteral("\n\n") + changedNote(copies) +
                             QStringLiteral("Open them now?"),
                         platform::vbYesNo | platform::vbQuestion) == platform::vbYes) {
        // Each copy stays until its work is saved or given up.
        for (const RecoveryCopy& copy : copies)
            open(copy);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Remove the copies of the unsaved work? No keeps them for the next "
                                        "start, in ") +
                             QDir::toNativeSeparators(folder) + u'.',
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) ==
        platform::vbYes)
        for (RecoveryCopy& copy : copies)
            KeptCopy::Remove(copy.kept);
}

} // namespace modMain
