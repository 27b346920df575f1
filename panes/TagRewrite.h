#pragma once

#include <QString>
#include <QStringList>

namespace panes {

// A tag's text after the attribute grid wrote into it, and the attribute
// to select: its start from the tag's "<" and its length (0: none).
struct RewrittenTag {
    QString text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;
};

// Writes the grid's output ("NAME attr=value ...", one entry per row that
// holds a value) into `tag`, the tag's text from its "<": an attribute that
// a row stands for (`rowNames`, any case) and whose value differs from the
// tag's is rewritten in place as the output writes it, under the name as
// the tag writes it; one the output no longer holds is removed, one the
// tag lacks is added before the tag's end. Values are compared as read,
// references decoded; a flag counts as there or not. Every other character
// of the tag stays as it was, the attributes no row stands for included.
// The selection is the attribute of the output's entry at `entryOffset`
// (an index into `output`).
RewrittenTag TagWithOutput(const QString& tag, const QString& output, int entryOffset,
                           const QStringList& rowNames);

} // namespace panes
