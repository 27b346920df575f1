#include "tests/support/FakePluginHost.h"

#include "core/TextHelpers.h"
#include "platform/VbConvert.h"
#include "projects/shared/TextScrambler.h"
#include "tests/support/TestEnvironment.h"

namespace testenv {

namespace {

QString settingKey(const QString& key, const QString& value) {
    return key + u'|' + value;
}

// Stored as the settings store writes: an empty text as one blank.
void storeSetting(QMap<QString, QString>& settings, const QString& key, const QString& value,
                  const QVariant& data) {
    const QString text = data.toString();
    settings.insert(settingKey(key, value), text.isEmpty() ? QStringLiteral(" ") : text);
}

} // namespace

// Each host has a program folder of its own.
FakePluginHost::FakePluginHost() {
    static int hosts = 0;
    ProgramPath = makeTempDir(QStringLiteral("host%1").arg(++hosts)) + u'/';
}

QString FakePluginHost::Plugin_BrowseForFolder(QWidget*) {
    note("BrowseForFolder");
    return BrowsedFolder;
}

std::int32_t FakePluginHost::Plugin_CallingType() {
    note("CallingType");
    return CallingType;
}

std::int32_t FakePluginHost::Plugin_ColorDialog(QWidget* hwndParent, std::int32_t startColor) {
    note("ColorDialog");
    return ColorDialog ? ColorDialog(hwndParent, startColor) : -1;
}

QString FakePluginHost::Plugin_ConfigPath() {
    return ProgramPath + QStringLiteral("config/");
}

tq::Truth FakePluginHost::Plugin_CopyFile(const QString&, const QString&, tq::Truth) {
    return tq::TruthFalse;
}

QString FakePluginHost::Plugin_CurrentDocumentFilename() {
    return Current >= 0 ? DocumentFolder + QStringLiteral("document%1.html").arg(Current + 1) : QString();
}

std::int32_t FakePluginHost::Plugin_CurrentDocumentSelLength() {
    return Current >= 0 ? SelLength : 0;
}

void FakePluginHost::Plugin_CurrentDocumentSelLength(std::int32_t New_SelLength) {
    if (Current >= 0)
        SelLength = std::clamp<std::int32_t>(New_SelLength, 0, std::int32_t(CurrentText().size()) - SelStart);
}

std::int32_t FakePluginHost::Plugin_CurrentDocumentSelStart() {
    return Current >= 0 ? SelStart : 0;
}

void FakePluginHost::Plugin_CurrentDocumentSelStart(std::int32_t New_SelStart) {
    if (Current < 0)
        return;
    SelStart = std::clamp<std::int32_t>(New_SelStart, 0, std::int32_t(CurrentText().size()));
    SelLength = 0;
}

QString FakePluginHost::Plugin_CurrentDocumentSelText() {
    return CurrentText().mid(SelStart, SelLength);
}

void FakePluginHost::Plugin_CurrentDocumentSelText(const QString& New_SelText) {
    note("SelText");
    if (Current < 0)
        return;
    Documents[Current].replace(SelStart, SelLength, New_SelText);
    SelStart += std::int32_t(New_SelText.size());
    SelLength = 0;
}

QString FakePluginHost::Plugin_CurrentDocumentText() {
    return CurrentText();
}

void FakePluginHost::Plugin_CurrentDocumentText(const QString& New_Text) {
    note("DocumentText");
    if (Current < 0)
        return;
    Documents[Current] = New_Text;
    SelStart = std::min<std::int32_t>(SelStart, std::int32_t(New_Text.size()));
    SelLength = 0;
}

std::int32_t FakePluginHost::Plugin_CurrentDocumentType() {
    return Current >= 0 ? 0 : -1;
}

QString FakePluginHost::Plugin_CurrentProjectFile() {
    return {};
}

QString FakePluginHost::Plugin_CurrentProjectName() {
    note("CurrentProjectName");
    return ProjectName;
}

void FakePluginHost::Plugin_CurrentProjectReload() {
    note("CurrentProjectReload");
}

std::int32_t FakePluginHost::Plugin_CustomColor(std::int32_t Index) {
    return Index >= 0 && Index <= 16 ? CustomColors[std::size_t(Index)] : 0;
}

// The main program's scrambler, unsalted, as its host object does it.
QString FakePluginHost::Plugin_Decrypt(const QString& sText, std::int32_t Key) {
    return Key < 0 ? QString() : modMain::DecryptText(sText, Key, false);
}

std::int32_t FakePluginHost::Plugin_DocumentCount() {
    note("DocumentCount");
    return std::int32_t(Documents.size());
}

QString FakePluginHost::Plugin_Encrypt(const QString& sText, std::int32_t Key) {
    return Key < 0 ? QString() : modMain::EncryptText(sText, Key, false);
}

QString FakePluginHost::Plugin_FileOnly(const QString& sFile) {
    return sFile.mid(sFile.lastIndexOf(u'/') + 1);
}

QString FakePluginHost::Plugin_GetFileDate(std::int32_t, std::int32_t) {
    return {};
}

QString FakePluginHost::Plugin_GetFileExtension(const QString& sFile) {
    const qsizetype dot = sFile.lastIndexOf(u'.');
    return dot < 0 ? QString() : sFile.mid(dot + 1).toUpper();
}

QString FakePluginHost::Plugin_GetFileSizeKBStr(std::int32_t) {
    return {};
}

QString FakePluginHost::Plugin_GetMRURLs() {
    note("GetMRURLs");
    return RecentURLs.join(u';');
}

QString FakePluginHost::Plugin_GetRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                           const QVariant& sDefaultValue) {
    const QString key = settingKey(KeyName, SubKeyRef);
    return Settings.contains(key) ? platform::VbTrim(Settings.value(key)) : sDefaultValue.toString();
}

