/*
 * Builds the fixed-size task dialog and checks its input before it closes. The constructor
 * creates, places and limits each control, sets the tab order, watches the due-date box for lost
 * focus and connects the three buttons. Load must run after ReadOnly is set: it fills the priority
 * list and, for a read-only task, disables the inputs and turns Cancel into Done. The due date is
 * checked as focus leaves its box, on OK, and on Cancel unless read-only; OK also needs a
 * non-blank subject and Windows-1252 text before it sets ChangesSaved and accepts.
 */
#include "options/frmTask.h"

#include "controls/CharacterLimit.h"
#include "core/Dialogs.h"
#include "core/ProgramPath.h"
#include "core/TextHelpers.h"
#include "platform/Codec.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kNotesLimit = 1000;

// Sets a widget's geometry and hands back the same typed pointer, so each control is created,
// placed and stored in one expression.
template <typename W> W* place(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A caption label that ends 6 pixels left of its box.
void caption(QWidget* owner, const QString& text, int boxLeft, int top) {
    auto* label = new QLabel(text, owner);
    // Sized to its text first so its width is known; a 40-pixel label for a box at left 61 starts
    // at x = 61 - 6 - 40 = 15, 3 pixels below the box top.
    label->adjustSize();
    label->move(boxLeft - 6 - label->width(), top + 3);
}

} // namespace

frmTask::frmTask(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("Task"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(381, 294);
    setFont(modMain::SmallDialogFont());
    txtSubject = place(new QLineEdit(this), 61, 9, 312, 21);
    // The task file holds each field in a fixed number of bytes, a UTF-16
    // unit a byte.
    CharacterLimit::Apply(txtSubject, 100, CharacterLimit::Unit::CodeUnits);
    cboPriority = place(new QComboBox(this), 61, 34, 78, 22);
    chkCompleted = place(new QCheckBox(tr("Completed"), this), 157, 37, 95, 20);
    txtDueDate = place(new QLineEdit(this), 61, 60, 78, 21);
    CharacterLimit::Apply(txtDueDate, 8, CharacterLimit::Unit::CodeUnits);
    place(new QLabel(tr("(MM/DD/YY)"), this), 146, 63, 80, 16);
    txtFile = place(new QLineEdit(this), 61, 90, 287, 21);
    CharacterLimit::Apply(txtFile, 250, CharacterLimit::Unit::CodeUnits);
    cmdBrowse = place(new QToolButton(this), 351, 90, 22, 22);
    cmdBrowse->setToolTip(tr("Browse"));
    txtNotes = place(new QPlainTextEdit(this), 61, 120, 312, 135);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdOK = place(new QPushButton(tr("&OK"), this), 207, 265, 80, 23);
    cmdCancel = place(new QPushButton(tr("&Cancel"), this), 294, 265, 80, 23);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    caption(this, tr("Subject"), 61, 9);
    caption(this, tr("Priority"), 61, 34);
    caption(this, tr("Due Date"), 61, 60);
    caption(this, tr("File"), 61, 90);
    caption(this, tr("Notes"), 61, 120);
    setTabOrder(txtSubject, cboPriority);
    setTabOrder(cboPriority, chkCompleted);
    setTabOrder(chkCompleted, txtDueDate);
    setTabOrder(txtDueDate, txtFile);
    setTabOrder(txtFile, cmdBrowse);
    setTabOrder(cmdBrowse, txtNotes);
    setTabOrder(txtNotes, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Lets eventFilter see the date box lose focus.
    txtDueDate->installEventFilter(this);
    CharacterLimit::Apply(txtNotes, kNotesLimit, CharacterLimit::Unit::CodeUnits);
    connect(cmdOK, &QPushButton::clicked, this, &frmTask::OK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTask::Cancel_Click);
    connect(cmdBrowse, &QToolButton::clicked, this, &frmTask::Browse_Click);
}

void frmTask::Load() {
    cboPriority->clear();
    // Each item keeps a fixed English word as its data while its shown text is translated; index 1
    // (Normal) is selected below.
    cboPriority->addItem(QIcon(modMain::ImageFile(QStringLiteral("exclamation"))), tr("High"),
                         QStringLiteral("High"));
    cboPriority->addItem(tr("Normal"), QStringLiteral("Normal"));
    cboPriority->addItem(QIcon(modMain::ImageFile(QStringLiteral("downarrow"))), tr("Low"),
                         QStringLiteral("Low"));
    cboPriority->setCurrentIndex(1);
    cmdBrowse->setIcon(QIcon(modMain::ImageFile(QStringLiteral("open"))));
    if (!ReadOnly)
        return;
    setWindowTitle(tr("Task Properties [Read-only]"));
    for (QWidget* control : std::initializer_list<QWidget*>{txtSubject, cboPriority, chkCompleted, txtDueDate,
                                                            txtFile, cmdBrowse, txtNotes})
        control->setEnabled(false);
    // With OK hidden, the renamed Cancel becomes the default button so Enter closes the dialog.
    cmdOK->hide();
    cmdCancel->setText(tr("&Done"));
    cmdCancel->setDefault(true);
}

// Checks form only: at least 8 characters, slashes at positions 2 and 5, and neither month nor day
// reading as 0; the year is not checked. Example: "09/16/00" passes (9 and 16), "00/16/00" fails
// on the month.
bool frmTask::DueDateAccepted(const QString& s) {
    if (s.isEmpty())
        return true;
    if (s.size() < 8 || s.at(2) != u'/' || s.at(5) != u'/')
        return false;
    return platform::Val(QStringView(s).mid(0, 2)) != 0 && platform::Val(QStringView(s).mid(3, 2)) != 0;
}

// On a refused date, warns with an example and returns the focus to the box, so the caller can
// stop.
bool frmTask::validateDueDate() {
    if (DueDateAccepted(txtDueDate->text()))
        return true;
    platform::MsgBox(tr("You have not entered the date in the valid format.") + QStringLiteral("\r\n") +
                         tr("Example (for September 16th, 2000):  09/16/00"),
                     platform::vbExclamation);
    txtDueDate->setFocus();
    return false;
}

// The check is posted with a zero-delay timer so the focus change finishes first, and is repeated
// inside because by then the text may be fixed or the focus back in the box, for instance after OK
// already warned. The event always goes on to the base filter.
bool frmTask::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDueDate && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control of the dialog asks for the check.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() &&
            !DueDateAccepted(txtDueDate->text()))
            QTimer::singleShot(0, this, [this] {
                if (!DueDateAccepted(txtDueDate->text()) && !txtDueDate->hasFocus())
                    validateDueDate();
            });
    }
    return QDialog::eventFilter(watched, event);
}

