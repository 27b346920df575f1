#include "core/PageEncoding.h"

#include "core/TagText.h"

#include <QStringList>
#include <algorithm>

namespace modMain {

namespace {

// Browsers look for the declaration near the start; a head longer than
// this is no page's.
constexpr qsizetype kDeclarationSearch = 64 * 1024;

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isRawTextElement(const QString& lowerName) {
    static const QStringList raw = {QStringLiteral("script"),   QStringLiteral("style"),
                                    QStringLiteral("xmp"),      QStringLiteral("iframe"),
                                    QStringLiteral("noembed"),  QStringLiteral("noframes"),
                                    QStringLiteral("plaintext")};
    return raw.contains(lowerName);
}

// The pieces of a page that matter here, as a browser's tokenizer finds
// them: comments and declarations, tags, and the text of elements whose
// content is no markup. Text between them is passed over.
class PageScanner {
public:
    enum class Kind { Comment, Tag, RawText };
    struct Piece {
        Kind kind;
        qsizetype begin;
        qsizetype end; // one past the piece
        QString name;  // a tag's name in lower case
    };

    explicit PageScanner(QStringView page) : m_page(page) {}

    // The next piece, or false at the end of the page.
    bool next(Piece& piece) {
        if (!m_rawName.isEmpty())
            return rawText(piece);
        for (qsizetype lt = m_page.indexOf(u'<', m_at); lt >= 0; lt = m_page.indexOf(u'<', lt + 1)) {
            if (comment(lt, piece) || tag(lt, piece))
                return true;
        }
        m_at = m_page.size();
        return false;
    }

private:
    bool comment(qsizetype lt, Piece& piece) {
        const QStringView rest = m_page.mid(lt);
        qsizetype end = -1;
        if (rest.startsWith(u"<!-->"))
            end = lt + 5;
        else if (rest.startsWith(u"<!--->"))
            end = lt + 6;
        else if (rest.startsWith(u"<!--")) {
            const qsizetype close = m_page.indexOf(u"-->", lt + 4);
            end = close < 0 ? m_page.size() : close + 3;
        } else if (rest.startsWith(u"<!") || rest.startsWith(u"<?") ||
                   (rest.startsWith(u"</") && rest.size() > 2 && !isAsciiLetter(rest[2]) &&
                    rest[2] != u'>')) {
            const qsizetype close = m_page.indexOf(u'>', lt);
            end = close < 0 ? m_page.size() : close + 1;
        } else
            return false;
        piece = {Kind::Comment, lt, end, QString()};
        m_at = end;
        return true;
    }

    bool tag(qsizetype lt, Piece& piece) {
        const bool endTag = lt + 1 < m_page.size() && m_page[lt + 1] == u'/';
        const qsizetype nameAt = lt + (endTag ? 2 : 1);
        if (nameAt >= m_page.size() || !isAsciiLetter(m_page[nameAt]))
            return false;
        qsizetype nameEnd = nameAt;
        while (nameEnd < m_page.size() && !isTagSpace(m_page[nameEnd]) && m_page[nameEnd] != u'/' &&
               m_page[nameEnd] != u'>')
            ++nameEnd;
        const qsizetype close = TagCloseAt(m_page, lt);
        const qsizetype end = close < 0 ? m_page.size() : close + 1;
        piece = {Kind::Tag, lt, end, AsciiLower(m_page.sliced(nameAt, nameEnd - nameAt))};
        m_at = end;
        if (!endTag && isRawTextElement(piece.name))
            m_rawName = piece.name;
        return true;
    }

    bool rawText(Piece& piece) {
        const QString closing = QStringLiteral("</") + m_rawName;
        qsizetype end = m_page.size();
        if (m_rawName != u"plaintext") {
            for (qsizetype at = m_page.indexOf(closing, m_at, Qt::CaseInsensitive); at >= 0;
                 at = m_page.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
                const qsizetype after = at + closing.size();
                if (after >= m_page.size() || isTagSpace(m_page[after]) || m_page[after] == u'/' ||
                    m_page[after] == u'>') {
                    end = at;
                    break;
                }
            }
        }
        piece = {Kind::RawText, m_at, end, QString()};
        m_at = end;
        m_rawName.clear();
        return true;
    }

    QStringView m_page;
    qsizetype m_at = 0;
    QString m_rawName; // the element whose raw text comes next
};

// The attributes of a tag from its "<" to its ">": each name in lower case
// with its value, unquoted.
QList<std::pair<QString, QString>> attributesOf(QStringView tag) {
    QList<std::pair<QString, QString>> attributes;
    qsizetype i = 1;
    while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'>')
        ++i;
    const auto skipSpace = [&] {
        while (i < tag.size() && (isTagSpace(tag[i]) || tag[i] == u'/'))
            ++i;
    };
    for (skipSpace(); i < tag.size() && tag[i] != u'>'; skipSpace()) {
        const qsizetype nameAt = i;
        while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'=' && tag[i] != u'>')
            ++i;
        QString name = AsciiLower(tag.sliced(nameAt, i - nameAt));
        while (i < tag.size() && isTagSpace(tag[i]))
            ++i;
        QString value;
        if (i < tag.size() && tag[i] == u'=') {
            ++i;
            while (i < tag.size() && isTagSpace(tag[i]))
                ++i;
            const QChar quote = i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'') ? tag[i] : QChar();
            const qsizetype valueAt = quote.isNull() ? i : i + 1;
            qsizetype valueEnd = valueAt;
            while (valueEnd < tag.size() &&
                   (quote.isNull() ? !isTagSpace(tag[valueEnd]) && tag[valueEnd] != u'>'
                                   : tag[valueEnd] != quote))
                ++valueEnd;
            value = tag.sliced(valueAt, valueEnd - valueAt).toString();
            i = quote.isNull() ? valueEnd : std::min(valueEnd + 1, tag.size());
        }
        if (!name.isEmpty())
            attributes.append({name, value});
        if (i == nameAt)
            ++i;
    }
    return attributes;
}

