#pragma once

// The real 1 MB HTML page the editor benchmarks run on, and their per-step
// figures.

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

namespace bench {

// The file named by TAMVEX_BENCH_HTML, or else whole pages of the Node.js API documentation (Debian
// package nodejs-doc) joined until about 1 MB, with CR LF line ends.
inline QString LoadNodeDocsPage() {
    const QString named = qEnvironmentVariable("TAMVEX_BENCH_HTML");
    if (!named.isEmpty()) {
        QFile file(named);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    QString out;
    const QDir docs(QStringLiteral("/usr/share/doc/nodejs/api"));
    for (const QString& name : docs.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        if (name == QLatin1String("all.html"))
            continue;
        QFile file(docs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            out += QString::fromUtf8(file.readAll());
        if (out.size() >= 1'000'000)
            break;
    }
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

// The value below which the fraction p of the measures lie.
inline double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace bench
