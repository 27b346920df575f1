// A plug-in for the tests: it asks the host object what a wizard would ask,
// acts on the current document as a wizard would, and writes every answer,
// one "name=value" line each, to "TQTestWizard.log" in the host's config
// folder. Built in several variants (TEST_WIZARD_VARIANT) for the host's
// refusals.
#include "Dev/Plugins/common/IPluginHost.h"
#include "Dev/Plugins/common/PluginFactory.h"

#include <QStringList>
#include <stdexcept>

#ifndef TEST_WIZARD_CAPTION
// Both defaults can be replaced by build defines; Name() is derived from the caption.
#define TEST_WIZARD_CAPTION "Test Wizard..."
#endif
#ifndef TEST_WIZARD_CATEGORY
#define TEST_WIZARD_CATEGORY "Wizard"
#endif

namespace {

#ifndef TEST_WIZARD_THROWS
// Maps TruthTrue and TruthFalse to words and any other value to its number, so an unexpected
// answer shows up raw in the log.
QString truthText(tq::Truth value) {
    return value == tq::TruthTrue    ? QStringLiteral("true")
           : value == tq::TruthFalse ? QStringLiteral("false")
                                     : QString::number(value);
}
#endif

// Each answer is gathered in StartPlugin; the remaining methods only return fixed or
// build-selected metadata.
class TestWizard : public tq::IPlugin {
public:
    tq::Truth StartPlugin(tq::IPluginHost& host) override {
#ifdef TEST_WIZARD_THROWS
        (void)host;
        // In this variant nothing is asked or logged; the host just gets the exception.
        throw std::runtime_error("the test wizard fails");
#else
        QStringList log;
        // Log lines keep the order of the note calls.
        const auto note = [&log](const char* name, const QString& value) {
            log << QString::fromLatin1(name) + u'=' + value;
        };
        note("InterfaceVersion", QString::number(host.Plugin_InterfaceVersion()));
        note("Name", host.Plugin_Name());
        note("Version", host.Plugin_Version());
        note("CallingType", QString::number(host.Plugin_CallingType()));
        note("Parameter", host.Plugin_Parameter());
        note("DocumentCount", QString::number(host.Plugin_DocumentCount()));
        note("Filename", host.Plugin_CurrentDocumentFilename());
        note("Type", QString::number(host.Plugin_CurrentDocumentType()));
        note("SelStart", QString::number(host.Plugin_CurrentDocumentSelStart()));
        note("SelLength", QString::number(host.Plugin_CurrentDocumentSelLength()));
        // The selection is read before it is replaced with itself wrapped in <B>. The selection
        // start and whole text after that write then show how the host applied it.
        const QString selected = host.Plugin_CurrentDocumentSelText();
        note("SelText", selected);
        host.Plugin_CurrentDocumentSelText(QStringLiteral("<B>") + selected + QStringLiteral("</B>"));
        note("SelStartAfter", QString::number(host.Plugin_CurrentDocumentSelStart()));
        note("TextAfter", host.Plugin_CurrentDocumentText());
        // The value keeps its spaces so that ReadBack shows exactly what the host stored and
        // returned.
        note("Saved", truthText(host.Plugin_SaveRegEntry(QString(), QStringLiteral("Answer"),
                                                         QStringLiteral(" 42 "))));
        note("ReadBack", host.Plugin_GetRegEntry(QString(), QStringLiteral("Answer"), QString()));
        // A missing key with a numeric default records how the host turns that default into text.
        note("Default", host.Plugin_GetRegEntry(QString(), QStringLiteral("Missing"), 125));
        note("General", host.Plugin_GetTQRegEntry(QStringLiteral("General"), QStringLiteral("Missing"), "x"));
        QString list = QStringLiteral(" a ; b ;c");
        // PopItem changes list in place; Rest logs what is left after the first item.
        note("Popped", host.Plugin_PopItem(list, QStringLiteral(";")));
        note("Rest", list);
        note("CustomColor16", QString::number(host.Plugin_CustomColor(16)));
        // Encrypting and then decrypting with the same key should give back "secret" if the round
        // trip holds.
        note("Scrambled", host.Plugin_Decrypt(host.Plugin_Encrypt(QStringLiteral("secret"), 38407), 38407));
        note("NegativeKey", host.Plugin_Encrypt(QStringLiteral("secret"), -1));
        note("Project", host.Plugin_CurrentProjectName());
        note("ConfigPath", host.Plugin_ConfigPath());
        // The log is written once, newline-joined with a trailing newline, and only if every
        // earlier call returned.
        host.Plugin_WriteFile(host.Plugin_ConfigPath() + QStringLiteral("TQTestWizard.log"),
                              log.join(u'\n') + u'\n');
        return tq::TruthTrue;
#endif
    }
    QString Category() override {
        return QStringLiteral(TEST_WIZARD_CATEGORY);
    }
    QString Comments() override {
        return QString();
    }
    QString CompanyName() override {
        return QStringLiteral("Velmora Software LLC");
    }
    QString FileDescription() override {
        return QStringLiteral("Records what the host answers.");
    }
    QIcon Icon() override {
        return QIcon();
    }
    tq::Truth IsNewDocumentWizardElement() override {
#ifdef TEST_WIZARD_NEW_DOCUMENT
        return tq::TruthTrue;
#else
        return tq::TruthFalse;
#endif
    }
    QString LegalCopyright() override {
        return QString();
    }
    QString LegalTrademarks() override {
        return QString();
    }
    QString MenuCaption() override {
        return QStringLiteral(TEST_WIZARD_CAPTION);
    }
    QString Name() override {
        // The default caption "Test Wizard..." gives "Test Wizard"; a caption such as "&Go..."
        // gives "Go".
        return MenuCaption().remove(QStringLiteral("...")).remove(u'&');
    }
    QString Version() override {
        return QStringLiteral("1.00.0001");
    }
};

} // namespace

TQ_PLUGIN_FACTORY(TestWizard)
