// The script wizard's text work without a window: where an effect goes in a
// page, the five kinds of BODY change, the checks and their order, and the
// whole page each effect makes, compared byte for byte with stored pages,
// parsed by node and read by tidy.
#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using ScriptEffects::Options;
using ScriptEffects::Refusal;
using ScriptSplice::Anchors;
using ScriptSplice::BodyChange;
using Kind = ScriptSplice::BodyChangeKind;

// This page is the input of every stored-page case. It uses CRLF line ends and a BODY tag that
// already has an attribute, so changing it changes every expected page.
const QString kPage =
    QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Test</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">"
                   "\r\n<P>Text</P>\r\n</BODY>\r\n</HTML>\r\n");

// Reads the stored page of that name from the test source tree. If the file does not open, the
// expectation fails and an empty string is returned, so the comparison fails as well.
QString golden(const QString& name) {
    QFile file(QStringLiteral(TAMVEX_TEST_SOURCE_DIR "/scriptwizard/golden/") + name + ".html");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The lines of a page's script block, between its opening and closing lines.
QString scriptOf(const QString& page) {
    // The slice starts just past the opening comment line and stops before the line that closes
    // the script, leaving only the script's own lines.
    const QString open = QStringLiteral("<!-- Hide from old browsers\r\n");
    const qsizetype start = page.indexOf(open) + open.size();
    return page.mid(start, page.indexOf(QStringLiteral("// --></SCRIPT>")) - start);
}

// What node says of a script it only parses; "" when it parses.
QString nodeCheck(const QString& script) {
    // Writes the script to a fresh temporary file and runs node with --check, which parses it
    // without running it. Exit code 0 gives an empty string; otherwise node's error output becomes
    // the failure message. A write failure or a timeout also returns a non-empty reason, so the
    // case fails rather than passes silently.
    const QString path = testenv::makeTempDir("node") + "/block.js";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
        return "could not write " + path;
    file.close();
    QProcess node;
    node.start("node", {"--check", path});
    if (!node.waitForFinished(testenv::kWaitMs))
        return "node did not finish";
    return node.exitCode() == 0 ? QString() : QString::fromUtf8(node.readAllStandardError());
}

// The name selects the stored page file, the key selects the effect, and the options are the
// effect's inputs.
struct GoldenCase {
    const char* name;
    const char* key;
    Options options;
};

// Starts from default Options and lets the lambda set fields, so each case states only what
// differs from the defaults.
Options with(const std::function<void(Options&)>& set) {
    Options options;
    set(options);
    return options;
}

// Every effect has a default case. Each one that writes user text into the page also gets a case
// with the shared hostile text in those fields. Padded values such as " next.html " and " 2.5 "
// show in the stored pages exactly what the effect keeps of surrounding spaces.
std::vector<GoldenCase> goldenCases() {
    const QString hostile = testenv::kHostileText;
    return {
        {"bgcolorfade-default", "bgcolorfade", {}},
        {"msgbox-default", "msgbox", {}},
        {"msgbox-hostile", "msgbox", with([&](Options& o) { o.MsgBox = hostile; })},
        {"sbscroll-default", "sbscroll", {}},
        {"sbscroll-hostile", "sbscroll", with([&](Options& o) { o.SBScroll = hostile; })},
        {"tbscroll-default", "tbscroll", {}},
        {"tbscroll-hostile", "tbscroll", with([&](Options& o) { o.TBScroll = hostile; })},
        {"textclock-default", "textclock", {}},
        {"changingimage-default", "changingimage", with([](Options& o) {
             o.LinkURL = " next.html ";
             o.NormalImage = "images/off.gif";
             o.OverImage = "images/on.gif";
             o.ImageNumber = 1234;
         })},
        {"changingimage-hostile", "changingimage", with([&](Options& o) {
             o.LinkURL = o.NormalImage = o.OverImage = hostile;
             o.ImageNumber = 1;
         })},
        {"dropdownmenu-default", "dropdownmenu", with([](Options& o) {
             o.URLs = {
                 {"Home", "index.html"}, {"News", "news/index.html"}, {"Mail", "mailto:me@example.com"}};
         })},
        {"dropdownmenu-hostile", "dropdownmenu", with([&](Options& o) {
             o.URLs = {{"Plain", "a.html"}, {hostile, hostile}};
         })},
        {"rotatingimages-default", "rotatingimages", with([](Options& o) { o.Images = {"banner1.gif"}; })},
        {"rotatingimages-hostile", "rotatingimages", with([&](Options& o) {
             o.Images = {hostile, "b.gif"};
             o.RotationDelay = " 2.5 ";
         })},
        {"slideshow-default", "slideshow", with([](Options& o) {
             o.Slides = {"First", " Second "};
         })},
        {"slideshow-hostile", "slideshow", with([&](Options& o) {
             o.Slides = {hostile};
             o.SlideDelay = "0";
             o.SlideURL = ' ' + hostile + ' ';
         })},
    };
}

// The anchors are located on the same page string that is applied, since the effect's positions
// are only meaningful for that text.
QString apply(const QString& page, const char* key, const Options& options = {}) {
    return ScriptEffects::Apply(page, ScriptSplice::Locate(page), key, options);
}

} // namespace

