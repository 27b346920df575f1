/*
 * Takes the seam's place while alive and restores the earlier one after; boxes get their last
 * button, dialogs rejection.
 */
#include "platform/UnattendedUi.h"

#include <QDialog>

namespace platform {

UnattendedUi::UnattendedUi() : m_before(&ui()) {
    setUi(this);
}

UnattendedUi::~UnattendedUi() {
    setUi(m_before);
}

int UnattendedUi::messageBox(const MessageRequest& request) {
    return lastButtonOf(request.style);
}

int UnattendedUi::execDialog(QDialog&) {
    return QDialog::Rejected;
}

} // namespace platform
