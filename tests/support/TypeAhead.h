#pragma once

#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <functional>
#include <memory>
#include <optional>

namespace typeahead {

using Step = std::function<void()>;

// Runs the steps in order, each from a timer of its own, all of them due
// before the first runs: a step that lets waiting events be handled (an
// event loop of its own, a processEvents) lets the steps behind it run
// first, as the window system's queue of keys a fast typist sent does.
// Returns once every step ran.
inline void RunAllQueued(const QList<Step>& steps) {
    auto left = std::make_shared<int>(int(steps.size()));
    std::vector<std::unique_ptr<QTimer>> timers;
    for (const Step& step : steps) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [step, left] {
            step();
            --*left;
        });
        timers.push_back(std::move(timer));
    }
    for (const auto& timer : timers)
        timer->start(0);
    const QDeadlineTimer deadline(testenv::kWaitMs);
    while (*left > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One character's key pressed and released on the window as the window
// system hands it over: to whatever has the focus when its turn comes,
// shortcuts first. "\r" or "\n" is the Enter key, "\t" the Tab key. A
// character beyond the first plane (an emoji) comes as its own key, its text
// a surrogate pair.
inline QList<Step> KeyStepsTo(const std::function<QWindow*()>& target, char32_t c) {
    const bool enter = c == U'\r' || c == U'\n';
    const bool letter = QChar::isLetter(c) && !QChar::requiresSurrogates(c);
    const int key = enter        ? int(Qt::Key_Return)
                    : c == U'\t' ? int(Qt::Key_Tab)
                    : letter     ? int(QChar::toUpper(c))
                                 : int(c);
    const QString typed = enter ? QStringLiteral("\r") : QString::fromUcs4(&c, 1);
    return {[=] { qt_handleKeyEvent(target(), QEvent::KeyPress, key, Qt::NoModifier, typed); },
            [=] { qt_handleKeyEvent(target(), QEvent::KeyRelease, key, Qt::NoModifier, typed); }};
}

inline QList<Step> KeySteps(QWidget& window, char32_t c) {
    window.winId(); // the window system's window, which takes the keys
    QWindow* const target = window.windowHandle();
    return KeyStepsTo([target] { return target; }, c);
}

inline QList<Step> KeySteps(QWidget& window, QChar c) {
    return KeySteps(window, char32_t(c.unicode()));
}

// The keys of a text as a desktop hands them out: each to the window that
// has the keyboard when its turn comes (a box that a key before it opened).
inline QList<Step> DesktopTextSteps(const QString& text) {
    QList<Step> steps;
    for (const char32_t c : text.toUcs4())
        steps << KeyStepsTo(
            [] {
                QWidget* active = QApplication::activeWindow();
                return active ? active->windowHandle() : QGuiApplication::focusWindow();
            },
            c);
    return steps;
}

// A key pressed and released with modifiers held: Alt and a button's letter.
inline QList<Step> ChordSteps(QWidget& window, int key, Qt::KeyboardModifiers modifiers) {
    window.winId();
    QWindow* const target = window.window()->windowHandle();
    return {[=] { qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, QString()); },
            [=] { qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, QString()); }};
}

inline QList<Step> TextSteps(QWidget& anyWidgetOfTheWindow, const QString& text) {
    QList<Step> steps;
    for (const char32_t c : text.toUcs4())
        steps << KeySteps(*anyWidgetOfTheWindow.window(), c);
    return steps;
}

} // namespace typeahead

// Keys typed faster than the program answers: every key of `text` waits in
// the window system's queue before the first is handled, as what a fast
// typist (or a key repeat) sends while the program is busy. A program that
// handles waiting events in the middle of a key (to let a focus change
// settle, say) takes the later keys first.
inline void TypeAhead(QWidget& anyWidgetOfTheWindow, const QString& text) {
    typeahead::RunAllQueued(typeahead::TextSteps(anyWidgetOfTheWindow, text));
}

// The keys typed right behind what shows a window or a page of it (the
// window opening, Next or New pressed): all of them wait in the queue before
// `shows` runs, as the keys a fast typist sent after the key or click that
// asked for the page. They reach what the showing code gave the focus, after
// all it did to that box, only if the code did it before returning.
inline void TypeAheadBehind(const std::function<void()>& shows, QWidget& window, const QString& text) {
    typeahead::RunAllQueued(QList<typeahead::Step>{shows} + typeahead::TextSteps(window, text));
}

