#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QTreeWidget;

// The Document Summary's buttons over the dependency list: Jump to Tag,
// Verify Selected (mail and file addresses tested here, web addresses
// through the Internet connection object), Stop, Select All, Select None.
class DependencyVerifier : public QObject {
    Q_OBJECT
public:
    enum Button { JumpToTag = 0, VerifySelected = 1, Stop = 2, SelectAll = 3, SelectNone = 4 };

    struct Host {
        QTreeWidget* list = nullptr; // lvwData
        std::function<QString()> baseURL;
        // The page's own BASE address (empty when it has none); it wins over the box.
        std::function<QString()> pageBase;
        // The folder of the page's file (empty: never saved), where its
        // relative addresses are looked for on disk when no web base is given.
        std::function<QString()> folder;
        // The status bar's "Message" panel as it is now, or nullptr while the
        // page is not shown: a change of view rebuilds the panels, so a run
        // asks for it at every write and keeps none.
        std::function<QLabel*()> messagePanel;
        // Hourglass and activity animation on (true) or off.
        std::function<void(bool)> busy;
        // Caret to (line from 1, column from 0) of the source, then the Document Source view.
        std::function<void(int, int)> jumpTo;
        // After each row of a verification (tests stop a run here).
        std::function<void(int)> afterRow;
    };

    explicit DependencyVerifier(Host host, QObject* parent = nullptr);

    void Click(int button);
    bool Running() const { return m_running; }
    // The list the buttons work on, when it is made after the verifier.
    void SetList(QTreeWidget* list) { m_h.list = list; }
    // The list was filled anew from the analysis of `text` (with the page's
    // folder). What the runs found for this same text and folder is shown
    // again in the rows it was found for; another text forgets it.
    void ListFilled(const QString& text, const QString& folder);

    // The address a relative dependency is checked at, resolved as a browser
    // does. A web base whose last part has no dot names a folder; one with a
    // dot names a page, whose folder the address is taken in.
    static QString JoinAddress(const QString& base, const QString& address);
    // Addresses that name no file to fetch: a place in the page itself
    // ("#top", empty once the place is cut off), script and data addresses,
    // telephone numbers and the browser's own pages.
    static bool NotFetched(const QString& address);
    // The base the run resolves against: the page's BASE address, itself
    // resolved against the box, or the box alone.
    static QString EffectiveBase(const QString& box, const QString& pageBase);

private:
    void jumpToTag();
    void verify();
    enum class Verdict { Good, Bad, Skipped, Stopped };
    QString statusOf(const QString& address, const QString& base, Verdict& verdict,
                     class clsInternetConnection& connection);
    // The file an address is checked at on disk: a file address, or one
    // that no web base makes a web address. Empty when it goes to the web.
    QString diskPath(const QString& address, const QString& base) const;
    QLabel* messagePanel() const;
    void setMessage(const QString& text);
    // Whether the address is a web address beyond this machine and its local network.
    bool needsInternet(const QString& address, const QString& base) const;
    // Keeps what a run found for a row, and shows it in the list's row of
    // that key (the list may have been filled anew from the same text while
    // the row's request waited).
    void keepStatus(const QString& key, const QString& status);

    Host m_h;
    // What the runs found, by row key, for the text and folder of m_keptFor.
    QHash<QString, QString> m_kept;
    size_t m_keptFor = 0;
    bool m_running = false;
    bool m_stop = false;
};
