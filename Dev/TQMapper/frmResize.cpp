/*
 * The Resize Image dialog opens with the owner's current picture size in two fields. OK checks the
 * width, then the height, each against 1 to 10000, then the pair against PictureLimit. The first
 * failure gives a warning and keeps the dialog open. When all pass, the owner's picture is set to
 * that size and the dialog accepts.
 */
#include "Dev/TQMapper/frmResize.h"

#include "Dev/TQMapper/PictureLimit.h"
#include "Dev/TQMapper/frmMapper.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The size a text asks for, or nothing outside 1 to 10000 (fractions above
// 0 count, shown as at least one pixel).
std::optional<int> sizeOf(const QString& text) {
    const double value = platform::Val(text);
    // Written as a negation, a value that compares false both ways counts as outside, like one at
    // or below 0 or above 10000.
    if (!(value > 0 && value <= 10000))
        return std::nullopt;
    // lround rounds halves away from zero: 2.5 becomes 3, and 0.3 becomes 0, which qMax lifts to
    // 1.
    return qMax(1, int(std::lround(value)));
}

} // namespace

frmResize::frmResize(frmMapper& owner) : QDialog(&owner), m_owner(owner) {
    setObjectName(QStringLiteral("frmResize"));
    setWindowTitle(QStringLiteral("Resize Image"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    auto* frame = new QGroupBox(QStringLiteral("Dimensions"), this);
    auto* form = new QFormLayout(frame);
    // The fields start at the picture's current size.
    txtWidth = new QLineEdit(QString::number(owner.imgImage.Size.width()), frame);
    txtHeight = new QLineEdit(QString::number(owner.imgImage.Size.height()), frame);
    form->addRow(QStringLiteral("Width"), txtWidth);
    form->addRow(QStringLiteral("Height"), txtHeight);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // Accepted goes to cmdOK_Click rather than accept, so invalid input leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmResize::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmResize::cmdOK_Click() {
    const std::optional<int> width = sizeOf(txtWidth->text());
    if (!width) {
        platform::MsgBox(QStringLiteral("Please enter a width between 1 and 10000 pixels."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    const std::optional<int> height = sizeOf(txtHeight->text());
    if (!height) {
        platform::MsgBox(QStringLiteral("Please enter a height between 1 and 10000 pixels."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    const QSize size(*width, *height);
    // Each side can pass alone while the pair still exceeds PictureLimit.
    if (!PictureLimit::Fits(size)) {
        platform::MsgBox(PictureLimit::TooLargeText(size) + QStringLiteral(" Please enter a smaller size."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    // The size is applied before the dialog closes.
    m_owner.SetPictureSize(size);
    accept();
}
