#pragma once

// A host object for plug-in tests that need no main window: documents are
// plain texts with a selection, settings a map, and every call is recorded
// by name in order, so a test sees what a wizard asked and handed over.
#include "Dev/Plugins/common/IPluginHost.h"

#include <QMap>
#include <QStringList>
#include <array>
#include <functional>

namespace testenv {

class FakePluginHost : public tq::IPluginHost {
public:
    FakePluginHost();
    virtual ~FakePluginHost() = default;

    // What the host answers and holds; tests set and read these directly.
    std::int32_t InterfaceVersion = 1;
    std::int32_t CallingType = tq::CT_NORMAL;
    QString Parameter;
    QStringList Documents; // texts of the open documents
    int Current = -1;      // index of the current document
    // The folder the documents are saved in, with a trailing "/"; empty for
    // documents never saved, whose names have no folder.
    QString DocumentFolder;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
    bool RefuseNewDocument = false; // as a busy design view does
    QString ProjectName;
    QString ProgramPath; // with a trailing "/"
    QStringList RecentURLs;
    QMap<QString, QString> Settings; // by "<key name>|<value name>"
    // The main program's own settings (Plugin_GetTQRegEntry and
    // Plugin_SaveTQRegEntry), keyed alike.
    QMap<QString, QString> HostSettings;
    // What the folder dialog answers ("" as a cancel).
    QString BrowsedFolder;
    std::array<std::int32_t, 17> CustomColors{};
    // The colour dialog: by default cancelled (-1) and the colours kept.
    std::function<std::int32_t(QWidget*, std::int32_t startColor)> ColorDialog;
    QString TempLocation;
    QStringList Calls;

    QString CurrentText() const { return Current >= 0 ? Documents[Current] : QString(); }

    tq::Truth CreatePlugin(const QString&, const QString&) override { return tq::TruthFalse; }
    tq::Truth StartPlugin(std::int32_t) override { return tq::TruthFalse; }
    QString Category() override { return {}; }
    QString Comments() override { return {}; }
    QString CompanyName() override { return {}; }
    QString FileDescription() override { return {}; }
    QIcon Icon() override { return {}; }
    tq::Truth IsNewDocumentWizardElement() override { return tq::TruthFalse; }
    QString LegalCopyright() override { return {}; }
    QString LegalTrademarks() override { return {}; }
    QString MenuCaption() override { return {}; }
    QString Name() override { return {}; }
    QString version() override { return {}; }

    QString Plugin_BrowseForFolder(QWidget*) override;
    std::int32_t Plugin_CallingType() override;
    std::int32_t Plugin_ColorDialog(QWidget* hwndParent, std::int32_t startColor) override;
    QString Plugin_ConfigPath() override;
    tq::Truth Plugin_CopyFile(const QString&, const QString&, tq::Truth) override;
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
    QString Plugin_GetFileDate(std::int32_t, std::int32_t) override;
    QString Plugin_GetFileExtension(const QString& sFile) override;
    QString Plugin_GetFileSizeKBStr(std::int32_t) override;
    QString Plugin_GetMRURLs() override;
    QString Plugin_GetRegEntry(const QString& KeyName, const QString& SubKeyRef,
                               const QVariant& sDefaultValue) override;
    QString Plugin_GetTQRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                 const QVariant& sDefaultValue) override;
    QString Plugin_ImagesPath() override;
    std::int32_t Plugin_InterfaceVersion() override;
    tq::Truth Plugin_IsDocumentOpen(const QString&) override;
    QString Plugin_ListView_GetItem(QTreeWidget*, std::int32_t, std::int32_t) override;
    void Plugin_ListView_SelectAll(QTreeWidget*, tq::Truth) override;
    void Plugin_ListView_SetFlatHeader(QTreeWidget*) override;
    void Plugin_ListView_SortItems(QTreeWidget*, std::int32_t, tq::Truth) override;
    QPixmap Plugin_LoadResPicture(const QString&, std::int32_t) override;
    QString Plugin_LoadResString(std::int32_t) override;
    QString Plugin_Name() override;
    void Plugin_NewDocument() override;
    tq::Truth Plugin_OpenDocument(const QString&) override;
    QString Plugin_Parameter() override;
    QString Plugin_PathOnly(const QString& sFile) override;
    QString Plugin_PopItem(QString& sList, const QString& sDelimiter) override;
    QString Plugin_ProgramPath() override;
    QString Plugin_PublishScan(const QString& sText, const QString&) override;
    QString Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                       const std::function<bool()>&) override;
    QString Plugin_ReadFile(const QString&) override;
    QString Plugin_RelativePath(const QString& sFile, const QString&) override;
    QString Plugin_RelativeWebPath(const QString& sFile, const QString&) override;
    tq::Truth Plugin_SaveRegEntry(const QString& KeyName, const QString& SubKeyName,
                                  const QVariant& SubKeyValue) override;
    tq::Truth Plugin_SaveTQRegEntry(const QString& KeyName, const QString& SubKeyName,
                                    const QVariant& SubKeyValue) override;
    void Plugin_SetNewTQTempLocation(const QString& sFile) override;
    void Plugin_UpdateMRURLs(const QString& sURL) override;
    QString Plugin_Version() override;
    void Plugin_WriteFile(const QString&, QString) override;

private:
    void note(const char* member) { Calls << QString::fromLatin1(member); }
};

} // namespace testenv
