/*
 * Implements the host object that a plug-in talks to. CreatePlugin loads an instance through
 * PluginLibrary and keeps its name, parameter and failure reason, and StartPlugin then runs it
 * with this object as the host, so the plug-in calls back into the Plugin_ members while it runs.
 * The property readers forward to the instance when there is one. Each host service runs inside
 * guarded or guardedVoid, so any throw becomes the member's empty answer. Document services go
 * through the context's DocumentWorkspace and its editor: text written into the document that
 * Plugin_NewDocument made on this run is loaded as starting text, and other text goes in as one
 * edit covering only the stretch that changed.
 */
#include "projects/clsPlugin.h"

#include "controls/IconResources.h"
#include "core/ChangedSpan.h"
#include "core/CustomColors.h"
#include "core/Dialogs.h"
#include "core/FileHelpers.h"
#include "core/ListViewHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "documents/DocumentWorkspace.h"
#include "editor/EditorCommands.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/ProjectsPort.h"
#include "platform/Resources.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "projects/PublishingTags.h"
#include "projects/shared/TextScrambler.h"

namespace {

// Runs a member's work; whatever fails or throws gives the empty value.
template <class T, class F> T guarded(T empty, F&& work) {
    // catch (...) also takes throws that are not std::exception, so nothing escapes to the
    // plug-in; for example, Plugin_ColorDialog answers -1 when the dialog throws.
    try {
        return work();
    } catch (...) {
        return empty;
    }
}

// The same guard for setters and other members that answer nothing: a throw is dropped and the
// call simply returns.
template <class F> void guardedVoid(F&& work) {
    try {
        work();
    } catch (...) {
    }
}

// For example, the name "Spell" gives "Plugins\Spell"; an empty name gives "Plugins\" with nothing
// after it.
QString section(const QString& name) {
    return QStringLiteral("Plugins\\") + name;
}

} // namespace

clsPlugin::clsPlugin(PluginHostContext context) : m_context(std::move(context)) {}

clsPlugin::~clsPlugin() = default;

tq::Truth clsPlugin::CreatePlugin(const QString& sPluginName, const QString& sParameter) {
    // Kept even when creation fails, because StartPlugin's error message names the plug-in by it.
    m_component = sPluginName;
    // Set before the attempt: CreateInstance gets its address and may write its own clause there,
    // and if the call throws and wrote nothing, this clause is the reason FailureReason() reports.
    m_failure = QStringLiteral("it failed while it was created");
    guardedVoid([&] { m_instance = PluginLibrary::CreateInstance(sPluginName, &m_failure); });
    // m_instance stays empty when the lambda threw, so a throw and a null answer both reach this
    // branch.
    if (!m_instance) {
        if (WarnOnFailure)
            platform::MsgBox(QStringLiteral("The plugin '") + sPluginName +
                                 QStringLiteral("' was not loaded successfully."),
                             platform::vbExclamation);
        return tq::TruthFalse;
    }
    // On success FailureReason() answers empty, so a host object reused after a failed attempt
    // does not report the old reason.
    m_failure.clear();
    m_parameter = sParameter;
    return tq::TruthTrue;
}

tq::Truth clsPlugin::StartPlugin(std::int32_t CallingType) {
    // Stored before the instance check so that Plugin_CallingType answers this value to the
    // plug-in during its run.
    m_callingType = CallingType;
    if (!m_instance)
        return tq::TruthFalse;
    QString error;
    try {
        // Passes this object as the plug-in's host. A nonzero answer means success, and the return
        // inside the try means the message below is reached only from a catch.
        return tq::ToTruth(m_instance->StartPlugin(*this) != 0);
    } catch (const std::exception& e) {
        // what() is read as text in the local 8-bit encoding.
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("an unknown error");
    }
    platform::MsgBox(QStringLiteral("The plugin '") + m_component +
                         QStringLiteral("' stopped with an error (") + error +
                         QStringLiteral(").  Its work may be incomplete."),
                     platform::vbExclamation);
    return tq::TruthFalse;
}

