/*
 * Builds the Code Snippet dialog, where a name, a start text and an end text are edited, and
 * either text can be loaded from a file. OK runs nameAccepted, and only when that passes does it
 * set ChangesSaved and accept. Cancel and the close box hide and reject, leaving ChangesSaved as
 * it was. Tag and whether txtName is enabled are both set by the caller, and together they decide
 * whether the name is checked and which file NewSnippetFile names.
 */
#include "tools/frmSnippet.h"

#include "core/Dialogs.h"
#include "core/FileNames.h"
#include "core/PageEncoding.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A caption followed by an etched line to its right.
QWidget* etchedCaption(const QString& caption, QWidget* parent) {
    // The line gets stretch 1, so it takes all the width the label does not need.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, row));
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line, 1);
    return row;
}

QPlainTextEdit* textBox(QWidget* parent) {
    // Lines never wrap, and both scroll bars stay visible even when the text fits.
    auto* box = new QPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

frmSnippet::frmSnippet(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmSnippet"));
    setWindowTitle(QStringLiteral("Code Snippet"));
    txtName = new QLineEdit(this);
    txtStart = textBox(this);
    txtEnd = textBox(this);
    cmdImportStart = new QPushButton(QStringLiteral("Import"), this);
    cmdImportEnd = new QPushButton(QStringLiteral("Import"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // No button becomes the default when it gets focus, so Enter does not press a focused Import,
    // OK or Cancel.
    for (QPushButton* button : {cmdImportStart, cmdImportEnd, cmdOK, cmdCancel})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(txtName, 0, 1, 1, 2);
    grid->addWidget(etchedCaption(QStringLiteral("Start Text  "), this), 1, 0, 1, 2);
    grid->addWidget(cmdImportStart, 1, 2);
    grid->addWidget(txtStart, 2, 0, 1, 3);
    grid->addWidget(etchedCaption(QStringLiteral("End Text  "), this), 3, 0, 1, 2);
    grid->addWidget(cmdImportEnd, 3, 2);
    grid->addWidget(txtEnd, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // The start text box gets twice the spare height that the end text box gets.
    grid->setRowStretch(2, 2);
    grid->setRowStretch(4, 1);
    // 5250 x 5925 twips at 15 twips a pixel.
    setFixedSize(350, 395);

    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    // Hides before rejecting, like closeEvent, and ChangesSaved is left unchanged.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(), reject(); });
    connect(cmdImportStart, &QPushButton::clicked, this, [this] { import(*txtStart); });
    connect(cmdImportEnd, &QPushButton::clicked, this, [this] { import(*txtEnd); });
}

// For Tag "snips/" and the name " div ", the name is trimmed and the file is "snips/div.tqs".
QString frmSnippet::NewSnippetFile() const {
    return Tag + txtName->text().trimmed() + QStringLiteral(".tqs");
}

// A new snippet needs a name that stays inside its folder, and replaces an existing one only when asked.
bool frmSnippet::nameAccepted() {
    // A disabled name box skips every check.
    if (!txtName->isEnabled())
        return true;
    const QString name = txtName->text().trimmed();
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("Please enter a name for the code snippet."),
                         platform::vbExclamation);
        return false;
    }
    // "." and ".." are refused on their own, because as folder names they mean the folder itself
    // and its parent.
    if (!modMain::AcceptableFileName(name + QStringLiteral(".tqs")) || name == u"." || name == u"..") {
        platform::MsgBox(QStringLiteral("The name of a code snippet cannot contain \"/\" or \"\\\"."),
                         platform::vbExclamation);
        return false;
    }
    // The default button is No, so the name is accepted only when the user answers Yes.
    if (QFileInfo::exists(NewSnippetFile()))
        return platform::MsgBox(QStringLiteral("A code snippet named '%1' already exists.\r\n\r\n"
                                               "Do you want to replace it?")
                                    .arg(name),
                                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) ==
               platform::vbYes;
    return true;
}

void frmSnippet::ok() {
    if (!nameAccepted()) {
        txtName->setFocus();
        return;
    }
    // Reached only after the name passes. A refused name leaves the dialog open with focus in the
    // name box.
    ChangesSaved = true;
    hide();
    accept();
}

// A read failure reported as platform::VbError leaves the box unchanged; no other exception is
// caught here.
void frmSnippet::ImportInto(QPlainTextEdit& box, const QString& file) {
    QByteArray bytes;
    try {
        bytes = platform::ReadRegularFile(file);
    } catch (const platform::VbError&) {
        return;
    }
    // A page or a style sheet in the charset it declares, as the editor reads it.
    box.setPlainText(modMain::DecodeDocument(file, bytes).text);
}

void frmSnippet::import(QPlainTextEdit& box) {
    QString file;
    // Imports only when the file dialog returns true, and the name it gives is then read.
    if (modMain::ShowFileDialog(modMain::fdOpen | modMain::fdTextFiles | modMain::fdAllFiles, file, QString(),
                                modMain::ofnFileMustExist, QStringLiteral("Import Text File"), this))
        ImportInto(box, file);
}

// Tab follows a fixed order: the name or start Import goes to the start text, end Import to the
// end text, and OK to Cancel. Cancel goes back to the name, or to the start text when the name is
// disabled. Other widgets, and Shift+Tab, use Qt's own order.
bool frmSnippet::focusNextPrevChild(bool next) {
    if (next) {
        QWidget* focus = focusWidget();
        QWidget* to = nullptr;
        if (focus == txtName || focus == cmdImportStart)
            to = txtStart;
        else if (focus == cmdImportEnd)
            to = txtEnd;
        else if (focus == cmdOK)
            to = cmdCancel;
        else if (focus == cmdCancel)
            to = txtName->isEnabled() ? static_cast<QWidget*>(txtName) : txtStart;
        if (to) {
            to->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::focusNextPrevChild(next);
}

// The close box only hides the dialog, so the caller can still read it; ChangesSaved stays false.
void frmSnippet::closeEvent(QCloseEvent* event) {
    // The event is ignored and reject() is called instead, which ends a modal run with Rejected
    // and keeps the widget.
    event->ignore();
    hide();
    reject();
}
