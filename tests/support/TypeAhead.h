#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace typeahead {

// Queues the press and release of one character's key on the window, as the
// window system does: the key goes to whatever has the focus when its turn
// comes. "\r" or "\n" is the Enter key.
inline void QueueKey(QWidget& window, QChar c) {
    window.winId(); // the window system's window, which takes the keys
    QWindow* const target = window.windowHandle();
    const bool enter = c == u'\r' || c == u'\n';
    const int key = enter          ? int(Qt::Key_Return)
                    : c.isLetter() ? int(c.toUpper().unicode())
                                   : int(c.unicode());
    const QString typed = enter ? QStringLiteral("\r") : QString(c);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, typed));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, typed));
}

} // namespace typeahead

// Keys typed faster than the program answers: every key of `text` is queued
// on the window before the first is handled, as the window system queues
// what a fast typist (or a key repeat) sends while the program is busy. A
// program that handles waiting events in the middle of a key (to let a
// focus change settle, say) takes the later keys first.
inline void TypeAhead(QWidget& anyWidgetOfTheWindow, const QString& text) {
    for (const QChar c : text)
        typeahead::QueueKey(*anyWidgetOfTheWindow.window(), c);
    QCoreApplication::processEvents();
}

// The same keys, each handled whole before the next is queued: a slow typist.
inline void TypeSlowly(QWidget& anyWidgetOfTheWindow, const QString& text) {
    for (const QChar c : text) {
        typeahead::QueueKey(*anyWidgetOfTheWindow.window(), c);
        QCoreApplication::processEvents();
    }
}

// Every box of the window that takes text (line edits, the edit parts of
// combo and spin boxes, a grid's focus holder) typed into both ways from
// the same start, the focus coming to the box from outside it: slowly, the
// focus settled before the first key; ahead, the keys already queued when
// the box takes the focus, as when a hot key or a click moves the focus
// and the keys typed after it wait behind it. The boxes where typing ahead
// leaves other text in the window than typing slowly does, each with both
// results. Each box starts from the texts the window had; they are put back
// at the end.
inline QStringList BoxesThatTakeKeysOutOfOrder(QWidget& window, const QString& text) {
    const QList<QLineEdit*> all = window.findChildren<QLineEdit*>();
    const auto texts = [&all] {
        QStringList shown;
        for (const QLineEdit* box : all)
            shown << box->text();
        return shown;
    };
    const QStringList start = texts();
    const auto restore = [&] {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i]->text() != start[i])
                all[i]->setText(start[i]);
        QCoreApplication::processEvents();
    };
    const auto name = [](const QWidget& box) {
        const QWidget* named = box.objectName().isEmpty() && box.parentWidget() ? box.parentWidget() : &box;
        return QString::fromLatin1(named->metaObject()->className()) + u' ' + named->objectName();
    };
    QStringList faults;
    for (QLineEdit* box : all) {
        if (!box->isEnabled() || box->isReadOnly() || !box->isVisibleTo(&window))
            continue;
        restore();
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        TypeSlowly(window, text);
        const QStringList slowly = texts();
        restore();
        QMetaObject::invokeMethod(
            box, [box] { box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        TypeAhead(window, text);
        const QStringList ahead = texts();
        if (ahead != slowly)
            faults << name(*box) + QStringLiteral(": slowly [") + slowly.join(u'|') +
                          QStringLiteral("] ahead [") + ahead.join(u'|') + u']';
    }
    restore();
    return faults;
}
