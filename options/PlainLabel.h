#pragma once

#include <QLabel>

// A label that shows its text as it stands: captions such as "<TABLE> Attributes" are not markup.
inline QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
