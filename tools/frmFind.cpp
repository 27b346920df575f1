/*
 * A non-modal find and replace tool window bound to a shared SearchState. It is laid out in units
 * of 1/1440 inch scaled by the screen's DPI. It switches between a shorter Find layout and a
 * taller Replace layout that reveals the replacement box and Replace All. The state is read into
 * the controls each time the window is activated and written back each time it is deactivated. A
 * button press also writes the state, sets the request flags and calls the findReplace callback,
 * which does the search itself; closing only hides the window, so its contents remain.
 */
#include "tools/frmFind.h"

#include "core/Dialogs.h"
#include "core/modGDI.h"
#include "tools/SearchState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These are in 1/1440 inch units: at 96 dpi, the width becomes 381 pixels and the two heights 187
// and 247.
constexpr int kWidth = 5715;
constexpr int kFindHeight = 2810;
constexpr int kReplaceHeight = 3710;

// The state keeps CR LF line breaks, as the editor's text has them.
QString toState(const QString& text) {
    QString result = text;
    return result.replace(u'\n', QStringLiteral("\r\n"));
}

QString fromState(const QString& text) {
    QString result = text;
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

frmFind::frmFind(SearchState& state, std::function<void()> findReplace, const QString& programPath,
                 QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_findReplace(std::move(findReplace)) {
    setObjectName(QStringLiteral("frmFind"));
    setModal(false);
    setFont(modMain::SmallDialogFont());
    const QString picture = programPath + QStringLiteral("images/find.jpg");
    if (QFile::exists(picture))
        m_background.load(picture);
    createControls();
    InitFormStyle(0);
}

void frmFind::place(QWidget* widget, int left, int top, int width, int height) {
    // Converts 1/1440 inch units to pixels: at 96 dpi, a left of 1200 lands at 80.
    const double scale = logicalDpiX() / 1440.0;
    widget->setGeometry(qRound(left * scale), qRound(top * scale), qRound(width * scale),
                        qRound(height * scale));
}

void frmFind::createControls() {
    // Labels are sized to their text and keep their right edge.
    const auto label = [this](const QString& caption, int left, int top, int width, int height) {
        auto* l = new QLabel(caption, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
        place(l, left, top, width, height);
        const int right = l->geometry().right();
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        // geometry().right() is left plus width minus 1, hence the plus 1 when the widened label
        // is moved back to end there.
        l->move(right - l->width() + 1, l->y());
        return l;
    };
    const auto box = [this](int left, int top) {
        auto* edit = new QPlainTextEdit(this);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves to the next control instead of typing a tab into the box.
        edit->setTabChangesFocus(true);
        place(edit, left, top, 3090, 780);
        return edit;
    };
    const auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        // No default button: Enter in a text box starts a new line.
        b->setAutoDefault(false);
        place(b, 4410, top, 1200, 345);
        return b;
    };
    m_labels[0] = label(QStringLiteral("&Find What"), 375, 165, 735, 195);
    m_find = box(1200, 120);
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_labels[0]->setBuddy(m_find);
    m_labels[1] = label(QStringLiteral("Replace &With"), 135, 1065, 975, 195);
    m_replace = box(1200, 1020);
    m_replace->setObjectName(QStringLiteral("txtReplace"));
    m_labels[1]->setBuddy(m_replace);
    m_cmdFind = button(QStringLiteral("Find &Next"), 135);
    m_cmdCancel = button(QStringLiteral("&Cancel"), 555);
    m_cmdReplace = button(QStringLiteral("&Replace..."), 1035);
    m_cmdReplaceAll = button(QStringLiteral("Replace &All"), 1455);
    const QStringList scopes{QStringLiteral("Current Document"), QStringLiteral("All Open Documents"),
                             QStringLiteral("Current Project")};
    for (std::size_t i = 0; i < m_scope.size(); ++i)
        m_scope[i] = new QRadioButton(scopes[int(i)], this);
    m_scope[0]->setChecked(true);
    // The third scope is hidden, yet LoadFromState still checks it when the state holds 2.
    m_scope[2]->hide();
    m_direction = new QComboBox(this);
    m_direction->addItems({QStringLiteral("Forward"), QStringLiteral("Backward")});
    m_matchCase = new QCheckBox(QStringLiteral("Match Case"), this);
    m_wholeWord = new QCheckBox(QStringLiteral("Whole Word"), this);

    connect(m_find, &QPlainTextEdit::textChanged, this, &frmFind::searchTextChanged);
    connect(m_cmdFind, &QPushButton::clicked, this, [this] { StartSearch(false, false); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmFind::reject);
    connect(m_cmdReplace, &QPushButton::clicked, this, &frmFind::replaceClicked);
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, [this] { StartSearch(true, true); });
}

void frmFind::placeOptions(bool replaceLayout) {
    // In the Replace layout the options sit 890 units lower, below the replacement box.
    const int shift = replaceLayout ? 890 : 0;
    place(m_scope[0], 180, 1415 + shift, 1695, 270);
    place(m_scope[1], 180, 1685 + shift, 1800, 270);
    place(m_scope[2], 180, 2015 + shift, 1800, 270);
    place(m_direction, 3000, 1385 + shift, 1155, 315);
    place(m_matchCase, 2310, 1730 + shift, 1365, 300);
    place(m_wholeWord, 2310, 2000 + shift, 1365, 300);
    // A caption wider in this font than the place drawn for it keeps its words.
    for (QWidget* option : {static_cast<QWidget*>(m_scope[0]), static_cast<QWidget*>(m_scope[1]),
                            static_cast<QWidget*>(m_matchCase), static_cast<QWidget*>(m_wholeWord)})
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
}

void frmFind::InitFormStyle(int style) {
    // Any other style only repaints.
    if (style == 0 || style == 1) {
        const bool replace = style == 1;
        setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
        const double scale = logicalDpiX() / 1440.0;
        setFixedSize(qRound(kWidth * scale), qRound((replace ? kReplaceHeight : kFindHeight) * scale));
        m_labels[1]->setVisible(replace);
        m_replace->setVisible(replace);
        m_cmdReplaceAll->setVisible(replace);
        m_cmdReplace->setText(replace ? QStringLiteral("&Replace") : QStringLiteral("&Replace..."));
        // In the Find layout this button only opens the Replace layout, so it stays usable with no
        // search text.
        m_cmdReplace->setEnabled(!replace || !m_find->toPlainText().isEmpty());
        placeOptions(replace);
    }
    update();
}

bool frmFind::replaceLayout() const {
    // isHidden reports an explicit hide even while the whole dialog is hidden, whereas isVisible
    // would report false in both layouts then.
    return !m_cmdReplaceAll->isHidden();
}

int frmFind::scope() const {
    if (m_scope[0]->isChecked())
        return 0;
    return m_scope[1]->isChecked() ? 1 : 2;
}

void frmFind::LoadFromState() {
    m_find->setPlainText(fromState(m_state.FindText));
    m_replace->setPlainText(fromState(m_state.ReplaceText));
    // Out-of-range stored values are clamped: a scope of 5 checks the third button.
    m_scope[std::size_t(std::clamp(m_state.Scope, 0, 2))]->setChecked(true);
    m_direction->setCurrentIndex(std::clamp(m_state.Direction, 0, 1));
    m_matchCase->setChecked(m_state.MatchCase);
    m_wholeWord->setChecked(m_state.WholeWord);
    m_find->selectAll();
    m_find->setFocus();
    // Brings the buttons' enabled states in line with the loaded search text.
    searchTextChanged();
}

void frmFind::StoreToState() {
    m_state.FindText = toState(m_find->toPlainText());
    m_state.ReplaceText = toState(m_replace->toPlainText());
    m_state.Scope = scope();
    m_state.Direction = m_direction->currentIndex();
    m_state.MatchCase = m_matchCase->isChecked();
    m_state.WholeWord = m_wholeWord->isChecked();
}

void frmFind::searchTextChanged() {
    const bool any = !m_find->toPlainText().isEmpty();
    m_cmdFind->setEnabled(any);
    m_cmdReplaceAll->setEnabled(any);
    m_cmdReplace->setEnabled(any || !replaceLayout());
}

void frmFind::replaceClicked() {
    if (!replaceLayout()) {
        // The first press only switches to the Replace layout; the next press replaces.
        InitFormStyle(1);
        m_replace->setFocus();
        return;
    }
    StartSearch(true, false);
}

void frmFind::StartSearch(bool DoReplace, bool ReplaceAll) {
    SearchState& s = m_state;
    const QString find = toState(m_find->toPlainText());
    const QString replacement = toState(m_replace->toPlainText());
    // Compared before StoreToState, which overwrites the very fields compared here.
    const bool changed = find != s.FindText || replacement != s.ReplaceText || DoReplace != s.DoReplace ||
                         ReplaceAll != s.ReplaceAll || scope() != s.Scope ||
                         m_direction->currentIndex() != s.Direction ||
                         m_matchCase->isChecked() != s.MatchCase || m_wholeWord->isChecked() != s.WholeWord;
    StoreToState();
    s.DoReplace = DoReplace;
    s.ReplaceAll = ReplaceAll;
    s.SearchDefined = true;
    // This method never clears NewSearch, so an unchanged repeat leaves an earlier true in place.
    if (changed)
        s.NewSearch = true;
    if (m_findReplace)
        m_findReplace();
}

void frmFind::reject() {
    hide();
}

void frmFind::closeEvent(QCloseEvent* event) {
    // The dialog stays alive with its contents; closing only hides it, like Cancel.
    event->ignore();
    hide();
}

bool frmFind::event(QEvent* event) {
    // Reloading on every activation picks up state changed elsewhere and selects the search text
    // again.
    if (event->type() == QEvent::WindowActivate)
        LoadFromState();
    else if (event->type() == QEvent::WindowDeactivate)
        StoreToState();
    return QDialog::event(event);
}

void frmFind::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    if (!m_background.isNull())
        dc.drawPixmap(rect(), m_background);
    // Here pixels are counted from 96 dpi, not from 1/1440 inch.
    const double scale = logicalDpiX() / 96.0;
    const auto px = [scale](int v) { return qRound(v * scale); };
    // In the Find layout the panels rise 60 pixels, matching the options' 890-unit shift at 96 dpi
    // (890 × 96 / 1440 ≈ 59).
    const int d = replaceLayout() ? 0 : 60;
    modGDI::DrawCaptionPanel(dc, px(7), px(128 - d), px(137), px(217 - d), QStringLiteral("Search"));
    modGDI::DrawCaptionPanel(dc, px(147), px(128 - d), px(285), px(217 - d), QStringLiteral("Options"));
    const QRect list = m_direction->geometry();
    // The "Direction" caption is drawn right-aligned, ending 4 pixels left of the combo box and
    // level with it.
    modGDI::DrawTextBox(dc, px(152), list.top() + 4, list.left() - 4, list.bottom() + 2,
                        QStringLiteral("Direction"), -modGDI::COLOR_BTNTEXT,
                        modGDI::DT_RIGHT | modGDI::DT_NOCLIP);
}
