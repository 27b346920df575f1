/*
 * Cuts a block at the semicolons FindOutside finds, and reads each piece with CssTokens. Comments
 * before the name, comments after it, and the name and value are kept apart, the comments being
 * blanked before the colon is sought. Names are compared in lower case, and the last declaration
 * of a name is the one that counts. MergeGridValues writes every piece back verbatim except the
 * last declaration of each changed row, and appends rows the block lacks.
 */
#include "Dev/TQStyleEditor/StyleDeclarations.h"

#include "Dev/TQStyleEditor/CssScan.h"
#include "core/CssTokens.h"

#include <QHash>

namespace styleeditor {

namespace {

// Inner runs of blanks stay: "a\r\n b" becomes "a   b".
QString blanksForBreaks(QString text) {
    for (QChar& ch : text) {
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return text.trimmed();
}

Declaration readPiece(const QString& piece) {
    Declaration d;
    // The piece with each comment as a blank, for its name and value.
    QString bare;
    // nameAt is the start of the first token that is neither a comment nor a blank. Comments
    // before it go to comments, and those after it go to inner.
    qsizetype nameAt = -1;
    CssTokens tokens(piece);
    for (CssToken token; tokens.next(token);) {
        const QStringView text = QStringView(piece).sliced(token.begin, token.size());
        if (token.kind == CssToken::Kind::Comment) {
            (nameAt < 0 ? d.comments : d.inner).append(text.toString());
            bare += u' ';
            continue;
        }
        if (nameAt < 0 && token.kind != CssToken::Kind::Blank)
            nameAt = token.begin;
        bare += text;
    }
    // A piece of only blanks and comments keeps an empty text, so MergeGridValues writes just its
    // comments.
    if (nameAt >= 0)
        d.text = piece.sliced(nameAt).trimmed();
    // The colon is sought in bare, so a colon inside a comment splits nothing. With no colon, name
    // and value stay empty.
    const qsizetype colon = FindOutside(bare, 0, u":");
    if (colon >= 0) {
        d.name = blanksForBreaks(bare.left(colon)).toLower();
        d.value = blanksForBreaks(bare.mid(colon + 1));
    }
    return d;
}

} // namespace

QList<Declaration> SplitDeclarations(const QString& block) {
    QList<Declaration> pieces;
    qsizetype from = 0;
    while (from < block.size()) {
        qsizetype end = FindOutside(block, from, u";");
        // The last piece may have no ";" and then runs to the end of the block.
        if (end < 0)
            end = block.size();
        const QString piece = block.mid(from, end - from);
        // Pieces IsSpaceOnly accepts, as between ";;" or after the last ";", give no Declaration.
        if (!IsSpaceOnly(piece))
            pieces.append(readPiece(piece));
        from = end + 1;
    }
    return pieces;
}

void ParseDeclarations(const QString& block,
                       const std::function<void(const QString&, const QString&)>& setValue) {
    for (const Declaration& d : SplitDeclarations(block)) {
        // Pieces without a colon have no name and are passed over.
        if (!d.name.isEmpty())
            setValue(d.name, d.value);
    }
}

namespace {

// The row values by lower-case name.
QHash<QString, QString> rowValues(const QList<GridRow>& rows) {
    QHash<QString, QString> values;
    // Names are lower-cased to match the lower-case names readPiece gives declarations.
    for (const GridRow& row : rows)
        values.insert(row.name.toLower(), row.value);
    return values;
}

// The number of the last declaration of each name the grid has a row for.
QHash<QString, qsizetype> lastOfEachRow(const QList<Declaration>& pieces,
                                        const QHash<QString, QString>& values) {
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Each insert overwrites the one before, so the index left is that of the last declaration
        // of that name.
        if (values.contains(pieces[i].name))
            last.insert(pieces[i].name, i);
    }
    return last;
}

} // namespace

QList<GridRow> EditedRows(const QString& block, const QList<GridRow>& rows) {
    QHash<QString, QString> given;
    for (const Declaration& d : SplitDeclarations(block)) {
        if (!d.name.isEmpty())
            given.insert(d.name, d.value);
    }
    QList<GridRow> edited;
    for (const GridRow& row : rows) {
        // A row the block has no declaration for is compared with an empty string, so it counts as
        // edited only when it holds a value.
        if (row.value != given.value(row.name.toLower()))
            edited.append(row);
    }
    return edited;
}

QString MergeGridValues(const QString& block, const QList<GridRow>& rows, QStringView indent) {
    const QHash<QString, QString> values = rowValues(rows);
    const QList<Declaration> pieces = SplitDeclarations(block);
    const QHash<QString, qsizetype> last = lastOfEachRow(pieces, values);
    QString merged;
    // One piece a line.
    const auto line = [&](QStringView text) {
        merged += indent;
        merged += text;
        merged += QStringLiteral("\r\n");
    };
    // Each declaration ends in " ;", after the indent and before CR LF.
    const auto declaration = [&](const QString& text) { line(text + QStringLiteral(" ;")); };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Declaration& d = pieces[i];
        for (const QString& comment : d.comments)
            line(comment);
        if (d.text.isEmpty())
            continue;
        const auto shown = last.constFind(d.name);
        // Only the last declaration of a row's name takes the row's value; earlier ones keep their
        // own, so they are written verbatim.
        const QString wanted = shown != last.cend() && *shown == i ? values.value(d.name) : d.value;
        // A value the user did not change keeps the declaration as written:
        // its name's case, its comments, and the TABs and line ends inside
        // its strings.
        if (shown == last.cend() || wanted == d.value) {
            declaration(d.text);
            continue;
        }
        // The rewritten declaration loses its text, so its inner comments go on lines of their own
        // before it.
        for (const QString& comment : d.inner)
            line(comment);
        // An emptied row drops the declaration, but its comments were already written.
        if (!wanted.isEmpty())
            declaration(d.name + QStringLiteral(" : ") + wanted);
    }
    for (const GridRow& row : rows) {
        // With block "color:red" and rows Color=blue and Width=5, the result is "\tcolor : blue
        // ;\r\n\tWidth : 5 ;\r\n": the rewrite uses the lower-case name, and the appended row
        // keeps the grid's case.
        if (!row.value.isEmpty() && !last.contains(row.name.toLower()))
            declaration(row.name + QStringLiteral(" : ") + row.value);
    }
    return merged;
}

bool EndsItsDeclaration(const QString& value) {
    bool repaired = false;
    // True when ReadableText gives back different text or reports a repair, or when FindOutside
    // finds a ";" or "}".
    return ReadableText(value, repaired) != value || repaired || FindOutside(value, 0, u";}") >= 0;
}

} // namespace styleeditor