// What opens a window in front of the keys: shown and made the active window
// before the next key, as the window system tells of the activation before
// the keys it sends to the window.
inline std::function<void()> OpensWindow(QWidget& window) {
    return [&window] {
        window.show();
        QApplication::setActiveWindow(&window);
    };
}

// The same keys, each handled whole before the next is queued: a slow typist.
inline void TypeSlowly(QWidget& anyWidgetOfTheWindow, const QString& text) {
    for (const typeahead::Step& step : typeahead::TextSteps(anyWidgetOfTheWindow, text))
        typeahead::RunAllQueued({step});
}

// What typing into every box of a window found.
struct TypeAheadReport {
    // The boxes where typing ahead left other text in the window than
    // typing slowly did, each with both results.
    QStringList outOfOrder;
    // The boxes whose text the keys changed: those the check saw work.
    QStringList typedInto;
    // The boxes that took the letters typed either side of an emoji but
    // not the emoji, each with its text.
    QStringList emojiLost;
};

namespace typeahead {

// The text of a box that takes typing (a line edit, also the edit part of a
// combo or spin box, or a many-line text box), or nothing for another widget.
inline std::optional<QString> TextOf(const QWidget& box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return rich->toPlainText();
    return std::nullopt;
}

inline void SetTextOf(QWidget& box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(&box))
        rich->setPlainText(text);
}

// Where the caret of such a box stands, and putting it back there.
inline int CaretOf(const QWidget& box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->cursorPosition();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return plain->textCursor().position();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return rich->textCursor().position();
    return 0;
}

inline void SetCaretOf(QWidget& box, int at) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        line->setCursorPosition(at);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) {
        QTextCursor caret = plain->textCursor();
        caret.setPosition(at);
        plain->setTextCursor(caret);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&box)) {
        QTextCursor caret = rich->textCursor();
        caret.setPosition(at);
        rich->setTextCursor(caret);
    }
}

inline bool TakesTyping(const QWidget& box, const QWidget& window) {
    if (!box.isEnabled() || !box.isVisibleTo(&window))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return !rich->isReadOnly();
    return false;
}

// The boxes of a window that hold text, with the texts and carets they had
// when taken, to put back.
class Boxes {
public:
    explicit Boxes(QWidget& window) {
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (TextOf(*widget))
                m_all << widget;
        m_texts = Texts();
        for (const QWidget* box : m_all)
            m_carets << CaretOf(*box);
    }

    const QList<QWidget*>& All() const { return m_all; }
    const QStringList& Taken() const { return m_texts; }

    QStringList Texts() const {
        QStringList shown;
        for (const QWidget* box : m_all)
            shown << *TextOf(*box);
        return shown;
    }

    // The texts and carets as taken; the focus stays where it is.
    void Restore() const {
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            if (*TextOf(*m_all[i]) != m_texts[i])
                SetTextOf(*m_all[i], m_texts[i]);
            SetCaretOf(*m_all[i], m_carets[i]);
        }
        QCoreApplication::processEvents();
    }

private:
    QList<QWidget*> m_all;
    QStringList m_texts;
    QList<int> m_carets;
};

// "" when typing ahead left the texts typing slowly left, else both.
inline QString Difference(const QStringList& slowly, const QStringList& ahead) {
    return ahead == slowly ? QString()
                           : QStringLiteral("slowly [") + slowly.join(u'|') + QStringLiteral("] ahead [") +
                                 ahead.join(u'|') + u']';
}

} // namespace typeahead

