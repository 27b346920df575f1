#pragma once

#include "platform/Codec.h"

#include <QDialog>
#include <functional>
#include <optional>

class DocumentsViewsPort;
class QComboBox;
class QLabel;
class QPushButton;

// "Open Document from the Web": downloads the page of a web address (http
// or https) and opens its text as a new untitled, unmodified document. A
// failed attempt keeps the dialog open with the failure in its status
// panel, so the user can mend the address and try again.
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

    // The OK button: download, and open the page on success.
    void Download();

    // The page at address, or nothing when it could not be had; status
    // receives the connection's progress texts and the failure text;
    // encoding (when given) the one its text is to be saved in.
    static std::optional<QString> Fetch(const QString& address, QLabel* status,
                                        platform::TextEncoding* encoding = nullptr);

private:
    DocumentsViewsPort& m_documents;
    std::function<bool()> m_replaceable;
    QComboBox* m_url;
    QLabel* m_status;
    QPushButton* m_ok;
};
