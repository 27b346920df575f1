#include "Dev/Plugins/PublishWizard/PublishRun.h"

#include "Dev/Plugins/common/HostRemoteServerServices.h"
#include "core/KeptEncoding.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "core/WorkAside.h"
#include "platform/Codec.h"
#include "platform/VbError.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/PublishedCopy.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/TQTagSearch.h"
#include "projects/shared/clsInternetConnection.h"
#include "projects/shared/frmInput.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <cmath>

namespace {

const QString kTildes(40, u'~');

// The longest time stamps of copied files wait in memory for the project
// file to be written.
constexpr qint64 kStampWriteInterval = 250; // ms
// The longest a file sent to a server waits for the check of its size.
constexpr qint64 kCheckInterval = 250; // ms
// Until the run's own uploads show the line's rate, an upload this large
// counts as one that would outlast the check interval.
constexpr qint64 kLongUpload = 256 * 1024;

// The program's own list, for a setting that is missing.
constexpr auto kDefaultDocumentExtensions =
    "*.html;*.htm;*.asa;*.asp;*.cdf;*.cfm;*.cfml;*.cgi;*.css;*.dbm;*.hdm;*.hdml;*.java;*.js;*.map;*.pl;"
    "*.shtm;*.shtml;*.txt;*.xml;*.xsl;";

QString now() {
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// Window messages run at a pace: drawing the wizard and its log for every
// line would cost more than copying a small file.
void pump() {
    modMain::RunPendingEventsPaced();
}

void setBar(QProgressBar* bar, int value) {
    if (bar)
        modMain::SetProgressValue(*bar, value);
}

void setLabel(QLabel* label, const QString& text) {
    if (label && label->text() != text)
        label->setText(text);
}

// The server's folder of a row path (the base folder ends in "/"), without
// a final "/" unless it is the root. Every folder keeps its exact name: a
// project's names hold no "\", which separates folders as "/" does.
QString remoteFolderOf(const QString& base, const QString& relative) {
    QString path = base + projectfile::FolderPart(projectfile::NormalRelative(relative));
    path.replace(u'\\', u'/');
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// A row path's file name, exactly.
QString fileNameOf(const QString& relative) {
    const QString path = projectfile::NormalRelative(relative);
    return path.mid(projectfile::FolderPart(path).size());
}

// A document's file as the run reads it, on a thread of its own.
struct ReadDocument {
    bool read = false;
    QByteArray bytes;
    bool keepsItsBytes = false;
    platform::DecodedText decoded; // when it does not keep them

    static ReadDocument From(const QString& path, int mode) {
        ReadDocument document;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return document;
        document.bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return document;
        document.read = true;
        document.keepsItsBytes = PublishRun::KeepsItsBytes(document.bytes, mode);
        if (!document.keepsItsBytes)
            document.decoded = modMain::DecodeDocument(path, document.bytes);
        return document;
    }
};

// A scratch copy: it need not outlive a crash, so it is not synced. It is
// written over the last one and then cut to length: a file emptied by
// truncation makes the file system push it to disk when closed, which costs
// more than the rest of the copy.
bool writeScratch(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::ReadWrite))
        return false;
    const bool written = out.write(bytes) == bytes.size() && out.flush() && out.resize(bytes.size());
    out.close();
    return written && out.error() == QFileDevice::NoError;
}

} // namespace

bool PublishesLocally(const ProjectHeader& header) {
    if (header.PublishTo == 1)
        return true;
    const QString server = header.RemoteServer.trimmed();
    return (server.isEmpty() || server == u"(None)") && !header.LocalPublishFolder.trimmed().isEmpty();
}

PublishRun::PublishRun(tq::IPluginHost& host, PublishOutlets outlets, QString tempFolder)
    : m_host(host), m_out(std::move(outlets)), m_tempFolder(std::move(tempFolder)) {}

PublishRun::~PublishRun() = default;