TEST(ScriptSplice, FindsTheHeadPointTheBodyAndTheEndOfItsTag) {
    struct Case {
        const char* page;
        Anchors expected;
    };
    // Positions are one-based and 0 means not found. H is where the closing HEAD tag starts, or
    // the character after a HEAD start tag that has no closing tag. B is where "<BODY" starts and
    // G is the position of its closing ">". In the first page "</HEAD>" starts at index 12, giving
    // H 13. "<BODY>" at index 19 gives B 20, and its ">" at index 24 gives G 25. An unclosed
    // "<HEAD" counts as no HEAD, and a BODY tag without ">" keeps B but has G 0.
    const Case cases[] = {
        {"<HTML><HEAD></HEAD><BODY></BODY></HTML>", {13, 20, 25}},
        {"<html><head><title>x</title></head><body bgcolor=red>", {29, 36, 53}},
        // A HEAD start tag alone: the point is just behind it.
        {"<HEAD><TITLE>x</TITLE><BODY>", {7, 23, 28}},
        {"<HEAD LANG=en>\r\n<BODY>", {15, 17, 22}},
        {"<HEAD", {0, 0, 0}},
        {"<P>no head</P><BODY>", {0, 15, 20}},
        {"<HEAD></HEAD><BODY onLoad=\"x()\"", {7, 14, 0}},
        {"", {0, 0, 0}},
        // Raw text: a name in a comment counts like any other.
        {"<!-- </head> --><HEAD></HEAD><BODY>", {6, 30, 35}},
        // BODY before HEAD.
        {"<BODY><HEAD></HEAD>", {13, 1, 6}},
    };
    for (const Case& c : cases) {
        const Anchors at = ScriptSplice::Locate(c.page);
        EXPECT_EQ(at.H, c.expected.H) << c.page;
        EXPECT_EQ(at.B, c.expected.B) << c.page;
        EXPECT_EQ(at.G, c.expected.G) << c.page;
    }
}

TEST(ScriptSplice, EachKindOfBodyChangeLandsAroundTheBodyTag) {
    const QString block = "<S>\r\n";
    const QStringList two = {"<P>a</P>", "<P>b</P>"};
    struct Case {
        const char* page;
        BodyChange change;
        const char* expected;
    };
    // The block always goes in at H. None leaves BODY alone, and Attributes inserts its text
    // before the tag's ">". AttributesAndMarkup replaces that ">" with text ending in its own ">",
    // then writes CRLF and each markup line followed by CRLF. MarkupAfter writes CRLF and the
    // lines after the tag. MarkupBefore writes CRLF and the lines just before "<BODY".
    const Case cases[] = {
        {"<HEAD></HEAD><BODY>x", {Kind::None, {}, {}}, "<HEAD><S>\r\n</HEAD><BODY>x"},
        {"<HEAD></HEAD><BODY TEXT=red>x",
         {Kind::Attributes, " A=1", {}},
         "<HEAD><S>\r\n</HEAD><BODY TEXT=red A=1>x"},
        {"<HEAD></HEAD><BODY>\r\nx",
         {Kind::AttributesAndMarkup, " A=1>", {"<FORM></FORM>"}},
         "<HEAD><S>\r\n</HEAD><BODY A=1>\r\n<FORM></FORM>\r\n\r\nx"},
        {"<HEAD></HEAD><BODY>x",
         {Kind::MarkupAfter, {}, two},
         "<HEAD><S>\r\n</HEAD><BODY>\r\n<P>a</P>\r\n<P>b</P>\r\nx"},
        {"<HEAD></HEAD><BODY>x",
         {Kind::MarkupBefore, {}, two},
         "<HEAD><S>\r\n</HEAD>\r\n<P>a</P>\r\n<P>b</P>\r\n<BODY>x"},
        // BODY before HEAD: the block still lands where the HEAD point was.
        {"<BODY><HEAD></HEAD>", {Kind::Attributes, " A=1", {}}, "<BODY A=1><HEAD><S>\r\n</HEAD>"},
        {"<BODY><HEAD></HEAD>",
         {Kind::AttributesAndMarkup, " A=1>", {"<F>"}},
         "<BODY A=1>\r\n<F>\r\n<HEAD><S>\r\n</HEAD>"},
        {"<BODY><HEAD></HEAD>",
         {Kind::MarkupAfter, {}, two},
         "<BODY>\r\n<P>a</P>\r\n<P>b</P>\r\n<HEAD><S>\r\n</HEAD>"},
        {"<BODY><HEAD></HEAD>",
         {Kind::MarkupBefore, {}, two},
         "\r\n<P>a</P>\r\n<P>b</P>\r\n<BODY><HEAD><S>\r\n</HEAD>"},
        // A HEAD start tag directly followed by BODY: the block stays in the HEAD.
        {"<HEAD><BODY>", {Kind::MarkupBefore, {}, {"<F>"}}, "<HEAD><S>\r\n\r\n<F>\r\n<BODY>"},
    };
    // The cases with BODY before HEAD show that each edit lands at its own anchor in the original
    // page, whichever anchor comes first.
    for (const Case& c : cases) {
        const QString page = c.page;
        EXPECT_EQ(ScriptSplice::Splice(page, ScriptSplice::Locate(page), c.change, block).toStdString(),
                  c.expected)
            << c.page;
    }
}

