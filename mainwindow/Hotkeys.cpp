#include "mainwindow/Hotkeys.h"

#include "editor/TagText.h"
#include "mainwindow/AnsiTextFile.h"
#include "platform/Codec.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace {

// The attribute part of a line: the text after its first blank, trimmed, with
// a closing ">" (and a "/" before it) dropped.
QString attributePart(const QString& line) {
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
    return modMain::GetAttributeValue(QLatin1String(name), text, 0);
}

// The command a caption stands for: "..." and "&" removed, trimmed, upper case.
QString searchText(const QString& caption) {
    QString text = caption;
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return modMain::TrimBlanks(text).toUpper();
}

// The key names of the program's key-name function (modMain::KeyCodeName):
// the words for keys whose character would be invisible or would repeat
// another key's name, F1 to F24, the number pad, and otherwise the key's
// character in the code page.
// NOTE: kept here because core/TextHelpers and editor/TagText both define
// modMain::TrimBlanks and cannot be linked together yet; the table must stay
// equal to KeyCodeName's.
QString keyName(int code) {
    static const QHash<int, QString> names = {
        {8, "Backspace"},    {9, "Tab"},      {12, "Clear"},     {13, "Enter"},        {16, "Shift"},
        {17, "Ctrl"},        {18, "Alt"},     {19, "Pause"},     {20, "Caps Lock"},    {27, "Esc"},
        {32, "Space"},       {33, "Page Up"}, {34, "Page Down"}, {35, "End"},          {36, "Home"},
        {37, "Left"},        {38, "Up"},      {39, "Right"},     {40, "Down"},         {44, "Print Screen"},
        {45, "Insert"},      {46, "Delete"},  {47, "Help"},      {91, "Left Windows"}, {92, "Right Windows"},
        {93, "Application"}, {106, "Num *"},  {107, "Num +"},    {108, "Separator"},   {109, "Num -"},
        {110, "Num ."},      {111, "Num /"},  {144, "Num Lock"}, {145, "Scroll Lock"}, {186, ";"},
        {187, "="},          {188, ","},      {189, "-"},        {190, "."},           {191, "/"},
        {192, "`"},          {219, "["},      {220, "\\"},       {221, "]"},           {222, "'"},
    };
    if (code < 0 || code > 255)
        return QString();
    if (code >= 96 && code <= 105)
        return QStringLiteral("Num ") + QString::number(code - 96);
    if (code >= 112 && code <= 135)
        return QStringLiteral("F") + QString::number(code - 111);
    const auto it = names.constFind(code);
    return it != names.constEnd() ? *it
                                  : QString(QChar(platform::cp1252Char(static_cast<unsigned char>(code))));
}

} // namespace

clsHotkey Hotkeys::ParseLine(const QString& line) {
    const QString part = attributePart(line);
    clsHotkey record;
    record.KeyCode = modMain::TrimBlanks(attribute(part, "KEYCODE"));
    record.action = modMain::TrimBlanks(attribute(part, "ACTION"));
    record.Image = modMain::TrimBlanks(attribute(part, "IMAGE"));
    record.Fixed = attribute(part, "TYPE") == QLatin1String("Fixed");
    return record;
}

void Hotkeys::LoadHotkeys(const QString& path, const mainwindow::StepReporter& report) {
    m_table.Clear();
    m_byAction.clear();
    QStringList lines;
    if (mainwindow::RunStep(report, [&] { lines = mainwindow::ReadAnsiLines(path); })) {
        for (const QString& line : lines) {
            if (mainwindow::IsBlankLine(line))
                continue;
            const bool goOn = mainwindow::RunStep(report, [&] {
                auto record = std::make_shared<clsHotkey>(ParseLine(line));
                // A line without a key text binds nothing that a key could reach.
                if (record->KeyCode.isEmpty())
                    return;
                if (record->KeyCode == NoKey())
                    m_table.AddUnkeyed(record);
                else
                    m_table.Add(record, record->KeyCode);
            });
            if (!goOn)
                break;
        }
    }
    rebuildIndex();
}

void Hotkeys::rebuildIndex() {
    m_byAction.clear();
    for (const auto& record : m_table)
        m_byAction.push_back(record.get());
    std::stable_sort(m_byAction.begin(), m_byAction.end(), [](const clsHotkey* a, const clsHotkey* b) {
        return a->action.toUpper() < b->action.toUpper();
    });
}

QString Hotkeys::CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const {
    const QString wanted = searchText(caption);
    qsizetype low = 0;
    qsizetype high = qsizetype(m_byAction.size()) - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const clsHotkey* record = m_byAction[middle];
        const int order = QString::compare(record->action.toUpper(), wanted, Qt::CaseSensitive);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            const QString key = record->KeyCode == NoKey() ? QString() : record->KeyCode;
            return hotkeyOnly ? key : caption + QLatin1Char('\t') + key;
        }
    }
    return hotkeyOnly ? QString() : caption;
}

void Hotkeys::DispatchHotkey(int& keyCode, int shift, const Dispatcher& dispatch) const {
    const clsHotkey* record = m_table.Item(KeyText(keyCode, shift));
    if (!record)
        return;
    bool passOn = false;
    try {
        passOn = dispatch(record->action);
    } catch (...) {
        passOn = false; // a failing command still uses the key up
    }
    if (!passOn)
        keyCode = 0;
}

QString Hotkeys::KeyText(int keyCode, int shift) {
    QStringList parts;
    if (shift & 2)
        parts << QStringLiteral("Ctrl");
    if (shift & 4)
        parts << QStringLiteral("Alt");
    if (shift & 1)
        parts << QStringLiteral("Shift");
    parts << keyName(keyCode);
    return parts.join(QLatin1Char('+'));
}
