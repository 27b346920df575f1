#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// Every view of the program shows a page from a site of the program's own,
// where a "file:" address names nothing: a picture or link written so shows
// in none of them. Wherever the program writes such an address for a file
// the user chose, the user hears it, in these words.
namespace FileAddressNote {

// Whether the address is a "file:" one.
bool Unseen(const QString& address);

// Why such an address does not show; for a page never saved, which has no
// folder to address a file from, also what to do instead.
QString Text(bool pageSaved);

// Says Text() through `say` (unset: an information box) when any of the
// addresses just written into the document saved as `documentFile` (a
// bare name: never saved) is a "file:" one; true when it did.
bool Tell(const QStringList& written, const QString& documentFile,
          const std::function<void(const QString&)>& say = {});

// A note for `form`, the window holding `field`, shown while the address
// written for the field's text is a "file:" one. `written` gives that
// address from the text (unset: the text is the address); `resized` runs
// each time the note shows or hides, for the form to make room for it.
QLabel* Follow(QWidget* form, QLineEdit* field, bool pageSaved,
               std::function<QString(const QString&)> written = {}, std::function<void()> resized = {});

} // namespace FileAddressNote
