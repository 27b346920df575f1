#pragma once

#include <QByteArrayView>
#include <QString>

// The files the programs write for their own use beside a user's pages and
// in the data folder: the preview file of a page, the exchange file of the
// style-sheet editor, and what a write or a download killed halfway leaves
// beside its target. None is ever part of a site: projects never list them,
// and publishing and synchronising never send or offer them. Each writer
// takes its name from here, so the test and the names stay one.
namespace modMain {

// The start of every preview file's name: the preview of a page is written
// beside it as "~tqtemp." and the page's extension.
QString PreviewFileStem();
// The style-sheet editor's exchange file in the data folder.
QString StyleExchangeName();

// Whether a file of that name (its last part alone, as the file system
// holds it) is one of the programs' own.
bool IsOwnFileName(QByteArrayView name);
bool IsOwnFileName(const QString& name);

} // namespace modMain