QString FakePluginHost::Plugin_GetTQRegEntry(const QString& KeyName, const QString& SubKeyRef,
                                             const QVariant& sDefaultValue) {
    const QString key = settingKey(KeyName, SubKeyRef);
    return HostSettings.contains(key) ? platform::VbTrim(HostSettings.value(key)) : sDefaultValue.toString();
}

QString FakePluginHost::Plugin_ImagesPath() {
    return ProgramPath + QStringLiteral("images/");
}

std::int32_t FakePluginHost::Plugin_InterfaceVersion() {
    note("InterfaceVersion");
    return InterfaceVersion;
}

tq::Truth FakePluginHost::Plugin_IsDocumentOpen(const QString&) {
    return tq::TruthFalse;
}

QString FakePluginHost::Plugin_ListView_GetItem(QTreeWidget*, std::int32_t, std::int32_t) {
    return {};
}

void FakePluginHost::Plugin_ListView_SelectAll(QTreeWidget*, tq::Truth) {}

void FakePluginHost::Plugin_ListView_SetFlatHeader(QTreeWidget*) {}

void FakePluginHost::Plugin_ListView_SortItems(QTreeWidget*, std::int32_t, tq::Truth) {}

QPixmap FakePluginHost::Plugin_LoadResPicture(const QString&, std::int32_t) {
    return {};
}

QString FakePluginHost::Plugin_LoadResString(std::int32_t) {
    return {};
}

QString FakePluginHost::Plugin_Name() {
    return QStringLiteral("Tamvex");
}

void FakePluginHost::Plugin_NewDocument() {
    note("NewDocument");
    if (RefuseNewDocument)
        return;
    Documents << QString();
    Current = int(Documents.size()) - 1;
    SelStart = SelLength = 0;
}

tq::Truth FakePluginHost::Plugin_OpenDocument(const QString&) {
    note("OpenDocument");
    return tq::TruthFalse;
}

QString FakePluginHost::Plugin_Parameter() {
    return Parameter;
}

QString FakePluginHost::Plugin_PathOnly(const QString& sFile) {
    return sFile.left(sFile.lastIndexOf(u'/') + 1);
}

QString FakePluginHost::Plugin_PopItem(QString& sList, const QString& sDelimiter) {
    return modMain::PopItem(sList, sDelimiter);
}

QString FakePluginHost::Plugin_ProgramPath() {
    return ProgramPath;
}

QString FakePluginHost::Plugin_PublishScan(const QString& sText, const QString&) {
    return sText;
}

QString FakePluginHost::Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                                   const std::function<bool()>&) {
    return Plugin_PublishScan(sText, sPath);
}

QString FakePluginHost::Plugin_ReadFile(const QString&) {
    return {};
}

QString FakePluginHost::Plugin_RelativePath(const QString& sFile, const QString&) {
    return sFile;
}

QString FakePluginHost::Plugin_RelativeWebPath(const QString& sFile, const QString&) {
    return sFile;
}

tq::Truth FakePluginHost::Plugin_SaveRegEntry(const QString& KeyName, const QString& SubKeyName,
                                              const QVariant& SubKeyValue) {
    note("SaveRegEntry");
    storeSetting(Settings, KeyName, SubKeyName, SubKeyValue);
    return tq::TruthTrue;
}

tq::Truth FakePluginHost::Plugin_SaveTQRegEntry(const QString& KeyName, const QString& SubKeyName,
                                                const QVariant& SubKeyValue) {
    note("SaveTQRegEntry");
    storeSetting(HostSettings, KeyName, SubKeyName, SubKeyValue);
    return tq::TruthTrue;
}

void FakePluginHost::Plugin_SetNewTQTempLocation(const QString& sFile) {
    note("SetNewTQTempLocation");
    TempLocation = sFile;
}

void FakePluginHost::Plugin_UpdateMRURLs(const QString& sURL) {
    note("UpdateMRURLs");
    const QString url = platform::VbTrim(sURL);
    if (url.isEmpty())
        return;
    RecentURLs.removeIf([&url](const QString& item) { return item.compare(url, Qt::CaseInsensitive) == 0; });
    RecentURLs.prepend(url);
    while (RecentURLs.size() > 20)
        RecentURLs.removeLast();
}

QString FakePluginHost::Plugin_Version() {
    return QStringLiteral("4.0.1");
}

void FakePluginHost::Plugin_WriteFile(const QString&, QString) {
    note("WriteFile");
}

} // namespace testenv
