#pragma once

#include "Dev/Plugins/ScriptWizard/ScriptSplice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The nine effects of the script wizard: what each writes into the HEAD and
// the BODY, and what a page and the options must hold for it. What the user
// typed goes into script string literals escaped (a quote or a line break
// cannot end the literal), and into attribute values and a list option's
// text as text (MarkupEscape).
namespace ScriptEffects {

// One entry of the wizard's list, in list order.
struct Script {
    QString Key;
    QString Text;
    QString Icon; // the host's icon of that name
    QString Description;
};
const std::vector<Script>& Scripts();
// The entry of a key; the background fade for a key the list lacks.
const Script& ScriptOf(const QString& key);

struct Link {
    QString Description;
    QString URL;
};

// The options of every panel. Image paths are the web paths the document
// sees them by; other texts are as typed.
struct Options {
    int FadeStart = 255;
    int FadeEnd = 16777215;
    QString MsgBox = QStringLiteral("This message is displayed when the page is loaded.");
    QString SBScroll = QStringLiteral("This will be scrolled in the browser status bar.");
    QString TBScroll = QStringLiteral("This will be scrolled in a textbox.");
    QString LinkURL;
    QString NormalImage;
    QString OverImage;
    int ImageNumber = 1; // 1 to 9999, drawn afresh for each run
    QList<Link> URLs;
    QStringList Images;
    QString RotationDelay = QStringLiteral("5");
    QStringList Slides;
    QString SlideDelay = QStringLiteral("3");
    QString SlideURL;
};

// What an effect writes: its BODY change and the lines of its script block.
struct Effect {
    ScriptSplice::BodyChange Body;
    QStringList Lines;
};
Effect Build(const QString& key, const Options& options);

// Why a page or the options cannot take an effect, in the order checked.
enum class Refusal { None, NoHead, NoBody, NoURL, NoImage, NoMessage, RotationDelay, SlideDelay, SameNames };
Refusal Check(const QString& key, const ScriptSplice::Anchors& at, const Options& options);

// SameNames when a script of the page already defines a function of the
// effect's under its name but otherwise (another effect's, or the user's):
// the later definition would replace the earlier one, and one of the two
// would stop working without a word. The same function again is no harm.
Refusal CheckScripts(const QString& page, const QString& key, const Options& options);
QString Warning(Refusal refusal);

// A delay the scripts can use: a number of seconds, 0 or more, in decimal
// with an optional fraction after ".", blanks around it allowed.
bool IsDelay(const QString& typed);

// The effect put in place as one edit of the page, for a page and anchors
// (Locate's) that Check accepted.
PageEdit Edit(const QString& page, const ScriptSplice::Anchors& at, const QString& key,
              const Options& options);

// The whole page with that edit made.
QString Apply(const QString& page, const ScriptSplice::Anchors& at, const QString& key,
              const Options& options);

} // namespace ScriptEffects
