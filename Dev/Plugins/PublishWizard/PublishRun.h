#pragma once

#include "Dev/Plugins/common/IPluginHost.h"
#include "projects/shared/ProjectFile.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;
class clsInternetConnection;

// One file to publish as the wizard's list shows it: the path relative to
// the project folder, the size text and the file's publish stamp as listed,
// which becomes the entry's LastPublished.
struct PublishRow {
    QString text;
    QString size;
    QString modified;
};

// Where the files go, as page 0 of the wizard sets it.
struct PublishDestination {
    bool remote = true;
    QString server;       // a description of servers.dat
    QString localFolder;  // the local publishing folder
    int format = 0;       // 0 the program's default, 1 Windows (CR LF), 2 UNIX (LF), 3 Macintosh (CR)
    QString remoteFolder; // the server's folder as the page shows it; empty: the login folder
};

// Whether the wizard opens on the local folder: the project says so, or it
// names a local folder and no server (the project wizard leaves the choice
// at the remote server whatever was given).
bool PublishesLocally(const ProjectHeader& header);

// The controls a run writes to; any of them may be missing.
struct PublishOutlets {
    QPointer<QPlainTextEdit> log;
    QPointer<QProgressBar> runBar;
    QPointer<QLabel> runLabel;
    QPointer<QProgressBar> fileBar;
    QPointer<QLabel> fileLabel;
    QWidget* owner = nullptr; // owns the password prompt
};

// The publishing run: sends the given files of the host's current project
// to a saved FTP server or into a local folder tree, writing its log as it
// goes and recording each file's LastPublished once the file arrived (see
// recordPublished for when the project file is written). Nothing is written outside the publishing folder
// or the server's base folder: a row path that is absolute or climbs out of
// the project fails alone. Expanded documents travel as a copy in a private
// folder, in the encoding they were read in, with the line ends of the
// publish mode made here: every file goes to a server in binary, so the
// server stores the bytes of the chosen mode, and an upload counts only
// when the size the server then names (where it names one) is the size sent.
// Those sizes are asked for a folder's files together, from one listing,
// before the run leaves the folder and at least every quarter second; the
// log's lines from a file's outcome on wait for that answer.
class PublishRun {
public:
    PublishRun(tq::IPluginHost& host, PublishOutlets outlets, QString tempFolder);
    ~PublishRun();

    // True when every file was published and nothing aborted the run (also
    // for no files at all). notFound names the files that were to go but are
    // not there: the log names them and never says all files went.
    bool PublishFiles(const PublishDestination& destination, const QList<PublishRow>& rows,
                      const QStringList& notFound = {});

    // Asked while the run lets window messages run: the run stops and
    // counts as aborted. A wait for the server ends at once, the file under
    // way with it, and so does the making of a document's copy (the
    // document is not sent); otherwise the run stops after that file.
    void RequestStop();
    bool Running() const { return m_running; }

    int Processed() const { return m_processed; }
    int Selected() const { return m_selected; }
    int Succeeded() const { return m_succeeded; }

    // Appends a text to the log, ending its line unless keepOpen.
    void AddStatus(const QString& text, bool keepOpen = false);

    // Whether a document's own bytes are what publishing it in a line-end
    // mode (see PublishMode) would make of it: a text in a one-byte or UTF-8
    // encoding, holding no TQ tag, whose line ends are all the mode's.
    static bool KeepsItsBytes(QByteArrayView document, int mode);

    // The line-end mode of documents for a format index: 0 CR LF, 1 LF
    // (UNIX), 2 CR (Macintosh); the default follows the program's save
    // format, which is LF when there is no setting.
    int PublishMode(int format) const;

private:
    bool connect(const PublishDestination& destination);
    bool enterBaseFolder(const QString& remoteFolder);
    bool publishRows(const PublishDestination& destination, const QList<PublishRow>& rows);
    // A file sent to the server, its outcome waiting for the size the
    // server names for it.
    struct SentFile {
        QString relative;
        QString modified;
        bool isDocument = false;
        qint64 sent = 0;
        QString logAfter; // the log's text after the file's outcome line
    };

    void publishRow(const PublishDestination& destination, const PublishRow& row, bool& aborted);
    // Writes a file's outcome to the log and counts and stamps it.
    void settle(const QString& relative, const QString& modified, bool isDocument, bool ok);
    void holdForCheck(SentFile file);
    // Settles the files sent to the current remote folder.
    void checkSent();
    bool copyRemote(const QString& source, qint64 size, const QString& relative, bool& aborted);
    bool longUpload(qint64 size) const;
    bool copyLocal(const QString& localFolder, const QString& source, const QString& relative, bool& aborted);
    // The expanded copy of a document; empty when it could not be made or
    // the run was stopped meanwhile.
    QString expandedCopy(const QString& source);
    // Lets window messages run between two steps of a document's copy:
    // false when the run is to stop.
    bool liveBetweenSteps();
    void recordPublished(const QString& relative, const QString& modified);
    // Writes the stamps recorded since the last write, if any.
    void writeStamps();
    void readProject();
    void flushLog();
    void deferFlush();
    QString documentExtensions() const;
    void setRunProgress(double done);
    void summary(bool aborted, const QStringList& notFound);

    tq::IPluginHost& m_host;
    PublishOutlets m_out;
    QString m_tempFolder;
    std::unique_ptr<clsInternetConnection> m_ic;
    QString m_projectFolder;
    QString m_extensions;
    int m_mode = 0;
    QString m_baseFolder;
    QString m_currentFolder;
    ProjectFile m_project;
    QHash<QString, int> m_entries; // trimmed relative path -> first record
    bool m_recordFailed = false;   // a LastPublished could not be saved; told once
    bool m_stampsPending = false;
    QElapsedTimer m_sinceWrite;
    QList<SentFile> m_sent;        // in the current remote folder, in the order sent
    QElapsedTimer m_firstSent;     // since the oldest of them was sent
    qint64 m_uploadedBytes = 0;    // by the run's uploads so far
    qint64 m_uploadNs = 0;         // the time they took
    QString m_pendingLog;          // lines not yet in the log
    bool m_flushDeferred = false;  // the connection's next request writes them
    QSet<QString> m_madeFolders;   // local folders known to stand this run
    bool m_tempRegistered = false; // the host knows the documents' copy
    bool m_stopRequested = false;
    bool m_checking = false; // the files sent are being checked
    bool m_checkCut = false; // a stop ended that check
    bool m_running = false;
    int m_processed = 0;
    int m_selected = 0;
    int m_succeeded = 0;
    QStringList m_missingInserts; // files publishing tags name that were not found
};
