#pragma once

#include "Dev/Plugins/TableWizard/CellGrid.h"
#include "Dev/Plugins/TableWizard/TableMarkup.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <QPoint>
#include <optional>

class HotButton;
class PreviewPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;
class QToolButton;
class SampleGrid;

// The table wizard: a data source and its format, the grid's rows, columns
// and spans, the table's and each cell's attributes, and a preview; Finish
// puts the TABLE markup in place of the document's selection. The cell
// editor and the cells meet only in SelectCell.
class frmTableWizard : public tq::frmPlugin {
    Q_OBJECT
public:
    frmTableWizard();

    // Stores the editor into the selected cell, then selects (Column, Row)
    // (its owner when covered; 0, 0 for none) and loads the editor from it.
    void SelectCell(int Column, int Row);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildSourcePage();
    void BuildFormatPage();
    void BuildSetupPage();
    void BuildTablePage();
    void BuildCellPage();
    void BuildPreviewPage();
    QScrollBar* AddSpin(QWidget* page, int left, int top, QLabel*& label, int labelLeft, int labelTop);
    QLabel* AddLabel(QWidget* page, const QString& text, int left, int top, int width = 0, int height = 0);
    QLineEdit* AddText(QWidget* page, const QString& name, int left, int top, int width);
    QComboBox* AddCombo(QWidget* page, const QStringList& items, int left, int top);

    void GoToPage(int Page);
    bool LoadImportData();
    bool ParseImportData();
    // The markup of the grid and the attributes as the pages hold them, or
    // the warning that refuses a number in them, made beside the window: a
    // grid of thousands of cells takes a tenth of a second and more. Nothing
    // when Cancel or an ending came first.
    std::optional<CheckedMarkup> MarkupAside(bool Preview) const;
    // Stores the cell editor and shows the table's sample; false, and the
    // warning shown, when a number refuses it, or when it was stopped.
    bool ShowPreview();
    void StoreEditor();
    void UpdateSpanLimits(QScrollBar* spin, QLabel* label, int largest, int value);
    void Redraw();
    void ColumnsChanged(int value);
    void RowsChanged(int value);
    void ColspanChanged(int value);
    void RowspanChanged(int value);
    void CellPressed(int column, int row);
    void Browse();
    int ImportChoice() const;
    TableAttributes TableFields() const;
    // True for no warning; otherwise shows it, and the step stays.
    bool NumbersRead(const QString& warning);

    int CurrentPage = 0;
    CellGrid Cells;
    bool Loaded = false;
    QPoint Selected; // SelColumn, SelRow; 0, 0 when none
    bool SkipColspanChange = false;
    bool SkipRowspanChange = false;

    SampleGrid* picSample;
    QRadioButton* opgImport[4];
    QLineEdit* txtFile;
    QToolButton* cmdBrowse;
    QPlainTextEdit* txtData;
    QRadioButton* opgDelimiter[3];
    QPlainTextEdit* txtDelimiter;
    QScrollBar* vsbRows;
    QScrollBar* vsbColumns;
    QScrollBar* vsbColspan;
    QScrollBar* vsbRowspan;
    QLabel* lblRows;
    QLabel* lblColumns;
    QLabel* lblColspan;
    QLabel* lblRowspan;
    QLineEdit* txtWidth;
    QLineEdit* txtCellspacing;
    QLineEdit* txtCellpadding;
    QLineEdit* txtBorder;
    QComboBox* cboAlign;
    QComboBox* cboFrame;
    QComboBox* cboRules;
    QCheckBox* chkBGColor;
    QCheckBox* chkBorderColor;
    HotButton* hbBGColor;
    HotButton* hbBorderColor;
    QLineEdit* txtTDContent;
    QCheckBox* chkTDHeader;
    QComboBox* cboTDAlign;
    QComboBox* cboTDVAlign;
    QCheckBox* chkTDNoWrap;
    QLineEdit* txtTDWidth;
    QCheckBox* chkTDBGColor;
    HotButton* hbTDBGColor;
    QCheckBox* chkInsertSampleData;
    PreviewPage* brwWebBrowser;
};
