#pragma once

#include "controls/PropertySheetDocuments.h"

#include <QString>
#include <functional>

// The attribute grid's view of the main window's open documents, read from
// the window each time: how many are open, and the current one's file name.
class WindowDocuments : public PropertySheetDocuments {
public:
    WindowDocuments(std::function<int()> count, std::function<QString()> currentFileName)
        : m_count(std::move(count)), m_currentFileName(std::move(currentFileName)) {}

    int Count() const override { return m_count(); }
    QString CurrentFileName() const override { return m_currentFileName(); }

private:
    std::function<int()> m_count;
    std::function<QString()> m_currentFileName;
};
