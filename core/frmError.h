#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

// The dialog for unexpected errors: shows the error line and the support
// address, and answers through its tag text: "Ignore" (Enter, Escape or
// "&Ignore"), "Abort" ("&Abort"), or nothing when closed by its close box.
class frmError : public QDialog {
    Q_OBJECT

public:
    explicit frmError(QWidget* parent = nullptr);

    void SetErrorLine(const QString& line);
    QString ErrorLine() const;
    const QString& Tag() const { return m_tag; }

    // The maker's support mailbox shown by the link.
    static QString SupportAddress();
    // Opens a mail address; tests replace it so no mail program starts.
    using MailOpener = std::function<void(const QUrl&)>;
    static void SetMailOpener(MailOpener opener);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QString& tag);
    void fitHeight();
    void openMail();

    QLabel* m_lblError = nullptr;
    QLabel* m_lblMail = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbort = nullptr;
    QString m_tag;
};
