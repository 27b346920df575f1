/*
 * Finds addresses that start with "file:" and tells the user that they do not show in Design or
 * the previews. Tell does this once for a set of written addresses, while Follow keeps a note
 * label visible under a field for as long as its text is such an address. The wording adds a hint
 * about saving when the page has no folder yet.
 */
#include "controls/FileAddressNote.h"

#include "core/Paths.h"
#include "platform/UiSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace FileAddressNote {

bool Unseen(const QString& address) {
    // Leading spaces and case are ignored: " FILE:x" counts.
    return address.trimmed().startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

QString Text(bool pageSaved) {
    return pageSaved ? QObject::tr("A file: address does not show in Design or the previews.")
                     : QObject::tr("A file: address does not show in Design or the previews. "
                                   "Save the page first to address a picture from its folder.");
}

bool Tell(const QStringList& written, const QString& documentFile,
          const std::function<void(const QString&)>& say) {
    if (std::none_of(written.begin(), written.end(), Unseen))
        return false;
    // The page counts as saved when the path part of documentFile is not empty.
    const QString text = Text(!modMain::PathOnly(documentFile).isEmpty());
    // A given callback takes the place of the message box.
    if (say)
        say(text);
    else
        platform::MsgBox(text, platform::vbInformation);
    return true;
}

QLabel* Follow(QWidget* form, QLineEdit* field, bool pageSaved,
               std::function<QString(const QString&)> written, std::function<void()> resized) {
    auto* note = new QLabel(Text(pageSaved), form);
    note->setObjectName(QStringLiteral("lblFileAddress"));
    note->setWordWrap(true);
    const auto follow = [field, note, written = std::move(written), resized = std::move(resized)] {
        const QString text = field->text();
        // written turns the field text into the address that will be written; without it, the text
        // itself is tested.
        note->setVisible(Unseen(written ? written(text) : text));
        if (resized)
            resized();
    };
    // With the note as the context object, the connection ends when the note is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, note, follow);
    // A first run right away gives the note the right visibility before any edit.
    follow();
    return note;
}

} // namespace FileAddressNote
