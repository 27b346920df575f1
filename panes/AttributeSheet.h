#pragma once

#include "mainwindow/LoaderSteps.h"
#include "panes/TagRewrite.h"

#include <QString>
#include <functional>

class TagDatabase;
class clsAttribute;
class clsTag;

// What the attribute sheet reads of the source editor at a caret move.
struct CaretTag {
    int DocType = 0;
    QString CurrentTagName; // upper case, empty outside a tag
    QString CurrentTag;     // the tag's text between "<" and ">"
    int TagStart = 0;       // 1-based position of the tag's "<"
    QString CurrentAttrName;
    QString OldCurrentAttrName;
};

// The categorised grid the sheet fills (the main window's property grid; a recording one in tests).
class AttributeGrid {
public:
    virtual ~AttributeGrid() = default;
    virtual void Clear() = 0;
    virtual void Add(int propertyType, const QString& caption, const QString& desc, const QString& category,
                     const QString& defaults, const QString& value) = 0;
    virtual void Refresh() = 0;
    virtual void SetTagName(const QString& name) = 0;
    virtual void SetValue(const QString& caption, const QString& value) = 0;
    virtual void SetSelectedItem(const QString& name) = 0;
};

// Where the grid is shown and the pages that follow the caret.
class AttributeSheetHost {
public:
    virtual ~AttributeSheetHost() = default;
    virtual int SidePaneView() const = 0;
    // Whether the grid's own pane beside the editor is shown.
    virtual bool StandaloneShown() const = 0;
    virtual void RedrawContextPage() = 0;
    virtual QString FrameCaption() const = 0;
    virtual void SetFrameCaption(const QString& caption) = 0;
    virtual void SetSidePaneCaption(const QString& caption) = 0;
};

// The attribute sheet: after every caret move it decides whether the grid is
// rebuilt from the tag database for the tag at the caret, only refilled with
// the value of the attribute at the caret and of the one just left, or left
// alone, and sets the caption of the grid's frame. A rebuild happens when the
// tag's name, its start or its text changed: a tag changed by other means
// (a paste, an undo) never keeps old values in rows that a later edit would
// write back.
class AttributeSheet {
public:
    AttributeSheet(const TagDatabase& tags, AttributeGrid& grid, AttributeSheetHost& host,
                   mainwindow::StepReporter report);

    void RefreshAttributeSheet(const CaretTag& caret, bool Force);
    // Whether the grid's pane is shown: a hidden grid is not rebuilt as the caret moves.
    bool gridShown() const;

    // The tag's text from its "<" with the grid's output written into it (see panes::TagWithOutput): only
    // the attributes whose rows changed are written, every other character stays as it was.
    panes::RewrittenTag WriteIntoTag(const QString& tagName, const QString& tagText, const QString& output,
                                     int entryOffset) const;

    // The row a definition gives: its property type and the kind its value is read with, or false when
    // the style has no row.
    static bool RowKind(const clsAttribute& definition, int& propertyType, int& valueKind);

private:
    class TagValues;
    using RowVisitor = std::function<void(int type, const clsAttribute& a, const QString& value)>;
    // Walks the rows of a definition in grid order, each with its value in the tag.
    void walkRows(const clsTag& tag, const TagValues& values, const RowVisitor& visit) const;
    bool rebuild(const CaretTag& caret, const QString& N, bool sameTag);
    void refill(const CaretTag& caret, const QString& N);
    void refillOne(const clsTag& tag, const QString& name, const TagValues& values);
    void setCaptions(const QString& frameCaption);

    const TagDatabase& m_tags;
    AttributeGrid& m_grid;
    AttributeSheetHost& m_host;
    mainwindow::StepReporter m_report;
    QString m_lastName;
    int m_lastStart = 0;
    QString m_lastText;
};
