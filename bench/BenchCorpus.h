#pragma once

// The real HTML files and style sheets the benchmarks run on (made by bench/make-corpus.sh),
// and the uncoloured RTF the editor would hand the colouriser for them.

#include "editor/SyntaxScheme.h"
#include "platform/RtfWriter.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <cstdlib>

namespace bench {

struct CorpusFile {
    QString name;
    qint64 bytes = 0;
    QString text;
};

inline QString CorpusDir() {
    if (const char* dir = std::getenv("TAMVEX_CORPUS"))
        return QString::fromLocal8Bit(dir);
    return QStringLiteral(TAMVEX_BENCH_DIR "/../build/bench-corpus");
}

inline CorpusFile LoadCorpus(const QString& name) {
    QFile f(CorpusDir() + "/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    return {name, bytes.size(), utf8.decode(bytes)};
}

// The document as RTF in the look of scheme entry 0, as a box holding it
// writes it; the text is taken over, not copied, as the editor hands it over.
inline QString UncolouredRtf(QString text) {
    platform::RtfDocument doc;
    doc.fontName = QStringLiteral("Courier New");
    const SyntaxSchemeEntry& plain = modMain::CurrentSyntaxScheme()[0];
    doc.text = std::move(text);
    doc.addRun(doc.text.size(), {plain.Bold, plain.Italic, plain.Color});
    return platform::RtfWriter::Write(doc);
}

inline const char* const kCorpusNames[] = {"html-100k.html", "html-1m.html", "html-10m.html", "style-1m.css"};

} // namespace bench
