#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog that asks what to do with one misspelt word. The caller fills
// the word and, once they come, the suggestions, runs it modally and reads Tag() ("Ignore",
// "Ignore All", "Replace", "Replace All", "Add To Custom" or "Cancel") and
// Replacement() afterwards. Closing it any other way answers "Cancel".
class frmSpellCheck : public QDialog {
    Q_OBJECT
public:
    // backgroundPicture: a picture file to paint behind the controls, when it exists.
    explicit frmSpellCheck(QWidget* owner, const QString& backgroundPicture = QString());

    // The word, shown at once; its suggestions' rows stay empty and out of
    // use until ShowSuggestions.
    void SetWord(const QString& word);
    // The suggestions shown as ten rows (empty ones too), the first row
    // selected: the first suggestion is the replacement, unless the user
    // has already typed one, which stands.
    void ShowSuggestions(const QStringList& suggestions);

    QString Tag() const { return m_tag; }
    QString Replacement() const;

    void reject() override;

private:
    QPushButton* addButton(const QString& caption, const QString& name, int left, int top);
    void answer(const QString& tag);
    void takeRow(int row);

    QLineEdit* m_misspelled;
    QLineEdit* m_replace;
    QListWidget* m_suggestions;
    QString m_tag = QStringLiteral("Cancel");
};
