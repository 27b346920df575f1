#include "tools/frmOpenFromWeb.h"

#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "editor/CaretContext.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/WebTransferFailure.h"
#include "projects/shared/clsInternetConnection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const kNotDownloaded = "The URL was not downloaded successfully.";
const char* const kNoWebAddress = "Enter a web address that begins with http:// or https://.";
const char* const kTooLarge = "The document is larger than 50 MB and was not opened.";
const char* const kNoTextPage = "The URL gives no text page (%1) and was not opened.";
// A page larger than this is no page to edit by hand, and holding it as
// text and in the editor takes several times its size.
constexpr qint64 kLargestBody = 50LL * 1024 * 1024;

void yield() {
    QCoreApplication::processEvents();
}

// Only pages of web servers are opened: a file, FTP or other address is
// refused before any connection is made.
bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Whether a response of this media type ("text/html; charset=...") is a
// text page to edit: text, XML and script types, or none named (the bytes
// then decide, as they do for a page on disk).
bool isTextType(const QString& contentType) {
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    if (type.isEmpty() || type.startsWith(QLatin1String("text/")) || type.endsWith(QLatin1String("+xml")) ||
        type.endsWith(QLatin1String("+json")))
        return true;
    for (const char* text : {"application/xml", "application/json", "application/javascript",
                             "application/x-javascript", "application/ecmascript"})
        if (type == QLatin1String(text))
            return true;
    return false;
}

// The failure line: that the address was not downloaded, and why, where
// the cause is known.
QString notDownloaded(const QString& cause) {
    const QString line = QString::fromLatin1(kNotDownloaded);
    return cause.isEmpty() ? line : line + u' ' + cause;
}

} // namespace

frmOpenFromWeb::frmOpenFromWeb(DocumentsViewsPort& documents, std::function<bool()> replaceable,
                               QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_documents(documents),
      m_replaceable(std::move(replaceable)), m_url(new QComboBox(this)),
      m_status(new QLabel(QStringLiteral("Ready"))), m_ok(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmOpenFromWeb"));
    setWindowTitle(QStringLiteral("Open Document from the Web"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("imgImage"));
    image->setPixmap(QPixmap(modMain::ImageFile(QStringLiteral("template"))));
    auto* caption =
        new QLabel(QStringLiteral("Enter the URL of a document on the web to open for editing.  Please "
                                  "specify a fully qualifying web address and page, if necessary."),
                   frame);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setWordWrap(true);
    m_url->setObjectName(QStringLiteral("cboURL"));
    m_url->setEditable(true);
    m_url->setInsertPolicy(QComboBox::NoInsert);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(image, 0, 0, Qt::AlignTop);
    grid->addWidget(caption, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("URL"), frame), 1, 0);
    grid->addWidget(m_url, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar->setSizeGripEnabled(false);
    m_status->setObjectName(QStringLiteral("Status"));
    statusBar->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    layout->setContentsMargins(6, 6, 6, 0);
    resize(366, 153); // 5490 x 2295 twips

    for (const QString& recent : modMain::GetMRURLs().split(u';', Qt::SkipEmptyParts))
        if (!recent.trimmed().isEmpty())
            m_url->addItem(recent.trimmed());
    m_url->setCurrentText(QString());
    connect(m_ok, &QPushButton::clicked, this, &frmOpenFromWeb::Download);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> frmOpenFromWeb::Fetch(const QString& address, platform::TextEncoding& encoding) {
    const auto fail = [&](const QString& text) {
        m_status->setText(text);
        return std::nullopt;
    };
    if (!isWebAddress(address))
        return fail(notDownloaded(QString::fromLatin1(kNoWebAddress)));
    clsInternetConnection connection;
    m_connection = &connection;
    yield();
    connection.ShortMessages = true;
    connection.StatusPanel = m_status;
    yield();
    // A server on this machine or the local network needs no Internet connection.
    if (!m_cancelled && !IsLocalOrPrivateHost(QUrl(address).host()) && !connection.Dial())
        return fail(QStringLiteral("An Internet connection could not be established."));
    QString page;
    // A server's error page (404 and the like) is no download of the
    // address: it is never opened as if it were the page asked for; nor is
    // a picture or other file that holds no text.
    const bool connected = !m_cancelled && connection.OpenConnection(address);
    const qint32 status = connected ? connection.QueryStatusCode() : 0;
    const bool opened = connected && status < 400;
    const QString type = opened ? connection.QueryContentType() : QString();
    const bool read = opened && isTextType(type) && connection.ReadInternetFile(page, kLargestBody);
    yield();
    connection.CloseConnection();
    yield();
    if (connected && !opened)
        return fail(notDownloaded(WebStatusFailure(status)));
    if (opened && !isTextType(type))
        return fail(QString::fromLatin1(kNoTextPage).arg(type.section(u';', 0, 0).trimmed()));
    if (!read)
        return fail(connection.BodyTooLarge() ? QString::fromLatin1(kTooLarge)
                                              : notDownloaded(connection.WebFailure()));
    encoding = connection.ReceivedEncoding();
    return page;
}

void frmOpenFromWeb::Download() {
    if (m_downloading)
        return;
    const QString address = m_url->currentText().trimmed();
    m_downloading = true;
    m_cancelled = false;
    m_ok->setEnabled(false);
    // The main window, closing meanwhile, waits for the download to return.
    const WorkInFlight work([this] { cancelDownload(); });
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    const std::optional<QString> page = Fetch(address, encoding);
    m_ok->setEnabled(true);
    if (m_cancelled || !page) {
        m_downloading = false;
        if (m_cancelled)
            QDialog::reject();
        return;
    }
    modMain::UpdateMRURLs(address);
    // Coloured before anything changes: Cancel or an ending meanwhile opens
    // nothing.
    if (!m_documents.ColorAhead(*page, editor::DocHtml)) {
        m_downloading = false;
        QDialog::reject();
        return;
    }
    if (m_replaceable && m_replaceable())
        m_documents.CloseDocument(false, false);
    m_documents.NewDocument(QString(), false, true);
    // Cancel or an ending while the page goes in leaves no page half in.
    if (!m_documents.LoadCurrentDocumentText(*page)) {
        m_documents.CloseDocument(false, false);
        m_downloading = false;
        QDialog::reject();
        return;
    }
    m_documents.TakeWebAddress(address, encoding);
    yield();
    m_downloading = false;
    accept();
}

void frmOpenFromWeb::cancelDownload() {
    m_cancelled = true;
    // Asked while the connection waits, the wait ends and it closes as it returns.
    if (m_connection)
        m_connection->CloseConnection();
}

void frmOpenFromWeb::reject() {
    if (m_downloading) {
        cancelDownload();
        return;
    }
    QDialog::reject();
}
