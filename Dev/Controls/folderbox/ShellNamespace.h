#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What the folder box browses: a Desktop at the top with the user's places below it (the home folder,
// the file-system root, mounted volumes, bookmarked places), then the Desktop folder's own sub-folders,
// and below every place the folders of the disk. Items are named by their file-system path in bytes,
// ending in "/"; an item without one (a Desktop with no folder behind it) has the empty path.
class ShellNamespace {
public:
    enum class Kind { Desktop, Home, FileSystem, Volume, Bookmark, Folder };

    struct Item {
        QString displayName;
        QByteArray path;
        Kind kind = Kind::Folder;
        // Unknown for the sub-folders of a folder just read: finding out opens each of them, so the
        // tree asks only for the rows it shows.
        std::optional<bool> hasSubFolders = std::nullopt;
    };

    // The top of the tree: the Desktop's folder ("" for none) and the places shown below it, in order.
    struct Roots {
        QString desktop;
        QList<Item> places;
    };

    // The roots of this session: the desktop folder when it exists, the home folder, "/", the volumes
    // mounted below the removable-media folders and the bookmarks the desktop keeps for its file dialogs.
    static Roots SystemRoots();

    explicit ShellNamespace(Roots roots);

    Item Desktop() const;

    // The items below one item, sorted: for the Desktop its places first, in their order, then its
    // folder's sub-folders. error is 0, or the errno of a folder that could not be read.
    QList<Item> SubFolders(const Item& parent, int& error) const;

    // Whether a folder holds sub-folders (the expand button it deserves).
    static bool HasSubFolders(const QByteArray& path);

    // The text form of an item's path, "" for an item without one.
    static QString PathText(const QByteArray& path);
    // A folder path as the items name it: absolute, cleaned, ending in "/"; "" for a relative or empty
    // text. "\" counts as "/".
    static QString NormalizedPath(const QString& path);

    // Whether the text names a folder that can be opened: absolute, a directory, readable.
    static bool FolderExists(const QString& path);

    // Puts folders in their own order: case-insensitive, numbers by value, equal names by their bytes.
    static void SortFolderItems(QList<Item>& items);
    // Whether a comes before b in that order.
    static bool FolderLess(const Item& a, const Item& b);
    // The item for one folder below a parent folder, both paths ending in "/".
    static Item FolderItem(const QByteArray& path);

    // The system's text for an error number.
    static QString GetAPIErrorText(int error);
    // The warning text for a failed folder operation: "Error: &H" with the eight hexadecimal digits of
    // the error's code, ", " and the system's text.
    static QString WarningText(int error);
    // What the user is told when a folder failed: which folder, and in words why; a folder that is
    // gone is named as gone.
    static QString FolderWarningText(const QString& folder, int error);
    // True for 0; otherwise shows the warning box about the folder and gives false.
    static bool CheckResult(int error, const QString& folder);

private:
    Roots m_roots;
};
