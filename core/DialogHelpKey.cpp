/*
 * Gives every dialog an F1 that opens the help page: Install puts one filter on the application,
 * eventFilter takes an unmodified F1 in any widget whose window is a dialog, and OpenHelp opens
 * the page or shows a message.
 */
#include "core/DialogHelpKey.h"

#include "core/HelpPageFailure.h"
#include "core/ProgramPath.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

void DialogHelpKey::Install() {
    static DialogHelpKey* watcher = nullptr;
    // Later calls return here, so the filter is installed only once.
    if (watcher)
        return;
    watcher = new DialogHelpKey(qApp);
    qApp->installEventFilter(watcher);
}

void DialogHelpKey::OpenHelp() {
    const QString page = modMain::HelpFile();
    if (!QFileInfo::exists(page) || !platform::OpenWithTheDesktop(QUrl::fromLocalFile(page)))
        platform::MsgBox(modMain::HelpPageFailure(page), platform::vbOKOnly | platform::vbExclamation);
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Main windows keep their own F1 (a hot key the user may give another command).
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget ||
        !qobject_cast<QDialog*>(widget->window()))
        return false;
    OpenHelp();
    // Returning true consumes the key, so the dialog itself never sees this F1.
    return true;
}
