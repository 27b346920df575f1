#include "panes/DependencyVerifier.h"

#include "core/ListViewHelpers.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/clsInternetConnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <QUrl>

namespace {

void letMessagesRun() {
    QCoreApplication::processEvents();
}

int selectedCount(const QTreeWidget* list) {
    return int(list->selectedItems().size());
}

} // namespace

DependencyVerifier::DependencyVerifier(Host host, QObject* parent) : QObject(parent), m_h(std::move(host)) {}

void DependencyVerifier::Click(int button) {
    switch (button) {
    case JumpToTag:
        if (!m_running)
            jumpToTag();
        break;
    case VerifySelected:
        // A second run inside the first would interleave rows and counts.
        if (!m_running)
            verify();
        break;
    case Stop:
        if (m_running)
            m_stop = true;
        break;
    case SelectAll:
    case SelectNone:
        if (!m_running)
            modMain::ListViewSelectAll(m_h.list, button == SelectNone);
        break;
    default:
        break;
    }
}

void DependencyVerifier::jumpToTag() {
    const int n = selectedCount(m_h.list);
    if (n != 1) {
        platform::MsgBox(n == 0 ? tr("Please highlight an item.") : tr("Please highlight a single item."),
                         platform::vbExclamation);
        return;
    }
    const QString position = m_h.list->selectedItems().first()->text(2);
    const qsizetype comma = position.indexOf(u',');
    if (comma < 0 || !m_h.jumpTo)
        return;
    m_h.jumpTo(int(platform::Val(position.left(comma))), int(platform::Val(position.mid(comma + 1))));
}

QString DependencyVerifier::JoinAddress(const QString& base, const QString& address) {
    if (address.contains(QStringLiteral("://")))
        return address;
    // A root-relative address under a web base names the server's root, not the base's folder.
    const QUrl baseUrl(base);
    const QString scheme = baseUrl.scheme().toLower();
    if (address.startsWith(u'/') && (scheme == u"http" || scheme == u"https") && baseUrl.isValid())
        return baseUrl.resolved(QUrl(address)).toString();
    if (!base.isEmpty() && !address.startsWith(u'/') && !base.endsWith(u'/'))
        return base + u'/' + address;
    return base + address;
}

QString DependencyVerifier::statusOf(const QString& address, bool& good, clsInternetConnection& connection) {
    good = false;
    const QString scheme = address.left(7).toLower();
    if (scheme == u"mailto:") {
        good = true;
        return QStringLiteral("200 - E-mail address, assuming OK");
    }
    if (scheme == u"file://") {
        QString path = address.mid(7);
        path.replace(u'|', u':');
        const QFileInfo file(path);
        // Folders and hidden files are not found, as the directory lookup of normal files finds none.
        if (file.isFile() && !file.isHidden()) {
            good = true;
            return QStringLiteral("200 - OK");
        }
        return QStringLiteral("404 - Not Found (") + path + u')';
    }
    const QString url = JoinAddress(m_h.baseURL ? modMain::TrimBlanks(m_h.baseURL()) : QString(), address);
    letMessagesRun();
    // One connection per server serves all of its rows.
    const qint32 code = connection.QueryAddressStatus(url);
    letMessagesRun();
    if (code <= 0)
        return QStringLiteral("400 - Bad Connection or Request (") + url + u')';
    QString status = clsInternetConnection::GetStatusDesc(code);
    good = status.startsWith(u'2');
    if (!good)
        status += QStringLiteral(" (") + url + u')';
    return status;
}

bool DependencyVerifier::needsInternet(const QString& base) const {
    // Mail and file addresses and servers on this machine or the local network
    // are checked without the Internet, so an offline machine can still check them.
    for (const QTreeWidgetItem* item : m_h.list->selectedItems()) {
        QString dependency = item->text(1);
        const QString address = modMain::PopItem(dependency, QStringLiteral("#"), true);
        const QString scheme = address.left(7).toLower();
        if (scheme == u"mailto:" || scheme == u"file://")
            continue;
        if (!IsLocalOrPrivateHost(QUrl(JoinAddress(base, address)).host()))
            return true;
    }
    return false;
}

void DependencyVerifier::setMessage(const QString& text) {
    if (m_h.message)
        m_h.message->setText(text);
}

void DependencyVerifier::verify() {
    const int N = selectedCount(m_h.list);
    if (N == 0) {
        platform::MsgBox(tr("Please highlight an item."), platform::vbExclamation);
        return;
    }
    const QString base = m_h.baseURL ? modMain::TrimBlanks(m_h.baseURL()) : QString();
    modMain::UpdateMRURLs(base);
    m_running = true;
    m_stop = false;
    if (m_h.busy)
        m_h.busy(true);
    // Every way out of the run, an error included, puts the page back to idle.
    struct Cleanup {
        DependencyVerifier& v;
        ~Cleanup() {
            v.m_running = false;
            if (v.m_h.busy)
                v.m_h.busy(false);
        }
    } cleanup{*this};

    setMessage(tr("Beginning verification process..."));
    letMessagesRun();
    clsInternetConnection connection;
    connection.StatusPanel = m_h.message;
    letMessagesRun();
    if (!connection.Dial() && needsInternet(base)) {
        setMessage(tr("An Internet connection could not be established."));
        return;
    }
    int G = 0;
    for (int row = 0; row < m_h.list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_h.list->topLevelItem(row);
        if (item->isSelected()) {
            m_h.list->scrollToItem(item);
            QString dependency = item->text(1);
            const QString address = modMain::PopItem(dependency, QStringLiteral("#"), true);
            bool good = false;
            item->setText(4, statusOf(address, good, connection));
            G += good ? 1 : 0;
            letMessagesRun();
        }
        if (m_h.afterRow)
            m_h.afterRow(row);
        if (m_stop)
            break;
    }
    setMessage(QStringLiteral("Verification process ") +
               (m_stop ? QStringLiteral("aborted...") : QStringLiteral("complete...")) + u' ' +
               QString::number(G) + QStringLiteral(" of ") + QString::number(N) +
               QStringLiteral(" selected dependencies were verified as good."));
}