// Each expansion defines a property reader that answers Empty with no instance and otherwise the
// instance's own member under guarded. The macro is undefined right after its uses.
#define TQ_FORWARD(Type, Member, Empty)                                                                      \
    Type clsPlugin::Member() {                                                                               \
        if (!m_instance)                                                                                     \
            return Empty;                                                                                    \
        return guarded<Type>(Empty, [&] { return m_instance->Member(); });                                   \
    }

TQ_FORWARD(QString, Category, QString())
TQ_FORWARD(QString, Comments, QString())
TQ_FORWARD(QString, CompanyName, QString())
TQ_FORWARD(QString, FileDescription, QString())
TQ_FORWARD(QIcon, Icon, QIcon())
TQ_FORWARD(tq::Truth, IsNewDocumentWizardElement, tq::TruthFalse)
TQ_FORWARD(QString, LegalCopyright, QString())
TQ_FORWARD(QString, LegalTrademarks, QString())
TQ_FORWARD(QString, MenuCaption, QString())
TQ_FORWARD(QString, Name, QString())
#undef TQ_FORWARD

QString clsPlugin::version() {
    if (!m_instance)
        return QString();
    // The lower-case member forwards to the instance's Version.
    return guarded(QString(), [&] { return m_instance->Version(); });
}

// ---- the main program's services ----

clsDocument* clsPlugin::activeDocument() const {
    // The count is checked first, so Current is never asked for while no document is open.
    if (!m_context.documents || m_context.documents->DocumentCount() == 0)
        return nullptr;
    return m_context.documents->Current();
}

QString clsPlugin::Plugin_BrowseForFolder(QWidget* hwndParent) {
    return guarded(QString(), [&] { return modMain::BrowseForFolder(hwndParent); });
}

std::int32_t clsPlugin::Plugin_CallingType() {
    return m_callingType;
}

std::int32_t clsPlugin::Plugin_ColorDialog(QWidget* hwndParent, std::int32_t startColor) {
    // A dialog that cannot be shown is a cancel, never a choice of black.
    return guarded(-1, [&] { return modMain::PickColor(hwndParent, startColor); });
}

QString clsPlugin::Plugin_ConfigPath() {
    // The program folder followed by resource string 1000; a failure in either gives an empty
    // path.
    return guarded(QString(), [] { return modMain::ProgramPath() + platform::LoadResString(1000); });
}

tq::Truth clsPlugin::Plugin_CopyFile(const QString& sFrom, const QString& sTo, tq::Truth Silent) {
    return guarded(tq::TruthFalse, [&] {
        // Silent is converted to a plain bool by comparing it with zero, so any nonzero Truth
        // counts as silent.
        return tq::ToTruth(modMain::ShellFileOperation(modMain::foCopy, sFrom, sTo, false, Silent != 0));
    });
}

QString clsPlugin::Plugin_CurrentDocumentFilename() {
    return guarded(QString(), [&] {
        const clsDocument* document = activeDocument();
        return document ? document->fileName : QString();
    });
}

std::int32_t clsPlugin::Plugin_CurrentDocumentSelLength() {
    // The selection getters answer 0 (or empty text) when no document is open, and the setters
    // below then do nothing.
    return guarded(0, [&] { return activeDocument() ? m_context.documents->editor().SelLength() : 0; });
}

void clsPlugin::Plugin_CurrentDocumentSelLength(std::int32_t New_SelLength) {
    guardedVoid([&] {
        if (activeDocument())
            m_context.documents->editor().SetSelLength(New_SelLength);
    });
}

std::int32_t clsPlugin::Plugin_CurrentDocumentSelStart() {
    return guarded(0, [&] { return activeDocument() ? m_context.documents->editor().SelStart() : 0; });
}

void clsPlugin::Plugin_CurrentDocumentSelStart(std::int32_t New_SelStart) {
    guardedVoid([&] {
        if (activeDocument())
            m_context.documents->editor().SetSelStart(New_SelStart);
    });
}

