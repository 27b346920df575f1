/*
 * Builds the Map Properties dialog from the owner's model and picture, and on OK hands the edited
 * values back to the owner. Browse only fills the path box, and nothing is loaded until OK. OK
 * passes the four tag fields, trimmed, to SetMapInfo, and calls SetImage only when the path text
 * differs from the one captured at construction. Cancel rejects without calling the owner.
 */
#include "Dev/TQMapper/frmMapProps.h"

#include "Dev/TQMapper/frmMapper.h"
#include "controls/IconResources.h"
#include "core/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmMapProps::frmMapProps(frmMapper& owner) : QDialog(&owner), m_owner(owner) {
    setObjectName(QStringLiteral("frmMapProps"));
    setWindowTitle(QStringLiteral("Properties"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* tabs = new QTabWidget(this);
    auto* general = new QWidget(tabs);
    tabs->addTab(general, QStringLiteral("General"));

    auto* tagFrame = new QGroupBox(QStringLiteral("Map Tag Attributes"), general);
    auto* intro = new QHBoxLayout;
    auto* imgTag = new QLabel(tagFrame);
    imgTag->setPixmap(QIcon(controls::LoadIconResource(QStringLiteral("tag"))).pixmap(32, 32));
    auto* note =
        new QLabel(QStringLiteral("The name attribute is required for the <MAP> tag.  It is used to tie an "
                                  "image with the image map together."),
                   tagFrame);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    intro->addWidget(imgTag, 0, Qt::AlignTop);
    intro->addWidget(note, 1);
    auto* tagForm = new QFormLayout;
    const MapAttributes& map = owner.Model().Map;
    // Each call appends a labelled row, so the form's order is that of the calls below; the edits
    // start with the model's values as stored.
    const auto field = [&](const char* label, const QString& text) {
        auto* edit = new QLineEdit(text, tagFrame);
        tagForm->addRow(QString::fromLatin1(label), edit);
        return edit;
    };
    txtName = field("Name", map.Name);
    txtClass = field("Class", map.Class);
    txtId = field("Id", map.Id);
    txtStyle = field("Style", map.Style);
    auto* tagLayout = new QVBoxLayout(tagFrame);
    tagLayout->addLayout(intro);
    tagLayout->addLayout(tagForm);

    auto* imageFrame = new QGroupBox(QStringLiteral("Map Image"), general);
    auto* imageRow = new QHBoxLayout(imageFrame);
    // Captured once: cmdOK_Click compares the path box with this exact text. A path typed back as
    // it was counts as unchanged, while one that differs only in case or blanks loads again.
    m_fileTag = owner.imgImage.Tag;
    txtFile = new QLineEdit(m_fileTag, imageFrame);
    auto* cmdBrowse = new QPushButton(imageFrame);
    cmdBrowse->setIcon(QIcon(controls::LoadIconResource(QStringLiteral("open"))));
    cmdBrowse->setToolTip(QStringLiteral("Browse"));
    imageRow->addWidget(new QLabel(QStringLiteral("File"), imageFrame));
    imageRow->addWidget(txtFile, 1);
    imageRow->addWidget(cmdBrowse);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(tagFrame);
    generalLayout->addWidget(imageFrame);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    // The default button makes Enter accept through cmdOK_Click.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMapProps::cmdBrowse_Click);
    // cmdOK_Click calls accept() itself after the owner has the values; the accepted signal alone
    // does not close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmMapProps::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmMapProps::cmdBrowse_Click() {
    QString path;
    // The path box changes only when the file dialog returns true.
    if (modMain::ShowFileDialog(modMain::fdOpen | modMain::fdImageFiles | modMain::fdAllFiles, path,
                                QString(), 0x1000,
                                QStringLiteral("Open Image for the Background of the Image Map"), this))
        txtFile->setText(path);
}

void frmMapProps::cmdOK_Click() {
    // Name, class, id and style are trimmed of surrounding whitespace here; the picture path below
    // is compared and passed untrimmed.
    m_owner.SetMapInfo(txtName->text().trimmed(), txtClass->text().trimmed(), txtId->text().trimmed(),
                       txtStyle->text().trimmed());
    if (txtFile->text() != m_fileTag)
        m_owner.SetImage(txtFile->text());
    accept();
}
