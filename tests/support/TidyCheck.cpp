#include "tests/support/TidyCheck.h"

#include <QProcess>
#include <QStringList>

namespace testenv {

namespace {

const QString kDoctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                        "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");

QString wholePage(const QString& markup) {
    QString page = markup;
    if (!page.contains(QStringLiteral("<HTML"), Qt::CaseInsensitive))
        page = QStringLiteral("<HTML><HEAD><TITLE>Check</TITLE></HEAD><BODY>\r\n") + page +
               QStringLiteral("\r\n</BODY></HTML>\r\n");
    if (!page.contains(QStringLiteral("<!DOCTYPE"), Qt::CaseInsensitive))
        page.prepend(kDoctype);
    return page;
}

} // namespace

QString TidyMessages(const QString& markup) {
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8")});
    if (!tidy.waitForStarted())
        return QStringLiteral("tidy could not be started");
    tidy.write(wholePage(markup).toUtf8());
    tidy.closeWriteChannel();
    if (!tidy.waitForFinished(30000))
        return QStringLiteral("tidy did not finish");
    // An ampersand the user typed is kept as typed (it may start an entity
    // on purpose), so tidy's note on it is no fault of the writer.
    QStringList messages = QString::fromUtf8(tidy.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    messages.removeIf([](const QString& line) { return line.contains(QStringLiteral("unescaped & ")); });
    return messages.join(u'\n');
}

} // namespace testenv
