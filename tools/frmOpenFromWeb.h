#pragma once

#include "platform/Codec.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class DocumentsViewsPort;
class clsInternetConnection;
class QComboBox;
class QLabel;
class QPushButton;

// "Open Document from the Web": downloads the page of a web address (http
// or https) and opens its text as a new untitled, unmodified document. A
// failed attempt keeps the dialog open with the failure in its status
// panel, so the user can mend the address and try again. The window stays
// live while the download waits; Cancel ends it at once and opens nothing.
class frmOpenFromWeb : public QDialog {
    Q_OBJECT
public:
    // replaceable answers whether the only open document is an untouched
    // "document1.html", which the downloaded page then takes the place of.
    frmOpenFromWeb(DocumentsViewsPort& documents, std::function<bool()> replaceable,
                   QWidget* owner = nullptr);

    QComboBox* cboURL() const { return m_url; }
    QLabel* StatusPanel() const { return m_status; }
    QPushButton* cmdOK() const { return m_ok; }

    // The OK button: download, and open the page on success. Refused while
    // a download runs (a second OK or Enter).
    void Download();

protected:
    // Cancel, Esc and the close box: a running download ends at once and
    // nothing opens; the dialog closes as the download returns.
    void reject() override;

private:
    // The page at address, or nothing when it could not be had (or was
    // cancelled); the status panel receives the connection's progress texts
    // and the failure text; encoding the one its text is to be saved in.
    std::optional<QString> Fetch(const QString& address, platform::TextEncoding& encoding);
    void cancelDownload();

    DocumentsViewsPort& m_documents;
    std::function<bool()> m_replaceable;
    QComboBox* m_url;
    QLabel* m_status;
    QPushButton* m_ok;
    bool m_downloading = false;
    bool m_cancelled = false;
    // The connection of the running download, which Cancel closes.
    QPointer<clsInternetConnection> m_connection;
};
