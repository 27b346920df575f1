/*
 * Each call goes straight to the wrapped folder box, with no checks or state added.
 */
#include "mainwindow/FolderBoxControl.h"

#include "Dev/Controls/folderbox/FolderBox.h"

void FolderBoxControl::SetPath(const QString& path) {
    m_box.SetPath(path);
}

void FolderBoxControl::Refresh() {
    m_box.Refresh();
}

QString FolderBoxControl::Path() const {
    return m_box.Path();
}
