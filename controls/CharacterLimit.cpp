#include "controls/CharacterLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>
#include <memory>

namespace TextLimit = platform::TextLimit;

CharacterLimit::CharacterLimit(QObject* parent, int limit, Unit unit)
    : QValidator(parent), m_limit(limit), m_unit(unit) {}

void CharacterLimit::Apply(QLineEdit* box, int limit, Unit unit) {
    // The validator alone cuts: the box's own limit would cut first, by units.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new CharacterLimit(box, limit, unit));
    box->setText(box->text());
}

void CharacterLimit::Apply(QPlainTextEdit* box, int limit, Unit unit) {
    auto cutting = std::make_shared<bool>(false);
    const auto fit = [box, limit, unit, cutting] {
        QTextDocument* document = box->document();
        if (*cutting)
            return;
        const QList<TextLimit::Span> spans =
            TextLimit::Excess(document->toPlainText(), box->textCursor().position(), limit, unit);
        if (spans.isEmpty())
            return;
        // The undo history starts afresh, as a line box's does after a cut:
        // undoing the cut alone would bring back the text over the limit.
        *cutting = true;
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
            cursor.setPosition(int(span->from));
            cursor.setPosition(int(span->to), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        document->setUndoRedoEnabled(undo);
        *cutting = false;
    };
    connect(box->document(), &QTextDocument::contentsChanged, box, fit);
    fit();
}

int CharacterLimit::Of(const QLineEdit* box) {
    const auto* limit = qobject_cast<const CharacterLimit*>(box->validator());
    return limit ? limit->m_limit : 0;
}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const {
    qsizetype caret = pos;
    input = TextLimit::Fit(input, caret, m_limit, m_unit);
    pos = int(caret);
    return Acceptable;
}