// An event the BODY tag already handles is not written a second time, where
// a browser would run only the first: the added script follows the tag's
// own, written for its quotes; everything else of the tag stays as it was.
TEST(ScriptSplice, AnEventTheBodyHandlesAlreadyRunsBothScripts) {
    const BodyChange hooks = {Kind::Attributes, " onLoad=\"go('x')\" onUnload=\"stop()\"", {}};
    const BodyChange hooksAndMarkup = {Kind::AttributesAndMarkup, " onLoad=\"go('x')\">", {"<F>"}};
    struct Case {
        const char* body;
        BodyChange change;
        const char* expected;
    };
    // When the tag already has the handler, "; " and the added script are appended, and a trailing
    // "; " is not doubled. A single-quoted value gets the added script's single quotes written as
    // &#39;. An unquoted value is requoted with double quotes. An empty or valueless attribute
    // takes the added script alone. Handler names match without regard to case and keep the page's
    // spelling, and a handler the tag lacks is appended at the tag's end.
    const Case cases[] = {
        {"<BODY onLoad=\"init()\" TEXT=red>", hooks,
         "<BODY onLoad=\"init(); go('x')\" TEXT=red onUnload=\"stop()\">"},
        {"<body onload=\"a(); \" onunload=\"b()\">", hooks,
         "<body onload=\"a(); go('x')\" onunload=\"b(); stop()\">"},
        {"<BODY ONLOAD='start()'>", hooks, "<BODY ONLOAD='start(); go(&#39;x&#39;)' onUnload=\"stop()\">"},
        {"<BODY onLoad=start()>", hooks, "<BODY onLoad=\"start(); go('x')\" onUnload=\"stop()\">"},
        {"<BODY onLoad>", hooks, "<BODY onLoad=\"go('x')\" onUnload=\"stop()\">"},
        {"<BODY onLoad=\"\">", hooks, "<BODY onLoad=\"go('x')\" onUnload=\"stop()\">"},
        // The tag ends at its first ">" outside a quoted value.
        {"<BODY onLoad=\"if (a > b) c()\">", hooksAndMarkup,
         "<BODY onLoad=\"if (a > b) c(); go('x')\">\r\n<F>\r\n"},
        {"<BODY TEXT=red>", hooksAndMarkup, "<BODY TEXT=red onLoad=\"go('x')\">\r\n<F>\r\n"},
    };
    // Each body is wrapped so both anchors are found, with a trailing "x" showing that the text
    // after the tag is untouched. The block is empty, so only the body change appears in the
    // result.
    for (const Case& c : cases) {
        const QString page = QStringLiteral("<HEAD></HEAD>") + c.body + "x";
        EXPECT_EQ(ScriptSplice::Splice(page, ScriptSplice::Locate(page), c.change, QString()).toStdString(),
                  (QStringLiteral("<HEAD></HEAD>") + c.expected + "x").toStdString())
            << c.body;
    }
}

