#include "Dev/TQStyleEditor/StyleDeclarations.h"

#include "Dev/TQStyleEditor/CssScan.h"

#include <QHash>

namespace styleeditor {

namespace {

QString blanksForBreaks(QString text) {
    for (QChar& ch : text) {
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return text.trimmed();
}

Declaration readPiece(const QString& piece) {
    Declaration d;
    QString bare;
    qsizetype i = 0;
    while (i < piece.size()) {
        if (piece[i] == u'/' && i + 1 < piece.size() && piece[i + 1] == u'*') {
            const qsizetype end = CommentEnd(piece, i);
            d.comments.append(piece.mid(i, end - i));
            bare += u' ';
            i = end;
        } else if (piece[i] == u'"' || piece[i] == u'\'') {
            const qsizetype end = StringEnd(piece, i);
            bare += QStringView(piece).mid(i, end - i);
            i = end;
        } else {
            bare += piece[i++];
        }
    }
    d.text = bare.trimmed();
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
        if (end < 0)
            end = block.size();
        const QString piece = block.mid(from, end - from);
        if (!IsSpaceOnly(piece))
            pieces.append(readPiece(piece));
        from = end + 1;
    }
    return pieces;
}

void ParseDeclarations(const QString& block,
                       const std::function<void(const QString&, const QString&)>& setValue) {
    for (const Declaration& d : SplitDeclarations(block)) {
        if (!d.name.isEmpty())
            setValue(d.name, d.value);
    }
}

namespace {

// The row values by lower-case name.
QHash<QString, QString> rowValues(const QList<GridRow>& rows) {
    QHash<QString, QString> values;
    for (const GridRow& row : rows)
        values.insert(row.name.toLower(), row.value);
    return values;
}

// The number of the last declaration of each name the grid has a row for.
QHash<QString, qsizetype> lastOfEachRow(const QList<Declaration>& pieces,
                                        const QHash<QString, QString>& values) {
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (values.contains(pieces[i].name))
            last.insert(pieces[i].name, i);
    }
    return last;
}

QString line(const QString& text) {
    return u'\t' + text + QStringLiteral(" ;\r\n");
}

QString declarationLine(const QString& name, const QString& value) {
    return line(name + QStringLiteral(" : ") + value);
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
        if (row.value != given.value(row.name.toLower()))
            edited.append(row);
    }
    return edited;
}

QString MergeGridValues(const QString& block, const QList<GridRow>& rows) {
    const QHash<QString, QString> values = rowValues(rows);
    const QList<Declaration> pieces = SplitDeclarations(block);
    const QHash<QString, qsizetype> last = lastOfEachRow(pieces, values);
    QString merged;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Declaration& d = pieces[i];
        for (const QString& comment : d.comments)
            merged += u'\t' + comment + QStringLiteral("\r\n");
        if (d.text.isEmpty())
            continue;
        const auto shown = last.constFind(d.name);
        const QString wanted = shown != last.cend() && *shown == i ? values.value(d.name) : d.value;
        // A value the user did not change keeps the declaration as written:
        // its name's case, and the TABs and line ends inside its strings.
        if (shown == last.cend() || wanted == d.value)
            merged += line(d.text);
        else if (!wanted.isEmpty())
            merged += declarationLine(d.name, wanted);
    }
    for (const GridRow& row : rows) {
        if (!row.value.isEmpty() && !last.contains(row.name.toLower()))
            merged += declarationLine(row.name, row.value);
    }
    return merged;
}

bool EndsItsDeclaration(const QString& value) {
    bool repaired = false;
    return ReadableText(value, repaired) != value || repaired || FindOutside(value, 0, u";}") >= 0;
}

} // namespace styleeditor
