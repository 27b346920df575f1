/*
 * Implements the shared text helpers. Line ends are normalised to CR LF through the core
 * converter, and multi-line boxes are read and filled through that form. Numbers are rounded and
 * clamped to int. Typed values are checked against anchored patterns, with a warning and refocus
 * when a value fails.
 */
#include "Dev/Plugins/common/WizardText.h"

#include "Dev/Plugins/common/modPlugin.h"
#include "core/TextHelpers.h"
#include "platform/VbConvert.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <limits>

namespace WizardText {

QString ToCrLf(const QString& text) {
    return modMain::ConvertLineEnds(text, 0);
}

QString BoxText(const QPlainTextEdit* box) {
    return box ? ToCrLf(box->toPlainText()) : QString();
}

void SetBoxText(QPlainTextEdit* box, const QString& text) {
    if (box)
        box->setPlainText(QString(ToCrLf(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

int WholeNumber(const QString& text) {
    const double value = platform::RoundHalfEven(platform::Val(text));
    // Clamped before the cast, since converting a double outside int's range is undefined; 3e9
    // becomes 2147483647.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

bool IsNumberValue(const QString& text, NumberKind kind) {
    static const QRegularExpression whole(QStringLiteral("^[0-9]*$"));
    // The empty string matches both patterns, so a blank box passes; "50%" passes only here, while
    // "%" and "5%%" never do.
    static const QRegularExpression wholeOrPercent(QStringLiteral("^([0-9]+%?)?$"));
    return (kind == NumberKind::Whole ? whole : wholeOrPercent).match(platform::VbTrim(text)).hasMatch();
}

QString NumberWarning(const QString& caption, NumberKind kind, const QString& where) {
    return (kind == NumberKind::Whole
                ? QStringLiteral("Please enter a whole number, 0 or more, for \"")
                : QStringLiteral("Please enter a whole number or a percentage for \"")) +
           caption + u'"' + (where.isEmpty() ? QString() : u' ' + where) + u'.';
}

bool CheckNumberBox(QLineEdit* box, const QString& caption, NumberKind kind) {
    if (IsNumberValue(box->text(), kind))
        return true;
    modPlugin::Warn(NumberWarning(caption, kind));
    box->setFocus();
    return false;
}

} // namespace WizardText