QString clsPlugin::Plugin_CurrentDocumentSelText() {
    return guarded(QString(),
                   [&] { return activeDocument() ? m_context.documents->editor().SelText() : QString(); });
}

void clsPlugin::Plugin_CurrentDocumentSelText(const QString& New_SelText) {
    guardedVoid([&] {
        if (!activeDocument())
            return;
        RTFEditor& editor = m_context.documents->editor();
        // For an ordinary document, the line ends of the new text are converted, only the changed
        // stretch of the selection is replaced, and the caret goes just past the written text. For
        // example, a start of 10 with 5 written characters puts the caret at 15.
        if (!takesStartingText()) {
            const int start = editor.SelStart();
            const QString written = modMain::ConvertLineEnds(New_SelText, 0);
            replaceChanged(start, editor.SelText(), written);
            editor.SetSelStart(start + int(written.size()));
            return;
        }
        // For starting text, the whole page is rebuilt with the selection swapped out and loaded
        // afresh. For example, "abcdef" with SelStart 2 and SelLength 2 and the new text "XY"
        // gives "ab" + "XY" + "ef". The caret goes after the inserted text as editor::CrlfLength
        // measures it.
        const QString whole = editor.Text();
        const int start = editor.SelStart();
        loadStartingText(whole.left(start) + New_SelText + whole.mid(start + editor.SelLength()),
                         start + editor::CrlfLength(New_SelText));
    });
}

QString clsPlugin::Plugin_CurrentDocumentText() {
    return guarded(QString(),
                   [&] { return activeDocument() ? m_context.documents->editor().Text() : QString(); });
}

void clsPlugin::Plugin_CurrentDocumentText(const QString& New_Text) {
    guardedVoid([&] {
        if (!activeDocument())
            return;
        if (takesStartingText()) {
            // Starting text is loaded with the caret at the top of the page.
            loadStartingText(New_Text, 0);
            return;
        }
        // The whole text is replaced as one edit, so one Undo brings the
        // page back and the user's earlier edits stay undoable.
        RTFEditor& editor = m_context.documents->editor();
        replaceChanged(0, editor.Text(), modMain::ConvertLineEnds(New_Text, 0));
        // After the one-edit replacement, the caret is moved to the top wherever the changed
        // stretch was.
        editor.SetSelStart(0);
    });
}

// A wizard hands back a whole page, or a long selection, with a few
// changes: only the stretch that differs goes in, as one edit, so it takes
// the time of the change rather than of a page put in and coloured anew.
void clsPlugin::replaceChanged(int start, const QString& before, const QString& after) {
    // span.start is an offset within `before`, so the selection is set relative to `start`. For
    // example, a start of 100 with span.start 5 and span.removed 3 selects characters 105 to 107,
    // and span.text replaces them.
    const modMain::ChangedSpan span = modMain::ChangedSpanOf(before, after);
    // Equal texts make no edit at all, so writing back an unchanged page adds no Undo step.
    if (span.removed == 0 && span.text.isEmpty())
        return;
    RTFEditor& editor = m_context.documents->editor();
    editor.SetSelStart(start + int(span.start));
    editor.SetSelLength(int(span.removed));
    editor.InsertTextBlock(span.text, QString(), true);
}

bool clsPlugin::takesStartingText() const {
    clsDocument* document = activeDocument();
    // All three conditions must hold. Once the user or an earlier write has made the page
    // undoable, later writes go in as edits, so Undo can never blank the page.
    return document && document == m_newDocument && !m_context.documents->editor().textBox()->CanUndo();
}

void clsPlugin::loadStartingText(const QString& text, int caret) {
    DocumentWorkspace& workspace = *m_context.documents;
    // When loading fails, the caret and the changed state are left as they were.
    if (!workspace.LoadCurrentDocumentText(text))
        return;
    // The caret is set only after the load, since loading replaces the editor's whole content.
    workspace.editor().SetSelStart(caret);
    // The page is the user's work still to be saved, as any edit would be.
    workspace.EditorChanged();
}

