#pragma once

#include "platform/UiSeam.h"

#include <QApplication>
#include <QDialog>

// A scripted seam whose message boxes and dialogs take the focus from the
// window, as real ones do, before they are answered. As on a desktop, no
// widget has the focus again until the window system gives it back, so a
// key whose command opened one and that is still on its way up through the
// window meets a window without a focused control.
class FocusTakingUi : public platform::ScriptedUi {
public:
    int messageBox(const platform::MessageRequest& request) override {
        QDialog box;
        box.setWindowTitle(request.prompt.left(40));
        takeFocus(box);
        return ScriptedUi::messageBox(request);
    }

    int execDialog(QDialog& dialog) override {
        takeFocus(dialog);
        return ScriptedUi::execDialog(dialog);
    }

private:
    static void takeFocus(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        dialog.hide();
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }
};
