#include "core/UnsavedWork.h"

#include "platform/UiSeam.h"

namespace modMain {

bool SaveChangesFirst(const QString& name, const std::function<bool()>& save) {
    switch (platform::MsgBox(
        name + QStringLiteral(" has been modified.  Would you like to save it before closing it?"),
        platform::vbYesNoCancel | platform::vbQuestion)) {
    case platform::vbYes:
        // A save that did not happen keeps the work.
        return save();
    case platform::vbNo:
        return true;
    default:
        return false;
    }
}

} // namespace modMain
