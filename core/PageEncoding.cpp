#include "core/PageEncoding.h"

#include "core/Paths.h"
#include "core/TagText.h"
#include "platform/WebCharset.h"
#include "platform/WebEncodings.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace modMain {

namespace {

// Browsers look for the declaration near the start; a head longer than
// this is no page's.
constexpr qsizetype kDeclarationSearch = 64 * 1024;
// A sheet's @charset rule with the longest label there is, and more.
constexpr qsizetype kSheetLabelSearch = 1024;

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

// What one META tag declares, as written; empty when it declares no charset.
QString declaredBy(QStringView tag) {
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
        charset = CharsetInContentType(content);
    return TrimBlanks(charset);
}

// The label of the page's declaration, read from its start: every name that
// matters is ASCII, which every charset a page may declare shares.
QString declaredLabelOf(QByteArrayView page) {
    return DeclaredLabelIn(QString::fromLatin1(page.first(std::min(page.size(), kDeclarationSearch))));
}

bool startsWithMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool isPairAt(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
}

// The UTF-16 units of the character at `at`: two for a whole pair.
qsizetype characterLength(QStringView text, qsizetype at) {
    return isPairAt(text, at) ? 2 : 1;
}

// The character at `at`; a lone half of a pair stands for itself.
char32_t characterAt(QStringView text, qsizetype at) {
    return isPairAt(text, at) ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

// The page's text in the charset `label` names, when its bytes are valid in
// it.
std::optional<platform::DecodedText> decodedIn(QByteArrayView bytes, QStringView label) {
    const std::optional<platform::WebCharset> charset = platform::WebCharset::named(label);
    return charset ? charset->decode(bytes) : std::nullopt;
}

// The text of a page in the charset its server names, when its bytes are
// valid in it. UTF-16 named by a server is left to the bytes (its mark, or
// the look of its units) rather than read as UTF-8, as a page's own
// declaration of it is.
std::optional<platform::DecodedText> servedIn(QByteArrayView bytes, QStringView served) {
    const platform::WebEncoding* encoding = platform::WebEncodingOfLabel(served);
    const QByteArrayView name(encoding ? encoding->name : "");
    if (name == "UTF-16BE" || name == "UTF-16LE" || name == "x-user-defined")
        return std::nullopt;
    return decodedIn(bytes, served);
}

// Whether two labels name one charset: the same encoding of the web's, or,
// for labels browsers do not know, the same name.
bool sameCharset(QStringView first, QStringView second) {
    const platform::WebEncoding* one = platform::WebEncodingOfLabel(first);
    if (one || platform::WebEncodingOfLabel(second))
        return one == platform::WebEncodingOfLabel(second);
    return !TrimBlanks(first.toString()).isEmpty() &&
           TrimBlanks(first.toString()).compare(TrimBlanks(second.toString()), Qt::CaseInsensitive) == 0;
}

} // namespace

QString CharsetInContentType(QStringView contentType) {
    const qsizetype at = contentType.indexOf(u"charset", 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    qsizetype i = at + 7;
    while (i < contentType.size() && contentType[i].isSpace())
        ++i;
    if (i >= contentType.size() || contentType[i] != u'=')
        return QString();
    QString value = contentType.mid(i + 1).toString().section(u';', 0, 0).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1).section(value.front(), 0, 0);
    return value;
}

QString DeclaredLabelIn(QStringView page) {
    const QStringView head = page.first(std::min(page.size(), kDeclarationSearch));
    PageScanner scanner(head);
    PageScanner::Piece piece;
    while (scanner.next(piece)) {
        if (piece.kind != PageScanner::Kind::Tag || head[piece.begin + 1] == u'/')
            continue;
        if (piece.name == u"body")
            break;
        if (piece.name != u"meta")
            continue;
        QString label = declaredBy(head.sliced(piece.begin, piece.end - piece.begin));
        if (!label.isEmpty())
            return label;
    }
    return QString();
}

platform::DecodedText DecodePage(QByteArrayView bytes) {
    if (!startsWithMark(bytes)) {
        if (std::optional<platform::DecodedText> declared = decodedIn(bytes, declaredLabelOf(bytes)))
            return std::move(*declared);
    }
    return platform::decodeText(bytes);
}

QString SheetLabelIn(QStringView sheet) {
    static constexpr QStringView kRule = u"@charset \"";
    if (!sheet.startsWith(kRule))
        return QString();
    const qsizetype close = sheet.indexOf(u'"', kRule.size());
    if (close < 0 || !sheet.sliced(close).startsWith(u"\";"))
        return QString();
    return sheet.sliced(kRule.size(), close - kRule.size()).toString();
}

platform::DecodedText DecodeSheet(QByteArrayView bytes) {
    if (!startsWithMark(bytes)) {
        // The rule is ASCII in every charset a sheet may name.
        const QString start = QString::fromLatin1(bytes.first(std::min(bytes.size(), kSheetLabelSearch)));
        if (std::optional<platform::DecodedText> declared = decodedIn(bytes, SheetLabelIn(start)))
            return std::move(*declared);
    }
    return platform::decodeText(bytes);
}

bool IsPageDocument(const QString& path) {
    // The kinds of GetDocumentType: 0 HTML, 4 ASP.
    const int kind = GetDocumentType(path);
    return kind == 0 || kind == 4;
}

bool IsSheetDocument(const QString& path) {
    // The kind of GetDocumentType: 3 CSS.
    return GetDocumentType(path) == 3;
}

platform::DecodedText DecodeDocument(const QString& path, QByteArrayView bytes) {
    return DocumentDecoder(path)(bytes);
}

std::function<platform::DecodedText(QByteArrayView)> DocumentDecoder(const QString& path) {
    if (IsPageDocument(path))
        return DecodePage;
    if (IsSheetDocument(path))
        return DecodeSheet;
    return [](QByteArrayView bytes) { return platform::decodeText(bytes); };
}

platform::DecodedText DecodeWebPage(QByteArray&& bytes, QStringView contentType) {
    if (startsWithMark(bytes))
        return platform::decodeTextConsuming(std::move(bytes));
    const QString served = CharsetInContentType(contentType);
    std::optional<platform::DecodedText> text = servedIn(bytes, served);
    if (!text) {
        if (std::optional<platform::DecodedText> page = decodedIn(bytes, declaredLabelOf(bytes)))
            return std::move(*page);
        return platform::decodeTextConsuming(std::move(bytes));
    }
    const QString label = declaredLabelOf(bytes);
    if (sameCharset(served, label))
        return std::move(*text);
    // The page's own declaration would read it otherwise: saved, the text is
    // UTF-8, with a mark (which every reader follows before the declaration)
    // when it declares some other charset.
    text->encoding = platform::WebCharset::utf8Under(label);
    return std::move(*text);
}

qsizetype FirstUnreferencedAt(QStringView page, const std::function<bool(char32_t)>& needsReference) {
    PageScanner scanner(page);
    PageScanner::Piece piece;
    while (scanner.next(piece)) {
        if (piece.kind == PageScanner::Kind::Tag)
            continue;
        for (qsizetype i = piece.begin; i < piece.end; i += characterLength(page, i))
            if (needsReference(characterAt(page, i)))
                return i;
    }
    return -1;
}

QString WithReferences(QStringView page, const std::function<bool(char32_t)>& needsReference) {
    QString text;
    text.reserve(page.size() + 64);
    for (qsizetype i = 0; i < page.size();) {
        const char32_t character = characterAt(page, i);
        const qsizetype length = characterLength(page, i);
        if (needsReference(character))
            text += QStringLiteral("&#") + QString::number(uint(character)) + u';';
        else
            text += page.sliced(i, length);
        i += length;
    }
    return text;
}

} // namespace modMain
