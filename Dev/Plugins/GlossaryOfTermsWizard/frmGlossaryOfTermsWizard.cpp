/*
 * A one-step wizard that collects terms and definitions in a two-column list and writes a glossary
 * page into a new document. The list widget is the only store: Rows reads its items back in
 * display order for both insertion and Build. Add checks the typed text through GlossaryPage,
 * inserts the trimmed pair at its sorted place and clears the inputs. Remove deletes the selected
 * item. Finish opens a new document, replaces its selection with the page and sets the selection
 * start to 0.
 */
#include "Dev/Plugins/GlossaryOfTermsWizard/frmGlossaryOfTermsWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/Dialogs.h"
#include "platform/VbConvert.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QLineEdit* textBox(QWidget* page, const char* name, const QString& caption, int top) {
    auto* label = new QLabel(caption, page);
    // The label is set 45 lower than its box, for the label's text to line up with the box's.
    tq::frmPlugin::Place(label, 0, top + 45, 900, 255);
    auto* box = new QLineEdit(page);
    box->setObjectName(QLatin1String(name));
    tq::frmPlugin::Place(box, 950, top, 2800, 315);
    return box;
}

QPushButton* pageButton(QWidget* page, const char* name, const QString& caption, int top) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    tq::frmPlugin::Place(button, 3900, top, 1200, 345);
    return button;
}

} // namespace

frmGlossaryOfTermsWizard::frmGlossaryOfTermsWizard()
    : frmPlugin(QStringLiteral("Glossary of Terms Wizard"), 1) {
    // The controls stand at fixed places sized for the small dialog font.
    setFont(modMain::SmallDialogFont());
    Label1()->setText(QStringLiteral("Glossary of Terms Setup"));
    Label1()->adjustSize();
    QWidget* page = picFrame(0);
    auto* intro =
        new QLabel(QStringLiteral("Use this wizard to create a Glossary of Terms page.  Enter the terms and "
                                  "definitions you'd like in your glossary into the list below and press "
                                  "the Finish button to generate the Glossary of Terms page."),
                   page);
    intro->setWordWrap(true);
    Place(intro, 0, 0, 5100, 840);
    lvwDefs = new QTreeWidget(page);
    lvwDefs->setObjectName(QStringLiteral("lvwDefs"));
    lvwDefs->setHeaderLabels({QStringLiteral("Term"), QStringLiteral("Definition")});
    lvwDefs->setRootIsDecorated(false);
    lvwDefs->setSelectionMode(QAbstractItemView::SingleSelection);
    // Items cannot be edited in place, so the list changes only through Add and Remove, which
    // keeps its order sorted.
    lvwDefs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwDefs->setColumnWidth(0, Twips(1500));
    Place(lvwDefs, 0, 900, 5100, 2100);
    txtTerm = textBox(page, "txtTerm", QStringLiteral("Term"), 3090);
    txtDef = textBox(page, "txtDef", QStringLiteral("Definition"), 3480);
    cmdAdd = pageButton(page, "cmdAdd", QStringLiteral("&Add"), 3075);
    cmdRemove = pageButton(page, "cmdRemove", QStringLiteral("&Remove"), 3465);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { cmdAdd_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdRemove_Click(); }); });
}

void frmGlossaryOfTermsWizard::Form_Load() {
    // Without a host the header keeps its default look.
    if (tq::IPluginHost* host = modPlugin::Host())
        host->Plugin_ListView_SetFlatHeader(lvwDefs);
}

// Copies every item's two columns in display order; the sorted order therefore comes from where
// cmdAdd_Click inserted each item.
QList<GlossaryEntry> frmGlossaryOfTermsWizard::Rows() const {
    QList<GlossaryEntry> rows;
    for (int i = 0; i < lvwDefs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwDefs->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1)});
    }
    return rows;
}

void frmGlossaryOfTermsWizard::cmdAdd_Click() {
    if (const QString refusal = GlossaryPage::AddRefusal(txtTerm->text(), txtDef->text());
        !refusal.isEmpty()) {
        modPlugin::Warn(refusal);
        return;
    }
    const QString term = platform::VbTrim(txtTerm->text());
    // The trimmed values are stored, the same ones AddRefusal checked.
    auto* item = new QTreeWidgetItem({term, platform::VbTrim(txtDef->text())});
    // The index is computed over the items already present, before the new one goes in. With
    // "Apple" and "Cat" listed, "bat" goes in at 1.
    lvwDefs->insertTopLevelItem(int(GlossaryPage::InsertionIndex(Rows(), term)), item);
    txtTerm->clear();
    txtDef->clear();
    // Focus returns to the term box, ready for the next entry.
    txtTerm->setFocus();
}

void frmGlossaryOfTermsWizard::cmdRemove_Click() {
    const QList<QTreeWidgetItem*> selected = lvwDefs->selectedItems();
    // Single selection allows at most one selected item, and deleting a QTreeWidgetItem removes it
    // from the list. Nothing happens when no item is selected.
    if (!selected.isEmpty())
        delete selected.first();
}

void frmGlossaryOfTermsWizard::cmdFinish_Click() {
    // Without a new document the page would land in the user's own one.
    if (!HostOutput::NewDocument()) {
        modPlugin::Warn(QStringLiteral("No new document could be opened, so the page was not written."));
        return;
    }
    // The whole page, built from the list as it stands, replaces the new document's selection.
    if (!HostOutput::ReplaceSelection(GlossaryPage::Build(Rows()))) {
        modPlugin::Warn(QStringLiteral("The page could not be written into the new document."));
        return;
    }
    if (tq::IPluginHost* host = modPlugin::Host())
        host->Plugin_CurrentDocumentSelStart(0);
    // Reached only when both the new document and the write succeeded. On any failure the wizard
    // stays open with its list intact.
    Finish();
}
