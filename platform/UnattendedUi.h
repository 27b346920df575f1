#pragma once

#include "platform/UiSeam.h"

namespace platform {

// While it lives, no message box or dialog is shown: the seam in force
// before it is set aside, and back when it goes. Each box takes its last
// button (Cancel, No, Ignore or OK: what leaves things as they are) and
// each dialog is rejected. A program told to end (a logout) has nobody to
// answer, and a question would hold the ending up.
class UnattendedUi : public UiSeam {
public:
    UnattendedUi();
    ~UnattendedUi() override;
    UnattendedUi(const UnattendedUi&) = delete;
    UnattendedUi& operator=(const UnattendedUi&) = delete;

    int messageBox(const MessageRequest& request) override;
    int execDialog(QDialog& dialog) override;

private:
    UiSeam* m_before;
};

} // namespace platform
