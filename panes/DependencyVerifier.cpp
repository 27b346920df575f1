#include "panes/DependencyVerifier.h"

#include "core/ListViewHelpers.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "panes/DocumentAnalysis.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/clsInternetConnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QUrl>

namespace {

void letMessagesRun() {
    QCoreApplication::processEvents();
}

int selectedCount(const QTreeWidget* list) {
    return int(list->selectedItems().size());
}

// A row as the analysis writes it: its type, dependency and position.
QString rowKey(const QTreeWidgetItem& row) {
    return row.text(0) + u'\n' + row.text(1) + u'\n' + row.text(2);
}

// Whether the rows of a list are still those it had when the watch began:
// not while it is cleared or refilled, loses a row, or is gone.
class RowsWatch {
public:
    // gone: called as the first row goes.
    RowsWatch(QTreeWidget& list, const std::function<void()>& gone) : m_list(&list) {
        const auto lost = [this, gone] {
            if (std::exchange(m_left, false) && gone)
                gone();
        };
        QObject::connect(list.model(), &QAbstractItemModel::modelAboutToBeReset, &m_connections, lost);
        QObject::connect(list.model(), &QAbstractItemModel::rowsAboutToBeRemoved, &m_connections, lost);
    }
    bool Left() const { return m_list && m_left; }

private:
    QPointer<QTreeWidget> m_list;
    bool m_left = true;
    QObject m_connections; // the connections end with the watch
};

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

void DependencyVerifier::ListFilled(const QString& text, const QString& folder) {
    const size_t analysed = qHashMulti(0, text, folder);
    if (analysed != m_keptFor) {
        m_kept.clear();
        m_keptFor = analysed;
        return;
    }
    if (m_kept.isEmpty() || !m_h.list)
        return;
    for (int row = 0; row < m_h.list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_h.list->topLevelItem(row);
        const auto kept = m_kept.constFind(rowKey(*item));
        if (kept != m_kept.cend())
            item->setText(4, *kept);
    }
}

void DependencyVerifier::keepStatus(const QString& key, const QString& status) {
    m_kept.insert(key, status);
    for (int row = 0; m_h.list && row < m_h.list->topLevelItemCount(); ++row)
        if (QTreeWidgetItem* item = m_h.list->topLevelItem(row); rowKey(*item) == key)
            item->setText(4, status);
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
    QUrl baseUrl(base);
    const QString scheme = baseUrl.scheme().toLower();
    if (!baseUrl.isValid() || baseUrl.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        if (!base.isEmpty() && !address.startsWith(u'/') && !base.endsWith(u'/'))
            return base + u'/' + address;
        return base + address;
    }
    const QString path = baseUrl.path();
    const QString last = path.mid(path.lastIndexOf(u'/') + 1);
    if (path.isEmpty() || (!path.endsWith(u'/') && !last.contains(u'.') && !baseUrl.hasQuery()))
        baseUrl.setPath(path + u'/');
    return baseUrl.resolved(QUrl(address)).toString(QUrl::FullyEncoded);
}

bool DependencyVerifier::NotFetched(const QString& address) {
    const QString a = modMain::TrimBlanks(address).toLower();
    if (a.isEmpty())
        return true;
    for (const char* scheme : {"javascript:", "vbscript:", "data:", "about:", "tel:"})
        if (a.startsWith(QLatin1String(scheme)))
            return true;
    return false;
}

QString DependencyVerifier::EffectiveBase(const QString& box, const QString& pageBase) {
    const QString page = modMain::TrimBlanks(pageBase);
    if (page.isEmpty())
        return box;
    if (box.isEmpty())
        return page;
    return JoinAddress(box, page);
}

QString DependencyVerifier::statusOf(const QString& address, const QString& base, Verdict& verdict,
                                     clsInternetConnection& connection) {
    verdict = Verdict::Bad;
    if (NotFetched(address)) {
        verdict = Verdict::Skipped;
        return QStringLiteral("000 - Skipped, not fetched");
    }
    const QString scheme = address.left(7).toLower();
    if (scheme == u"mailto:") {
        verdict = Verdict::Good;
        return QStringLiteral("200 - E-mail address, assuming OK");
    }
    const QString path = diskPath(address, base);
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        // Folders and hidden files are not found, as the directory lookup of normal files finds none.
        if (file.isFile() && !file.isHidden()) {
            verdict = Verdict::Good;
            return QStringLiteral("200 - OK");
        }
        return QStringLiteral("404 - Not Found (") + path + u')';
    }
    const QString url = JoinAddress(base, address);
    letMessagesRun();
    // The connection writes its progress to the panel of the moment; one
    // that goes while it waits is dropped.
    connection.StatusPanel = messagePanel();
    // One connection per server serves all of its rows.
    const auto answer = connection.CheckAddress(url, [this] { return m_stop; });
    letMessagesRun();
    using Answer = clsInternetConnection::AddressStatus;
    const QString code = QString::number(answer.code);
    switch (answer.problem) {
    case Answer::Stopped:
        verdict = Verdict::Stopped;
        return {};
    case Answer::TooManyRedirects:
        return code +
               QStringLiteral(" - Redirect loop or more than %1 redirects (")
                   .arg(clsInternetConnection::MaxRedirects) +
               url + u')';
    case Answer::RedirectWithoutLocation:
        return code + QStringLiteral(" - Redirect without a Location (") + url + u')';
    case Answer::RedirectOffTheWeb:
        return code + QStringLiteral(" - Redirect to a non-web address: ") +
               modMain::WithoutPassword(answer.location) + QStringLiteral(" (") + url + u')';
    case Answer::TimedOut:
    case Answer::None:
        break;
    }
    if (answer.code <= 0 || answer.problem == Answer::TimedOut) {
        const QString cause = answer.problem == Answer::TimedOut
                                  ? QStringLiteral("The server did not answer in time.")
                                  : answer.failure;
        return QStringLiteral("400 - Bad Connection or Request (") + url + u')' +
               (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause);
    }
    QString status = clsInternetConnection::GetStatusDesc(answer.code);
    verdict = status.startsWith(u'2') ? Verdict::Good : Verdict::Bad;
    if (verdict == Verdict::Bad)
        status += QStringLiteral(" (") + url + u')';
    return status;
}