// Effects that need the load hook, run one after the other on a page, leave
// one onLoad that runs them all; an effect whose function another script of
// the page defines otherwise is refused, as one of the two would stop.
TEST(ScriptEffects, ASecondEffectJoinsTheLoadHookOrIsToldWhyNot) {
    // Each step must pass CheckScripts before it is applied, so the chain also proves that no
    // effect refuses the page left by the one before.
    const auto then = [](const QString& page, const char* key) {
        EXPECT_EQ(ScriptEffects::CheckScripts(page, key, {}), Refusal::None) << key;
        return apply(page, key);
    };
    // With bgcolorfade then textclock there is a single onLoad holding both calls joined by "; ",
    // plus textclock's onUnload. Adding tbscroll then appends its timeout call to that same
    // onLoad.
    const QString both = then(then(kPage, "bgcolorfade"), "textclock");
    EXPECT_EQ(both.count("onLoad", Qt::CaseInsensitive), 1);
    EXPECT_TRUE(both.contains("<BODY BGCOLOR=\"#FFFFFF\" onLoad=\"fade(255,0,0,255,255,255); startTimer()\" "
                              "onUnload=\"stopTimer()\">"))
        << both.toStdString();
    const QString three = then(both, "tbscroll");
    EXPECT_TRUE(three.contains("onLoad=\"fade(255,0,0,255,255,255); startTimer(); "
                               "timerID=window.setTimeout('setMessage()',1000)\" onUnload=\"stopTimer()\">"))
        << three.toStdString();
    EXPECT_EQ(testenv::TidyMessages(three).toStdString(), "");

    struct Clash {
        QString page;
        const char* key;
        Refusal refusal;
    };
    // SameNames means the page already defines one of the effect's functions with a different
    // body. Applying the same effect twice is accepted. The hand-written fade, with extra spaces
    // around its name, still counts as a definition of fade. Definitions that differ only in line
    // ends and indentation compare as equal.
    const Clash clashes[] = {
        {apply(kPage, "textclock"), "rotatingimages", Refusal::SameNames}, // both start a timer of their own
        {apply(kPage, "sbscroll"), "tbscroll", Refusal::SameNames},        // two ways of showing the message
        {apply(kPage, "textclock"), "sbscroll", Refusal::None},
        {apply(kPage, "textclock"), "textclock", Refusal::None},
        {QString(kPage).replace("</HEAD>", "<SCRIPT>\nfunction  fade (x) { }\n</SCRIPT></HEAD>"),
         "bgcolorfade", Refusal::SameNames},
        // The same functions with other line ends and indentation are the same.
        {apply(kPage, "textclock").replace("\r\n", "\n").replace("\t", "  "), "sbscroll", Refusal::None},
    };
    for (const Clash& c : clashes)
        EXPECT_EQ(ScriptEffects::CheckScripts(c.page, c.key, {}), c.refusal) << c.key;
    EXPECT_TRUE(ScriptEffects::Warning(Refusal::SameNames).startsWith("The document already holds a script"));
}

