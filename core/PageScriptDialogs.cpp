/*
 * Shows the boxes a page's script opens: alert and confirm go through platform::MsgBox, prompt
 * through a QInputDialog run by the UI seam, each titled by titleFor.
 */
#include "core/PageScriptDialogs.h"

#include "platform/UiSeam.h"

#include <QInputDialog>
#include <QLabel>

namespace modMain {

namespace {

// Names the page whose script speaks; a page given as text has no address worth showing.
QString titleFor(const QUrl& page) {
    const QString title = QStringLiteral("JavaScript");
    // An empty or data: URL gets the bare title; any other appends its displayed address with
    // query and fragment removed.
    if (page.isEmpty() || page.scheme() == u"data")
        return title;
    return title + QStringLiteral(" - ") + page.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

void ShowPageAlert(const QUrl& page, const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbInformation, titleFor(page));
}

bool AskPageConfirm(const QUrl& page, const QString& text) {
    return platform::MsgBox(text, platform::vbOKCancel | platform::vbQuestion, titleFor(page)) ==
           platform::vbOK;
}

bool AskPagePrompt(QWidget* owner, const QUrl& page, const QString& text, const QString& value,
                   QString* result) {
    QInputDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("PagePrompt"));
    dialog.setWindowTitle(titleFor(page));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(text);
    // Plain text format makes the label show markup characters in the script's text as written
    // rather than render them.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(value);
    // A cancelled or closed dialog returns false and leaves *result unchanged.
    if (platform::ui().execDialog(dialog) != QDialog::Accepted)
        return false;
    // result may be null; OK is still reported as true.
    if (result)
        *result = dialog.textValue();
    return true;
}

} // namespace modMain
