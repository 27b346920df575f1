#pragma once

// The pages the tag navigation benchmarks run on, made from the corpus' real
// pages of about 100 KB and 1 MB into the shapes that once took time growing
// with the square of the page: a <BR> at the end of every line (caret in the
// fourth "<BR>" above the end) and a list of items without end tags (caret
// in its last item).

#include "BenchCorpus.h"

#include <QRegularExpression>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace bench {

struct Shape {
    QString text;
    int caret = 0;
};

// The page's text without its tags in a body, "<BR>" before every line
// break, the caret four lines above the end.
inline Shape breaks(const QString& page) {
    QString plain = page;
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    plain.replace(QStringLiteral("\n"), QStringLiteral("<BR>\r\n"));
    Shape shape{QStringLiteral("<HTML><BODY>\r\n") + plain + QStringLiteral("</BODY></HTML>\r\n")};
    int at = int(shape.text.size());
    for (int i = 0; i < 5 && at > 0; ++i)
        at = int(shape.text.lastIndexOf(u'\n', at - 1));
    shape.caret = std::max(0, at - 2);
    return shape;
}

// A list of the page's lines as items without end tags, the caret in the last one.
inline Shape list(const QString& page) {
    Shape shape{QStringLiteral("<UL>\r\n")};
    for (const QStringView line : QStringView(page).split(u'\n'))
        shape.text += QStringLiteral("<LI>") + line.toString().toHtmlEscaped() + QStringLiteral("\r\n");
    shape.caret = int(shape.text.size()) - 2;
    shape.text += QStringLiteral("</UL>\r\n");
    return shape;
}

// Page 0 (100 KB) or 1 (1 MB), shape 0 (BR lines) or 1 (LI list); an empty text when the corpus is missing.
inline const Shape& shapeFor(int page, int kind) {
    static std::map<std::pair<int, int>, Shape> shapes;
    auto& shape = shapes[{page, kind}];
    if (shape.text.isEmpty()) {
        const QString text = bench::LoadCorpus(QString::fromLatin1(bench::kCorpusNames[page])).text;
        shape = kind == 0 ? breaks(text) : list(text);
    }
    return shape;
}

inline std::string ShapeLabel(const Shape& shape, int kind) {
    return QStringLiteral("%1 KB, %2")
        .arg(shape.text.size() / 1024)
        .arg(kind == 0 ? "BR lines" : "LI list")
        .toStdString();
}

// Every page (argument 0: 0 for 100 KB, 1 for 1 MB) in every shape (argument 1).
inline void Shapes(benchmark::internal::Benchmark* b) {
    for (int page : {0, 1})
        for (int kind : {0, 1})
            b->Args({page, kind});
}

} // namespace bench
