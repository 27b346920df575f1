#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

namespace modMain {

// Names the folder of the document the program works on; empty while there
// is none, or while it has no file yet.
using DocumentFolderSource = std::function<QString()>;

// Set by a program's main window; nullptr clears it.
void SetDocumentFolderSource(DocumentFolderSource source);

// Where a file or folder dialog starts: the folder `near` names (itself, or
// the folder of a file's whole path) when that folder exists; else the
// current document's folder; else the folder last chosen in a dialog in this
// run; else the start-up folder the settings name; else the home folder.
// Never the folder the program happens to run in, where a pressed Save would
// write among the program's own files.
QString FileDialogStartFolder(const QString& near = QString());

// The programs' file and folder dialog (their own, never the desktop's,
// which tests could not answer). It starts in FileDialogStartFolder(near).
// Where it takes one file, the name typed is that one file whatever it holds:
// a double quote in it never makes it a list of names ("a" "b"), as the
// dialog's own reading of the name would.
// While one lives, a Save dialog of the thread asks it first about an
// existing file the user chose: an answer it gives (true: replace) stands
// in for the dialog's own "replace?" question, so that one save asks one
// question; none leaves the question to the dialog.
class ExistingFileQuestion {
public:
    using Question = std::function<std::optional<bool>(const QString& path)>;

    explicit ExistingFileQuestion(Question question);
    ~ExistingFileQuestion();
    ExistingFileQuestion(const ExistingFileQuestion&) = delete;
    ExistingFileQuestion& operator=(const ExistingFileQuestion&) = delete;

    // The innermost living question's answer about the path, if it gives one.
    static std::optional<bool> Ask(const QString& path);

private:
    Question m_question;
    ExistingFileQuestion* m_outer;
};

class FileDialog : public QFileDialog {
public:
    // The dialog keeps its looks (view, columns, side bar, folders visited)
    // in the program's settings from one to the next.
    FileDialog(QWidget* owner, const QString& title, const QString& near = QString());
    ~FileDialog() override;

    // Shows the dialog through the seam: the chosen files (the folder, for a
    // folder dialog), none when it was cancelled. The folder of the choice is
    // the last folder chosen from now on.
    QStringList Run();

    // What the dialog's fields choose now. In a dialog of one file: the name
    // typed, whole, against the folder shown (a whole path as it stands),
    // with the default suffix when the name has no "."; otherwise the
    // dialog's own selection.
    QStringList ChosenFiles() const;

protected:
    // In a dialog of one file, the name typed is checked as one name: a
    // folder is opened, a missing file refused where one must exist, and an
    // existing one replaced only when the user says so.
    void accept() override;

private:
    bool takesOneFile() const;
    QLineEdit* nameEdit() const;
};

} // namespace modMain
