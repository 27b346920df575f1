#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The "Code Snippet" dialog: a snippet's name, start text and end text, each
// text fillable from a text file. The caller fills it, shows it and, when
// ChangesSaved, writes the snippet file itself.
class frmSnippet : public QDialog {
    Q_OBJECT
public:
    explicit frmSnippet(QWidget* owner = nullptr);

    bool ChangesSaved = false;
    // The folder a new snippet goes into, with a trailing "/"; empty for an existing snippet.
    QString Tag;

    QLineEdit* txtName;
    QPlainTextEdit* txtStart;
    QPlainTextEdit* txtEnd;
    QPushButton* cmdImportStart;
    QPushButton* cmdImportEnd;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The file a new snippet of that name is written to.
    QString NewSnippetFile() const;

    // Replaces the box's text by the text file's; a file that cannot be read changes nothing.
    static void ImportInto(QPlainTextEdit& box, const QString& file);

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok();
    void import(QPlainTextEdit& box);
    bool nameAccepted();
};