std::int32_t clsPlugin::Plugin_CurrentDocumentType() {
    return guarded(-1, [&] {
        const clsDocument* document = activeDocument();
        return document ? document->DocType : -1;
    });
}

QString clsPlugin::selectedProjectKey() const {
    // Both the context's tree accessor and the tree it answers may be absent; either way the key
    // is empty and the callers answer empty.
    ProjectTreeSeam* tree = m_context.projectTree ? m_context.projectTree() : nullptr;
    return tree ? tree->CurrentProjectKey() : QString();
}

QString clsPlugin::Plugin_CurrentProjectFile() {
    return guarded(QString(), [&] {
        const QString project = selectedProjectKey();
        // A non-empty key implies the tree accessor exists, so it is called again here without a
        // check.
        return project.isEmpty() ? QString() : m_context.projectTree()->NodeFile(project);
    });
}

QString clsPlugin::Plugin_CurrentProjectName() {
    return guarded(QString(), [&] {
        const QString project = selectedProjectKey();
        return project.isEmpty() ? QString() : m_context.projectTree()->NodeText(project);
    });
}

void clsPlugin::Plugin_CurrentProjectReload() {
    guardedVoid([&] {
        const QString project = selectedProjectKey();
        // Trimmed, so a node file of blanks counts as no file, and the method returns before
        // anything is selected or closed.
        const QString file =
            project.isEmpty() ? QString() : modMain::TrimBlanks(m_context.projectTree()->NodeFile(project));
        if (file.isEmpty())
            return;
        // "Close Project" closes the selected node's project. With the root
        // selected (as after every start) the current project is the one
        // open: it is selected first, or nothing would close and the open
        // would find it still open.
        m_context.projectTree()->Select(project);
        // Each step is optional: without dispatch nothing is closed, but the open is still tried;
        // without the projects port the project is closed and not reopened.
        if (m_context.dispatch)
            m_context.dispatch(QStringLiteral("Close Project"));
        if (ProjectsPort* projects = m_context.projects ? m_context.projects() : nullptr)
            projects->OpenProject(file, false, false);
    });
}

std::int32_t clsPlugin::Plugin_CustomColor(std::int32_t Index) {
    // Only slots 0 to kCustomColorSlots - 1 are read; any other index answers 0 instead of reading
    // outside the table.
    if (Index < 0 || Index >= modMain::kCustomColorSlots)
        return 0;
    return modMain::CustomColors()[std::size_t(Index)];
}

QString clsPlugin::Plugin_Decrypt(const QString& sText, std::int32_t Key) {
    return guarded(QString(), [&] { return modMain::DecryptText(sText, Key, false); });
}

std::int32_t clsPlugin::Plugin_DocumentCount() {
    return guarded(0, [&] { return m_context.documents ? m_context.documents->DocumentCount() : 0; });
}

QString clsPlugin::Plugin_Encrypt(const QString& sText, std::int32_t Key) {
    return guarded(QString(), [&] { return modMain::EncryptText(sText, Key, false); });
}

QString clsPlugin::Plugin_FileOnly(const QString& sFile) {
    return guarded(QString(), [&] { return modMain::FileOnly(sFile); });
}

QString clsPlugin::Plugin_GetFileDate(std::int32_t dwLowDateTime, std::int32_t dwHighDateTime) {
    return guarded(QString(), [&] {
        modMain::FILETIME time;
        // The signed halves are converted back to their unsigned bit patterns; for example, -1
        // becomes 0xFFFFFFFF. This lets a 64-bit file time pass through two 32-bit arguments.
        time.dwLowDateTime = quint32(dwLowDateTime);
        time.dwHighDateTime = quint32(dwHighDateTime);
        return modMain::FileTimeToText(time, false);
    });
}

QString clsPlugin::Plugin_GetFileExtension(const QString& sFile) {
    return guarded(QString(), [&] { return modMain::GetFileExtension(sFile); });
}

QString clsPlugin::Plugin_GetFileSizeKBStr(std::int32_t FileSize) {
    return guarded(QString(), [&] { return modMain::SizeToKBText(FileSize); });
}