// Keys typed right behind what shows a page (the window opening, Next)
// reach what the page gives the focus, after all its showing code did, as
// they reach it typed once the page has settled. The page is shown and typed
// into slowly, left with `leaves`, then shown again with the keys queued
// behind `shows`, or behind the keys `showsAhead` when the page is asked for
// from the keyboard; what the keys changed is put back each time. Returns ""
// when both ways left the same texts.
inline QString TypeBehind(QWidget& window, const std::function<void()>& shows,
                          const std::function<void()>& leaves, const QString& text,
                          const QList<typeahead::Step>& showsAhead = {}) {
    shows();
    QCoreApplication::processEvents();
    const typeahead::Boxes settled(window);
    TypeSlowly(window, text);
    const QStringList slowly = settled.Texts();
    settled.Restore();
    leaves();
    QCoreApplication::processEvents();
    typeahead::RunAllQueued((showsAhead.isEmpty() ? QList<typeahead::Step>{shows} : showsAhead) +
                            typeahead::TextSteps(window, text));
    const QStringList ahead = settled.Texts();
    settled.Restore();
    return typeahead::Difference(slowly, ahead);
}

// Every box of the window that takes text (line edits, the edit parts of
// combo and spin boxes, a grid's focus holder, many-line text boxes) typed
// into both ways from the same start, the focus coming to the box from
// outside it: slowly, the focus settled before the first key; ahead, the
// keys already queued when the box takes the focus, as when a hot key or a
// click moves the focus and the keys typed after it wait behind it. Each box
// starts from the texts and carets the window had; they are put back at the
// end. Each box is then typed an emoji between two letters, slowly: a box
// where the letters meet lost it.
inline TypeAheadReport TypeIntoEveryBox(QWidget& window, const QString& text) {
    const typeahead::Boxes boxes(window);
    const auto restore = [&boxes] {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        boxes.Restore();
    };
    const auto name = [](const QWidget& box) {
        const QWidget* named = box.objectName().isEmpty() && box.parentWidget() ? box.parentWidget() : &box;
        return QString::fromLatin1(named->metaObject()->className()) + u' ' + named->objectName();
    };
    TypeAheadReport report;
    const QStringList& start = boxes.Taken();
    for (QWidget* box : boxes.All()) {
        if (!typeahead::TakesTyping(*box, window))
            continue;
        restore();
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        TypeSlowly(window, text);
        const QStringList slowly = boxes.Texts();
        restore();
        TypeAheadBehind([box] { box->setFocus(Qt::OtherFocusReason); }, window, text);
        const QStringList ahead = boxes.Texts();
        if (slowly != start)
            report.typedInto << name(*box);
        if (ahead != slowly)
            report.outOfOrder << name(*box) + QStringLiteral(": ") + typeahead::Difference(slowly, ahead);
        restore();
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        TypeSlowly(window, QString::fromUtf8("q\xf0\x9f\x98\x80z"));
        const QStringList around = boxes.Texts();
        for (qsizetype i = 0; i < around.size(); ++i)
            if (around[i].contains(QStringLiteral("qz"), Qt::CaseInsensitive) &&
                !start[i].contains(QStringLiteral("qz"), Qt::CaseInsensitive))
                report.emojiLost << name(*box) + QStringLiteral(": ") + around[i];
    }
    restore();
    return report;
}

// What the box with the keyboard in the dialog a hot key opens took of the
// keys typed right behind the key: the chord and every key of `text` wait
// in the queue before the chord is handled, as a fast typist sends them,
// and each key goes to the window that has the keyboard when its turn
// comes. The dialog, handed to `ui`, is shown and made active as the window
// system does, and rejected once the keys were handed out. "<no dialog>"
// when the key opened none, "<not a box>" when no box of it had the keyboard.
inline QString TypedBehindHotKey(platform::ScriptedUi& ui, QWidget& window, int key,
                                 Qt::KeyboardModifiers modifiers, const QString& text) {
    struct Seen {
        bool handedOut = false;
        QString took = QStringLiteral("<no dialog>");
    };
    auto seen = std::make_shared<Seen>();
    ui.onDialog([seen](QDialog& dialog) {
        OpensWindow(dialog)();
        QTest::qWaitFor([&] { return seen->handedOut; }, testenv::kWaitMs);
        QWidget* focus = QApplication::focusWidget();
        const std::optional<QString> box =
            focus && focus->window() == &dialog ? typeahead::TextOf(*focus) : std::nullopt;
        seen->took = box.value_or(QStringLiteral("<not a box>"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    typeahead::RunAllQueued(typeahead::ChordSteps(window, key, modifiers) +
                            typeahead::DesktopTextSteps(text) +
                            QList<typeahead::Step>{[seen] { seen->handedOut = true; }});
    return seen->took;
}
