#pragma once

#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <QString>

namespace testenv {

// The text pdftotext reads out of a PDF file, laid out as on the page.
inline QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(kWaitMs))
        return QStringLiteral("(pdftotext did not finish)");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace testenv
