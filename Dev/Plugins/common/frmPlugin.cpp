/*
 * Implements the shared wizard dialog. The constructor lays out the side picture, header, page
 * containers and four buttons in twips, and connects the buttons to virtual handlers run under
 * modPlugin::Skip, so nothing thrown escapes into the event loop. A wizard calls Load, which loads
 * the picture, centres the window and runs Form_Load; ShowStep then switches pages. Every close
 * goes through done, which reports cancellation where the plug-in's info asks and runs Form_Unload
 * once. An application-wide filter swallows Alt shortcuts of disabled buttons.
 */
#include "Dev/Plugins/common/frmPlugin.h"

#include "Dev/Plugins/common/modPlugin.h"
#include "core/modGDI.h"
#include "platform/VbConvert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tq {

namespace {

// The window's client area and the bottom row of buttons, in twips.
constexpr int kClientWidth = 7380;
constexpr int kClientHeight = 5055;
// At 15 twips a pixel the button row sits 308 pixels down; the etched line drawn in paintEvent
// lies just above it.
constexpr int kButtonTop = 4620;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 345;
constexpr int kLineLeft = 120;
constexpr int kLineRight = 7275;

// The second family is used where the first is not installed; the style hint covers the case where
// neither is.
QFont headerFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(14.25);
    return font;
}

// Swallows Alt and the letter of a disabled button of the window (Next on
// the last page): no enabled shortcut took the key, and the focused box
// would otherwise type the letter.
class DisabledMnemonics : public QObject {
public:
    // Filters the whole application, because key presses go to the focused child rather than the
    // window; as the window's child, the filter is deleted with it.
    explicit DisabledMnemonics(QWidget* window) : QObject(window), m_window(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Alt on its own, keypad flag aside, is considered; Alt+Shift+N or Ctrl+Alt+N pass on
        // untouched.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
            return false;
        // The keypad flag is stripped from the pressed keys as well, so they compare equal to the
        // Alt+letter sequence that mnemonic returns.
        const QKeySequence pressed(key->keyCombination().toCombined() & ~Qt::KeypadModifier);
        // The key is eaten only when a disabled button carries that mnemonic; an enabled button's
        // shortcut is left to Qt.
        for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
            if (!button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed)
                return true;
        return false;
    }

private:
    QWidget* m_window;
};

// A handler's work with whatever it throws dropped: the window goes on.
void guarded(frmPlugin* window, void (frmPlugin::*handler)()) {
    modPlugin::Skip([&] { (window->*handler)(); });
}

} // namespace

// Without a parent, the dialog takes the active window as its parent. The button lefts are in
// twips: Cancel's 2280 becomes 152 pixels.
frmPlugin::frmPlugin(const QString& caption, int pageCount, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      m_imgPlugin(new QLabel(this)), m_header(new QLabel(QStringLiteral("Wizard Description"), this)),
      m_cmdCancel(addButton(QStringLiteral("&Cancel"), 2280)),
      m_cmdPrevious(addButton(QStringLiteral("< &Previous"), 3585)),
      m_cmdNext(addButton(QStringLiteral("&Next >"), 4785)),
      m_cmdFinish(addButton(QStringLiteral("&Finish"), 6090)) {
    setObjectName(QStringLiteral("frmPlugin"));
    setWindowTitle(caption);
    // 7380 by 5055 twips gives a fixed client area of 492 by 337 pixels.
    setFixedSize(Twips(kClientWidth), Twips(kClientHeight));
    m_imgPlugin->setObjectName(QStringLiteral("imgPlugin"));
    m_imgPlugin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(m_imgPlugin, 120, 120, 1875, 4200);
    m_header->setObjectName(QStringLiteral("Label1"));
    m_header->setFont(headerFont());
    m_header->move(Twips(2130), Twips(75));
    // The header has no fixed width, so it is sized to its text here and again by ShowStep for
    // each new text.
    m_header->adjustSize();
    for (int i = 0; i < pageCount; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("picFrame%1").arg(i));
        Place(page, 2145, 480, 5130, 3840);
        // A single page is the wizard's whole work and shows from the start.
        page->setVisible(pageCount == 1);
        m_pages.push_back(page);
    }
    const bool severalSteps = pageCount > 1;
    // Previous starts disabled in every case, since there is no step before the first.
    m_cmdPrevious->setEnabled(false);
    m_cmdNext->setEnabled(severalSteps);
    m_cmdFinish->setEnabled(!severalSteps);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmPlugin::Cancel);
    connect(m_cmdPrevious, &QPushButton::clicked, this,
            [this] { guarded(this, &frmPlugin::cmdPrevious_Click); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { guarded(this, &frmPlugin::cmdNext_Click); });
    connect(m_cmdFinish, &QPushButton::clicked, this, [this] { guarded(this, &frmPlugin::cmdFinish_Click); });
    // Parented to the window, so it lives exactly as long as the window.
    new DisabledMnemonics(this);
}

frmPlugin::~frmPlugin() = default;

// Divides by 15 and rounds: 345 twips gives 23 pixels, and 100 twips (6.67) gives 7.
int frmPlugin::Twips(int twips) {
    return int(platform::RoundHalfEven(twips / 15.0));
}

QRect frmPlugin::TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

void frmPlugin::Place(QWidget* control, int left, int top, int width, int height) {
    if (control)
        control->setGeometry(TwipsRect(left, top, width, height));
}