DeclaredCharset charsetNamed(QString label) {
    label = AsciiLower(TrimBlanks(label));
    static const QStringList windows1252 = {
        QStringLiteral("windows-1252"), QStringLiteral("x-cp1252"),        QStringLiteral("cp1252"),
        QStringLiteral("iso-8859-1"),   QStringLiteral("iso8859-1"),       QStringLiteral("iso88591"),
        QStringLiteral("iso_8859-1"),   QStringLiteral("iso_8859-1:1987"), QStringLiteral("iso-ir-100"),
        QStringLiteral("l1"),           QStringLiteral("latin1"),          QStringLiteral("csisolatin1"),
        QStringLiteral("ibm819"),       QStringLiteral("cp819"),           QStringLiteral("us-ascii"),
        QStringLiteral("ascii"),        QStringLiteral("ansi_x3.4-1968")};
    static const QStringList utf8 = {
        QStringLiteral("utf-8"),         QStringLiteral("utf8"),          QStringLiteral("unicode-1-1-utf-8"),
        QStringLiteral("unicode11utf8"), QStringLiteral("unicode20utf8"), QStringLiteral("x-unicode20utf8")};
    if (windows1252.contains(label))
        return DeclaredCharset::Windows1252;
    return utf8.contains(label) ? DeclaredCharset::Utf8 : DeclaredCharset::Other;
}

// The charset in a Content-Type value ("text/html; charset=windows-1252").
QString charsetInContentType(const QString& content) {
    const qsizetype at = content.indexOf(u"charset", 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    qsizetype i = at + 7;
    while (i < content.size() && content[i].isSpace())
        ++i;
    if (i >= content.size() || content[i] != u'=')
        return QString();
    QString value = content.mid(i + 1).section(u';', 0, 0).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1).section(value.front(), 0, 0);
    return value;
}

// What one META tag declares; None when it declares no charset.
DeclaredCharset declaredBy(QStringView tag) {
    QString charset, httpEquiv, content;
    for (const auto& [name, value] : attributesOf(tag)) {
        if (name == u"charset" && charset.isEmpty())
            charset = value;
        else if (name == u"http-equiv" && httpEquiv.isEmpty())
            httpEquiv = value;
        else if (name == u"content" && content.isEmpty())
            content = value;
    }
    if (charset.isEmpty() && TrimBlanks(httpEquiv).compare(u"content-type", Qt::CaseInsensitive) == 0)
        charset = charsetInContentType(content);
    return charset.isEmpty() ? DeclaredCharset::None : charsetNamed(charset);
}

// Bytes Windows-1252 leaves without a character.
bool validWindows1252(QByteArrayView bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char b) {
        const uchar c = uchar(b);
        return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    });
}

bool startsWithMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

} // namespace

DeclaredCharset DeclaredCharsetOf(QByteArrayView page) {
    // Every name that matters is ASCII, which both encodings share.
    const QString head = QString::fromLatin1(page.first(std::min(page.size(), kDeclarationSearch)));
    PageScanner scanner(head);
    PageScanner::Piece piece;
    while (scanner.next(piece)) {
        if (piece.kind != PageScanner::Kind::Tag || head[piece.begin + 1] == u'/')
            continue;
        if (piece.name == u"body")
            break;
        if (piece.name != u"meta")
            continue;
        const DeclaredCharset declared =
            declaredBy(QStringView(head).sliced(piece.begin, piece.end - piece.begin));
        if (declared != DeclaredCharset::None)
            return declared;
    }
    return DeclaredCharset::None;
}

platform::DecodedText DecodePage(QByteArrayView bytes) {
    if (!startsWithMark(bytes) && DeclaredCharsetOf(bytes) == DeclaredCharset::Windows1252 &&
        validWindows1252(bytes))
        return {platform::fromCp1252(bytes), platform::TextEncoding::Cp1252};
    return platform::decodeText(bytes);
}

qsizetype FirstUnreferencedAt(QStringView page, const std::function<bool(QChar)>& needsReference) {
    PageScanner scanner(page);
    PageScanner::Piece piece;
    while (scanner.next(piece)) {
        if (piece.kind == PageScanner::Kind::Tag)
            continue;
        for (qsizetype i = piece.begin; i < piece.end; ++i)
            if (needsReference(page[i]))
                return i;
    }
    return -1;
}

} // namespace modMain
