#pragma once

#include "Dev/Plugins/common/IPluginHost.h"
#include "projects/PluginHostContext.h"

#include <memory>

class clsDocument;

// The host object: holds one plug-in instance for one registration, one
// listing or one run, and is the plug-in's way into the main program while
// its StartPlugin runs. Every member keeps its failures to itself and
// answers its empty value; nothing the plug-in throws gets past it.
class clsPlugin final : public tq::IPluginHost {
public:
    explicit clsPlugin(PluginHostContext context);
    ~clsPlugin();
    clsPlugin(const clsPlugin&) = delete;
    clsPlugin& operator=(const clsPlugin&) = delete;

    // Creates "<sPluginName>.IPlugin"; on failure warns "The plugin '<name>'
    // was not loaded successfully." (unless WarnOnFailure is off) and
    // answers false, with the reason in FailureReason().
    tq::Truth CreatePlugin(const QString& sPluginName, const QString& sParameter = QString()) override;
    // Runs the plug-in with this host object; false when there is no
    // instance, the plug-in fails or throws, or it answers false. A plug-in
    // that throws is reported, so a failed run never looks like nothing.
    tq::Truth StartPlugin(std::int32_t CallingType = tq::CT_NORMAL) override;
    bool WarnOnFailure = true;
    // Why the last CreatePlugin failed, as a clause ("it has no plug-in factory").
    const QString& FailureReason() const { return m_failure; }
    QString Category() override;
    QString Comments() override;
    QString CompanyName() override;
    QString FileDescription() override;
    QIcon Icon() override;
    tq::Truth IsNewDocumentWizardElement() override;
    QString LegalCopyright() override;
    QString LegalTrademarks() override;
    QString MenuCaption() override;
    QString Name() override;
    QString version() override;

    QString Plugin_BrowseForFolder(QWidget* hwndParent) override;
    std::int32_t Plugin_CallingType() override;
    std::int32_t Plugin_ColorDialog(QWidget* hwndParent, std::int32_t startColor) override;
    QString Plugin_ConfigPath() override;
    tq::Truth Plugin_CopyFile(const QString& sFrom, const QString& sTo, tq::Truth Silent) override;
    QString Plugin_CurrentDocumentFilename() override;
    std::int32_t Plugin_CurrentDocumentSelLength() override;
    void Plugin_CurrentDocumentSelLength(std::int32_t New_SelLength) override;
    std::int32_t Plugin_CurrentDocumentSelStart() override;
    void Plugin_CurrentDocumentSelStart(std::int32_t New_SelStart) override;
    QString Plugin_CurrentDocumentSelText() override;
    void Plugin_CurrentDocumentSelText(const QString& New_SelText) override;
    QString Plugin_CurrentDocumentText() override;
    void Plugin_CurrentDocumentText(const QString& New_Text) override;
    std::int32_t Plugin_CurrentDocumentType() override;
    QString Plugin_CurrentProjectFile() override;
    QString Plugin_CurrentProjectName() override;
    void Plugin_CurrentProjectReload() override;
    std::int32_t Plugin_CustomColor(std::int32_t Index) override;
    QString Plugin_Decrypt(const QString& sText, std::int32_t Key) override;
    std::int32_t Plugin_DocumentCount() override;
    QString Plugin_Encrypt(const QString& sText, std::int32_t Key) override;
    QString Plugin_FileOnly(const QString& sFile) override;
    QString Plugin_GetFileDate(std::int32_t dwLowDateTime, std::int32_t dwHighDateTime) override;
    QString Plugin_GetFileExtension(const QString& sFile) override;
    QString Plugin_GetFileSizeKBStr(std::int32_t FileSize) override;
    QString Plugin_GetMRURLs() override;
    QString Plugin_GetRegEntry(const QString& KeyName, const QString& SubKeyRef,
                               const QVariant& sDefaultValue) override;
    QString Plugin_GetTQRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                 const QVariant& sDefaultValue) override;
    QString Plugin_ImagesPath() override;
    std::int32_t Plugin_InterfaceVersion() override;
    tq::Truth Plugin_IsDocumentOpen(const QString& sFile) override;
    QString Plugin_ListView_GetItem(QTreeWidget* hWnd, std::int32_t hItem, std::int32_t hSubItem) override;
    void Plugin_ListView_SelectAll(QTreeWidget* hWnd, tq::Truth DoSelect) override;
    void Plugin_ListView_SetFlatHeader(QTreeWidget* hWnd) override;
    void Plugin_ListView_SortItems(QTreeWidget* lvwFiles, std::int32_t ColumnIndex,
                                   tq::Truth DoNotReverseOrder = tq::TruthFalse) override;
    QPixmap Plugin_LoadResPicture(const QString& Id, std::int32_t ResType) override;
    QString Plugin_LoadResString(std::int32_t Id) override;
    QString Plugin_Name() override;
    void Plugin_NewDocument() override;
    tq::Truth Plugin_OpenDocument(const QString& sFile) override;
    QString Plugin_Parameter() override;
    QString Plugin_PathOnly(const QString& sFile) override;
    QString Plugin_PopItem(QString& sList, const QString& sDelimiter) override;
    QString Plugin_ProgramPath() override;
    QString Plugin_PublishScan(const QString& sText, const QString& sPath) override;
    QString Plugin_ReadFile(const QString& sFile) override;
    QString Plugin_RelativePath(const QString& sFile, const QString& sPath) override;
    QString Plugin_RelativeWebPath(const QString& sFile, const QString& sPath) override;
    tq::Truth Plugin_SaveRegEntry(const QString& KeyName, const QString& SubKeyName,
                                  const QVariant& SubKeyValue) override;
    tq::Truth Plugin_SaveTQRegEntry(const QString& KeyName, const QString& SubKeyName,
                                    const QVariant& SubKeyValue) override;
    void Plugin_SetNewTQTempLocation(const QString& sFile = QString()) override;
    void Plugin_UpdateMRURLs(const QString& sURL) override;
    QString Plugin_Version() override;
    void Plugin_WriteFile(const QString& sFile, QString sData) override;
    QString Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                       const std::function<bool()>& BetweenPieces) override;

    // The plug-in's own settings section for a key name: "Plugins\<Name>",
    // followed by "\<KeyName>" when the key name is not empty.
    QString PluginSection(const QString& KeyName);

private:
    // The active document, or nullptr when none is open.
    clsDocument* activeDocument() const;
    // The key of the project holding the selected node of the projects
    // tree; empty for no selection and for the root.
    QString selectedProjectKey() const;
    // Whether text written now is the starting text of a document this run
    // made: the document is current and nothing in it can be undone, so all
    // it holds came from the plug-in. Such text is loaded as an opened
    // document's is, and Undo cannot blank the page.
    bool takesStartingText() const;
    // Loads the text as the current document's own, the caret at `caret`.
    void loadStartingText(const QString& text, int caret);
    // Writes `after` over the editor's text `before` that starts at
    // `start`, putting in only the stretch in which they differ.
    void replaceChanged(int start, const QString& before, const QString& after);

    PluginHostContext m_context;
    std::unique_ptr<tq::IPlugin> m_instance;
    std::int32_t m_callingType = 0;
    QString m_parameter;
    QString m_component;
    QString m_failure;
    // The document Plugin_NewDocument made on this run.
    clsDocument* m_newDocument = nullptr;
};