TEST(ScriptEffects, ChecksComeInOrderWithTheirWarnings) {
    const Options none;
    const Options lists = with([](Options& o) {
        o.URLs = {{"a", "b"}};
        o.Images = {"i.gif"};
        o.Slides = {"s"};
    });
    struct Case {
        const char* page;
        const char* key;
        Options options;
        Refusal refusal;
    };
    // NoHead comes first even when BODY is missing too. Only msgbox is content with a HEAD alone.
    // An unclosed BODY tag refuses tbscroll but not slideshow, so each effect decides whether it
    // needs the tag's ">". After the anchors come the empty-list checks, then the delay of the
    // effect in use: "5s", a lone space and an empty string are all refused.
    const Case cases[] = {
        {"<BODY>", "msgbox", none, Refusal::NoHead},
        {"<P>", "textclock", none, Refusal::NoHead},
        {"<HEAD></HEAD>", "msgbox", none, Refusal::None},
        {"<HEAD></HEAD>", "bgcolorfade", none, Refusal::NoBody},
        {"<HEAD></HEAD>", "dropdownmenu", none, Refusal::NoBody},
        {"<HEAD></HEAD><BODY", "tbscroll", none, Refusal::NoBody},
        {"<HEAD></HEAD><BODY", "slideshow", lists, Refusal::None},
        {"<HEAD></HEAD>", "slideshow", lists, Refusal::NoBody},
        {"<HEAD></HEAD><BODY>", "dropdownmenu", none, Refusal::NoURL},
        {"<HEAD></HEAD><BODY>", "rotatingimages", none, Refusal::NoImage},
        {"<HEAD></HEAD><BODY>", "slideshow", none, Refusal::NoMessage},
        {"<HEAD></HEAD><BODY>", "rotatingimages", with([&](Options& o) {
             o = lists;
             o.RotationDelay = "5s";
         }),
         Refusal::RotationDelay},
        {"<HEAD></HEAD><BODY>", "slideshow", with([&](Options& o) {
             o = lists;
             o.SlideDelay = " ";
         }),
         Refusal::SlideDelay},
        {"<HEAD></HEAD><BODY>", "rotatingimages", with([&](Options& o) {
             o = lists;
             o.RotationDelay = "";
         }),
         Refusal::RotationDelay},
        // A delay only counts for the effect that uses it.
        {"<HEAD></HEAD><BODY>", "textclock", with([](Options& o) { o.RotationDelay = "x"; }), Refusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptEffects::Check(c.key, ScriptSplice::Locate(c.page), c.options), c.refusal)
            << c.key << " " << c.page;
    // The warning texts are fixed word for word.
    EXPECT_EQ(
        ScriptEffects::Warning(Refusal::NoHead),
        "The Script Wizard could not find the document <HEAD> block and cannot complete script insertion.");
    EXPECT_EQ(
        ScriptEffects::Warning(Refusal::NoBody),
        "The Script Wizard could not find the document <BODY> block and cannot complete script insertion.");
    EXPECT_EQ(ScriptEffects::Warning(Refusal::NoURL), "Please add at least one URL.");
    EXPECT_EQ(ScriptEffects::Warning(Refusal::NoImage), "Please add at least one image.");
}

TEST(ScriptEffects, EveryEffectNeedsAHeadAndAllButTheMessageBoxABody) {
    const Options lists = with([](Options& o) {
        o.URLs = {{"a", "b"}};
        o.Images = {"i.gif"};
        o.Slides = {"s"};
    });
    // Every registered effect is run against the same three pages. The options fill every list, so
    // an empty-list refusal cannot hide the anchor result being checked.
    for (const ScriptEffects::Script& script : ScriptEffects::Scripts()) {
        const QString& key = script.Key;
        EXPECT_EQ(ScriptEffects::Check(key, ScriptSplice::Locate("<BODY><P>x</P></BODY>"), lists),
                  Refusal::NoHead)
            << key.toStdString();
        EXPECT_EQ(ScriptEffects::Check(key, ScriptSplice::Locate("<HEAD></HEAD><P>x</P>"), lists),
                  key == "msgbox" ? Refusal::None : Refusal::NoBody)
            << key.toStdString();
        EXPECT_EQ(ScriptEffects::Check(key, ScriptSplice::Locate(kPage), lists), Refusal::None)
            << key.toStdString();
    }
}

TEST(ScriptEffects, DelaysAreSecondsZeroOrMore) {
    // A delay is decimal digits with at most one point and optional surrounding spaces. A tab,
    // sign, exponent, comma, hex prefix, non-ASCII digit or inner space refuses it, as does an
    // empty or blank value.
    for (const char* good : {"0", "5", " 3 ", "2.5", ".5", "5.", "010"})
        EXPECT_TRUE(ScriptEffects::IsDelay(good)) << good;
    for (const char* bad : {"", " ", "5s", "-1", "1e3", "1,5", "\t5", "0x10", "٣", "5 5"})
        EXPECT_FALSE(ScriptEffects::IsDelay(QString::fromUtf8(bad))) << bad;
    // Leading zeros would make an octal number of the script's literal.
    const QString page = apply(kPage, "rotatingimages", with([](Options& o) {
                                   o.Images = {"a.gif"};
                                   o.RotationDelay = " 010 ";
                               }));
    // " 010 " is written as 10: the spaces are trimmed and the leading zero is dropped.
    EXPECT_TRUE(page.contains("\r\n\tdelay = 10;\r\n"));
}

TEST(ScriptEffects, EachEffectWritesItsPageByteForByte) {
    // Any change to an effect's output text, even of whitespace, fails here until its stored page
    // is updated.
    for (const GoldenCase& c : goldenCases())
        EXPECT_EQ(apply(kPage, c.key, c.options), golden(c.name)) << c.name;
}

TEST(ScriptEffects, EverySmallVariantStaysAsGiven) {
    // The fade's six numbers are the two colours' red, green and blue.
    EXPECT_TRUE(apply(kPage, "bgcolorfade", with([](Options& o) { o.FadeStart = 0xFF0000; }))
                    .contains("<BODY BGCOLOR=\"#FFFFFF\" onLoad=\"fade(0,0,255,255,255,255);\">"));
    // An empty message still writes the alert call, with an empty string.
    EXPECT_TRUE(apply(kPage, "msgbox", with([](Options& o) { o.MsgBox.clear(); }))
                    .contains("\r\nwindow.alert(\"\");\r\n"));
    // A single link's address keeps its surrounding spaces inside the string literal.
    const QString oneLink = apply(kPage, "dropdownmenu", with([](Options& o) {
                                      o.URLs = {{"A", " a.html "}};
                                  }));
    EXPECT_TRUE(oneLink.contains(
        "var linkCount = 1;\r\nvar URLlist = new Array(linkCount);\r\nURLlist[0] = \" a.html \";\r\n"));
    // With three images the highest index is 2, the last preloaded image is rotImage2, and the IMG
    // tag starts on the first image.
    const QString images = apply(kPage, "rotatingimages", with([](Options& o) {
                                     o.Images = {"a.gif", "b.gif", "c.gif"};
                                 }));
    EXPECT_TRUE(images.contains("\tmaxIndex = 2;\r\n"));
    EXPECT_TRUE(images.contains("\trotImage2.src = \"c.gif\";\r\n}\r\n"));
    EXPECT_TRUE(images.contains("<IMG SRC=\"a.gif\" NAME=\"imageMarquee\" BORDER=0>"));
    // The clock's hour after midnight reads 0, as its script always wrote it.
    EXPECT_TRUE(apply(kPage, "textclock").contains("((hours > 12) ? hours - 12 : hours);"));
}

// The drop-down menu's count is the number of its links, as its array
// holds one entry a link; the last index is one less.
TEST(ScriptEffects, TheLinkCountIsTheNumberOfLinks) {
    // For one to three links, the count equals the number of links, the last entry is at links -
    // 1, and no entry exists at index links.
    for (int links : {1, 2, 3}) {
        const QString page = apply(kPage, "dropdownmenu", with([links](Options& o) {
                                       o.URLs.clear();
                                       for (int k = 0; k < links; ++k)
                                           o.URLs.append({"Page", QStringLiteral("p%1.html").arg(k)});
                                   }));
        EXPECT_TRUE(page.contains(QStringLiteral("var linkCount = %1;\r\n").arg(links))) << links;
        EXPECT_TRUE(page.contains(QStringLiteral("URLlist[%1] = \"p%1.html\";\r\n").arg(links - 1))) << links;
        EXPECT_FALSE(page.contains(QStringLiteral("URLlist[%1]").arg(links))) << links;
    }
}

TEST(ScriptEffects, EveryGeneratedScriptParses) {
    // Only the script block is passed to node, so the test fails on a JavaScript syntax error in
    // the generated code, hostile cases included.
    for (const GoldenCase& c : goldenCases()) {
        const QString page = apply(kPage, c.key, c.options);
        EXPECT_EQ(nodeCheck(scriptOf(page)), "") << c.name;
    }
    // A script of one line per entry with none.
    EXPECT_EQ(nodeCheck(scriptOf(apply(kPage, "slideshow", with([](Options& o) { o.SlideURL = "\\"; })))),
              "");
}

// Messages mentioning a URI come from addresses the user typed, and the listed phrases come from
// the effects' fixed markup; both are removed. Anything left fails the case under the stored
// page's name.
TEST(ScriptEffects, TidyFindsNoFaultOfTheWriterInAnyPage) {
    // What tidy says of the effects' own fixed markup, and of addresses the
    // user typed, is no fault of the writer.
    const QStringList fixedMarkup = {"lacks \"alt\" attribute", "'<' + '/' + letter not allowed here",
                                     "implicit <noframes>", "missing </noframes>", "proprietary attribute"};
    for (const GoldenCase& c : goldenCases()) {
        QStringList messages =
            testenv::TidyMessages(apply(kPage, c.key, c.options)).split('\n', Qt::SkipEmptyParts);
        messages.removeIf([&](const QString& line) {
            return line.contains("URI") ||
                   std::any_of(fixedMarkup.begin(), fixedMarkup.end(),
                               [&](const QString& known) { return line.contains(known); });
        });
        EXPECT_EQ(messages.join('\n'), "") << c.name;
    }
}