QString clsPlugin::Plugin_GetMRURLs() {
    return guarded(QString(), [] { return modMain::GetMRURLs(); });
}

QString clsPlugin::PluginSection(const QString& KeyName) {
    // Uses Name(), which is empty without an instance. For example, the name "Spell" and the key
    // "Options" give "Plugins\Spell\Options".
    const QString name = section(Name());
    return KeyName.isEmpty() ? name : name + u'\\' + KeyName;
}

QString clsPlugin::Plugin_GetRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                      const QVariant& sDefaultValue) {
    return guarded(QString(), [&] {
        // Leading and trailing blanks are trimmed from the stored value as well as from the
        // default it falls back to.
        return modMain::TrimBlanks(modMain::GetRegEntry(PluginSection(KeyName), SubKeyRef, sDefaultValue));
    });
}

QString clsPlugin::Plugin_GetTQRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                        const QVariant& sDefaultValue) {
    return guarded(QString(), [&] {
        // Reads the main program's own section for KeyName, not the plug-in's "Plugins\" section.
        return modMain::TrimBlanks(
            modMain::GetRegEntry(modMain::RegSection(KeyName), SubKeyRef, sDefaultValue));
    });
}

QString clsPlugin::Plugin_ImagesPath() {
    return guarded(QString(), [] { return modMain::ProgramPath() + platform::LoadResString(1002); });
}

std::int32_t clsPlugin::Plugin_InterfaceVersion() {
    return tq::PluginInterfaceVersion;
}

tq::Truth clsPlugin::Plugin_IsDocumentOpen(const QString& sFile) {
    return guarded(tq::TruthFalse, [&] {
        return tq::ToTruth(m_context.documents && m_context.documents->IsDocumentOpen(sFile));
    });
}

QString clsPlugin::Plugin_ListView_GetItem(QTreeWidget* hWnd, std::int32_t hItem, std::int32_t hSubItem) {
    return guarded(QString(), [&] { return modMain::ListViewGetItem(hWnd, hItem, hSubItem); });
}

void clsPlugin::Plugin_ListView_SelectAll(QTreeWidget* hWnd, tq::Truth DoSelect) {
    guardedVoid([&] { modMain::ListViewSelectAll(hWnd, DoSelect == 0); });
}

void clsPlugin::Plugin_ListView_SetFlatHeader(QTreeWidget* hWnd) {
    guardedVoid([&] { modMain::ListViewSetFlatHeader(hWnd); });
}

void clsPlugin::Plugin_ListView_SortItems(QTreeWidget* lvwFiles, std::int32_t ColumnIndex,
                                          tq::Truth DoNotReverseOrder) {
    // Any nonzero Truth counts as keeping the order; the last argument is always false here.
    guardedVoid([&] { modMain::ListViewSortItems(lvwFiles, ColumnIndex, DoNotReverseOrder != 0, false); });
}

QPixmap clsPlugin::Plugin_LoadResPicture(const QString& Id, std::int32_t ResType) {
    return guarded(QPixmap(), [&] {
        // Resource type 2 asks for a cursor, answered as its pixmap (empty when there is no such
        // cursor); every other type is read as an icon.
        if (ResType == 2) {
            const std::optional<QCursor> cursor = controls::LoadCursorResource(Id);
            return cursor ? cursor->pixmap() : QPixmap();
        }
        return controls::LoadIconResource(Id);
    });
}

QString clsPlugin::Plugin_LoadResString(std::int32_t Id) {
    return guarded(QString(), [&] { return platform::LoadResString(Id); });
}

QString clsPlugin::Plugin_Name() {
    // A fixed name that does not depend on any setting or on the loaded plug-in.
    return QStringLiteral("Tamvex");
}

void clsPlugin::Plugin_NewDocument() {
    guardedVoid([&] {
        if (!m_context.documents)
            return;
        // Only a new document that really raised the count by one is remembered, so a NewDocument
        // that added nothing never marks an already open document as this run's.
        const int before = m_context.documents->DocumentCount();
        m_context.documents->NewDocument(QString(), false, true);
        if (m_context.documents->DocumentCount() == before + 1)
            m_newDocument = activeDocument();
    });
}