void PublishRun::AddStatus(const QString& text, bool keepOpen) {
    // Behind the outcome of a file still to be checked, a line waits with
    // that file.
    if (m_out.log)
        (m_sent.isEmpty() ? m_pendingLog : m_sent.last().logAfter) +=
            keepOpen ? text : text + QStringLiteral("\r\n");
    // While files go to a server, their lines wait until the window is next
    // drawn, and then for the server's next request; a local run's lines
    // wait for the end of their file.
    if (m_ic && m_processed > 0) {
        if (modMain::PendingEventsDue())
            deferFlush();
    } else if (!m_running || m_ic) {
        flushLog();
    }
    pump();
}

// A connection writes its own lines to the same log when it connects,
// changes folder and closes; the run's lines are flushed before those. The
// deferred lines go in as the connection's next request is on its way: the
// log is written while the server answers rather than while it waits for a
// command.
void PublishRun::deferFlush() {
    if (m_flushDeferred)
        return;
    m_flushDeferred = true;
    m_ic->DeferUntilNextRequest([this] {
        m_flushDeferred = false;
        flushLog();
    });
}

// The lines of one file reach the log together: one insertion instead of
// one a line, and whoever watches the log sees each file's end as it comes.
void PublishRun::flushLog() {
    if (m_pendingLog.isEmpty())
        return;
    if (m_out.log) {
        m_out.log->moveCursor(QTextCursor::End);
        m_out.log->insertPlainText(m_pendingLog);
        m_out.log->moveCursor(QTextCursor::End);
    }
    m_pendingLog.clear();
}

int PublishRun::PublishMode(int format) const {
    if (format > 0)
        return format - 1;
    // As the program saves documents: LF without a setting.
    bool ok = false;
    const int saved = m_host.Plugin_GetTQRegEntry(QStringLiteral("General"), QStringLiteral("SaveFormat"), 1)
                          .trimmed()
                          .toInt(&ok);
    return ok && (saved == 1 || saved == 2) ? saved : 0;
}

QString PublishRun::documentExtensions() const {
    QString list = m_host
                       .Plugin_GetTQRegEntry(QStringLiteral("General"),
                                             QStringLiteral("WebDocumentExtensions"), QString())
                       .trimmed();
    if (list.isEmpty())
        list = m_host.Plugin_LoadResString(2500).trimmed();
    return list.isEmpty() ? QString::fromLatin1(kDefaultDocumentExtensions) : list;
}

void PublishRun::RequestStop() {
    m_stopRequested = true;
    // A wait for the server ends now, not when the server answers or its
    // time runs out, and the session with it: the files sent before are not
    // checked in a new one, and so not recorded as published. A stop
    // between two requests lets the run check them as it ends.
    if (m_ic && m_ic->Working()) {
        m_ic->Abort = true;
        m_checkCut = true;
    }
}

void PublishRun::setRunProgress(double done) {
    const int percent = m_selected > 0 ? int(std::clamp(done / m_selected * 100.0, 0.0, 100.0)) : 0;
    setBar(m_out.runBar, percent);
    if (m_out.runLabel)
        setLabel(m_out.runLabel, QStringLiteral("%1% (%2/%3)").arg(percent).arg(m_processed).arg(m_selected));
    pump();
}

