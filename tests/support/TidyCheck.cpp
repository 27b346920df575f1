#include "tests/support/TidyCheck.h"

#include "tests/support/TestEnvironment.h"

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

// Tidy's messages on the text, one a line, or why tidy did not run.
QStringList runTidy(const QStringList& options, const QString& text) {
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8")} + options);
    if (!tidy.waitForStarted(testenv::kWaitMs))
        return {QStringLiteral("tidy could not be started")};
    tidy.write(text.toUtf8());
    tidy.closeWriteChannel();
    if (!tidy.waitForFinished(testenv::kWaitMs))
        return {QStringLiteral("tidy did not finish")};
    return QString::fromUtf8(tidy.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QString TidyMessages(const QString& markup, bool ampersandsCount) {
    // An ampersand typed as markup is kept as typed (it may start an entity
    // on purpose), so tidy's note on it is no fault of the writer there.
    QStringList messages = runTidy({}, wholePage(markup));
    if (!ampersandsCount)
        messages.removeIf([](const QString& line) { return line.contains(QStringLiteral("unescaped & ")); });
    return messages.join(u'\n');
}

QString TidyXmlMessages(const QString& xml) {
    return runTidy({QStringLiteral("-xml")}, xml).join(u'\n');
}

} // namespace testenv