QLabel* frmPlugin::AddLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    // A positive width fixes the label's box and wraps the text inside it; zero or less sizes the
    // label to its text and ignores the height.
    if (width > 0) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Place(label, left, top, width, height);
    } else {
        Place(label, left, top, 0, 0);
        label->adjustSize();
    }
    return label;
}

QPushButton* frmPlugin::addButton(const QString& caption, int left) {
    auto* button = new QPushButton(caption, this);
    // No default button: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    Place(button, left, kButtonTop, kButtonWidth, kButtonHeight);
    return button;
}

// The font is set on each page rather than on the window, so the header and buttons keep their own
// fonts.
void frmPlugin::UsePageFont() {
    QFont pageFont;
    pageFont.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    pageFont.setStyleHint(QFont::SansSerif);
    pageFont.setPointSizeF(8.25);
    for (QWidget* page : m_pages)
        page->setFont(pageFont);
}

void frmPlugin::Load() {
    // Guarded on its own, so a failure while loading the picture still lets the window centre and
    // Form_Load run.
    modPlugin::Skip([this] { loadSidePicture(); });
    centreOnScreen();
    guarded(this, &frmPlugin::Form_Load);
}

void frmPlugin::loadSidePicture() {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host)
        return;
    const QString images = host->Plugin_ImagesPath();
    const PluginInfo& info = modPlugin::Info();
    QString picture = modPlugin::InfoText(info.SidePicture);
    // The preferred picture wins only when its file exists; the folder path and the name are
    // joined as they are, with no separator added.
    if (!info.PreferredSidePicture.empty() &&
        QFileInfo::exists(images + modPlugin::InfoText(info.PreferredSidePicture)))
        picture = modPlugin::InfoText(info.PreferredSidePicture);
    if (picture.isEmpty())
        return;
    // Shown as it is, not scaled; a picture that does not load leaves none.
    const QPixmap side(images + picture);
    if (!side.isNull())
        m_imgPlugin->setPixmap(side);
}

void frmPlugin::centreOnScreen() {
    // Uses the parent's screen, or the primary screen without a parent; with no screen the window
    // stays where Qt put it.
    const QScreen* where = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (where)
        move(where->geometry().center() - rect().center());
}

QWidget* frmPlugin::picFrame(int index) const {
    // An out-of-range index gives nullptr, which ShowStep takes as no page to show.
    if (index < 0 || index >= PageCount())
        return nullptr;
    return m_pages[std::size_t(index)];
}

void frmPlugin::ShowStep(const QString& sHeader, bool bPrevious, bool bNext, bool bFinish, int nPage) {
    for (QWidget* page : m_pages)
        page->hide();
    m_header->setText(sHeader);
    m_header->adjustSize();
    m_cmdPrevious->setEnabled(bPrevious);
    m_cmdNext->setEnabled(bNext);
    m_cmdFinish->setEnabled(bFinish);
    if (QWidget* page = picFrame(nPage)) {
        // The pages share one rectangle, so raise keeps the shown page above its siblings.
        page->raise();
        page->show();
    }
}

void frmPlugin::FillURLCombo(QComboBox* combo) {
    tq::IPluginHost* host = modPlugin::Host();
    if (!combo || !host)
        return;
    combo->clear();
    // The host's list is ';'-separated, and the loop relies on Plugin_PopItem shortening `list`
    // each time.
    QString list = host->Plugin_GetMRURLs();
    while (!list.isEmpty()) {
        const QString before = list;
        combo->addItem(host->Plugin_PopItem(list, QStringLiteral(";")));
        // A list the host does not shorten would never end.
        if (list == before)
            break;
    }
}

void frmPlugin::RecordURLCombo(QComboBox* combo) {
    if (tq::IPluginHost* host = modPlugin::Host(); combo && host)
        host->Plugin_UpdateMRURLs(platform::VbTrim(combo->currentText()));
}

void frmPlugin::Finish() {
    accept();
}

void frmPlugin::Cancel() {
    reject();
}

void frmPlugin::done(int result) {
    // Reject, accept and the close box all end here, and done can be reached more than once, so
    // the flag keeps Form_Unload to a single run.
    if (!m_unloaded) {
        m_unloaded = true;
        // Set before Form_Unload, so the wizard's unload code sees it: Accepted means not
        // cancelled, and any other result means cancelled.
        if (modPlugin::Info().CancelIsReported)
            modPlugin::SetWizardCancelled(result != QDialog::Accepted);
        guarded(this, &frmPlugin::Form_Unload);
        m_imgPlugin->clear();
    }
    // The base done runs on every call, so a repeated close still closes the dialog.
    QDialog::done(result);
}

void frmPlugin::keyPressEvent(QKeyEvent* e) {
    // Neither key presses a button: the wizard has no default or cancel button.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the event stops QDialog from rejecting on Esc or pressing a default button on
        // Enter.
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void frmPlugin::paintEvent(QPaintEvent* e) {
    // Drawn after the base paint so the lines sit over the background; 4455 and 4470 twips are
    // adjacent pixel rows, 297 and 298.
    QDialog::paintEvent(e);
    // The etched separator above the buttons: a shadow line over a light one.
    QPainter p(this);
    modGDI::DrawLine(p, Twips(kLineLeft), Twips(4455), Twips(kLineRight), Twips(4455),
                     -modGDI::COLOR_BTNSHADOW);
    modGDI::DrawLine(p, Twips(kLineLeft), Twips(4470), Twips(kLineRight), Twips(4470),
                     -modGDI::COLOR_BTNHIGHLIGHT);
}

} // namespace tq
