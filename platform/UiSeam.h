#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QMessageBox;
class QWidget;

namespace platform {

// Message-box buttons, icons and answers, numbered as the message boxes of
// the original programs numbered them, so callers can keep their values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

struct MessageRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;
};

// Every modal message box and modal dialog of the programs goes through this
// seam, so tests can answer them without a person and without blocking.
class UiSeam {
public:
    virtual ~UiSeam() = default;
    // Shows a message box and returns one of MsgBoxResult.
    virtual int messageBox(const MessageRequest& request) = 0;
    // Runs a modal dialog and returns its result code (QDialog::Accepted...).
    virtual int execDialog(QDialog& dialog) = 0;
};

// The seam in force: the real one unless a test installed another.
UiSeam& ui();

// Installs a seam (tests); nullptr restores the real one. Not owned.
void setUi(UiSeam* seam);

// Shorthand for ui().messageBox(). An empty title means the program title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Shows a window a command opens (a box, a dialog, a tool window) and
// waits, handing out no keys or clicks, until it has the keyboard: the keys
// typed behind the command stay queued where the window system put them
// and then reach the window, not the one behind it. Every box and dialog
// of the real seam opens this way. False when the window closed meanwhile.
bool ShowBeforeKeysBehind(QWidget& window);

// Puts the text of a box that would be taller than the screen into a
// scrolling pane, so that its buttons stay within reach.
void FitToScreen(QMessageBox& box);

// The program title shown on message boxes that give none of their own.
QString programTitle();
void setProgramTitle(const QString& title);

// A seam for tests: message boxes take queued answers (or the first button
// of their style when none is queued) and every request is recorded;
// dialogs are handed to queued handlers (or rejected when none is queued).
class ScriptedUi : public UiSeam {
public:
    using DialogHandler = std::function<int(QDialog&)>;

    ScriptedUi();           // installs itself
    ~ScriptedUi() override; // restores the real seam

    void answer(int result) { m_answers.push_back(result); }
    void onDialog(DialogHandler handler) { m_handlers.push_back(std::move(handler)); }

    const std::vector<MessageRequest>& messages() const { return m_messages; }
    const QStringList& dialogNames() const { return m_dialogNames; }
    int pendingAnswers() const { return int(m_answers.size()); }

    int messageBox(const MessageRequest& request) override;
    int execDialog(QDialog& dialog) override;

private:
    std::deque<int> m_answers;
    std::deque<DialogHandler> m_handlers;
    std::vector<MessageRequest> m_messages;
    QStringList m_dialogNames;
};

// The first button of a message-box style: what Enter would choose.
int firstButtonOf(int style);
// Its last button: Cancel, No, Ignore or OK.
int lastButtonOf(int style);

} // namespace platform
