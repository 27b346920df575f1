/*
 * Hands text and documents to the host and then asks the host whether the change took, by counting
 * documents or reading back what went in. Each function first takes the host from modPlugin::Host
 * and answers false when there is none; the text functions also answer false when no document is
 * open. PutBack only places the selection on the edit's stretch and leaves the rest to
 * ReplaceSelection.
 */
#include "Dev/Plugins/common/HostOutput.h"

#include "Dev/Plugins/common/PageEdit.h"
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
    // A document count one higher afterwards is the only sign that the host made the document; a
    // host that refused leaves the count as it was.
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
    // Once the selection text is set, the caret stands after the inserted text, so caret minus
    // start is the length of what went in. A caret before the start means the text did not land
    // where the selection began.
    const int caret = host->Plugin_CurrentDocumentSelStart();
    if (caret < start)
        return false;
    // What went in is read back alone: reading the page would cost what a
    // page of megabytes costs, however small the text.
    host->Plugin_CurrentDocumentSelStart(start);
    host->Plugin_CurrentDocumentSelLength(caret - start);
    const QString put = host->Plugin_CurrentDocumentSelText();
    // The caret is put back after the text, which is where the header promises to leave it.
    host->Plugin_CurrentDocumentSelStart(caret);
    // The text read back goes through ConvertLineEnds and the given text through hostForm, so the
    // two are compared as line ends whatever form the caller used.
    return modMain::ConvertLineEnds(put, 0) == hostForm(text);
}

bool PutBack(const PageEdit& edit) {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host || host->Plugin_DocumentCount() == 0)
        return false;
    host->Plugin_CurrentDocumentSelStart(std::int32_t(edit.at));
    host->Plugin_CurrentDocumentSelLength(std::int32_t(edit.removed));
    // Reading the start and length back catches a stretch the host would not select as asked, such
    // as one past the end of a text other than the one the edit was worked out from.
    if (host->Plugin_CurrentDocumentSelStart() != edit.at ||
        host->Plugin_CurrentDocumentSelLength() != edit.removed)
        return false;
    return ReplaceSelection(edit.text);
}

bool ReplaceDocumentText(const QString& text) {
    tq::IPluginHost* host = modPlugin::Host();
    if (!host || host->Plugin_DocumentCount() == 0)
        return false;
    host->Plugin_CurrentDocumentText(text);
    return hostForm(host->Plugin_CurrentDocumentText()) == hostForm(text);
}

} // namespace HostOutput
