#include "Dev/Plugins/TableWizard/ImportData.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"
#include "Dev/Plugins/common/WizardText.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/RtfReader.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QMimeData>
#include <limits>

namespace ImportData {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Delimiters {
    QString row;
    QString cell;
};

Delimiters DelimitersOf(Format format) {
    switch (format) {
    case Format::LineFeed:
        return {kCrLf + kCrLf, kCrLf};
    case Format::Tab:
        return {kCrLf, QStringLiteral("\t")};
    case Format::Comma:
        break;
    }
    return {kCrLf, QStringLiteral(",")};
}

// Walks a text item by item as the host's PopItem cuts it: up to the first
// delimiter, trimmed of blanks; without a delimiter the rest is the last
// item. Positions instead of copies keep large data linear.
class ItemCutter {
public:
    ItemCutter(QStringView text, const QString& delimiter) : m_text(text), m_delimiter(delimiter) {}
    // True when only blanks are left.
    bool AtEnd() const {
        for (qsizetype i = m_pos; i < m_text.size(); ++i)
            if (m_text[i] != u' ')
                return false;
        return true;
    }
    QString Next() {
        const qsizetype at = m_text.indexOf(m_delimiter, m_pos);
        const qsizetype end = at < 0 ? m_text.size() : at;
        const QString item = platform::VbTrim(m_text.mid(m_pos, end - m_pos));
        m_pos = at < 0 ? m_text.size() : at + m_delimiter.size();
        return item;
    }

private:
    QStringView m_text;
    QString m_delimiter;
    qsizetype m_pos = 0;
};

// Comma-delimited data as spreadsheets write it: a field whose first
// character after blanks is a double quote runs to its closing quote,
// commas and line breaks included, and "" inside it is one quote; what
// follows the closing quote up to the next comma joins the field. Every
// other field is cut as ItemCutter cuts it, and a quote that is never
// closed is such a field too.
class CommaScanner {
public:
    explicit CommaScanner(QStringView text) : m_text(text) {}
    bool AtEnd() const { return blankUpTo(m_text.size()); }
    // The cells of the next row; empty for a blank row. Stops once the row
    // holds more cells than a grid takes: such data is refused whole, so the
    // rest of the row is not read. Every step looks only at the characters
    // it takes, so a long row costs its length, not its length per field.
    QStringList NextRow() {
        QStringList cells;
        qsizetype end = blankLineEnd();
        while (end < 0) {
            cells << nextField();
            if (m_pos >= m_text.size() || m_text[m_pos] != u',') {
                end = m_pos;
                break;
            }
            ++m_pos;
            // A comma followed by blanks only adds no cell.
            end = blankLineEnd();
            if (cells.size() > kLargestSize)
                return cells;
        }
        m_pos = std::min(end + kCrLf.size(), m_text.size());
        return cells;
    }

private:
    bool blankUpTo(qsizetype end) const {
        for (qsizetype i = m_pos; i < end; ++i)
            if (m_text[i] != u' ')
                return false;
        return true;
    }
    bool lineEndAt(qsizetype i) const {
        return m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n';
    }
    // Where the line ends when only blanks stand before its end; -1 when
    // something else comes first.
    qsizetype blankLineEnd() const {
        qsizetype i = m_pos;
        while (i < m_text.size() && m_text[i] == u' ')
            ++i;
        return i == m_text.size() || lineEndAt(i) ? i : -1;
    }
    // Up to the next comma or line end, whichever comes first.
    qsizetype fieldEnd(qsizetype from) const {
        for (qsizetype i = from; i < m_text.size(); ++i)
            if (m_text[i] == u',' || lineEndAt(i))
                return i;
        return m_text.size();
    }
    // The closing quote of a field opened at `open`; -1 when none. Once a
    // search ran to the end, every quote after its start stands in a run of
    // an even number of quotes ("" pairs), so a later field can close only
    // in the run right after its own quote: the text is not searched again.
    qsizetype closingQuote(qsizetype open) {
        if (open > m_pairedFrom) {
            qsizetype end = open + 1;
            while (end < m_text.size() && m_text[end] == u'"')
                ++end;
            return (end - open - 1) % 2 ? end - 1 : -1;
        }
        for (qsizetype at = m_text.indexOf(u'"', open + 1); at >= 0; at = m_text.indexOf(u'"', at + 2))
            if (at + 1 >= m_text.size() || m_text[at + 1] != u'"')
                return at;
        m_pairedFrom = open;
        return -1;
    }
    // The field at the current position; the position moves to its end
    // (a comma, a line end or the end of the text).
    QString nextField() {
        qsizetype start = m_pos;
        while (start < m_text.size() && m_text[start] == u' ')
            ++start;
        const qsizetype close = start < m_text.size() && m_text[start] == u'"' ? closingQuote(start) : -1;
        if (close < 0) {
            const qsizetype end = fieldEnd(m_pos);
            const QString field = platform::VbTrim(m_text.mid(m_pos, end - m_pos));
            m_pos = end;
            return field;
        }
        QString field = m_text.mid(start + 1, close - start - 1).toString();
        field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const qsizetype end = fieldEnd(close + 1);
        field += platform::VbTrim(m_text.mid(close + 1, end - close - 1));
        m_pos = end;
        return field;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_pairedFrom = std::numeric_limits<qsizetype>::max();
};

} // namespace

QString Example(Format format) {
    QStringList lines;
    switch (format) {
    case Format::LineFeed:
        return QStringLiteral("Row 1 Column 1\r\nRow 1 Column 2\r\n\r\nRow 2 Column 1\r\nRow 2 Column 2");
    case Format::Tab:
    case Format::Comma:
        for (int row = 1; row <= 5; ++row)
            lines << QStringLiteral("Row %1 Column 1,Row %1 Column 2,Row %1 Column 3").arg(row);
        break;
    }
    QString text = lines.join(kCrLf);
    if (format == Format::Tab)
        text.replace(u',', u'\t');
    return text;
}

QString ClipboardText(const QMimeData* data) {
    if (data == nullptr)
        return {};
    const QString text = data->text();
    if (!text.isEmpty())
        return text;
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")})
        if (data->hasFormat(type)) {
            // The rich text's own text, not its control words and tables.
            const QByteArray rtf = data->data(type);
            return WizardText::ToCrLf(platform::RtfReader::Read(QString::fromLatin1(rtf)).text);
        }
    return {};
}

Loaded ReadFile(const QString& path) {
    const QString file = platform::VbTrim(path);
    if (file.isEmpty())
        return {{}, kNoFile};
    QByteArray bytes;
    try {
        bytes = platform::ReadRegularFile(file);
    } catch (const platform::VbError& error) {
        // A file that exists but cannot be read counts as empty; a folder or
        // a missing path is no file.
        if (error.number() != 70 && (error.number() != 75 || QFileInfo(file).isDir()))
            return {{}, kNoFile};
    }
    Loaded loaded{platform::decodeTextConsuming(std::move(bytes)).text, {}};
    if (loaded.text.contains(QChar(u'\0')))
        return {{}, kNotText};
    if (platform::VbTrim(loaded.text).isEmpty())
        loaded.warning = kFileEmpty;
    return loaded;
}

Loaded FromClipboard(const QString& text) {
    return {text, platform::VbTrim(text).isEmpty() ? kClipboardEmpty : QString()};
}

Parsed Parse(const QString& data, Format format) {
    const QString trimmed = platform::VbTrim(data);
    Parsed parsed;
    // Takes a row unless it is blank; false when the data grows too large.
    const auto take = [&parsed](const QStringList& cells) {
        if (cells.isEmpty())
            return true;
        if (parsed.rows.size() == kLargestSize || cells.size() > kLargestSize)
            return false;
        parsed.columns = std::max(parsed.columns, int(cells.size()));
        parsed.rows << cells;
        return true;
    };
    if (format == Format::Comma) {
        CommaScanner scanner(trimmed);
        while (!scanner.AtEnd())
            if (!take(scanner.NextRow()))
                return {{}, 0, kTooLarge};
    } else {
        const Delimiters delimiters = DelimitersOf(format);
        ItemCutter rows(trimmed, delimiters.row);
        while (!rows.AtEnd()) {
            const QString line = rows.Next();
            QStringList cells;
            ItemCutter items(line, delimiters.cell);
            // A row past the largest size is refused: the rest is not cut.
            while (!items.AtEnd() && cells.size() <= kLargestSize)
                cells << items.Next();
            if (!take(cells))
                return {{}, 0, kTooLarge};
        }
    }
    if (parsed.rows.isEmpty() || parsed.columns == 0)
        return {{}, 0, kNoData};
    return parsed;
}

QString CheckSize(const QString& data) {
    const QString text = WizardText::ToCrLf(data);
    const std::pair<Format, QString> formats[] = {
        {Format::Comma, QStringLiteral(",")}, {Format::Tab, QStringLiteral("\t")}, {Format::LineFeed, kCrLf}};
    for (const auto& [format, cell] : formats)
        if (text.contains(cell) && Parse(text, format).warning != kTooLarge)
            return {};
    // With no delimiter at all the data is one cell.
    for (const auto& [format, cell] : formats)
        if (text.contains(cell))
            return kTooLarge;
    return {};
}

Imported Import(const QString& boxText, Format format) {
    const Parsed parsed = Parse(WizardText::ToCrLf(boxText), format);
    if (!parsed.warning.isEmpty())
        return {CellGrid(), parsed.warning};
    return {ToGrid(parsed), {}};
}

CellGrid ToGrid(const Parsed& parsed) {
    CellGrid grid(parsed.columns, int(parsed.rows.size()));
    for (int r = 1; r <= parsed.rows.size(); ++r) {
        const QStringList& cells = parsed.rows[r - 1];
        for (int c = 1; c <= cells.size(); ++c)
            grid.Cell(c, r).Content = cells[c - 1];
    }
    return grid;
}

} // namespace ImportData
