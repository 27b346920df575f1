#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog that asks what to do with one misspelt word. The caller fills
// the word and the suggestions, runs it modally and reads Tag() ("Ignore",
// "Ignore All", "Replace", "Replace All", "Add To Custom" or "Cancel") and
// Replacement() afterwards. Closing it any other way answers "Cancel".
class frmSpellCheck : public QDialog {
    Q_OBJECT
public:
    // backgroundPicture: a picture file to paint behind the controls, when it exists.
    explicit frmSpellCheck(QWidget* owner, const QString& backgroundPicture = QString());

    // The word, and the suggestions shown as ten rows (empty ones too); the
    // first row is selected, so the first suggestion is the replacement.
    void SetWord(const QString& word, const QStringList& suggestions);

    QString Tag() const { return m_tag; }
    QString Replacement() const;

    void reject() override;

private:
    QPushButton* addButton(const QString& caption, const QString& name, int left, int top);
    void answer(const QString& tag);

    QLineEdit* m_misspelled;
    QLineEdit* m_replace;
    QListWidget* m_suggestions;
    QString m_tag = QStringLiteral("Cancel");
};
