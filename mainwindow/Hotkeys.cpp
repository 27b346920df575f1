/*
 * Reads the hot-key file into a table keyed by key text and runs the command bound to a pressed
 * key. It also keeps a second index of the records, sorted by upper-case command, for menu
 * captions. LoadHotkeys clears both, parses each nonblank line with ParseLine, adds the records to
 * m_table and then calls rebuildIndex, so m_byAction must be rebuilt after any change to the table
 * before CaptionWithHotkey is used. FileKind gives the whole-file check that ReadDataFileLines
 * applies before any line is parsed. KeyText builds a pressed key's text in the same form the file
 * uses, so DispatchHotkey can look the key up.
 */
#include "mainwindow/Hotkeys.h"

#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "mainwindow/AnsiTextFile.h"
#include "mainwindow/RepeatedRecords.h"

#include <algorithm>
#include <memory>

namespace {

// The attribute part of a line: the text after its first blank, trimmed, with
// a closing ">" (and a "/" before it) dropped.
QString attributePart(const QString& line) {
    // Without a blank the line has no attributes, so every field of the record comes out empty;
    // for <HOTKEY KEYCODE="F5" ACTION="Find"/> the part is KEYCODE="F5" ACTION="Find".
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    QString part = modMain::TrimBlanks(line.mid(blank + 1));
    if (part.endsWith(QLatin1Char('>'))) {
        part.chop(1);
        if (part.endsWith(QLatin1Char('/')))
            part.chop(1);
    }
    return part;
}

QString attribute(const QString& part, const char* name) {
    QString text = part;
    // The value is read from a copy, so the caller's part is the same for each attribute that
    // follows.
    return modMain::GetAttributeValue(QLatin1String(name), text, 0);
}

// The command a caption stands for: "..." and "&" removed, trimmed, upper case.
QString searchText(const QString& caption) {
    QString text = caption;
    // For "&Find..." both removals leave "Find", which becomes "FIND", the form stored in
    // m_byAction.
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return modMain::TrimBlanks(text).toUpper();
}

} // namespace

clsHotkey Hotkeys::ParseLine(const QString& line) {
    const QString part = attributePart(line);
    clsHotkey record;
    record.KeyCode = modMain::TrimBlanks(attribute(part, "KEYCODE"));
    record.action = modMain::TrimBlanks(attribute(part, "ACTION"));
    record.Image = modMain::TrimBlanks(attribute(part, "IMAGE"));
    // Only the exact text Fixed, in that case, marks the record fixed; any other TYPE, or none,
    // leaves it false.
    record.Fixed = attribute(part, "TYPE") == QLatin1String("Fixed");
    return record;
}

modMain::DataFileKind Hotkeys::FileKind(const QString& what) {
    return {what, [](const QStringList& lines) {
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (mainwindow::IsBlankLine(lines[i]))
                        continue;
                    const QString line = modMain::TrimBlanks(lines[i]);
                    const clsHotkey record = ParseLine(line);
                    // A line counts as whole only when it is wrapped in < and > and names a key
                    // text or a command. The first line that fails is reported with its 1-based
                    // number, and an empty result means every nonblank line passed.
                    if (!line.startsWith(u'<') || !line.endsWith(u'>') ||
                        (record.KeyCode.isEmpty() && record.action.isEmpty()))
                        return QStringLiteral("line %1 is no whole hot key, as if cut short").arg(i + 1);
                }
                return QString();
            }};
}

