/*
 * Sets up each test: a shown, active 400 by 420 window whose only child is a PropertySheet filling
 * it, with each Change emission copied into changes. The helpers fill the sheet with the IMG tag's
 * rows in four groups. They look rows up by caption through the sheet's model and find child
 * widgets by object name. They click rows and paintState buttons at points worked out from their
 * rectangles. The row helpers need the caption to have been added and the sheet refreshed first,
 * since they read positions from the model.
 */
#pragma once

#include "controls/PropertySheet.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

// Holds one Change emission: the output text and the offset and length that came with it.
struct SheetChange {
    QString Output;
    int Offset;
    int OffsetLength;
};

// A shown, active window holding one grid, with every Change recorded.
class PropertySheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet covers the whole window, so sheet and window coordinates are the same. The
        // tests' 400 and 420 rely on this.
        window.resize(400, 420);
        sheet = new PropertySheet(&window);
        sheet->setGeometry(0, 0, 400, 420);
        // Change hands its arguments as non-const references, and the lambda copies their values
        // at the moment of emission.
        QObject::connect(sheet, &PropertySheet::Change, [this](QString& output, int& offset, int& length) {
            changes.push_back({output, offset, length});
        });
        window.show();
        window.activateWindow();
        // Focus and highlight checks need an active window, so SetUp stops here if activation
        // times out.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    }

    // The attributes of an IMG tag, as the attribute pane would add them.
    void fillImg() {
        // Clear comes first so the rows replace anything added before. The fifth argument holds
        // pipe-separated entries for the suggest and list rows, and the sixth the starting value.
        sheet->Clear();
        sheet->setTagName("IMG");
        sheet->Add(ptFile, "SRC", "Address of the picture.", "Attributes", "", "a.gif");
        sheet->Add(ptText, "ALT", "Text shown in place of the picture.", "Attributes", "", "x y");
        sheet->Add(ptNumber, "WIDTH", "Width in pixels.", "Attributes", "", "10");
        sheet->Add(ptNumberSuggest, "BORDER", "Border width.", "Attributes", "0|1|2");
        sheet->Add(ptList, "ALIGN", "Alignment.", "Attributes", "left| center |right");
        sheet->Add(ptFlag, "ISMAP", "Server-side image map.", "Attributes");
        sheet->Add(ptReadOnly, "ID", "Read-only here.", "Attributes", "", "pic");
        sheet->Add(ptColor, "BORDERCOLOR", "Colour of the border.", "Appearance", "", "Red");
        sheet->Add(ptStyle, "STYLE", "Inline style.", "Appearance");
        sheet->Add(ptURL, "LONGDESC", "Long description.", "Miscellaneous");
        sheet->Add(ptFont, "FACE", "A font.", "Miscellaneous");
        sheet->Add(ptText, "ONCLICK", "Script run on a click.", "Events");
        // Tests read row positions and geometryOfLastRepaint right after this call.
        sheet->Refresh();
    }

    int row(const QString& caption) const { return sheet->model().find(caption); }
    // Looks the row up by caption on every call, so it follows scrolling and later adds.
    const clsPropertyItem& item(const QString& caption) const { return sheet->model().item(row(caption)); }

    // Centre of the name cell of a row that is laid out.
    QPoint nameCell(const QString& caption) const {
        const auto& r = item(caption);
        // x 30 falls in the name column. y is the row's vertical middle, for example Top 20 and
        // Bottom 38 give 29.
        return QPoint(30, (r.Top + r.Bottom) / 2);
    }

    // findChild returns nullptr if no child has the name, so a renamed widget shows up as a crash
    // in the test that uses it.
    QWidget* focusHolder() const { return sheet->findChild<QWidget*>("txtFocus"); }
    QLineEdit* editBox() const { return sheet->findChild<QLineEdit*>("txtVisible"); }
    QListWidget* dropDown() const { return sheet->findChild<QListWidget*>("lstDropDown"); }

    // A key pressed where the keyboard focus is.
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    void select(const QString& caption) { QTest::mouseClick(sheet, Qt::LeftButton, {}, nameCell(caption)); }

    static QPoint centre(const PropertySheetButton& b) {
        // Integer division, so a 17-wide button from 380 to 397 is clicked at 388.
        return QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void clickButton1() { QTest::mouseClick(sheet, Qt::LeftButton, {}, centre(sheet->paintState().button1)); }
    void clickButton2() { QTest::mouseClick(sheet, Qt::LeftButton, {}, centre(sheet->paintState().button2)); }

    QStringList entries() const {
        // Lists the drop-down's texts in display order.
        QStringList texts;
        for (int i = 0; i < dropDown()->count(); ++i)
            texts << dropDown()->item(i)->text();
        return texts;
    }

    // The sheet is a Qt child of window, so it is deleted along with it.
    QWidget window;
    PropertySheet* sheet = nullptr;
    std::vector<SheetChange> changes;
};
