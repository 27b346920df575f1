#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace styleeditor {

// The text of the source view: one string whose line breaks are CR LF, and
// where each line starts. A sheet of megabytes is held once, in the form the
// view shows, Save writes and the editor searches; an edit moves the text
// after it and the starts of the lines after it, nothing else.
class SheetText {
public:
    SheetText();
    explicit SheetText(QString text) { setText(std::move(text)); }

    // Any line break (CR LF, CR or LF) becomes CR LF.
    void setText(QString text);
    const QString& text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }

    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    qsizetype lineStart(qsizetype line) const { return m_lineStarts[size_t(line)]; }
    // Where the line's break begins, or the end of the text for the last line.
    qsizetype lineEnd(qsizetype line) const;
    QStringView lineText(qsizetype line) const;
    qsizetype lineOf(qsizetype position) const;

    // Replaces text whose line breaks are already CR LF and that leaves no
    // break cut in two (the editor's own writer output, or text NormalBreaks
    // made).
    void replace(qsizetype start, qsizetype length, const QString& with);

    // Positions inside a CR LF pair move to its start.
    qsizetype clamp(qsizetype position) const;

    static QString NormalBreaks(QString text);
    // Whether the text holds a CR or LF that is not part of a CR LF pair.
    static bool HasLoneBreak(QStringView text);

private:
    QString m_text;
    // The position after each LF, and 0 for the first line.
    std::vector<std::int32_t> m_lineStarts;
};

} // namespace styleeditor
