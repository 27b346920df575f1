#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Where publishing tags ("<TQ " in any case) stand: shared by their
// expansion in the main program and by the publishing run, which tells a
// page that has none from its bytes.
namespace modMain {

// Where the next publishing tag starts at or after `from`; -1 when none does.
qsizetype NextTQTag(QStringView text, qsizetype from);

// Whether the bytes of a page, in an encoding that keeps ASCII as it is
// (UTF-8, a one-byte code page), hold a publishing tag.
bool HoldsTQTag(QByteArrayView bytes);

// The file an "InsertFile" publishing tag (its whole text, "<" to ">")
// names: its FILE with its character references read as their characters,
// as a browser reads an attribute value.
QString InsertedFileOf(const QString& tag);

// The files that the "InsertFile" publishing tags of a text name, in
// order, as InsertedFileOf reads them.
QStringList InsertedFilesIn(const QString& text);

} // namespace modMain
