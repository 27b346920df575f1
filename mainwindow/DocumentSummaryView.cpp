/*
 * Sets up and takes down the document summary view in the main window's shared list, buttons and
 * base-address box. SetUpColumns builds the five columns with widths read from the settings.
 * TakeDown writes the current widths back under the same names before hiding the controls, so
 * widths last between showings. ShowButtons captions and shows the five shared buttons, and
 * RefillBaseURL reloads the address box from the recent addresses.
 */
#include "mainwindow/DocumentSummaryView.h"

#include "controls/HotButton.h"
#include "core/ListViewHelpers.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowStartup.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

const QString kWindow = QStringLiteral("Windows\\Main");

} // namespace

// Each entry is key, header text, default width and whether the column is right-aligned, in column
// order.
const DocumentSummaryView::Column DocumentSummaryView::Columns[5] = {
    {"Type", "Type", 125, false},
    {"Dependency", "Dependency", 250, false},
    {"Position", "Position", 60, false},
    {"Size", "Size", 75, true},
    {"VerificationStatus", "Verfication Status", 700, false},
};

const char* const DocumentSummaryView::ButtonCaptions[5] = {"Jump to Tag", "Verify Selected", "Stop",
                                                            "Select All", "Select None"};

// Settings number columns from 1, so column index 0 is stored as "DocSummaryColWidth1".
QString DocumentSummaryView::WidthSetting(int column) {
    return QStringLiteral("DocSummaryColWidth%1").arg(column);
}

void DocumentSummaryView::SetUpColumns() {
    QTreeWidget& list = *m_controls.lvwData;
    list.clear();
    list.setColumnCount(5);
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < 5; ++i) {
        const Column& column = Columns[i];
        header->setText(i, QString::fromLatin1(column.header));
        header->setData(i, Qt::UserRole, QString::fromLatin1(column.key));
        header->setTextAlignment(i,
                                 (column.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    list.setHeaderItem(header);
    list.header()->setMinimumSectionSize(0); // a stored width of 0 hides the column
    for (int i = 0; i < 5; ++i) {
        // The stored value is text. A negative number is clamped to 0, which hides the column.
        const QString stored = modMain::GetRegEntry(kWindow, WidthSetting(i + 1), Columns[i].defaultWidth);
        list.setColumnWidth(i, qMax(0, int(mainwindow::SettingNumber(stored))));
    }
}

void DocumentSummaryView::ShowButtons() {
    for (int i = 0; i < 5; ++i) {
        HotButton* button = m_controls.hbButton[std::size_t(i)];
        button->setCaption(QString::fromLatin1(ButtonCaptions[i]));
        button->show();
        button->Refresh();
    }
}

void DocumentSummaryView::SelectAllRows() {
    modMain::ListViewSelectAll(m_controls.lvwData, false);
}

void DocumentSummaryView::RefillBaseURL() {
    QComboBox& box = *m_controls.cboBaseURL;
    const QString kept = box.currentText();
    box.clear();
    QString recent = modMain::GetMRURLs();
    while (!recent.isEmpty()) {
        // PopItem takes the first ';'-separated address off recent each time, so the loop ends
        // when the list is used up. The text shown before the refill is put back afterwards.
        const QString address = modMain::PopItem(recent, QStringLiteral(";"));
        box.addItem(address);
    }
    box.setEditText(kept);
}

void DocumentSummaryView::TakeDown() {
    for (HotButton* button : m_controls.hbButton)
        button->hide();
    m_controls.cboBaseURL->hide();
    for (int i = 0; i < 5; ++i)
        modMain::SaveRegEntry(kWindow, WidthSetting(i + 1), m_controls.lvwData->columnWidth(i));
    m_controls.lvwData->hide();
}
