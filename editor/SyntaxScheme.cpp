/*
 * Holds the thirteen text looks and keeps each entry's RTF prefix built through SetEntry. It reads
 * and writes the ";"-separated setting text, and keeps one process-wide scheme plus the tag-case
 * mode as function statics. LoadSyntaxScheme replaces the scheme in force, and SaveSyntaxScheme
 * writes it back.
 */
#include "editor/SyntaxScheme.h"

#include "core/Settings.h"
#include "platform/VbError.h"

#include <QStringList>
#include <cmath>
#include <limits>

// Thirty-nine items, three per entry in index order.
const QString SyntaxScheme::DefaultText =
    QStringLiteral("0;0;0; 0;0; 8388608; 1;0; 16711680; 0;0; 32768; 0;0; 8421376; 0;0; 8388736; 0;0; 32896; "
                   "0;0; 128; 0;1; 12632256; 1;0; 8388608; 0;0; 8388608; 0;0; 32768; 1;0; 255");

namespace {

// Cuts the next item off the front of text at ";"; the last item is the rest.
QString PopItem(QString& text) {
    // With no ";" left, the whole rest is the item and rest becomes empty, so any later items read
    // as "" and then 0.
    const qsizetype at = text.indexOf(u';');
    QString item = at < 0 ? text : text.left(at);
    text = at < 0 ? QString() : text.mid(at + 1);
    return item.trimmed();
}

// The number an item stands for: its leading decimal number, or 0.
double ItemNumber(const QString& item) {
    const QString t = item.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

std::int32_t NearestInt32(double value) {
    const double rounded = std::nearbyint(value); // halves go to the even neighbour
    // Out-of-range values clamp, so 3e9 gives INT32_MAX.
    if (rounded <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

SyntaxScheme::SyntaxScheme() {
    Fill(DefaultText);
}

const SyntaxSchemeEntry& SyntaxScheme::operator[](int index) const {
    if (index < 0 || index >= EntryCount)
        throw platform::VbError(9, QStringLiteral("Subscript out of range"));
    return m_entries[static_cast<std::size_t>(index)];
}

void SyntaxScheme::SetEntry(int index, bool bold, bool italic, std::int32_t color) {
    (void)operator[](index);
    // The call just above throws for a bad index before anything is written.
    SyntaxSchemeEntry& entry = m_entries[static_cast<std::size_t>(index)];
    entry.Bold = bold;
    entry.Italic = italic;
    entry.Color = color;
    entry.RTFPrefix = BuildPrefix(index, bold, italic);
}

SyntaxScheme SyntaxScheme::FromStoredText(const QString& stored) {
    SyntaxScheme scheme;
    scheme.Fill(stored);
    return scheme;
}

void SyntaxScheme::Fill(const QString& stored) {
    QString rest = stored;
    for (int i = 0; i < EntryCount; ++i) {
        // Any nonzero item counts as true, so "2" means bold.
        const bool bold = ItemNumber(PopItem(rest)) != 0.0;
        const bool italic = ItemNumber(PopItem(rest)) != 0.0;
        SetEntry(i, bold, italic, NearestInt32(ItemNumber(PopItem(rest))));
    }
}

QString SyntaxScheme::ToStoredText() const {
    // Thirty-nine items, each followed by ";", without blanks.
    QString text;
    // Every item is followed by ";", including the last. Reading this back, the final PopItem
    // leaves an empty rest.
    for (const SyntaxSchemeEntry& entry : m_entries) {
        text += QString::number(entry.Bold ? 1 : 0) + u';' + QString::number(entry.Italic ? 1 : 0) + u';' +
                QString::number(entry.Color) + u';';
    }
    return text;
}

QString SyntaxScheme::BuildPrefix(int index, bool bold, bool italic) {
    // The two-string arg fills %1 and %2, and then arg(index) fills %3. For example, index 2, bold
    // and not italic gives "\b\i0\cf2 ".
    return QStringLiteral("\\b%1\\i%2\\cf%3 ")
        .arg(bold ? QString() : QStringLiteral("0"), italic ? QString() : QStringLiteral("0"))
        .arg(index);
}

// Compares looks only; the prefixes follow from them.
bool SyntaxScheme::operator==(const SyntaxScheme& other) const {
    for (int i = 0; i < EntryCount; ++i) {
        const SyntaxSchemeEntry& a = m_entries[static_cast<std::size_t>(i)];
        const SyntaxSchemeEntry& b = other.m_entries[static_cast<std::size_t>(i)];
        if (a.Bold != b.Bold || a.Italic != b.Italic || a.Color != b.Color)
            return false;
    }
    return true;
}

namespace modMain {

SyntaxScheme& CurrentSyntaxScheme() {
    // Created with the default scheme on first call.
    static SyntaxScheme scheme;
    return scheme;
}

int& TagCaseMode() {
    static int mode = 0;
    return mode;
}

namespace {
constexpr int kSectionGeneral = 2000;
const QString kSchemeValue = QStringLiteral("SyntaxSchemes");
} // namespace

void LoadSyntaxScheme() {
    // Section constant 2000; a missing value yields DefaultText.
    CurrentSyntaxScheme() =
        SyntaxScheme::FromStoredText(GetRegEntry(kSectionGeneral, kSchemeValue, SyntaxScheme::DefaultText));
}

bool SaveSyntaxScheme() {
    return SaveRegEntry(kSectionGeneral, kSchemeValue, CurrentSyntaxScheme().ToStoredText());
}

} // namespace modMain
