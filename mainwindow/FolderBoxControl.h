#pragma once

#include "mainwindow/FolderBoxPort.h"

class FolderBox;

// The Local Files pane's folder box, as the main window's procedures reach it.
class FolderBoxControl : public FolderBoxPort {
public:
    explicit FolderBoxControl(FolderBox& box) : m_box(box) {}

    void SetPath(const QString& path) override;
    void Refresh() override;
    QString Path() const override;

private:
    FolderBox& m_box;
};
