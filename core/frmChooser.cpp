/*
 * Builds a small tool window with one read-only drop-down and OK and Cancel buttons. Both buttons
 * only hide the window; OK also sets ChangesSaved, which is how the caller tells the two apart.
 * FillFromFile loads the items from a text file, and SetFormOKOnly turns the window into a
 * single-button box.
 */
#include "core/frmChooser.h"

#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/VbError.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 65;

} // namespace

frmChooser::frmChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChooser"));
    setWindowTitle(QStringLiteral("Choose an Option"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    m_input = new QComboBox(this);
    m_input->setObjectName(QStringLiteral("cboInput"));
    m_input->setEditable(false);
    m_input->setGeometry(6, 6, kWidth - 12, 24);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    // OK is at x 94 and Cancel at x 178 (260 - 82); both are 76 pixels wide on the row at y 35.
    m_ok->setGeometry(kWidth - 2 * 80 - 6, kHeight - 30, 76, 24);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(kWidth - 80 - 2, kHeight - 30, 76, 24);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        ChangesSaved = true;
        hide();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void frmChooser::SetFormOKOnly() {
    m_cancel->hide();
    m_ok->setGeometry(m_cancel->geometry());
}

bool frmChooser::FillFromFile(const QString& path) {
    QString text;
    try {
        text = platform::fromCp1252(platform::ReadRegularFile(path));
    } catch (const platform::VbError&) {
        return false;
    }
    // Trimming also removes the carriage return of CRLF lines, so "a\r\n\r\n b\n" gives the two
    // items "a" and "b". Items are added after any already in the list.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            m_input->addItem(line);
    }
    m_input->setCurrentIndex(m_input->count() > 0 ? 0 : -1);
    return true;
}
