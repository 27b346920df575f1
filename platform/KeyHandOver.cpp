#include "platform/KeyHandOver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

void HandKeyToEditor(QWidget& editor, const QKeyEvent& key) {
    editor.setFocus(Qt::OtherFocusReason);
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                    key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(&editor, &typed);
}

} // namespace platform
