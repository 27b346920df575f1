/*
 * Builds the fixed-size e-mail link dialog from three labelled line edits and OK and Cancel
 * buttons. Cancel only hides the dialog. OK goes through confirm, which refuses an empty address
 * and otherwise sets ChangesSaved and hides the dialog. The caller then reads MailAddress, which
 * builds the link from the fields.
 */
#include "core/frmEmail.h"

#include "platform/UiSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kWidth = 312;
constexpr int kHeight = 121;

// Every row uses the same layout: the label is right-aligned between x 2 and 108, and the edit
// runs from x 112 to 306 (kWidth - 6), both 22 pixels high. The caller places the rows 26 pixels
// apart.
QLineEdit* field(QWidget* parent, const QString& caption, const char* name, int top) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(2, top, 106, 22);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(112, top, kWidth - 118, 22);
    label->setBuddy(edit);
    return edit;
}

} // namespace

frmEmail::frmEmail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("E-mail Anchor"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    m_address = field(this, QStringLiteral("E-mail Address"), "txtAddress", 6);
    m_name = field(this, QStringLiteral("Real Name"), "txtName", 32);
    m_subject = field(this, QStringLiteral("Message Subject"), "txtSubject", 58);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setGeometry(kWidth - 2 * 80 - 6, kHeight - 30, 76, 24);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(kWidth - 80 - 2, kHeight - 30, 76, 24);

    connect(m_ok, &QPushButton::clicked, this, &frmEmail::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void frmEmail::DisableName() {
    m_name->setEnabled(false);
    QPalette pal = m_name->palette();
    // Only the Disabled colour group changes, so the field keeps its normal look if it is enabled
    // again.
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    m_name->setPalette(pal);
}

QString frmEmail::MailAddress() const {
    QString link = QStringLiteral("mailto:") + m_address->text().trimmed();
    const QString subject = m_subject->text().trimmed();
    // Blanks, "&", "#" and "%" would end or garble the query in a mail
    // program; other punctuation reads better left as typed.
    if (!subject.isEmpty())
        link += QStringLiteral("?subject=") +
                QString::fromLatin1(QUrl::toPercentEncoding(subject, QByteArrayLiteral("!$'()*+,;:=@/?")));
    return link;
}

void frmEmail::confirm() {
    // A blank address keeps the dialog open and leaves ChangesSaved as it was.
    if (m_address->text().trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Please enter an e-mail address first."), platform::vbExclamation);
        return;
    }
    ChangesSaved = true;
    hide();
}
