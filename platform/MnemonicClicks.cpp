/*
 * Clicks an enabled button at once when an unambiguous shortcut event matching the button's own
 * shortcut reaches it, and swallows that event; every other event passes on. A startup function
 * installs one such filter, owned by the application, over the whole application.
 */
#include "platform/MnemonicClicks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QShortcutEvent>

bool MnemonicClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // An ambiguous letter only moves the focus, as the toolkit does it.
    if (!button || shortcut->isAmbiguous() || !button->isEnabled() || shortcut->key() != button->shortcut())
        return false;
    button->click();
    // Returning true keeps the event from the button's own shortcut handling, so the button is not
    // clicked a second time.
    return true;
}

namespace {

void installMnemonicClicks() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new MnemonicClicks(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installMnemonicClicks)
