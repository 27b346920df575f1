/*
 * The settings dialog's General page offers a choice among three default transfer modes and a
 * sorted list of file extensions sent in ASCII mode under Auto. Form_Load fills both from the
 * stored settings, each as its own step of a StepRunner. The Add and Remove buttons change only
 * the list inside the dialog. OK writes the mode and the list back before accepting, while Cancel
 * rejects without writing anything.
 */
#include "Dev/TQFtp/frmSettings.h"

#include "Dev/TQFtp/TransferModes.h"
#include "Dev/TQFtp/WindowSettings.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "platform/FileErrors.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "projects/shared/frmInput.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every refusal in this dialog is shown as an OK-only exclamation box.
void warn(const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

} // namespace

namespace ftp {

frmSettings::frmSettings(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("General"));

    auto* modes = new QGroupBox(QStringLiteral("Default Transfer Mode"), page);
    auto* modeColumn = new QVBoxLayout(modes);
    // A button's index is the stored mode value: Auto is "0", ASCII is "1" and Binary is "2", both
    // in Form_Load and in cmdOK_Click.
    const char* captions[3] = {"Auto", "ASCII", "Binary"};
    for (int i = 0; i < 3; ++i) {
        opgXFerMode[i] = new QRadioButton(QLatin1String(captions[i]), modes);
        modeColumn->addWidget(opgXFerMode[i]);
    }

    auto* extensionsBox = new QGroupBox(QStringLiteral("ASCII Transfer Mode File Extensions"), page);
    lstExt = new QListWidget(extensionsBox);
    // The list keeps itself sorted, so an added extension takes its sorted place and extensions()
    // returns them in that order.
    lstExt->setSortingEnabled(true);
    cmdAddExt = new QPushButton(QStringLiteral("&Add..."), extensionsBox);
    cmdRemoveExt = new QPushButton(QStringLiteral("&Remove"), extensionsBox);
    auto* Label6 =
        new QLabel(QStringLiteral("Files with these extensions with be considered text documents and "
                                  "will be transferred in ASCII mode when Auto mode is set."),
                   extensionsBox);
    Label6->setWordWrap(true);
    auto* side = new QVBoxLayout;
    side->addWidget(Label6);
    side->addWidget(cmdAddExt);
    side->addWidget(cmdRemoveExt);
    side->addStretch();
    auto* extensionRow = new QHBoxLayout(extensionsBox);
    extensionRow->addWidget(lstExt);
    extensionRow->addLayout(side);

    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->addWidget(modes);
    pageColumn->addWidget(extensionsBox);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs);
    column->addLayout(buttons);

    // The prompt that Add uses returns an empty string when the input box is closed without
    // saving, and cmdAddExt_Click treats that as nothing to add.
    AskExtension = [this] {
        const frmInput::Answer answer = frmInput::Ask(this, {QStringLiteral("New Text File Extension"), {}});
        return answer.ChangesSaved ? answer.text : QString();
    };
    connect(cmdAddExt, &QPushButton::clicked, this, &frmSettings::cmdAddExt_Click);
    connect(cmdRemoveExt, &QPushButton::clicked, this, &frmSettings::cmdRemoveExt_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSettings::Form_Load() {
    modMain::StepRunner steps;
    steps.run({
        [&] {
            const QString mode =
                modMain::GetRegEntry(kGeneralSection, QStringLiteral("DefaultTransferMode"), "0");
            // Only the exact texts "0", "1" and "2" are accepted; anything else, such as "3" or "
            // 1", fails this step with error 380 and leaves every mode button unchecked.
            const int index = mode == u"0" ? 0 : mode == u"1" ? 1 : mode == u"2" ? 2 : -1;
            if (index < 0)
                throw platform::VbError(380, platform::errorDescription(380));
            opgXFerMode[index]->setChecked(true);
        },
        [&] { lstExt->addItems(ExtensionsOf(AsciiList())); },
    });
}

QStringList frmSettings::extensions() const {
    QStringList items;
    for (int i = 0; i < lstExt->count(); ++i)
        items << lstExt->item(i)->text();
    return items;
}

void frmSettings::cmdAddExt_Click() {
    // The answer is lowercased and trimmed before any check, so " TXT " becomes "txt", and a blank
    // answer adds nothing.
    const QString extension = AskExtension().toLower().trimmed();
    if (extension.isEmpty())
        return;
    // The new extension is checked against the list as it stands in the dialog, not as stored; a
    // non-empty result is the reason shown.
    const QString refusal = ExtensionRefusal(extension, extensions());
    if (!refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    lstExt->addItem(extension);
}

void frmSettings::cmdRemoveExt_Click() {
    QListWidgetItem* selected = lstExt->currentItem();
    // The list can have a current item whose selection has been cleared, so both conditions are
    // needed before removing.
    if (!selected || !selected->isSelected()) {
        warn(QStringLiteral("Please select a file extension to remove first."));
        return;
    }
    if (IsRequiredExtension(selected->text())) {
        warn(QStringLiteral("This file extension is required and cannot be deleted."));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list widget.
    delete selected;
}

void frmSettings::cmdOK_Click() {
    modMain::StepRunner steps;
    steps.run({
        [&] {
            // With no button checked, as after a failed load, this falls through and saves "2"
            // (Binary).
            const QString mode = opgXFerMode[0]->isChecked()   ? QStringLiteral("0")
                                 : opgXFerMode[1]->isChecked() ? QStringLiteral("1")
                                                               : QStringLiteral("2");
            modMain::SaveRegEntry(kGeneralSection, QStringLiteral("DefaultTransferMode"), mode);
        },
        [&] {
            // The list is saved in its sorted order under ASCIIFiles.
            modMain::SaveRegEntry(kGeneralSection, QStringLiteral("ASCIIFiles"), AsciiListOf(extensions()));
        },
    });
    accept();
}

} // namespace ftp
