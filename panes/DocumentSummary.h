#pragma once

#include <QString>

// The main window's one record of the current document's statistics: what
// the last analysis found, drawn by the summary page and printed.
struct DocumentSummary {
    QString DocumentWeight = QStringLiteral("0.00KB");
    QString DependencyWeight = QStringLiteral("0.00KB");
    QString TotalWeight = QStringLiteral("0.00KB");
    qint32 TagCount = 0;
    qint32 CommentCount = 0;
    qint32 DependencyCount = 0;
    qint32 ImageCount = 0;
    qint32 LinkCount = 0;
    qint32 ImageMapLinkCount = 0;
    qint32 SoundCount = 0;
    bool UsesJavaScript = false;
    bool UsesJScript = false;
    bool UsesVBScript = false;
    QString DownloadTime14400 = QStringLiteral("0.00 seconds");
    QString DownloadTime28800 = QStringLiteral("0.00 seconds");
    QString DownloadTime56000 = QStringLiteral("0.00 seconds");
    QString DownloadTime64000 = QStringLiteral("0.00 seconds");
    QString DownloadTime128000 = QStringLiteral("0.00 seconds");
    QString BaseURL;
};