void Hotkeys::LoadHotkeys(const QString& path, const mainwindow::StepReporter& report) {
    // Both are cleared first, so a file that cannot be opened leaves an empty table and captions
    // without keys.
    m_table.Clear();
    m_byAction.clear();
    QStringList lines;
    mainwindow::RepeatedRecords repeated(path);
    if (mainwindow::RunStep(report, [&] { lines = modMain::ReadDataFileLines(path, FileKind()); })) {
        int number = 0;
        for (const QString& line : lines) {
            // The count includes blank lines, so the numbers given for repeated keys match the
            // file's own lines.
            ++number;
            if (mainwindow::IsBlankLine(line))
                continue;
            const bool goOn = mainwindow::RunStep(report, [&] {
                auto record = std::make_shared<clsHotkey>(ParseLine(line));
                // A line without a key text binds nothing that a key could reach.
                if (record->KeyCode.isEmpty())
                    return;
                // Records listed under NoKey are kept without a key, so their command still
                // reaches the caption index. A key that TryAdd finds already taken is not added,
                // and its line number goes to repeated.
                if (record->KeyCode == NoKey())
                    m_table.AddUnkeyed(record);
                else if (!m_table.TryAdd(record, record->KeyCode))
                    repeated.Add(number, record->KeyCode);
            });
            // When the report answers a step's error by stopping, reading ends here; the records
            // added so far stay.
            if (!goOn)
                break;
        }
    }
    // Runs also after a failed open or a stop, so the caption index matches whatever the table
    // holds.
    rebuildIndex();
    repeated.Report(report);
}

bool Hotkeys::LoadHotkeysQuietly(const QString& path) {
    return mainwindow::LoadsQuietly(
        path, [&](const mainwindow::StepReporter& report) { LoadHotkeys(path, report); });
}

void Hotkeys::rebuildIndex() {
    m_byAction.clear();
    // stable_sort keeps records that share a command in file order.
    for (const auto& record : m_table)
        m_byAction.emplace_back(record->action.toUpper(), record.get());
    // The order of CommandOrder, each command put in upper case once.
    std::stable_sort(m_byAction.begin(), m_byAction.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

QString Hotkeys::CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const {
    // A binary search over m_byAction. Both sides are upper case, so a case-sensitive compare
    // agrees with the sort. Example: "&Find..." seeks FIND, and a record with key Ctrl+F gives
    // "&Find...\tCtrl+F", or "Ctrl+F" with hotkeyOnly. When several records share a command, the
    // result is whichever equal entry the halving reaches first.
    const QString wanted = searchText(caption);
    qsizetype low = 0;
    qsizetype high = qsizetype(m_byAction.size()) - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const auto& [command, record] = m_byAction[std::size_t(middle)];
        const int order = QString::compare(command, wanted, Qt::CaseSensitive);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            // A record listed without a key gives an empty key text, so the caption ends in a lone
            // Tab.
            const QString key = record->KeyCode == NoKey() ? QString() : record->KeyCode;
            return hotkeyOnly ? key : caption + QLatin1Char('\t') + key;
        }
    }
    return hotkeyOnly ? QString() : caption;
}

void Hotkeys::DispatchHotkey(int& keyCode, int shift, const Dispatcher& dispatch) const {
    // The pressed key is turned into the file's key text, so only bindings written in the form
    // KeyText builds can match.
    const clsHotkey* record = m_table.Item(KeyText(keyCode, shift));
    if (!record)
        return;
    bool passOn = false;
    try {
        passOn = dispatch(record->action);
    } catch (...) {
        passOn = false; // a failing command still uses the key up
    }
    // The key code is kept only when the dispatcher answered true; 0 tells the caller that the key
    // is used up.
    if (!passOn)
        keyCode = 0;
}

QString Hotkeys::KeyText(int keyCode, int shift) {
    QStringList parts;
    // Modifiers are added in the fixed order Ctrl, Alt, Shift, whatever the bit order: mask 3 with
    // F5 gives Ctrl+Shift+F5, given that KeyCodeName names the key F5.
    if (shift & 2)
        parts << QStringLiteral("Ctrl");
    if (shift & 4)
        parts << QStringLiteral("Alt");
    if (shift & 1)
        parts << QStringLiteral("Shift");
    parts << modMain::KeyCodeName(keyCode);
    return parts.join(QLatin1Char('+'));
}
