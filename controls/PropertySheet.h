#pragma once

#include "controls/PropertySheetModel.h"
#include "controls/PropertySheetPainter.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QScrollBar;

// A categorised two-column grid of named values with a description area.
// The host fills it with Add after Clear; every value is edited in place, and
// each committed change rebuilds one text from all values (a start tag's
// attributes, or style-sheet declarations) and hands it over with Change.
//
// The grid draws itself into an image on every repaint; the paint event only
// copies that image. Keyboard focus rests on an out-of-sight focus holder
// whenever no value is being typed.
class PropertySheet : public QWidget {
    Q_OBJECT
public:
    explicit PropertySheet(QWidget* parent = nullptr,
                           PropertySheetVariant variant = PropertySheetVariant::MainProgram);
    ~PropertySheet() override;

    void Add(int PropertyType, const QString& Caption, const QString& Desc, const QString& Category,
             const QString& DefaultItems = QString(), const QString& InitValue = QString());
    void Clear();
    void ClearValues();
    void Refresh();

    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool ColorAlignLeft() const { return m_colorAlignLeft; }
    void setColorAlignLeft(bool alignLeft) { m_colorAlignLeft = alignLeft; }
    int Count() const { return m_model.Count(); }
    QWidget* hWnd() { return this; }
    QString NoItemsMessage() const { return m_paint.noItemsMessage; }
    void setNoItemsMessage(const QString& message);
    int OutputStyle() const { return m_outputStyle; }
    void setOutputStyle(int style) { m_outputStyle = style; }
    bool QuotedColors() const { return m_quotedColors; }
    void setQuotedColors(bool quoted) { m_quotedColors = quoted; }
    QString SelectedItem() const;
    void setSelectedItem(const QString& name);
    int Splitter() const { return m_splitter; }
    void setSplitter(int height);
    QString StyleLineIndent() const { return m_styleLineIndent; }
    void setStyleLineIndent(const QString& indent) { m_styleLineIndent = indent; }
    QString TagName() const { return m_tagName; }
    void setTagName(const QString& name) { m_tagName = name; }
    QString Value(int index) const { return m_model.Value(index); }
    QString Value(const QString& key) const { return m_model.Value(key); }
    // Sets a row's value without raising Change. The selected row's edit box
    // shows the new value, so that leaving the row later does not commit the
    // text it showed before.
    void setValue(int index, const QString& value);
    void setValue(const QString& key, const QString& value) { setValue(m_model.find(key), value); }

    // Selects row n (0: none), committing a pending edit of the old row.
    void SelectRow(int n);
    // Builds the output from every row and raises Change.
    void RaiseChange();
    // Commits a value typed into the selected row and not yet confirmed, as
    // Enter would: a save, a close, a change of view or a host replacing
    // what the grid shows must not lose it.
    void CommitPendingEdit();
    // The answer to EditStyle: the row it was raised for, should the grid
    // show a row of that name, takes the value and commits it as typed. The
    // host sees to it that the grid shows what the value was edited for.
    void StyleEdited(const QString& value);

    void SelectNextRow();
    void SelectPreviousRow();
    void SelectFirstRow();
    void SelectLastRow();
    void SelectPageDown();
    void SelectPageUp();

    const PropertySheetModel& model() const { return m_model; }
    const PropertySheetGeometry& geometryOfLastRepaint() const { return m_geometry; }
    const PropertySheetPaintState& paintState() const { return m_paint; }
    const QImage& image() const { return m_image; }
    bool controlHasFocus() const { return m_hasFocus; }

signals:
    // A value was committed by the user. What the handler leaves in the
    // arguments is ignored.
    void Change(QString& Output, int& Offset, int& OffsetLength);
    // The three-dots button of a style-text row was released over it. The
    // host edits the value and answers with StyleEdited, which may come
    // after the grid has shown other rows meanwhile.
    void EditStyle(const QString& StyleText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createChildren();
    QSize clientSize() const;
    int rowHeight() const;
    PropertySheetGeometry layOut();
    void repaintSheet();
    void placeEditBox();
    void placeScrollBar();
    void placeChildrenOnResize();
    void hideEditBox();

    bool isPropertyRow(int n) const;
    void storeValue(int n, const QString& value);
    void commitEdit();
    void onFocusChanged(QWidget* old, QWidget* now);
    void onScrollValueChanged(int value);

    void pressOnRow(const QPoint& at);
    void releaseButton1(const QPoint& at);
    void releaseButton2(const QPoint& at);
    bool stillSelected(int n, const QString& caption) const;
    void browseFile();
    void pickColor();
    void editStyle();
    QStringList dropDownEntries(bool forButton2) const;
    void openDropDown(const QStringList& entries, const PropertySheetButton& opener);
    void closeDropDownInto(bool restore);

    bool focusHolderKey(QKeyEvent* event);
    bool editBoxKey(QKeyEvent* event);
    bool dropDownKey(QKeyEvent* event);
    bool splitterMouse(QEvent* event);
    void fold(int category, bool expanded);

    PropertySheetModel m_model;
    PropertySheetGeometry m_geometry;
    PropertySheetPaintState m_paint;
    QImage m_image;

    QLineEdit* txtFocus = nullptr;
    QLineEdit* txtVisible = nullptr;
    QListWidget* lstDropDown = nullptr;
    QScrollBar* VScroll = nullptr;
    QWidget* picSplitter = nullptr;
    QStringList lstSortedFonts;

    bool m_colorAlignLeft = false;
    bool m_editMousePressed = false;
    bool m_holderJustLostFocus = false;
    bool m_hasFocus = false;
    bool m_quotedColors = false;
    bool m_settingScroll = false;
    bool m_fillingList = false;
    bool m_selectingRow = false;
    int m_borderStyle = 0;
    int m_outputStyle = 0;
    int m_splitter = 60;
    int m_splitterGrab = -1;
    QString m_tagName;
    QString m_styleLineIndent;
    QString m_restoreText;
    QString m_styleEditedFor; // the caption of the row whose value is in the host's style editor
    QString m_listRestoreText;
};
