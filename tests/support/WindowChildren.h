#pragma once

// A plug-in's own classes are its own (each library has its copy of the
// framework), so tests reach its window through Qt's objects: buttons by
// caption, other controls by object name.
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace testenv {

inline QPushButton& button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return *found;
    ADD_FAILURE() << caption;
    static QPushButton none;
    return none;
}

// A missing control fails the test and ends the step that wanted it.
template <class T> T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    if (!found)
        throw std::runtime_error(name);
    return *found;
}

} // namespace testenv
