#pragma once

#include "platform/TextLimit.h"

#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

// The length limit of a text box, counted in whole characters: what is
// typed, pasted or set beyond it loses whole characters at the caret (or,
// for a text that was already too long, at its end), never half of a pair
// or the marks of a letter. It takes the place of the box's own limit,
// which counts UTF-16 units and cuts wherever the count ends.
class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    using Unit = platform::TextLimit::Unit;

    static void Apply(QLineEdit* box, int limit, Unit unit = Unit::Characters);
    static void Apply(QPlainTextEdit* box, int limit, Unit unit = Unit::Characters);
    // The limit Apply gave the box; 0 for a box without one.
    static int Of(const QLineEdit* box);

    State validate(QString& input, int& pos) const override;

private:
    CharacterLimit(QObject* parent, int limit, Unit unit);

    int m_limit;
    Unit m_unit;
};