bool PublishRun::PublishFiles(const PublishDestination& destination, const QList<PublishRow>& rows,
                              const QStringList& notFound) {
    m_running = true;
    m_stopRequested = false;
    m_checkCut = false;
    m_pendingLog.clear();
    m_sent.clear();
    m_uploadedBytes = 0;
    m_uploadNs = 0;
    m_flushDeferred = false;
    m_madeFolders.clear();
    m_tempRegistered = false;
    m_mode = PublishMode(destination.format);
    if (m_out.runBar)
        m_out.runBar->setValue(0);
    if (m_out.runLabel)
        m_out.runLabel->setText(QStringLiteral("0%"));
    if (m_out.log)
        m_out.log->clear();
    pump();
    AddStatus(QStringLiteral("Publishing start: ") + now());
    AddStatus(kTildes);
    m_projectFolder = modMain::AddSlash(m_host.Plugin_PathOnly(m_host.Plugin_CurrentProjectFile()));
    m_extensions = documentExtensions();
    m_selected = int(rows.size());
    m_processed = 0;
    m_succeeded = 0;
    m_missingInserts.clear();
    bool aborted = false;
    if (m_selected == 0) {
        AddStatus(QStringLiteral("There are no files to publish."));
    } else {
        if (destination.remote) {
            aborted = !connect(destination);
        } else if (destination.localFolder.trimmed().isEmpty()) {
            AddStatus(
                QStringLiteral("Please enter a valid local publishing folder before publishing locally.  "
                               "Press the button next to the local folder textbox to browse for a folder."));
            aborted = true;
        }
        if (!aborted && m_stopRequested)
            aborted = true;
        if (!aborted)
            aborted = !publishRows(destination, rows);
    }
    // Whatever ended the run (the last file, Cancel, the close box, an
    // abort), the files sent are checked, and the stamps of every file
    // copied are on disk before the log's summary and any message box that
    // follows it.
    if (m_ic)
        checkSent();
    writeStamps();
    if (m_ic) {
        m_ic->RunDeferredWork();
        flushLog();
        m_ic->CloseConnection();
        m_ic->StatusTextbox = nullptr;
        m_ic->ProgressProgressBar = nullptr;
        m_ic->ProgressLabel = nullptr;
        m_ic.reset();
    }
    summary(aborted, notFound);
    m_running = false;
    flushLog();
    return !aborted && m_succeeded == m_selected && !m_recordFailed && notFound.isEmpty();
}

void PublishRun::summary(bool aborted, const QStringList& notFound) {
    AddStatus(kTildes);
    if (m_mode > 0) {
        AddStatus(QStringLiteral("All documents were published in ") +
                  (m_mode == 1 ? QStringLiteral("UNIX") : QStringLiteral("Macintosh")) +
                  QStringLiteral(" format."));
        AddStatus(QStringLiteral("Go to the Files tab on the Settings dialog to change this."));
        AddStatus(kTildes);
    }
    if (aborted)
        AddStatus(QStringLiteral("PUBLISHING ABORTED!  PUBLISHING ABORTED!"));
    AddStatus(QStringLiteral("Publishing end: ") + now());
    if (aborted || m_succeeded != m_selected)
        AddStatus(QStringLiteral("%1/%2 were NOT published successfully!")
                      .arg(m_selected - m_succeeded)
                      .arg(m_selected));
    if (!notFound.isEmpty()) {
        AddStatus(QStringLiteral("%1 file(s) of the project were not found and NOT published:")
                      .arg(notFound.size()));
        for (const QString& file : notFound)
            AddStatus(QStringLiteral("     ") + QString(file).replace(u'\\', u'/'));
    } else if (!aborted && m_succeeded == m_selected && !m_missingInserts.isEmpty()) {
        // The pages went up, but not as the user meant them: never told as a
        // success.
        AddStatus(QStringLiteral("All files were published, but %1 file(s) to be inserted were not found: "
                                 "their publishing tags went up as written.")
                      .arg(m_missingInserts.size()));
    } else if (!aborted && m_succeeded == m_selected) {
        AddStatus(QStringLiteral("All files were published successfully."));
    }
    if (m_recordFailed)
        AddStatus(QStringLiteral("The record of what was published could not be saved in the project file ") +
                  m_host.Plugin_CurrentProjectFile() +
                  QStringLiteral(": the next publishing of modified files will send these files again."));
}

