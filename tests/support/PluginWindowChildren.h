#pragma once

// A plug-in library has its own copy of its classes, so a test reaches the
// controls of its window through Qt's objects: by caption or by name.
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace testenv {

inline QPushButton& button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return *found;
    ADD_FAILURE() << caption;
    static QPushButton none;
    return none;
}

template <class T> T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

} // namespace testenv
