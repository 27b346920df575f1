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
    if (platform::VbTrim(loaded.text).isEmpty())
        loaded.warning = kFileEmpty;
    return loaded;
}

Loaded FromClipboard(const QString& text) {
    return {text, platform::VbTrim(text).isEmpty() ? kClipboardEmpty : QString()};
}

Parsed Parse(const QString& data, Format format) {
    const Delimiters delimiters = DelimitersOf(format);
    const QString trimmed = platform::VbTrim(data);
    Parsed parsed;
    ItemCutter rows(trimmed, delimiters.row);
    while (!rows.AtEnd()) {
        const QString line = rows.Next();
        if (line.isEmpty())
            continue;
        if (parsed.rows.size() == kLargestSize)
            return {{}, 0, kTooLarge};
        QStringList cells;
        ItemCutter items(line, delimiters.cell);
        while (!items.AtEnd())
            cells << items.Next();
        if (cells.size() > kLargestSize)
            return {{}, 0, kTooLarge};
        parsed.columns = std::max(parsed.columns, int(cells.size()));
        parsed.rows << cells;
    }
    if (parsed.rows.isEmpty() || parsed.columns == 0)
        return {{}, 0, kNoData};
    return parsed;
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
