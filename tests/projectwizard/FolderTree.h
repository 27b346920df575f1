#pragma once

// Folder trees made at test time for the project wizards' scans.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>

namespace foldertree {

// Makes the file (and its folders) below root; "/" between folders.
inline void make(const QString& root, const QString& relative, const QByteArray& bytes = "x") {
    const QString path = root + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The files below root as a depth-first walk in listing order gives them,
// relative with "\" between folders; folders behind links are not entered.
inline void listingOrder(const std::filesystem::path& folder, const std::string& prefix, QStringList& out) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !entry.is_symlink())
            listingOrder(entry.path(), prefix + name + "\\", out);
        else if (!entry.is_directory())
            out << QString::fromStdString(prefix + name);
    }
}

} // namespace foldertree
