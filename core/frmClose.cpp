/*
 * Builds the fixed-size save-changes prompt: a question icon, a wrapped message and a row of four
 * answer buttons. Each button's clicked signal passes its fixed value to answer, which stores it
 * in ReturnValue and hides the dialog. Closing any other way leaves ReturnValue as it was, which
 * is 2 on a new dialog.
 */
#include "core/frmClose.h"

#include "core/ProgramPath.h"
#include "platform/UiSeam.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 89;

} // namespace

frmClose::frmClose(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClose"));
    setWindowTitle(platform::programTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setGeometry(10, 8, 32, 32);
    icon->setPixmap(QPixmap(modMain::LargeIconFile(QStringLiteral("question"))));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_message->setGeometry(52, 6, kWidth - 62, 36);

    struct Button {
        const char* name;
        QString caption;
        int value;
    };
    const Button buttons[] = {{"cmdYes", QStringLiteral("&Yes"), 6},
                              {"cmdNo", QStringLiteral("&No"), 7},
                              {"cmdCancel", QStringLiteral("&Cancel"), 2},
                              {"cmdNoToAll", QStringLiteral("No to &All"), 1}};
    // The row holds four 86-pixel buttons placed 92 pixels apart: x starts at 540 - 368 - 8 = 164,
    // the last button ends at 526, and all sit at y 55.
    int x = kWidth - 4 * 92 - 8;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(x, kHeight - 34, 86, 26);
        const int value = b.value;
        connect(button, &QPushButton::clicked, this, [this, value] { answer(value); });
        // Yes (value 6) is the default button, so Enter answers Yes.
        if (value == 6)
            button->setDefault(true);
        x += 92;
    }
}

void frmClose::setMessage(const QString& text) {
    m_message->setText(text);
}

void frmClose::answer(int value) {
    ReturnValue = value;
    hide();
}
