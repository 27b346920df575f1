#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEvent;

// Keys typed into a window after a command that moves the keyboard to a
// view not yet able to take it (a view being made, loaded or shown): from
// Await until that view takes the focus, every key for the window waits here
// whichever widget would have had it, and the view then gets them in the
// order typed, once its owner is ready for them (a change of view has run to
// its end: what the change still writes into the view must not overtake
// them), and no modal window stands over it (the keys wait until the window
// is active again). Keys the view never gets (it is left first, or more are typed than
// wait) are refused with a beep, never lost in silence nor typed elsewhere.
class KeysAwaitingFocus : public QObject {
    Q_OBJECT
public:
    // ready: whether the view may take the keys once it has the focus.
    explicit KeysAwaitingFocus(std::function<bool()> ready, QObject* parent = nullptr);
    ~KeysAwaitingFocus() override;

    // Holds the window's keys until `view` or a widget inside it has the focus.
    void Await(QWidget* window, QWidget* view);
    // The view will not take the keyboard: the waiting keys are refused.
    void Refuse();
    // Hands the waiting keys over when the view already has the focus, no
    // modal window stands over it and its owner is ready.
    void HandIfFocused();

    bool Awaiting() const { return !m_view.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forWindow(QObject* watched) const;
    bool blocked() const;
    void hold(const QEvent* key);
    void stop();

    std::function<bool()> m_ready;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_view;
    std::vector<std::unique_ptr<QEvent>> m_keys;
    bool m_handing = false;
};
