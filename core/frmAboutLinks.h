#pragma once

#include <QLabel>
#include <QString>

// The maker's contact addresses shown by the About boxes, and the link label
// that opens one: dark blue, underlined, with the hand cursor.
namespace aboutlinks {

QString HomePage();
QString SuggestionsAddress();
QString SupportAddress();

// Version text as the About boxes show it: major, ".", minor as two digits,
// ".", revision as four digits (4, 2, 187 gives "4.02.0187").
QString VersionText(int major, int minor, int revision);

} // namespace aboutlinks

class AboutLink : public QLabel {
    Q_OBJECT
public:
    // `url` is what a click opens ("mailto:..." for the mail links).
    AboutLink(const QString& text, const QString& url, QWidget* parent = nullptr);

    const QString& url() const { return m_url; }

    // Opens the address through the desktop; failures are ignored.
    void open() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
};
