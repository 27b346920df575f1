#pragma once

#include "Dev/Plugins/common/IPlugin.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>

class QTreeWidget;
class QWidget;

namespace tq {

// The host object the main program hands to a plug-in's StartPlugin: the
// plug-in reaches the main program through these members only. The order is
// the interface's (a property's reader comes before its writer); a member
// that fails answers its empty value ("", 0, false, a null picture) and
// never throws. Window handles are the owner widgets, list views the
// program's report lists. Optional arguments the plug-in leaves out read as
// "", 0 and false.
class IPluginHost {
public:
    // Creating and running the plug-in, and its descriptive properties as
    // the host forwards them.
    virtual Truth CreatePlugin(const QString& sPluginName, const QString& sParameter = QString()) = 0;
    virtual Truth StartPlugin(std::int32_t CallingType = CT_NORMAL) = 0;
    virtual QString Category() = 0;
    virtual QString Comments() = 0;
    virtual QString CompanyName() = 0;
    virtual QString FileDescription() = 0;
    virtual QIcon Icon() = 0;
    virtual Truth IsNewDocumentWizardElement() = 0;
    virtual QString LegalCopyright() = 0;
    virtual QString LegalTrademarks() = 0;
    virtual QString MenuCaption() = 0;
    virtual QString Name() = 0;
    virtual QString version() = 0;

    // The main program's services.
    virtual QString Plugin_BrowseForFolder(QWidget* hwndParent) = 0;
    virtual std::int32_t Plugin_CallingType() = 0;
    // The colour dialog, starting at startColor (-1: at its own default).
    virtual std::int32_t Plugin_ColorDialog(QWidget* hwndParent, std::int32_t startColor) = 0;
    virtual QString Plugin_ConfigPath() = 0;
    virtual Truth Plugin_CopyFile(const QString& sFrom, const QString& sTo, Truth Silent) = 0;
    virtual QString Plugin_CurrentDocumentFilename() = 0;
    virtual std::int32_t Plugin_CurrentDocumentSelLength() = 0;
    virtual void Plugin_CurrentDocumentSelLength(std::int32_t New_SelLength) = 0;
    virtual std::int32_t Plugin_CurrentDocumentSelStart() = 0;
    virtual void Plugin_CurrentDocumentSelStart(std::int32_t New_SelStart) = 0;
    virtual QString Plugin_CurrentDocumentSelText() = 0;
    virtual void Plugin_CurrentDocumentSelText(const QString& New_SelText) = 0;
    virtual QString Plugin_CurrentDocumentText() = 0;
    virtual void Plugin_CurrentDocumentText(const QString& New_Text) = 0;
    virtual std::int32_t Plugin_CurrentDocumentType() = 0;
    virtual QString Plugin_CurrentProjectFile() = 0;
    virtual QString Plugin_CurrentProjectName() = 0;
    virtual void Plugin_CurrentProjectReload() = 0;
    virtual std::int32_t Plugin_CustomColor(std::int32_t Index) = 0;
    virtual QString Plugin_Decrypt(const QString& sText, std::int32_t Key) = 0;
    virtual std::int32_t Plugin_DocumentCount() = 0;
    virtual QString Plugin_Encrypt(const QString& sText, std::int32_t Key) = 0;
    virtual QString Plugin_FileOnly(const QString& sFile) = 0;
    virtual QString Plugin_GetFileDate(std::int32_t dwLowDateTime, std::int32_t dwHighDateTime) = 0;
    virtual QString Plugin_GetFileExtension(const QString& sFile) = 0;
    virtual QString Plugin_GetFileSizeKBStr(std::int32_t FileSize) = 0;
    virtual QString Plugin_GetMRURLs() = 0;
    virtual QString Plugin_GetRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                       const QVariant& sDefaultValue) = 0;
    virtual QString Plugin_GetTQRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                         const QVariant& sDefaultValue) = 0;
    virtual QString Plugin_ImagesPath() = 0;
    virtual std::int32_t Plugin_InterfaceVersion() = 0;
    virtual Truth Plugin_IsDocumentOpen(const QString& sFile) = 0;
    virtual QString Plugin_ListView_GetItem(QTreeWidget* hWnd, std::int32_t hItem, std::int32_t hSubItem) = 0;
    virtual void Plugin_ListView_SelectAll(QTreeWidget* hWnd, Truth DoSelect) = 0;
    virtual void Plugin_ListView_SetFlatHeader(QTreeWidget* hWnd) = 0;
    virtual void Plugin_ListView_SortItems(QTreeWidget* lvwFiles, std::int32_t ColumnIndex,
                                           Truth DoNotReverseOrder = TruthFalse) = 0;
    virtual QPixmap Plugin_LoadResPicture(const QString& Id, std::int32_t ResType) = 0;
    virtual QString Plugin_LoadResString(std::int32_t Id) = 0;
    virtual QString Plugin_Name() = 0;
    virtual void Plugin_NewDocument() = 0;
    virtual Truth Plugin_OpenDocument(const QString& sFile) = 0;
    virtual QString Plugin_Parameter() = 0;
    virtual QString Plugin_PathOnly(const QString& sFile) = 0;
    // sList loses the item and its delimiter.
    virtual QString Plugin_PopItem(QString& sList, const QString& sDelimiter) = 0;
    virtual QString Plugin_ProgramPath() = 0;
    virtual QString Plugin_PublishScan(const QString& sText, const QString& sPath) = 0;
    virtual QString Plugin_ReadFile(const QString& sFile) = 0;
    virtual QString Plugin_RelativePath(const QString& sFile, const QString& sPath) = 0;
    virtual QString Plugin_RelativeWebPath(const QString& sFile, const QString& sPath) = 0;
    virtual Truth Plugin_SaveRegEntry(const QString& KeyName, const QString& SubKeyName,
                                      const QVariant& SubKeyValue) = 0;
    virtual Truth Plugin_SaveTQRegEntry(const QString& KeyName, const QString& SubKeyName,
                                        const QVariant& SubKeyValue) = 0;
    virtual void Plugin_SetNewTQTempLocation(const QString& sFile = QString()) = 0;
    virtual void Plugin_UpdateMRURLs(const QString& sURL) = 0;
    virtual QString Plugin_Version() = 0;
    virtual void Plugin_WriteFile(const QString& sFile, QString sData) = 0;
    // Plugin_PublishScan a stretch at a time: BetweenPieces is called between
    // stretches of a long text, and answering false stops the scan, which
    // then answers an empty text. It comes after the members above, which a
    // plug-in built before it finds where they were.
    virtual QString Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                               const std::function<bool()>& BetweenPieces) = 0;

protected:
    // A plug-in never deletes the host object; its caller owns it.
    ~IPluginHost() = default;
};

} // namespace tq