bool PublishRun::connect(const PublishDestination& destination) {
    const QString server = destination.server;
    flushLog(); // the connection writes to the same log
    m_ic = std::make_unique<clsInternetConnection>();
    pump();
    m_ic->StatusTextbox = m_out.log;
    m_ic->ProgressProgressBar = m_out.fileBar;
    m_ic->ProgressLabel = m_out.fileLabel;
    HostRemoteServerServices services(m_host);
    const serversfile::Contents contents = serversfile::Read(services.ServersFile(), services);
    if (!contents.warning.isEmpty())
        AddStatus(contents.warning);
    const RemoteServer* found = nullptr;
    for (const RemoteServer& candidate : contents.servers)
        if (candidate.Description.trimmed() == server) {
            found = &candidate;
            break;
        }
    if (!found)
        return false;
    // A server on this machine or the local network needs no Internet.
    if (!IsLocalOrPrivateHost(found->Address.trimmed()) && !m_ic->Dial()) {
        AddStatus(
            QStringLiteral("The Publish Wizard cannot continue since there is no Internet connection."));
        return false;
    }
    QString password = found->Password.trimmed();
    if (found->PasswordMode == 0)
        password = frmInput::Ask(m_out.owner, {found->Description.trimmed() + QStringLiteral(" Password"),
                                               QString(), true, true})
                       .text;
    if (!m_ic->OpenFtpConnection(found->Address.trimmed(), found->Port, found->User.trimmed(), password)) {
        AddStatus(QStringLiteral("Unable to connect to the remote server."));
        AddStatus(QStringLiteral("The Publish Wizard cannot continue since there is no Internet connection "
                                 "to the remote server."));
        return false;
    }
    return enterBaseFolder(destination.remoteFolder);
}

// The folder the page shows; an empty one is the folder the login lands in
// (the root is seldom writable). A folder named relative to the login
// folder is fixed once here, so the files' folders never depend on where
// the session wanders.
bool PublishRun::enterBaseFolder(const QString& remoteFolder) {
    // The folder as typed, a blank at either end included; blanks alone are
    // no folder.
    const QString folder = remoteFolder.trimmed().isEmpty() ? QString() : remoteFolder;
    if (!folder.isEmpty() && !m_ic->SetCurrentDirectory(folder, true))
        return false;
    const QString base = m_ic->GetCurrentDirectory();
    if (base.isEmpty())
        return false;
    m_currentFolder = base.size() > 1 && base.endsWith(u'/') ? base.chopped(1) : base;
    m_baseFolder = base.endsWith(u'/') ? base : base + u'/';
    return true;
}

void PublishRun::readProject() {
    m_entries.clear();
    m_recordFailed = false;
    m_stampsPending = false;
    m_sinceWrite.start();
    try {
        m_project = ProjectFile::Read(m_host.Plugin_CurrentProjectFile());
    } catch (const platform::VbError&) {
        m_project = ProjectFile();
        return;
    }
    for (const ProjectFile::UsedEntry& used : m_project.UsedEntries()) {
        const QString key = projectfile::NormalRelative(used.entry.RelativePath);
        if (!m_entries.contains(key))
            m_entries.insert(key, used.record);
    }
}

bool PublishRun::publishRows(const PublishDestination& destination, const QList<PublishRow>& rows) {
    readProject();
    bool aborted = false;
    for (const PublishRow& row : rows) {
        if (m_stopRequested)
            return false;
        ++m_processed;
        publishRow(destination, row, aborted);
        if (aborted)
            return false;
    }
    return !m_stopRequested;
}

