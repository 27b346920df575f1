#include "core/frmSplash.h"

#include "core/ProgramPath.h"
#include "core/WorkInFlight.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<frmSplash>& currentSplash() {
    static QPointer<frmSplash> splash;
    return splash;
}

constexpr int kWidth = 350;
constexpr int kHeight = 247;
constexpr int kStatusTop = 222;
// Milliseconds between two paints of the status line. A status line is read, not watched like a
// film: each paint waits for the display to take the last one, a wait that grows long on a busy
// machine, so a quick run of steps paints a few times a second.
constexpr qint64 kPaintInterval = 100;

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // A missing or unreadable picture leaves the window plain, without a message.
    m_picture.load(modMain::ImageFile(QStringLiteral("splash.jpg")));
    build();
}

frmSplash::frmSplash(const std::function<QImage()>& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    build();
    m_picture = QPixmap::fromImage(picture());
}

void frmSplash::build() {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);

    m_tagline = new QLabel(QStringLiteral("Web Development for the 21st Century"), this);
    m_tagline->setObjectName(QStringLiteral("lblStatus_2"));
    m_tagline->setAlignment(Qt::AlignCenter);
    m_tagline->setAttribute(Qt::WA_TranslucentBackground);
    QFont taglineFont = m_tagline->font();
    taglineFont.setItalic(true);
    m_tagline->setFont(taglineFont);
    m_tagline->setGeometry(0, 194, kWidth, 20);

    m_status = new QLabel(QStringLiteral("Loading settings..."), this);
    m_status->setObjectName(QStringLiteral("lblStatus_0"));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status->setGeometry(8, kStatusTop, kWidth - 16, 18);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmSplash::~frmSplash() {
    if (currentSplash() == this)
        currentSplash() = nullptr;
}

void frmSplash::ShowMessage(const QString& sText) {
    m_status->setText(sText);
    emit messageShown(sText);
    paintStatus();
}

void frmSplash::ShowProgress(const QString& sText) {
    if (m_sincePaint.isValid() && m_sincePaint.elapsed() < kPaintInterval) {
        m_status->setText(sText);
        m_unpainted = true;
        emit messageShown(sText);
        return;
    }
    ShowMessage(sText);
}

void frmSplash::FinishProgress() {
    if (m_unpainted)
        paintStatus();
}

void frmSplash::paintStatus() {
    m_sincePaint.start();
    m_unpainted = false;
    m_status->repaint();
    WorkInFlight::LetMessagesRun();
}

QString frmSplash::statusText() const {
    return m_status->text();
}

frmSplash* frmSplash::current() {
    return currentSplash();
}

void frmSplash::setCurrent(frmSplash* splash) {
    currentSplash() = splash;
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    else
        p.fillRect(rect(), palette().window());
    // A rule across the window just above the status line.
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1));
    p.drawLine(0, kStatusTop - 5, width() - 1, kStatusTop - 5);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Enter or Escape puts the splash out of the way; start-up goes on.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        hide();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
