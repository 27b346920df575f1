#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The program's standard dialogs: open, save as and printer set-up with the
// program's file-type filters, the folder browser, the colour dialog with the
// shared custom colours, and the installed font families.
namespace modMain {

// Mode and filter bits of a file dialog request.
enum FileDialogMode : int {
    fdOpen = 0x1,
    fdSaveAs = 0x2,
    fdPrinter = 0x4,
    fdHtmlFiles = 0x20,
    fdWebDocuments = 0x40,
    fdImageFiles = 0x80,
    fdExecutables = 0x100,
    fdAllFiles = 0x200,
    fdProjectFiles = 0x400,
    fdStyleSheets = 0x800,
    fdTextFiles = 0x1000,
    fdImageMaps = 0x2000,
};

// File-dialog flags the callers pass (the rest are accepted and ignored).
enum FileDialogFlag : int {
    ofnOverwritePrompt = 0x2,
    ofnAllowMultiSelect = 0x200,
    ofnFileMustExist = 0x1000,
};

// The web-document extensions of the filter ("*.html;*.htm;..." without its
// final ";"), read afresh from the settings.
QString WebDocumentExtensionsFilter();

// The filter list of a mode: "Description|patterns" entries joined by "|",
// in the fixed order projects, web documents, HTML, images, programs, style
// sheets, text, image maps, all files.
QString FileDialogFilter(int DialogMode);

// The same entries as the dialog shows them ("Description (p1 p2)").
QStringList NameFiltersOf(const QString& filter);

// The small dialog font the programs' fixed layouts were drawn for, or one as narrow.
QFont SmallDialogFont();

// Shows the open (0x1), save-as (0x2) or printer (0x4) dialog. True only
// when a dialog was shown and confirmed: sFileName then holds the chosen
// name, trimmed (several names of a multiple selection: the folder and the
// names, NUL between them). Cancelled, failed or no dialog: false and
// sFileName empty. A file dialog is a FileDialog: it starts in the folder
// sFileName names (a folder, or the folder of a file's whole path), else
// where FileDialogStartFolder says; a name typed in it is one whole name.
bool ShowFileDialog(int DialogMode, QString& sFileName, const QString& sDefaultExt, int DialogFlags,
                    const QString& sTitle, QWidget* owner = nullptr);

// Reads a setting: section, value name, default.
using SettingLookup = std::function<QString(const QString&, const QString&, const QString&)>;

// The start-up folder the settings name ("StartupFolder" 0: the folder of
// the last file, 1: "StartupFolderFolder"), with a trailing "/"; empty when
// that is no existing folder (nor the root).
QString StartupFolderSetting(const SettingLookup& setting);

// The printer the printer dialog sets up, one per program, made here on
// first need unless made elsewhere first (AdoptPrinter).
QPrinter& Printer();
// Whether the program's printer is made yet. Making it loads the system's
// printing support and asks the print system for its default printer, which
// can take long: a print makes it on a thread of its own first (printers
// are reentrant) and hands it over here.
bool HasPrinter();
// The program's printer from now on, in place of none.
void AdoptPrinter(std::unique_ptr<QPrinter> printer);

// The folder the user picks, empty when cancelled; the dialog starts where
// FileDialogStartFolder says. The root keeps its "/".
QString BrowseForFolder(QWidget* owner = nullptr);

// The colour dialog with the shared custom colours, which it updates whether
// confirmed or cancelled. Returns the colour (red low byte) or -1.
int PickColor(QWidget* owner = nullptr, int startColor = -1);

// Hands every installed font family to `addItem`.
void EnumFonts(const std::function<void(const QString&)>& addItem);

} // namespace modMain