// Checks run as date, subject, then storable text; each failure returns with the dialog open and
// ChangesSaved still false.
void frmTask::OK_Click() {
    // The control about to take the focus is not activated while the date is wrong.
    if (!validateDueDate())
        return;
    if (modMain::TrimBlanks(txtSubject->text()).isEmpty()) {
        platform::MsgBox(tr("Please enter a subject."), platform::vbExclamation);
        return;
    }
    if (QWidget* field = unstorableField()) {
        // The task file holds Windows-1252 only: said now, before the text
        // would be saved as "?".
        platform::MsgBox(tr("This box holds characters that a task cannot store (a task keeps only the "
                            "characters of Western European languages). Please change them."),
                         platform::vbExclamation);
        field->setFocus();
        return;
    }
    ChangesSaved = true;
    accept();
}

// Boxes are tried as subject, due date, file, then notes, so the first offending one gets the
// focus.
QWidget* frmTask::unstorableField() const {
    for (QLineEdit* field : {txtSubject, txtDueDate, txtFile})
        if (!platform::fitsCp1252(field->text()))
            return field;
    return platform::fitsCp1252(txtNotes->toPlainText()) ? nullptr : txtNotes;
}

void frmTask::Cancel_Click() {
    // A read-only dialog closes even with a malformed stored date, since its disabled box could
    // not be corrected.
    if (!ReadOnly && !validateDueDate())
        return;
    reject();
}

void frmTask::Browse_Click() {
    // The current text seeds the file dialog through name, which is passed by reference; the box
    // changes only when a file was chosen and the result is non-empty.
    QString name = txtFile->text();
    const bool chosen =
        modMain::ShowFileDialog(modMain::fdOpen | modMain::fdWebDocuments | modMain::fdAllFiles, name,
                                QString(), modMain::ofnFileMustExist, QString(), this);
    if (chosen && !name.isEmpty())
        txtFile->setText(name);
}
