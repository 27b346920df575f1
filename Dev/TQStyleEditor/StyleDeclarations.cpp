#include "Dev/TQStyleEditor/StyleDeclarations.h"

#include "Dev/TQStyleEditor/CssScan.h"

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

QString KeptDeclarations(const QString& block, const std::function<bool(const QString&)>& hasRow) {
    QString kept;
    for (const Declaration& d : SplitDeclarations(block)) {
        for (const QString& comment : d.comments)
            kept += u'\t' + comment + QStringLiteral("\r\n");
        if (!d.text.isEmpty() && (d.name.isEmpty() || !hasRow(d.name)))
            kept += u'\t' + d.text + QStringLiteral(" ;\r\n");
    }
    return kept;
}

} // namespace styleeditor
