#include "Dev/Plugins/common/HostOutput.h"

#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/TextHelpers.h"

namespace HostOutput {

namespace {

// The host counts a line end as the two characters CR LF.
QString hostForm(const QString& text) {
    return WizardText::ToCrLf(text);
}

} // namespace

bool NewDocument() {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host)
        return false;
    const int before = host->Plugin_DocumentCount();
    host->Plugin_NewDocument();
    return host->Plugin_DocumentCount() == before + 1;
}

bool ReplaceSelection(const QString& text) {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host || host->Plugin_DocumentCount() == 0)
        return false;
    const int start = host->Plugin_CurrentDocumentSelStart();
    host->Plugin_CurrentDocumentSelText(text);
    const int caret = host->Plugin_CurrentDocumentSelStart();
    // The page is read once and looked at in place: on a large page each
    // copy of it costs.
    const QString page = host->Plugin_CurrentDocumentText();
    return caret >= start && modMain::ConvertLineEnds(page.mid(start, caret - start), 0) == hostForm(text);
}

bool ReplaceDocumentText(const QString& text) {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host || host->Plugin_DocumentCount() == 0)
        return false;
    host->Plugin_CurrentDocumentText(text);
    return hostForm(host->Plugin_CurrentDocumentText()) == hostForm(text);
}

} // namespace HostOutput
