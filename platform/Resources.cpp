/*
 * Loads each program's string table from the .txt files in its compiled-in resource folder,
 * parsing "<id><TAB><text>" lines and undoing backslash escapes. LoadResString asks tableOf, which
 * reads a program's table on first use and keeps it for every later call.
 */
#include "Resources.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <array>
#include <mutex>

namespace platform {

namespace {

using Table = QHash<int, QString>;

// Any backslash pair other than \n, \r and \t yields its second character, so "\\" gives one
// backslash and "\q" gives "q"; a backslash ending the text is kept as it is.
QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        default:
            out += next;
        }
    }
    return out;
}

void readTableFile(const QString& path, Table& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // A line with no tab (index -1), a tab first, or an id that is not a whole number is
        // skipped. For example "12\tHi\\n" gives id 12 with the text "Hi" and a line feed.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        // insert replaces, so a duplicate id, in one file or across files, keeps the last one
        // read.
        if (ok)
            table.insert(id, unescape(line.mid(tab + 1)));
    }
}

const char* folderOf(Program program) {
    switch (program) {
    case Program::TQFtp:
        return "tqftp";
    case Program::TQMapper:
        return "tqmapper";
    case Program::TQStyleEditor:
        return "tqstyleeditor";
    default:
        return "tamvex";
    }
}

Table readTables(Program program) {
    Table table;
    // A folder with no .txt files gives an empty table, and every id then loads as empty text.
    QDirIterator it(QStringLiteral(":/strings/") + QLatin1String(folderOf(program)), {"*.txt"}, QDir::Files);
    while (it.hasNext())
        readTableFile(it.next(), table);
    return table;
}

// Start-up threads and the main thread may ask for the same table first, so
// each table is read exactly once, under its own flag.
const Table& tableOf(Program program) {
    static std::array<std::once_flag, 4> read;
    static std::array<Table, 4> tables;
    // The enum's four values, 0 to 3, index both arrays directly.
    const size_t i = size_t(program);
    std::call_once(read[i], [&] { tables[i] = readTables(program); });
    return tables[i];
}

} // namespace

QString LoadResString(int id, Program program) {
    // value gives an empty QString for an id the table lacks.
    return tableOf(program).value(id);
}

} // namespace platform
