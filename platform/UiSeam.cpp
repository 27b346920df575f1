#include "UiSeam.h"

#include "platform/KeysBehindABox.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {

QString& titleStore() {
    static QString title = QStringLiteral("Tamvex 4.0");
    return title;
}

struct ButtonSet {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<ButtonSet> buttonsOf(int style) {
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The window that was active before a modal box or dialog is active again
// once it closes, with its focus where it was: its menu keys and hot keys
// work at once, without a click into it first.
class ActiveWindowKeeper {
public:
    ActiveWindowKeeper() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~ActiveWindowKeeper() {
        if (!m_window || !m_window->isVisible())
            return;
        m_window->activateWindow();
        if (m_focus && m_focus->window() == m_window)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

bool isSplash(const QWidget* window) {
    return window && window->windowType() == Qt::SplashScreen;
}

// A splash screen stays above every other window, so a box or dialog opened
// while it shows would lie under it, out of reach, with start-up waiting for
// its answer. The splash steps aside while the box is open and comes back
// after it.
class SplashAside {
public:
    SplashAside() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (isSplash(window) && window->isVisible()) {
                window->hide();
                m_hidden << window;
            }
        }
    }
    ~SplashAside() {
        for (const QPointer<QWidget>& window : m_hidden)
            if (window)
                window->show();
    }
    SplashAside(const SplashAside&) = delete;
    SplashAside& operator=(const SplashAside&) = delete;

private:
    QList<QPointer<QWidget>> m_hidden;
};

// The window a box belongs to: the active one, unless that is a splash.
QWidget* boxOwner() {
    QWidget* active = QApplication::activeWindow();
    return isSplash(active) ? nullptr : active;
}

// A box or dialog runs modal, shown as a window opened by a key is shown.
bool shownBeforeKeysBehind(QDialog& dialog) {
    if (dialog.windowModality() == Qt::NonModal)
        dialog.setWindowModality(Qt::ApplicationModal);
    return ShowBeforeKeysBehind(dialog);
}

class RealUi : public UiSeam {
public:
    int messageBox(const MessageRequest& request) override {
        const ActiveWindowKeeper keeper;
        const SplashAside splashAside;
        QMessageBox box(iconOf(request.style), request.title.isEmpty() ? programTitle() : request.title,
                        request.prompt, QMessageBox::NoButton, boxOwner());
        // A message is text: a file name or a page's text holding "<" is
        // shown as it stands, never taken for markup.
        box.setTextFormat(Qt::PlainText);
        const auto buttons = buttonsOf(request.style);
        const int defaultIndex = std::min<int>((request.style >> 8) & 3, int(buttons.size()) - 1);
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto* b = box.addButton(buttons[i].button);
            if (int(i) == defaultIndex)
                box.setDefaultButton(b);
        }
        FitToScreen(box);
        if (shownBeforeKeysBehind(box))
            box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto& b : buttons)
            if (b.button == clicked)
                return b.result;
        // Closed by the window manager: the cancel-like answer where there is one.
        return (request.style & 7) == vbYesNo ? vbNo : (buttons.size() > 1 ? vbCancel : vbOK);
    }

    int execDialog(QDialog& dialog) override {
        const ActiveWindowKeeper keeper;
        const SplashAside splashAside;
        return shownBeforeKeysBehind(dialog) ? dialog.exec() : dialog.result();
    }
};

UiSeam* realSeam() {
    static RealUi real;
    return &real;
}

UiSeam*& current() {
    static UiSeam* seam = realSeam();
    return seam;
}

} // namespace

bool ShowBeforeKeysBehind(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    const auto active = [&window] {
        return window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle();
    };
    if (!window.isVisible() || active())
        return window.isVisible();
    QEventLoop wait;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &wait, [&] {
        if (active())
            wait.quit();
    });
    QTimer::singleShot(KeysBehindABox::kMostKeyboardWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return window.isVisible();
}

void FitToScreen(QMessageBox& box) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!screen || !label || !grid || grid->indexOf(label) < 0)
        return;
    const int room = screen->availableGeometry().height() * 3 / 5;
    if (box.sizeHint().height() <= room)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->setMinimumWidth(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setFixedHeight(room);
    grid->addWidget(scroll, row, column, rows, columns);
}

UiSeam& ui() {
    return *current();
}

void setUi(UiSeam* seam) {
    current() = seam ? seam : realSeam();
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return ui().messageBox({prompt, style, title.isEmpty() ? programTitle() : title});
}

QString programTitle() {
    return titleStore();
}

void setProgramTitle(const QString& title) {
    titleStore() = title;
}

int firstButtonOf(int style) {
    return buttonsOf(style).front().result;
}

int lastButtonOf(int style) {
    return buttonsOf(style).back().result;
}

ScriptedUi::ScriptedUi() {
    setUi(this);
}

ScriptedUi::~ScriptedUi() {
    setUi(nullptr);
}

int ScriptedUi::messageBox(const MessageRequest& request) {
    m_messages.push_back(request);
    if (m_answers.empty())
        return firstButtonOf(request.style);
    const int result = m_answers.front();
    m_answers.pop_front();
    return result;
}

int ScriptedUi::execDialog(QDialog& dialog) {
    m_dialogNames << dialog.objectName();
    if (m_handlers.empty())
        return QDialog::Rejected;
    auto handler = std::move(m_handlers.front());
    m_handlers.pop_front();
    return handler(dialog);
}

} // namespace platform
