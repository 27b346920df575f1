#pragma once

#include "core/TagText.h"
#include "projects/PublishingTags.h"

#include <QDeadlineTimer>
#include <QString>

namespace modMain {

// The expansion of one text's publishing tags made a stretch at a time, so
// that the window can be drawn and a stop heard between stretches of a long
// page. Run to its end it gives the text ExpandTQTags gives, with the same
// warnings in the same order: ExpandTQTags is this run without a break.
class TQTagExpansion {
public:
    TQTagExpansion(const QString& sText, const QString& sPath, int Depth,
                   const PublishingTagsEnvironment& environment);

    // Expands on until the whole text is done (true) or the deadline has
    // passed (false); a tag is never left half done.
    bool Step(const QDeadlineTimer& until);
    // The expanded text, once Step has answered true.
    QString Result() const;

private:
    // What one tag's expansion asks of the walk.
    enum class Outcome { Replaced, Skipped, Ended };

    Outcome expandTag(qsizetype open, qsizetype close);
    void finish();

    const QString m_text;
    const QString m_path;
    const int m_depth;
    const PublishingTagsEnvironment m_environment;
    QString m_expanded;
    qsizetype m_copied = 0; // m_text before this stands in m_expanded
    qsizetype m_from = 0;   // where the search for the next tag goes on
    TagCloseMemo m_tagEnds;
    bool m_done = false;
};

} // namespace modMain
