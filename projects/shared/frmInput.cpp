#include "projects/shared/frmInput.h"

#include "platform/UiSeam.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The box as designed, in twips (15 to a pixel at 96 dots an inch).
constexpr int px(int twips) {
    return twips / 15;
}

} // namespace

frmInput::frmInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Enter Input"));
    // A tool window with a title and no system menu or close box; the window
    // manager's close (Alt+F4) still reaches closeEvent, which QDialog turns
    // into a rejection, so it acts as Cancel.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(3900), px(975));

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_input->setGeometry(px(105), px(105), px(3690), px(315));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(false);
    m_ok->setGeometry(px(1830), px(540), px(945), px(345));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    m_cancel->setGeometry(px(2865), px(540), px(945), px(345));

    connect(m_ok, &QPushButton::clicked, this, [this] {
        ChangesSaved = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmInput::SetFormOKOnly() {
    m_cancel->hide();
    m_ok->move(m_cancel->pos());
}

frmInput::Answer frmInput::Ask(QWidget* owner, const Question& question) {
    frmInput dialog(owner);
    if (question.okOnly)
        dialog.SetFormOKOnly();
    if (question.masked)
        dialog.txtInput()->setEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(question.caption);
    dialog.txtInput()->setText(question.preset);
    platform::ui().execDialog(dialog);
    return {dialog.ChangesSaved, dialog.txtInput()->text()};
}
