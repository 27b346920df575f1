#pragma once

#include <QVariant>

class QWidget;

// The design editor's own dialogs, for the commands run with the prompting
// option: each asks what the command needs and gives it as the command's
// parameter, or an invalid value when the user cancels. They run through the
// program's dialog seam, so tests answer them.
namespace DesignCommandDialogs {

// The address of a link (prefilled with the current one).
QVariant AskHyperlink(QWidget* parent, const QString& current);
// An image, opened on the selected picture's "src" and "alt" (empty when
// none is selected): a map of those of them the user changed, which for a
// new picture always holds its "src". A picture chosen with Browse gets the
// address from the page's folder (empty for a page never saved, which has
// only the file's whole address).
QVariant AskImage(QWidget* parent, const QVariantMap& current = {}, const QString& folder = QString());
// A font, opened on the selection's current one (a map of "name", "bold",
// "italic", "underline"): a map of what the user changed of "name", "size"
// (1-7), "color", "bold", "italic", "underline"; empty when nothing was.
QVariant AskFont(QWidget* parent, const QVariantMap& current);
// The text to find.
QVariant AskFindText(QWidget* parent);

} // namespace DesignCommandDialogs
