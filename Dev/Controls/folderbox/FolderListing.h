#pragma once

#include <QByteArray>
#include <QList>

// Reading folders straight from the file system, by their bytes: a name that is not valid UTF-8 still
// opens, and a folder of many thousand entries costs one pass. Paths here always end in "/".
namespace FolderListing {

// The names of a folder's sub-folders, hidden ones and links to folders included, files left out, in
// the order the file system gives them. error is 0, or the errno of a folder that cannot be read.
// The sub-folders themselves are not opened: whether each holds folders of its own is asked apart.
QList<QByteArray> ReadSubFolders(const QByteArray& folder, int& error);

// Whether the folder holds at least one sub-folder. A folder that cannot be read counts as having
// some, so that its expand button stays and its reading reports why it fails.
bool HasSubFolders(const QByteArray& folder);

} // namespace FolderListing