void PublishRun::publishRow(const PublishDestination& destination, const PublishRow& row, bool& aborted) {
    // The row's path exactly: the file it names and no other goes.
    const QString& relative = row.text;
    AddStatus(relative + QStringLiteral(" (") + row.size + QStringLiteral(")..."));
    // Only paths inside the project are copied: anything else would land
    // outside the publishing folder or the server's base folder.
    const bool inside = projectfile::StaysInsideProject(relative);
    QString source = inside ? projectfile::LocalPath(m_projectFolder, relative) : QString();
    const QString extension = m_host.Plugin_GetFileExtension(inside ? source : relative);
    const bool isDocument =
        !extension.isEmpty() &&
        m_extensions.contains(QStringLiteral("*.") + extension + u';', Qt::CaseInsensitive);
    bool ready = inside;
    if (!inside) {
        AddStatus(QStringLiteral("...Not published: the entry names a file outside the project folder"));
    } else if (isDocument) {
        AddStatus(QStringLiteral("...Loading document"), true);
        source = expandedCopy(source);
        // Stopped while the copy was made: the run ends without it.
        if (m_stopRequested) {
            aborted = true;
            return;
        }
        ready = !source.isEmpty();
        if (!ready)
            AddStatus(QStringLiteral("...The document could not be read or prepared for publishing"));
    } else {
        AddStatus(QStringLiteral("...Loading file"), true);
    }
    bool ok = false;
    // The copy is the document's own file or the scratch copy the next
    // document overwrites: its size is taken before it goes.
    const qint64 size = ready && destination.remote ? QFileInfo(source).size() : 0;
    if (ready) {
        setRunProgress(m_processed - 1.0 / 3.0);
        QString format;
        if (isDocument && m_mode == 1)
            format = QStringLiteral(" UNIX Format");
        else if (isDocument && m_mode >= 2)
            format = QStringLiteral(" Macintosh Format");
        AddStatus(QStringLiteral("...Writing") + format);
        ok = destination.remote ? copyRemote(source, size, relative, aborted)
                                : copyLocal(destination.localFolder, source, relative, aborted);
        if (aborted)
            return;
    }
    setRunProgress(m_processed);
    if (ok && destination.remote) {
        holdForCheck({relative, row.modified, isDocument, size, {}});
        return;
    }
    settle(relative, row.modified, isDocument, ok);
    if (!m_ic)
        flushLog();
}

void PublishRun::settle(const QString& relative, const QString& modified, bool isDocument, bool ok) {
    AddStatus((isDocument ? QStringLiteral("...Document") : QStringLiteral("...File")) +
              (ok ? QStringLiteral(" publish succeeded") : QStringLiteral(" publish failed")));
    if (!ok)
        return;
    ++m_succeeded;
    recordPublished(relative, modified);
}

void PublishRun::holdForCheck(SentFile file) {
    if (m_sent.isEmpty())
        m_firstSent.start();
    m_sent.append(std::move(file));
    if (m_firstSent.elapsed() >= kCheckInterval)
        checkSent();
}

// One listing of the folder names the sizes of all its files, where asking
// each file's size took a request per file: the one the server gives on
// the control connection, or else the one over a data connection. A file
// the listing does not show (a listing the parser cannot read, a name it
// leaves out) is asked for alone. An upload the server names no size for
// is not taken for whole: servers cut files and still report success, so it
// is left unrecorded, to go again with the next publishing.
void PublishRun::checkSent() {
    if (m_sent.isEmpty())
        return;
    const QList<SentFile> files = std::exchange(m_sent, {});
    QHash<QString, qint64> listed;
    QList<FtpListEntry> entries;
    m_checking = true;
    // A stop that ended a wait for the server ended the session with it: no
    // new one is opened to check the files sent, which go again next time.
    if (!m_checkCut && (m_ic->StatCurrentDirectory(entries) || m_ic->ListCurrentDirectory(entries)))
        for (const FtpListEntry& entry : entries)
            if (entry.kind == FtpListEntry::Kind::File)
                listed.insert(entry.name, entry.size);
    for (const SentFile& file : files) {
        const QString name = fileNameOf(file.relative);
        const auto found = listed.constFind(name);
        const qint64 named = found != listed.cend() ? *found : m_checkCut ? -1 : m_ic->SizeNamed(name);
        const bool whole = named == file.sent;
        if (named < 0)
            AddStatus(m_checkCut ? QStringLiteral("...Size not checked: publishing was stopped")
                                 : QStringLiteral("...Size not checked: the server named none"));
        else if (!whole)
            AddStatus(QStringLiteral("...The server holds %1 of the %2 bytes sent")
                          .arg(modMain::GroupedNumber(named), modMain::GroupedNumber(file.sent)));
        settle(file.relative, file.modified, file.isDocument, whole);
        if (!file.logAfter.isEmpty())
            AddStatus(file.logAfter, true);
    }
    m_checking = false;
}

