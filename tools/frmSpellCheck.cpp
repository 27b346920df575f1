/*
 * Builds the spell checker's fixed-size dialog, placing every control at twip coordinates turned
 * into pixels. SetWord comes first: it shows the word and fills ten empty, disabled suggestion
 * rows. ShowSuggestions later fills those rows and selects the first. Each button hands its
 * caption, less the ampersand, to answer, which stores it as the tag and ends the dialog with
 * Accepted for all but Cancel. reject covers Esc and the close box.
 */
#include "tools/frmSpellCheck.h"

#include "controls/CharacterLimit.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// The dialog's places come in twips; 15 twips make a pixel at 96 DPI.
QRect twips(int left, int top, int width, int height) {
    // Integer division truncates: the 5715 x 2100 twip window becomes 381 x 140 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The list always holds this many rows, and ShowSuggestions writes exactly this many.
constexpr int kSuggestionRows = 10;

} // namespace

frmSpellCheck::frmSpellCheck(QWidget* owner, const QString& backgroundPicture)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(QStringLiteral("Spell Checker"));
    setFixedSize(twips(0, 0, 5715, 2100).size());
    // A missing picture, or a path that is not a file, leaves the normal palette.
    if (!backgroundPicture.isEmpty() && QFileInfo(backgroundPicture).isFile()) {
        QPalette look = palette();
        look.setBrush(QPalette::Window, QPixmap(backgroundPicture));
        setPalette(look);
        setAutoFillBackground(true);
    }
    // For a place of 375, 150, 735, 195 twips, the pixels are 25, 10, 49, 13. The label ends just
    // before x 74 and is centred on y 16.
    auto label = [this](const QString& text, int left, int top, int width, int height) {
        auto* item = new QLabel(text, this);
        item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Sized to its text in the font in use, its right edge where the box begins.
        const QRect place = twips(left, top, width, height);
        item->adjustSize();
        item->move(place.right() + 1 - item->width(), place.center().y() - item->height() / 2);
        return item;
    };
    QLabel* misspelled = label(QStringLiteral("Misspelled"), 375, 150, 735, 195);
    m_misspelled = new QLineEdit(this);
    m_misspelled->setObjectName(QStringLiteral("txtMisspelled"));
    m_misspelled->setReadOnly(true);
    m_misspelled->setBackgroundRole(QPalette::Button);
    m_misspelled->setGeometry(twips(1200, 105, 4395, 300));
    QLabel* with = label(QStringLiteral("Replace &With"), 135, 510, 975, 195);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("txtReplace"));
    // The replacement text is held to 63 characters.
    CharacterLimit::Apply(m_replace, 63);
    m_replace->setGeometry(twips(1200, 465, 4395, 300));
    with->setBuddy(m_replace);
    // Where the font in use makes a label wider than its place, the boxes
    // give up the room.
    const int labelsRight = std::max(misspelled->width(), with->width()) + 4;
    // If the wider label is 80 pixels, labelsRight is 84, and with the boxes at x 80 both move 4
    // pixels right. adjusted moves only the left edge, so they narrow by 4. Both labels are then
    // moved to end 3 pixels left of the boxes.
    const int shift = std::max(0, labelsRight - m_replace->x());
    for (QWidget* box : {static_cast<QWidget*>(m_misspelled), static_cast<QWidget*>(m_replace)})
        box->setGeometry(box->geometry().adjusted(shift, 0, 0, 0));
    for (QLabel* item : {misspelled, with})
        item->move(m_replace->x() - 3 - item->width(), item->y());
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lstSuggestions"));
    m_suggestions->setGeometry(twips(105, 930, 2250, 1035));
    // Picking a row copies its text into the replacement box.
    connect(m_suggestions, &QListWidget::currentRowChanged, this, &frmSpellCheck::takeRow);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this,
            [this] { answer(QStringLiteral("Replace")); });
    // Ignore is the default button, so Enter answers "Ignore".
    addButton(QStringLiteral("&Ignore"), QStringLiteral("cmdIgnore"), 2475, 930)->setDefault(true);
    addButton(QStringLiteral("I&gnore All"), QStringLiteral("cmdIgnoreAll"), 4095, 930);
    addButton(QStringLiteral("&Replace"), QStringLiteral("cmdReplace"), 2475, 1305);
    addButton(QStringLiteral("R&eplace All"), QStringLiteral("cmdReplaceAll"), 4095, 1305);
    addButton(QStringLiteral("&Add To Custom"), QStringLiteral("cmdAddToCustom"), 2475, 1680);
    addButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), 4095, 1680);
}

QPushButton* frmSpellCheck::addButton(const QString& caption, const QString& name, int left, int top) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(twips(left, top, 1515, 315));
    button->setAutoDefault(false);
    // The tag is the caption with '&' taken out, so "I&gnore All" answers "Ignore All".
    QString tag = caption;
    tag.remove(u'&');
    connect(button, &QPushButton::clicked, this, [this, tag] { answer(tag); });
    return button;
}

void frmSpellCheck::SetWord(const QString& word) {
    m_misspelled->setText(word);
    m_suggestions->clear();
    for (int i = 0; i < kSuggestionRows; ++i)
        m_suggestions->addItem(QString());
    // An empty row picked before the suggestions come would replace the word by nothing.
    m_suggestions->setEnabled(false);
    m_replace->clear();
    m_replace->setFocus();
}

void frmSpellCheck::ShowSuggestions(const QStringList& suggestions) {
    // Read first, because the setText in takeRow clears the modified flag. Text the user has typed
    // is kept.
    const bool typed = m_replace->isModified();
    for (int i = 0; i < kSuggestionRows; ++i)
        m_suggestions->item(i)->setText(suggestions.value(i));
    m_suggestions->setEnabled(true);
    // Blocked so that setCurrentRow does not call takeRow through currentRowChanged. takeRow runs
    // directly only when nothing was typed.
    const QSignalBlocker quiet(m_suggestions);
    m_suggestions->setCurrentRow(0);
    if (!typed)
        takeRow(0);
}

// A row picked is the replacement, ready to be typed over.
void frmSpellCheck::takeRow(int row) {
    // Row -1 means there is no current row, so the replacement box is left as it is.
    if (row < 0)
        return;
    m_replace->setText(m_suggestions->item(row)->text());
    m_replace->selectAll();
}

QString frmSpellCheck::Replacement() const {
    return m_replace->text();
}

void frmSpellCheck::answer(const QString& tag) {
    m_tag = tag;
    // "Cancel" ends the dialog as Rejected, and every other tag as Accepted.
    done(tag == QStringLiteral("Cancel") ? Rejected : Accepted);
}

// Esc and the close box.
void frmSpellCheck::reject() {
    // Sets the tag here, so Esc and the close box answer "Cancel" even when an earlier run left
    // another tag.
    m_tag = QStringLiteral("Cancel");
    QDialog::reject();
}
