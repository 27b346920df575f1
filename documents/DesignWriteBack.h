#pragma once

#include "documents/MarkupUnits.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// Writes what was edited in the Design view back into the page's own
// source, and nothing else. The web engine reads the source into its own
// form: it lower-cases tags, quotes values, decodes entities, adds the tags
// the source leaves implied and mends bad nesting. Comparing the engine's
// text of the page as loaded with its text now gives what the user changed;
// lining the loaded text up with the source unit by unit tells where each
// change stands in the source. Each change replaces only the source of what
// changed; where the engine's text cannot be lined up with the source around
// a change, the smallest enclosing element that can is rewritten, and the
// unchanged parts of it are still copied from the source.
class DesignWriteBack {
public:
    struct Edit {
        int start = 0; // in the source
        int length = 0;
        QString text;
    };

    // The page as loaded, lined up with its source: worked out once a load
    // ends (it may take a while on a large page), used at every write-back.
    struct LinedUp {
        QString source;
        QString loaded;
        std::vector<design::MarkupUnit> sourceUnits, loadedUnits;
        std::vector<int> loadedToSource, sourceToLoaded;
    };
    static std::shared_ptr<const LinedUp> LineUp(const QString& source, const QString& loaded);

    // tagCase: 0 tags as the document writes them, 1 lower case, any other upper case.
    DesignWriteBack(std::shared_ptr<const LinedUp> page, const QString& now, int tagCase);
    DesignWriteBack(const QString& source, const QString& loaded, const QString& now, int tagCase);

    // One replacement covering every change; none when nothing changed.
    std::optional<Edit> Result();
    // The whole source with every change written in.
    QString Written();
    // The one replacement that makes text into wanted, covering no more than
    // where the two differ; it never parts a line end or the two halves of a
    // character. None when they are the same.
    static std::optional<Edit> Between(const QString& text, const QString& wanted);

private:
    struct Region {
        int a0, a1; // units of the loaded text
        int b0, b1; // units of the text now
        int s0, s1; // characters of the source
    };
    struct Tree {
        std::vector<int> parent; // the start tag holding each unit, -1 at the top
        std::vector<int> close;  // for a start tag, its end tag (itself when void or never closed)
    };

    static Tree treeOf(const std::vector<design::MarkupUnit>& units, QStringView text);
    std::vector<Region> hunks() const;
    // The changes with the blanks of the source beside typed text left out of them.
    std::vector<Region> sparingBlanks(const std::vector<Region>& changes) const;
    // One change of text lined up with the blanks around it, less the source's blanks.
    Region spareBlanks(Region region) const;
    // Whether blanks in the loaded units [a0, a1) are content, not layout.
    bool keepsSpaces(int a0, int a1) const;
    // The source range that the loaded units [a0, a1) stand for, when
    // replacing it loses nothing the loaded text does not hold there.
    std::optional<std::pair<int, int>> sourceRange(int a0, int a1) const;
    // The region itself when it lines up with the source, else the smallest
    // element around it that does, else the whole page.
    Region settle(Region region) const;
    QString render(const Region& region) const;
    QString renderTag(const design::MarkupUnit& unit) const;
    std::optional<QString> retouchedTag(const Region& region) const;
    QString quoted(const QString& value) const;
    // The innermost element of the loaded text holding the units [a0, a1) within it; -1 for none.
    int container(int a0, int a1) const;
    QString withLineEnds(QStringView text) const;
    void learnStyle() const;
    const Tree& tree0() const;
    const Tree& tree1() const;

    std::shared_ptr<const LinedUp> m_page;
    QStringView m_source, m_loaded;
    QString m_now;
    int m_tagCase;
    const std::vector<design::MarkupUnit>& m_us;
    const std::vector<design::MarkupUnit>& m_u0;
    std::vector<design::MarkupUnit> m_u1;
    const std::vector<int>& m_0toS;
    const std::vector<int>& m_Sto0;
    std::vector<int> m_0to1, m_1to0;
    mutable std::optional<Tree> m_tree0, m_tree1;
    // How the source writes its tags, read when a tag is first written.
    mutable bool m_styleLearnt = false;
    mutable bool m_upperCase = false;
    mutable bool m_unquoted = false;
    mutable bool m_slashVoids = false;
};