bool PublishRun::KeepsItsBytes(QByteArrayView document, int mode) {
    // UTF-16 (with its mark or without, where every other byte is NUL) is
    // the one encoding read whose bytes are not ASCII's for ASCII.
    if (document.startsWith("\xFF\xFE") || document.startsWith("\xFE\xFF") || document.contains('\0'))
        return false;
    if (modMain::HoldsTQTag(document))
        return false;
    if (mode == 1)
        return !document.contains('\r');
    if (mode == 2)
        return !document.contains('\n');
    // CR LF: every CR is followed by an LF, and there are no more LFs.
    for (qsizetype cr = document.indexOf('\r'); cr >= 0; cr = document.indexOf('\r', cr + 1))
        if (cr + 1 == document.size() || document[cr + 1] != '\n')
            return false;
    return document.count('\n') == document.count('\r');
}

QString PublishRun::expandedCopy(const QString& source) {
    const modMain::BetweenSteps between = [this] { return liveBetweenSteps(); };
    // Each step over the whole page runs aside while the window is drawn
    // and a stop is heard: reading (from a slow disk too), decoding, the line
    // ends and the encoding, writing the copy.
    const std::optional<ReadDocument> read =
        modMain::RunAside([source, mode = m_mode] { return ReadDocument::From(source, mode); }, between);
    if (!read || !read->read)
        return QString();
    setRunProgress(m_processed - 2.0 / 3.0);
    AddStatus(QStringLiteral("...Scanning"), true);
    // Most documents hold no TQ tag and have the mode's line ends already:
    // they go up from their own file without being decoded, expanded and
    // encoded again into the same bytes.
    if (read->keepsItsBytes)
        return source;
    // Read as the program reads the document, so that inserted text and the
    // page's own are one text in one charset. A long page is scanned in
    // pieces. In the document's charset, what it cannot hold as references
    // (a page) or the whole copy as UTF-8: never a character lost on the way
    // up.
    const modMain::TextEscapes* escapes = modMain::DocumentEscapes(source);
    const std::optional<modMain::PublishedCopy> copy = modMain::MakePublishedCopy(
        read->decoded.text, read->decoded.encoding, m_mode,
        [this, folder = m_host.Plugin_PathOnly(source)](const QString& text,
                                                        const modMain::BetweenSteps& step) {
            return m_host.Plugin_PublishScanInPieces(text, folder, step);
        },
        [escapes](const QString& text, platform::TextEncoding& encoding) {
            return std::optional(modMain::EncodeCopy(text, encoding, escapes));
        },
        between);
    // The host answers an empty text when the expansion failed: an empty
    // copy is never sent in the document's place.
    if (!copy || m_stopRequested)
        return QString();
    // A tag whose file was not found stays in the copy as written, where no
    // server expands it.
    for (const QString& missing : copy->missingInserts) {
        m_missingInserts << missing;
        AddStatus(QStringLiteral("...The file ") + missing +
                      QStringLiteral(" to be inserted was not found: its publishing tag goes up as written"),
                  true);
    }
    // A document that neither the expansion nor the line ends change goes
    // up from its own file.
    if (*copy->bytes == read->bytes)
        return source;
    const QString scratch = modMain::AddSlash(m_tempFolder) + QStringLiteral("~tqtemp.html");
    // Every document's copy has this one name: the host learns it once a
    // run. Told again, it would delete the copy (and let window messages
    // run, drawing the wizard) before each document.
    if (!m_tempRegistered)
        m_host.Plugin_SetNewTQTempLocation(scratch);
    m_tempRegistered = true;
    if (m_tempFolder.isEmpty())
        return QString();
    const std::optional<bool> written =
        modMain::RunAside([scratch, bytes = *copy->bytes] { return writeScratch(scratch, bytes); }, between);
    return written && *written ? scratch : QString();
}

bool PublishRun::liveBetweenSteps() {
    pump();
    return !m_stopRequested;
}