QString DependencyVerifier::diskPath(const QString& address, const QString& base) const {
    if (address.left(7).toLower() == u"file://")
        return QString(address.mid(7)).replace(u'|', u':');
    if (base.isEmpty())
        return modMain::LocalDependencyPath(m_h.folder ? m_h.folder() : QString(), address);
    const QString joined = JoinAddress(base, address);
    if (joined.left(7).toLower() == u"file://")
        return joined.mid(7);
    return modMain::LocalDependencyPath(QString(), joined);
}

bool DependencyVerifier::needsInternet(const QString& address, const QString& base) const {
    // Mail and file addresses, files on disk and servers on this machine or
    // the local network are checked without the Internet, so an offline
    // machine can still check them.
    const QString scheme = address.left(7).toLower();
    if (NotFetched(address) || scheme == u"mailto:" || !diskPath(address, base).isEmpty())
        return false;
    return !IsLocalOrPrivateHost(QUrl(JoinAddress(base, address)).host());
}

QLabel* DependencyVerifier::messagePanel() const {
    return m_h.messagePanel ? m_h.messagePanel() : nullptr;
}

void DependencyVerifier::setMessage(const QString& text) {
    if (QLabel* panel = messagePanel())
        panel->setText(text);
}

void DependencyVerifier::verify() {
    const int N = selectedCount(m_h.list);
    if (N == 0) {
        platform::MsgBox(tr("Please highlight an item."), platform::vbExclamation);
        return;
    }
    const QString box = m_h.baseURL ? modMain::TrimBlanks(m_h.baseURL()) : QString();
    modMain::UpdateMRURLs(box);
    const QString base = EffectiveBase(box, m_h.pageBase ? m_h.pageBase() : QString());
    // The window waits for the run to return before it closes.
    const WorkInFlight work([this] { m_stop = true; });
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

    // While window messages run, the page may be analysed anew (its list
    // refilled) or the list taken away: the run then stops without writing
    // to the rows it held.
    const RowsWatch rows(*m_h.list, [this] { m_stop = true; });
    // What the run finds is kept for the text the list was filled from.
    const size_t runFor = m_keptFor;
    QTreeWidget* const list = m_h.list;

    setMessage(tr("Beginning verification process..."));
    letMessagesRun();
    clsInternetConnection connection;
    connection.StatusPanel = messagePanel();
    letMessagesRun();
    const bool online = connection.Dial();
    int G = 0;
    int skipped = 0;
    int unreached = 0; // web addresses left unverified for want of the Internet
    for (int row = 0; rows.Left() && row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->isSelected()) {
            // The row in progress is shown at each drawing; scrolled to at
            // every row, the list would move its picture for each.
            if (modMain::PendingEventsDue())
                list->scrollToItem(item);
            QString dependency = item->text(1);
            const QString address = modMain::PopItem(dependency, QStringLiteral("#"), true);
            if (!online && needsInternet(address, base)) {
                ++unreached;
            } else {
                const QString key = rowKey(*item);
                Verdict verdict = Verdict::Bad;
                const QString status = statusOf(address, base, verdict, connection);
                // A request that Stop cut short leaves its row as it was. The
                // list filled anew from the same text while the request
                // waited shows the answer in the row of the same key.
                const bool found = verdict != Verdict::Stopped && m_keptFor == runFor;
                if (!rows.Left()) {
                    if (found)
                        keepStatus(key, status);
                    break;
                }
                if (found)
                    m_kept.insert(key, status);
                if (verdict != Verdict::Stopped)
                    item->setText(4, status);
                G += verdict == Verdict::Good ? 1 : 0;
                skipped += verdict == Verdict::Skipped ? 1 : 0;
                // Drawn at a pace, not after each row: drawing the list
                // costs far more than looking a file up.
                modMain::RunPendingEventsPaced();
            }
        }
        if (m_h.afterRow)
            m_h.afterRow(row);
        if (m_stop)
            break;
    }
    QString message = QStringLiteral("Verification process ") +
                      (m_stop ? QStringLiteral("aborted...") : QStringLiteral("complete...")) + u' ' +
                      QString::number(G) + QStringLiteral(" of ") + QString::number(N) +
                      QStringLiteral(" selected dependencies were verified as good.");
    if (skipped > 0)
        message += u' ' + QString::number(skipped) + QStringLiteral(" skipped (not fetched).");
    if (unreached > 0)
        message = tr("An Internet connection could not be established.") + u' ' + message;
    setMessage(message);
}