tq::Truth clsPlugin::Plugin_OpenDocument(const QString& sFile) {
    return guarded(tq::TruthFalse, [&] {
        return tq::ToTruth(m_context.documents &&
                           m_context.documents->OpenDocument(sFile, false, false, true));
    });
}

QString clsPlugin::Plugin_Parameter() {
    return m_parameter;
}

QString clsPlugin::Plugin_PathOnly(const QString& sFile) {
    return guarded(QString(), [&] { return modMain::PathOnly(sFile); });
}

QString clsPlugin::Plugin_PopItem(QString& sList, const QString& sDelimiter) {
    return guarded(QString(), [&] { return modMain::PopItem(sList, sDelimiter); });
}

QString clsPlugin::Plugin_ProgramPath() {
    return guarded(QString(), [] { return modMain::ProgramPath(); });
}

QString clsPlugin::Plugin_PublishScan(const QString& sText, const QString& sPath) {
    // An empty function means there is nothing to call between stretches, so this scan is never
    // stopped early.
    return Plugin_PublishScanInPieces(sText, sPath, {});
}

QString clsPlugin::Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                              const std::function<bool()>& BetweenPieces) {
    // Uses the default environment: the machine's clock and locale, with an unreadable inserted
    // file reported in a warning box. Both a stopped scan and a throw answer empty text.
    return guarded(QString(), [&] { return modMain::ExpandTQTagsInPieces(sText, sPath, BetweenPieces); });
}

QString clsPlugin::Plugin_ReadFile(const QString& sFile) {
    return guarded(QString(), [&] { return modMain::ReadWholeFile(sFile); });
}

QString clsPlugin::Plugin_RelativePath(const QString& sFile, const QString& sPath) {
    return guarded(QString(), [&] { return modMain::RelativePath(sFile, sPath, false); });
}

QString clsPlugin::Plugin_RelativeWebPath(const QString& sFile, const QString& sPath) {
    return guarded(QString(), [&] { return modMain::RelativePath(sFile, sPath, true); });
}

tq::Truth clsPlugin::Plugin_SaveRegEntry(const QString& KeyName, const QString& SubKeyName,
                                         const QVariant& SubKeyValue) {
    return guarded(tq::TruthFalse, [&] {
        return tq::ToTruth(modMain::SaveRegEntry(PluginSection(KeyName), SubKeyName, SubKeyValue));
    });
}

tq::Truth clsPlugin::Plugin_SaveTQRegEntry(const QString& KeyName, const QString& SubKeyName,
                                           const QVariant& SubKeyValue) {
    return guarded(tq::TruthFalse, [&] {
        return tq::ToTruth(modMain::SaveRegEntry(modMain::RegSection(KeyName), SubKeyName, SubKeyValue));
    });
}

void clsPlugin::Plugin_SetNewTQTempLocation(const QString& sFile) {
    guardedVoid([&] {
        if (m_context.documents)
            m_context.documents->SetNewTQTempLocation(sFile);
    });
}

void clsPlugin::Plugin_UpdateMRURLs(const QString& sURL) {
    guardedVoid([&] { modMain::UpdateMRURLs(sURL); });
}

QString clsPlugin::Plugin_Version() {
    // Built from the three version constants with no padding; for example, 3, 1 and 0 give
    // "3.1.0".
    return QString::number(modMain::kVersionMajor) + u'.' + QString::number(modMain::kVersionMinor) + u'.' +
           QString::number(modMain::kVersionRevision);
}

// The plug-in gets no answer either way: any throw from the write is dropped by guardedVoid.
void clsPlugin::Plugin_WriteFile(const QString& sFile, QString sData) {
    // Written to a new file that then replaces the old one, so a failed
    // write leaves the old file as it was.
    guardedVoid([&] { modMain::WriteWholeFile(sFile, sData); });
}