bool PublishRun::copyRemote(const QString& source, qint64 size, const QString& relative, bool& aborted) {
    const QString folder = remoteFolderOf(m_baseFolder, relative);
    if (folder != m_currentFolder) {
        checkSent();
        flushLog(); // before the connection's lines of the change
        if (!m_ic->ChangeToFolder(folder, true)) {
            aborted = true;
            return false;
        }
        m_currentFolder = folder;
    }
    // The files waiting for their check are not held up behind a long
    // upload: their outcomes go to the log before it starts.
    if (!m_sent.isEmpty() && longUpload(size))
        checkSent();
    QElapsedTimer clock;
    clock.start();
    // Binary: a document's copy has the publish mode's line ends already.
    const bool sent = m_ic->WriteFile(source, fileNameOf(relative), true);
    if (sent) {
        m_uploadedBytes += size;
        m_uploadNs += clock.nsecsElapsed();
    }
    return sent;
}

// Whether an upload of that size would take longer than the check interval
// at the rate of the run's uploads so far: on a fast line even a large
// file goes up in milliseconds, and checking before it would cost more
// than the wait it saves.
bool PublishRun::longUpload(qint64 size) const {
    if (m_uploadedBytes < kLongUpload || m_uploadNs <= 0)
        return size > kLongUpload;
    const double expectedMs = double(size) * double(m_uploadNs) / double(m_uploadedBytes) / 1e6;
    return expectedMs > double(kCheckInterval);
}

bool PublishRun::copyLocal(const QString& localFolder, const QString& source, const QString& relative,
                           bool& aborted) {
    const QString folder =
        modMain::AddSlash(localFolder) +
        projectfile::FolderPart(projectfile::NormalRelative(relative)).replace(u'\\', u'/');
    // A folder found or made earlier in this run is not looked at again.
    if (!m_madeFolders.contains(folder)) {
        if (!QFileInfo(folder).isDir()) {
            QDir().mkpath(folder);
            if (!QFileInfo(folder).isDir()) {
                AddStatus(QStringLiteral("\r\n") + folder + QStringLiteral(" was not successfully created."));
                aborted = true;
                return false;
            }
        }
        m_madeFolders.insert(folder);
    }
    setBar(m_out.fileBar, 0);
    setLabel(m_out.fileLabel, QStringLiteral("0%"));
    const bool ok = m_host.Plugin_CopyFile(source, folder + fileNameOf(relative), tq::TruthTrue) != 0;
    setBar(m_out.fileBar, 100);
    setLabel(m_out.fileLabel, QStringLiteral("Complete"));
    return ok;
}

void PublishRun::recordPublished(const QString& relative, const QString& modified) {
    const int record = m_entries.value(projectfile::NormalRelative(relative), 0);
    if (record == 0)
        return; // a file the project does not list: no entry is changed or added
    if (!m_project.Sound()) {
        if (!m_recordFailed)
            AddStatus(projectfile::DamagedWarning(m_host.Plugin_CurrentProjectFile()));
        m_recordFailed = true;
        return;
    }
    ProjectFileEntry entry = m_project.Entry(record);
    entry.LastPublished = modified;
    m_project.SetEntry(record, entry);
    m_stampsPending = true;
    // The project file is only ever replaced whole (new file, synced,
    // renamed), never patched in place, and for a large project that costs
    // milliseconds: the stamps of files copied in quick succession are
    // written together. A crash loses at most the last quarter second of
    // stamps, and those files are only published again next time.
    if (m_sinceWrite.elapsed() >= kStampWriteInterval)
        writeStamps();
}

void PublishRun::writeStamps() {
    if (!m_stampsPending)
        return;
    m_stampsPending = false;
    m_sinceWrite.start();
    try {
        m_project.Write();
    } catch (const platform::VbError& error) {
        // The stamps stay in memory: the next write takes them along.
        m_stampsPending = true;
        if (!m_recordFailed)
            AddStatus(error.description());
        m_recordFailed = true;
    }
}
