#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The boxes a page's script opens with alert(), confirm() and prompt() in
// the programs' web views: their own boxes, through the seam, showing the
// script's text as plain text. The engine's default boxes escape the text
// for a rich-text label that then shows it as it stands, so a page's
// "Say \"hi\" & <b>" read "Say &quot;hi&quot; &amp; &lt;b&gt;".
namespace modMain {

void ShowPageAlert(const QUrl& page, const QString& text);

// True for OK.
bool AskPageConfirm(const QUrl& page, const QString& text);

// True for OK, with what was typed (starting from `value`) in *result.
bool AskPagePrompt(QWidget* owner, const QUrl& page, const QString& text, const QString& value,
                   QString* result);

} // namespace modMain
