/*
 * Runs the program's standard dialogs behind one set of mode bits. File filters are built from
 * kFilters in a fixed order as "Description|patterns" text, which NameFiltersOf turns into Qt's
 * "Description (p1 p2)" form for the file dialog. ShowFileDialog runs a file or printer dialog
 * through a StepRunner and reduces the outcome to a confirmed flag and a name. The printer is one
 * lazily made object shared by Printer, HasPrinter and AdoptPrinter, and colours cross between the
 * dialog and the stored custom colours as integers with red in the low byte.
 */
#include "core/Dialogs.h"

#include "core/CustomColors.h"
#include "core/FileDialog.h"
#include "core/FileNames.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "platform/Resources.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>

namespace modMain {

namespace {

// The resource string whose text is the default list of web-document extensions when the settings
// give none.
constexpr int kWebDocumentExtensionsId = 2500;

// One filter: the mode bit that asks for it, the text shown and the patterns matched.
struct FilterEntry {
    int bit;
    const char* description; // empty: the web-document entry
    const char* patterns;
};

// The order in which entries appear, whatever their bit values.
const FilterEntry kFilters[] = {
    {fdProjectFiles, "Tamvex Project Files (*.tqp)", "*.tqp"},
    {fdWebDocuments, "", ""},
    {fdHtmlFiles, "HTML Files (*.htm;*.html)", "*.htm;*.html"},
    {fdImageFiles, "Image Files (*.gif;*.jpg;*.jpeg)", "*.gif;*.jpg;*.jpeg"},
    {fdExecutables, "Executable Files (*.exe)", "*.exe"},
    {fdStyleSheets, "Style Sheet Files (*.css)", "*.css"},
    {fdTextFiles, "Text Files (*.txt)", "*.txt"},
    {fdImageMaps, "Image Map Files (*.map)", "*.map"},
    {fdAllFiles, "All Files (*.*)", "*.*"},
};

// Multiple selection wins over must-exist; with neither flag any typed name is accepted.
QFileDialog::FileMode openModeOf(int flags) {
    if (flags & ofnAllowMultiSelect)
        return QFileDialog::ExistingFiles;
    return (flags & ofnFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// Several chosen files come back as the folder and the bare names with a NUL
// between each, one file as its whole path; every name as it stands, a blank
// at either end included.
QString chosenNames(const QStringList& files) {
    // Zero or one file gives its path or "". Two files "/a/x.txt" and "/a/y.txt" give "/a", NUL,
    // "x.txt", NUL, "y.txt".
    if (files.size() < 2)
        return files.value(0);
    // The first file's folder is written once and stands for every name after it.
    QString joined = QFileInfo(files.first()).absolutePath();
    for (const QString& file : files)
        joined += QChar(u'\0') + QFileInfo(file).fileName();
    return joined;
}

void prepareFileDialog(QFileDialog& dialog, int mode, const QString& fileName, const QString& defaultExt,
                       int flags) {
    const bool save = !(mode & fdOpen);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : openModeOf(flags));
    // Replacing an existing file is confirmed only when the caller asks for it with
    // ofnOverwritePrompt.
    if (save && !(flags & ofnOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Every leading dot is stripped: ".html" and "..html" both give "html".
    QString suffix = defaultExt;
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    const QStringList filters = NameFiltersOf(FileDialogFilter(mode));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    // A blank text proposes nothing; a name is proposed as it stands.
    const QString given = fileName.trimmed().isEmpty() ? QString() : fileName;
    const QFileInfo info(given);
    // Only the bare name goes into the name box, since the folder was given when the dialog was
    // made; a whole path to an existing folder proposes no name.
    if (!given.isEmpty() && !(info.isAbsolute() && info.isDir()))
        dialog.selectFile(info.fileName());
}

bool runFileDialog(int mode, QString& sFileName, const QString& sDefaultExt, int flags, const QString& sTitle,
                   QWidget* owner) {
    const bool save = !(mode & fdOpen);
    // It starts in the folder the name gives, beside the file, unless that
    // folder has gone too.
    FileDialog dialog(owner,
                      sTitle.isEmpty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open")) : sTitle,
                      sFileName.trimmed().isEmpty() ? QString() : sFileName);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    prepareFileDialog(dialog, mode, sFileName, sDefaultExt, flags);
    sFileName = chosenNames(dialog.Run());
    return !sFileName.isEmpty();
}

bool runPrinterDialog(QWidget* owner) {
    QPrintDialog dialog(&Printer(), owner);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Only set-up is asked for, so the choices of what to print are hidden.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return platform::ui().execDialog(dialog) == QDialog::Accepted;
}

// Red is in the low byte: 0xFF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor colorOf(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t valueOf(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

} // namespace

QString WebDocumentExtensionsFilter() {
    // The settings are read on every call, so a changed list takes effect at the next dialog.
    const QString fallback = platform::LoadResString(kWebDocumentExtensionsId);
    QString list =
        GetRegEntry(QStringLiteral("General"), QStringLiteral("WebDocumentExtensions"), fallback).trimmed();
    if (list.isEmpty())
        list = QStringLiteral("*.htm;*.html;");
    // The list is taken to end in ";", which is cut: "*.htm;*.html;" becomes "*.htm;*.html".
    list.chop(1);
    return list;
}

QString FileDialogFilter(int DialogMode) {
    // Example: fdOpen | fdHtmlFiles | fdAllFiles gives "HTML Files (*.htm;*.html)|*.htm;*.html|All
    // Files (*.*)|*.*"; the open, save and printer bits match no entry.
    const QString web = WebDocumentExtensionsFilter();
    QStringList entries;
    for (const FilterEntry& entry : kFilters) {
        if (!(DialogMode & entry.bit))
            continue;
        if (entry.bit == fdWebDocuments)
            entries << QStringLiteral("Web Documents (") + web + QStringLiteral(")|") + web;
        else
            entries << QLatin1String(entry.description) + u'|' + QLatin1String(entry.patterns);
    }
    return entries.join(u'|');
}

QStringList NameFiltersOf(const QString& filter) {
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Parts pair up as description and patterns; an odd last part has no partner and is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(u'(');
        // The description's own pattern list is replaced by the converted one, so "HTML Files
        // (*.htm;*.html)" with "*.htm;*.html" gives "HTML Files (*.htm *.html)"; a description
        // that opens with "(" is kept whole.
        if (open > 0)
            description = description.left(open).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // "*.*" means every file here, also one without a dot.
        if (patterns == u"*.*")
            patterns = QStringLiteral("*");
        filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

bool ShowFileDialog(int DialogMode, QString& sFileName, const QString& sDefaultExt, int DialogFlags,
                    const QString& sTitle, QWidget* owner) {
    // An error goes to the reporter; retry shows the dialog again, and any
    // other answer counts as nothing chosen, never as a confirmed name.
    bool confirmed = false;
    // Kept so that each attempt, and a printer-only request, starts from the name the caller gave.
    const QString requested = sFileName;
    StepRunner steps;
    steps([&] {
        sFileName = requested;
        if (DialogMode & (fdOpen | fdSaveAs))
            confirmed = runFileDialog(DialogMode, sFileName, sDefaultExt, DialogFlags, sTitle, owner);
        else if (DialogMode & fdPrinter)
            confirmed = runPrinterDialog(owner);
    });
    // A printer-only request gives the name back untouched; any other unconfirmed request clears
    // it.
    if (DialogMode & fdPrinter && !(DialogMode & (fdOpen | fdSaveAs)))
        sFileName = requested;
    else if (!confirmed)
        sFileName.clear();
    return confirmed;
}

QString StartupFolderSetting(const SettingLookup& setting) {
    const QString general = QStringLiteral("General");
    QString folder;
    if (platform::Val(setting(general, QStringLiteral("StartupFolder"), QStringLiteral("0"))) == 0)
        folder = PathOnly(GivenFileName(setting(general, QStringLiteral("LastFile"), QString())));
    else
        folder = GivenFileName(setting(general, QStringLiteral("StartupFolderFolder"), QString()));
    folder = AddSlash(folder);
    // A bare separator counts as no folder, so the root is never returned.
    const bool noFolder = folder == u"/" || folder == u"\\" || !QFileInfo(folder).isDir();
    return noFolder ? QString() : folder;
}

namespace {

// One printer for the whole run, null until Printer or AdoptPrinter fills it.
std::unique_ptr<QPrinter>& programPrinter() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

} // namespace

QPrinter& Printer() {
    if (!HasPrinter())
        programPrinter() = std::make_unique<QPrinter>();
    return *programPrinter();
}

bool HasPrinter() {
    return programPrinter() != nullptr;
}

void AdoptPrinter(std::unique_ptr<QPrinter> printer) {
    // With a printer already in place, the one handed in is destroyed when the parameter goes out
    // of scope.
    if (!HasPrinter())
        programPrinter() = std::move(printer);
}

QString BrowseForFolder(QWidget* owner) {
    FileDialog dialog(owner, QStringLiteral("Please select a folder"));
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // The first chosen entry, "" when cancelled; a folder that was removed meanwhile also gives
    // "".
    const QString folder = dialog.Run().value(0);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    // Drops a trailing separator and "." or ".." steps: "/home/u/docs/" becomes "/home/u/docs",
    // while "/" stays as it is.
    const QString clean = QDir::cleanPath(folder);
    return clean;
}

int PickColor(QWidget* owner, int startColor) {
    // Qt's custom colours are shared by every colour dialog, so they are loaded from the stored
    // ones before each showing.
    for (int i = 0; i < kCustomColorSlots; ++i)
        QColorDialog::setCustomColor(i, colorOf(CustomColors()[size_t(i)]));
    QColorDialog dialog(owner);
    // Its hex box then holds the colour being changed: Enter, or text it
    // refuses, keeps that colour instead of the dialog's own default.
    if (startColor >= 0)
        dialog.setCurrentColor(colorOf(startColor));
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool confirmed = platform::ui().execDialog(dialog) == QDialog::Accepted;
    // Colours defined in the dialog are kept for the run, confirmed or not.
    for (int i = 0; i < kCustomColorSlots; ++i)
        SetCustomColor(i, valueOf(QColorDialog::customColor(i)));
    // -1 on cancel, which no colour value in 0..0xFFFFFF can be.
    return confirmed ? valueOf(dialog.currentColor()) : -1;
}

void EnumFonts(const std::function<void(const QString&)>& addItem) {
    for (const QString& family : QFontDatabase::families()) {
        try {
            addItem(family);
        } catch (...) {
            // A family the list refuses is left out; the others still come.
        }
    }
}

QFont SmallDialogFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace modMain
