/*
 * Turns a script key and the wizard's options into an Effect (a BODY change plus script lines),
 * checks whether a page and the options can take it, and splices it into the page. Build sends the
 * key through ScriptOf, so an unknown key yields the background fade, the list's first entry. Each
 * private builder writes JavaScript source as text, and user text passes through literal or
 * attribute first. The timer effects share stopTimer, startTimer and the globals timerID and
 * timerRunning. Edit and Apply expect a page and Locate's anchors that Check has accepted.
 */
#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "platform/VbConvert.h"

#include <QRegularExpression>

namespace ScriptEffects {

namespace {

using ScriptSplice::BodyChangeKind;

const QString kTab = QStringLiteral("\t");

// Text bound for a JavaScript string literal between double quotes; every builder passes typed
// text through here before wrapping it in quotes in a script line.
QString literal(const QString& text) {
    return MarkupEscape::ScriptLiteral(text);
}

// Text bound for an HTML attribute value between double quotes, as in the IMG SRC and A HREF that
// changingImage writes.
QString attribute(const QString& value) {
    return MarkupEscape::QuotedValue(value);
}

QString number(qsizetype value) {
    return QString::number(value);
}

// The delay as the script writes it: trimmed, without leading zeros (a
// number such as 010 would read as octal).
QString delayText(const QString& typed) {
    QString delay = platform::VbTrim(typed);
    // Strips one zero at a time while another digit follows it: "007" becomes "07" and then "7",
    // "000" stops at "0", and "0.5" keeps its zero because a "." follows it.
    while (delay.size() > 1 && delay[0] == u'0' && delay[1].isDigit())
        delay.remove(0, 1);
    return delay;
}

// A JavaScript test shared by changingImage and rotatingImages; each script declares navName and
// version just before this line, which reads them.
const QString kBrowserOk = QStringLiteral(
    "var browserOk = (((navName == \"Netscape\") && (version >= 3)) || ((navName == \"Microsoft Internet "
    "Explorer\") && (version >= 4)));");

// Shared by every timer effect: it clears the pending timeout only while timerRunning is set, so
// each script using it must declare timerID and timerRunning.
QStringList stopTimer() {
    return {"function stopTimer() {",
            "\t// Stop the clock",
            "\tif(timerRunning) {",
            "\t\tclearTimeout(timerID);",
            "\t\ttimerRunning = false;",
            "\t}",
            "}"};
}

Effect fade(const Options& o) {
    // Splits a colour integer into three comma-separated arguments, low byte first: 0x336699 gives
    // "153,102,51", which the script's fade() takes as r, g and b.
    const auto rgb = [](int colour) {
        return number(colour & 0xFF) + u',' + number((colour >> 8) & 0xFF) + u',' +
               number((colour >> 16) & 0xFF);
    };
    Effect e;
    e.Body = {BodyChangeKind::Attributes,
              QStringLiteral(" onLoad=\"fade(") + rgb(o.FadeStart) + u',' + rgb(o.FadeEnd) +
                  QStringLiteral(");\""),
              {}};
    // fade() paints 101 colours synchronously in one loop, then puts back the colour the page
    // started with; this is why the list's description advises setting BGCOLOR to the End Color.
    e.Lines = {"// Define global variables",
               "var hex = \"0123456789ABCDEF\";",
               "var numSteps = 100;",
               "",
               "function dec2hex(decNum) {",
               "\t// Convert decimal numbers to hex codes",
               "\tvar i = decNum % 16;",
               "\tvar j = (decNum - i) / 16;",
               "\thexNum = \"\" + hex.charAt(j) + hex.charAt(i);",
               "\treturn hexNum;",
               "}",
               "",
               "function setbgColor(r, g, b) {",
               "\t// Change document background color",
               "\tdocument.bgColor = \"#\" + dec2hex(r) + dec2hex(g) + dec2hex(b);",
               "}",
               "",
               "function fade(r1, g1, b1, r2, g2, b2) {",
               "\t// Fade from the first RGB set to the second RGB set",
               "\tvar oldbgColor = document.bgColor;",
               "\tfor(var i = 0; i <= numSteps; i++) {",
               "\t\tsetbgColor(",
               "\t\t\tMath.floor(r1 + (i / numSteps) * (r2 - r1)),",
               "\t\t\tMath.floor(g1 + (i / numSteps) * (g2 - g1)),",
               "\t\t\tMath.floor(b1 + (i / numSteps) * (b2 - b1)));",
               "\t}",
               "\tdocument.bgColor = oldbgColor;",
               "}"};
    return e;
}

Effect messageBox(const Options& o) {
    Effect e;
    // A single script line; Check asks this key only for a HEAD, because nothing is written into
    // the BODY.
    e.Lines = {QStringLiteral("window.alert(\"") + literal(o.MsgBox) + QStringLiteral("\");")};
    return e;
}

const QString kScrollAttributes =
    QStringLiteral(" onLoad=\"timerID=window.setTimeout('setMessage()',1000)\" onUnload=\"stopTimer()\"");

// The scrolling message, shown by `show` (the status bar or a text box).
QStringList scrollLines(const QString& text, const QString& show) {
    // The first call pads the message with 15 runs of 10 spaces so that it enters from the right.
    // Each later call drops two characters every 100 ms, and once str is empty the next call pads
    // it again, so the scroll repeats. A 20-character message gives 170 characters, about 85 ticks
    // or 8.5 s per pass.
    QStringList lines = {"// Define global variables",
                         "var str = \"\";",
                         "var timerID = null;",
                         "var timerRunning = false;",
                         "",
                         "function setMessage() {",
                         "\t// Define the message if it has not been set",
                         "\tif (str == \"\") {",
                         "\t\tfor (var i = 0; i < 15; i++)",
                         "\t\t\t{str += \"          \"}",
                         QStringLiteral("\t\tstr += \"") + literal(text) + QStringLiteral("\";"),
                         "\t}",
                         "\t// Clip and scroll message",
                         "\telse {",
                         "\t\tstr = str.substring(2, str.length);",
                         "\t}",
                         kTab + show,
                         "\ttimerRunning = true;",
                         "\ttimerID = window.setTimeout(\"setMessage()\", 100);",
                         "}",
                         ""};
    // stopTimer is appended because kScrollAttributes calls it from onUnload.
    return lines + stopTimer();
}

Effect statusBarScroll(const Options& o) {
    // Attributes only: the status bar scroll needs no markup in the BODY.
    return {{BodyChangeKind::Attributes, kScrollAttributes, {}},
            scrollLines(o.SBScroll, QStringLiteral("window.status = str;"))};
}

Effect textBoxScroll(const Options& o) {
    // The trailing ">" ends the attribute text; the splice copies only the attribute spans into
    // the BODY tag, and the form follows that tag on lines of its own.
    return {{BodyChangeKind::AttributesAndMarkup,
             kScrollAttributes + u'>',
             {"<FORM NAME=\"myform\"><CENTER><INPUT TYPE=\"text\" NAME=\"scrollingtb\" "
              "SIZE=80></CENTER></FORM>"}},
            scrollLines(o.TBScroll, QStringLiteral("document.myform.scrollingtb.value = str;"))};
}

// Used by the clock and the rotating banner; onLoad starts their loop through startTimer.
const QString kTimerAttributes = QStringLiteral(" onLoad=\"startTimer()\" onUnload=\"stopTimer()\">");

// Calls stopTimer before running `run`, so a second start never leaves two timeouts chained; `run`
// then reschedules itself.
QStringList startTimer(const QString& run) {
    return {"function startTimer() {", "\t// If the clock is already running, stop it and start it again",
            "\tstopTimer();", kTab + run + QStringLiteral("();"), "}"};
}

// Takes no options: the clock has nothing to set.
Effect clock() {
    QStringList lines = {"// Define global variables", "var timerID = null;", "var timerRunning = false;",
                         ""};
    lines += startTimer(QStringLiteral("runClock"));
    lines += "";
    lines += stopTimer();
    // timeNow() gives 12-hour time: hour 13 shows as 1 PM and hour 12 as 12 PM, while hour 0 shows
    // as 0 AM, since only hours above 12 are reduced. Minutes and seconds below 10 get a leading
    // zero.
    lines += {"",
              "function runClock() {",
              "\tdocument.clock.face.value = timeNow();",
              "\t// Make setTimeout() call runClock() every 1000 milliseconds",
              "\ttimerID = window.setTimeout(\"runClock()\",1000);",
              "\ttimerRunning = true;",
              "}",
              "",
              "function timeNow() {",
              "\t// Formats current time into hh:mm:ss AM/PM format.",
              "\tnow = new Date();",
              "\thours = now.getHours();",
              "\tminutes = now.getMinutes();",
              "\tseconds = now.getSeconds();",
              "\ttimeStr = \"\" + ((hours > 12) ? hours - 12 : hours);",
              "\ttimeStr += ((minutes < 10) ? \":0\" : \":\") + minutes;",
              "\ttimeStr += ((seconds < 10) ? \":0\" : \":\") + seconds;",
              "\ttimeStr += (hours >= 12) ? \" PM\" : \" AM\";",
              "\treturn timeStr;",
              "}"};
    return {{BodyChangeKind::AttributesAndMarkup,
             kTimerAttributes,
             {"<FORM NAME=\"clock\"><INPUT TYPE=\"text\" NAME=\"face\" SIZE=11></FORM>"}},
            lines};
}

Effect changingImage(const Options& o) {
    // This number suffixes image, out and over, so each run of this effect on one page gets names
    // of its own.
    const QString n = number(o.ImageNumber);
    Effect e;
    // MarkupAfter: the link and image go in after the BODY tag, and the tag itself is left as it
    // is.
    e.Body = {BodyChangeKind::MarkupAfter,
              {},
              {QStringLiteral("<A HREF=\"") + attribute(platform::VbTrim(o.LinkURL)) +
                   QStringLiteral("\" onMouseOver=\"changeImage('image") + n + QStringLiteral("', 'over") +
                   n + QStringLiteral("');\" onMouseOut=\"changeImage('image") + n +
                   QStringLiteral("', 'out") + n + QStringLiteral("');\">"),
               QStringLiteral("<IMG SRC=\"") + attribute(o.NormalImage) + QStringLiteral("\" NAME=\"image") +
                   n + QStringLiteral("\" BORDER=0>"),
               "</A>"}};
    // changeImage finds the preloaded Image object through eval of its global name, so the names
    // in the mouse handlers above must match the out and over variables declared below.
    e.Lines = {"// Check for a java-enhanced browser and define global variables",
               "var navName = navigator.appName;",
               "var version = parseInt(navigator.appVersion);",
               kBrowserOk,
               "",
               "function changeImage(imageName, newSrc) {",
               "\t// Changes images",
               "\tif (browserOk) {",
               "\t\tdocument.images[imageName].src = eval(newSrc + \".src\");",
               "\t}",
               "}",
               "",
               "if (browserOk) {",
               "\t// Image Loading Start",
               QStringLiteral("\tout") + n + QStringLiteral(" = new Image();"),
               QStringLiteral("\tout") + n + QStringLiteral(".src = \"") + literal(o.NormalImage) + "\";",
               QStringLiteral("\tover") + n + QStringLiteral(" = new Image();"),
               QStringLiteral("\tover") + n + QStringLiteral(".src = \"") + literal(o.OverImage) + "\";",
               "}"};
    return e;
}

Effect dropDownMenu(const Options& o) {
    Effect e;
    e.Body.Kind = BodyChangeKind::MarkupAfter;
    e.Body.Markup = QStringList{"<FORM NAME=\"linkform\">", "<SELECT NAME=\"destinationlist\" SIZE=1>"};
    // OPTION k and URLlist[k] come from the same o.URLs entry, so selectedIndex pairs each
    // description with its URL; Check refuses an empty list.
    for (const Link& link : o.URLs)
        e.Body.Markup += QStringLiteral("<OPTION>") + MarkupEscape::Text(link.Description);
    e.Body.Markup += {"</SELECT>",
                      "<INPUT TYPE=\"button\" VALUE=\"Goto\" ONCLICK=\"window.location.href = "
                      "URLlist[document.linkform.destinationlist.selectedIndex]\">",
                      "</FORM>"};
    // linkCount is the number of entries, so URLlist has one slot per OPTION.
    e.Lines = {"// Make sure to adjust linkCount if you add or remove any links",
               QStringLiteral("var linkCount = ") + number(o.URLs.size()) + u';',
               "var URLlist = new Array(linkCount);"};
    for (qsizetype k = 0; k < o.URLs.size(); ++k)
        e.Lines += QStringLiteral("URLlist[") + number(k) + QStringLiteral("] = \"") +
                   literal(o.URLs[k].URL) + QStringLiteral("\";");
    return e;
}

Effect rotatingImages(const Options& o) {
    Effect e;
    // The first image is the banner's starting SRC; value(0) gives an empty path for an empty
    // list, which Check refuses anyway.
    e.Body = {BodyChangeKind::AttributesAndMarkup,
              kTimerAttributes,
              {QStringLiteral("<IMG SRC=\"") + attribute(o.Images.value(0)) +
               QStringLiteral("\" NAME=\"imageMarquee\" BORDER=0>")}};
    e.Lines = QStringList{"// Define global variables",
                          "var timerID = null;",
                          "var timerRunning = false;",
                          "",
                          "var index = 0;",
                          "var maxIndex;",
                          "var delay;",
                          "// Check for a java-enhanced browser",
                          "var navName = navigator.appName;",
                          "var version = parseInt(navigator.appVersion);",
                          kBrowserOk,
                          ""} +
              startTimer(QStringLiteral("rotateImages"));
    e.Lines += "";
    e.Lines += stopTimer();
    // rotateImages() advances index and wraps once it passes maxIndex: with three images maxIndex
    // is 2, so the banner shows 0, 1, 2, 0 and so on, waiting delay seconds between them.
    e.Lines += {"",
                "function rotateImages() {",
                "\tdocument.images[\"imageMarquee\"].src = eval(\"rotImage\" + index + \".src\");",
                "\tindex = index + 1;",
                "\tif (index > maxIndex) index = 0;",
                "\t// Make setTimeout() call rotateImages() at the specified delay",
                "\ttimerID = window.setTimeout(\"rotateImages()\", delay * 1000);",
                "\ttimerRunning = true;",
                "}",
                "",
                "if (browserOk) {",
                "\t// Setup variables and load images",
                QStringLiteral("\tmaxIndex = ") + number(o.Images.size() - 1) + u';',
                QStringLiteral("\tdelay = ") + delayText(o.RotationDelay) + u';'};
    for (qsizetype k = 0; k < o.Images.size(); ++k) {
        // Image k is preloaded as rotImage followed by k, the same name rotateImages() rebuilds
        // through eval from index.
        e.Lines += QStringLiteral("\trotImage") + number(k) + QStringLiteral(" = new Image();");
        e.Lines += QStringLiteral("\trotImage") + number(k) + QStringLiteral(".src = \"") +
                   literal(o.Images[k]) + QStringLiteral("\";");
    }
    e.Lines += "}";
    return e;
}

Effect slideShow(const Options& o) {
    QStringList slides;
    // Each slide is trimmed, escaped and quoted; when joined below, two slides A and B give
    // makeArray("A", "B").
    for (const QString& slide : o.Slides)
        slides += u'"' + literal(platform::VbTrim(slide)) + u'"';
    Effect e;
    // MarkupBefore: the FRAMESET goes in ahead of the BODY tag, which is why Check asks this key
    // only for the BODY start.
    e.Body = {BodyChangeKind::MarkupBefore,
              {},
              {"<FRAMESET ROWS=\"100%, *\" FRAMEBORDER=\"No\" BORDER=0 ONLOAD=\"displayLoop()\">",
               "\t<FRAME SRC=\"javascript:parent.blankFrame\" NAME=\"outputframe\" SCROLLING=\"No\">",
               "</FRAMESET>"}};
    // makeArray stores items from index 1, and makeSlideShow starts at position 1. displayLoop
    // schedules its next run before displaying, and after the last slide display() sets
    // slideShowComplete and sends the top window to URL. With two slides and a delay of 3, the
    // first slide shows at load, the second after 3 s, and the jump comes after 6 s.
    e.Lines = {"function makeArray() {",
               "\tthis.length = makeArray.arguments.length;",
               "\tfor (var i = 0; i < this.length; i++)",
               "\t\tthis[i + 1] = makeArray.arguments[i];",
               "}",
               "",
               "function makeSlideShow (obj) {",
               "\tthis.position = 1;",
               "\tthis.word = obj;",
               "\tthis.length = obj.length;",
               "\tthis.display = displaySlideShow;",
               "}",
               "",
               "function displaySlideShow() {",
               "\tif (this.position <= this.length) {",
               "\t\tframeSource = blankFrameStart + this.word[this.position] + blankFrameEnd;",
               "\t\tparent.outputframe.location = \"javascript:parent.frameSource\";",
               "\t\tthis.position++;",
               "\t}",
               "\telse {",
               "\t\tslideShowComplete = true;",
               "\t\ttop.location = URL;",
               "\t}",
               "}",
               "",
               "function displayLoop() {",
               "\tif (!slideShowComplete) reDraw = setTimeout(\"displayLoop()\", delay * 1000);",
               "\tslideShow.display();",
               "}",
               "",
               QStringLiteral("var slides = new makeArray(") + slides.join(QStringLiteral(", ")) +
                   QStringLiteral(");"),
               "var slideShowComplete = false;",
               QStringLiteral("var delay = ") + delayText(o.SlideDelay) + u';',
               QStringLiteral("var URL = \"") + literal(o.SlideURL) + QStringLiteral("\";"),
               "",
               "var slideShow = new makeSlideShow(slides);",
               "var blankFrameStart = \"<HTML><BODY BGCOLOR=#000000 TEXT=#FFFFFF><BR><BR><BR><BR><BR><BR><BR>"
               "<BR><CENTER><FONT SIZE=5>\";",
               "var blankFrameEnd = \"</FONT></CENTER></BODY></HTML>\";"};
    return e;
}

} // namespace

const std::vector<Script>& Scripts() {
    // Built on the first call only; the order is the wizard's list order, and the first entry is
    // ScriptOf's fallback.
    static const std::vector<Script> scripts = {
        {"bgcolorfade", "Background Color Fade", "palette",
         "When the page is loaded, the background color changes from the first color into the second "
         "color.\r\n\r\nNote: This script will look best if you set the BGCOLOR of the <BODY> tag to the "
         "same "
         "color as the End Color."},
        {"changingimage", "Changing Image with MouseOver", "image",
         "An image is changed to a second image when the mouse cursor moves over it.  When the mouse leaves "
         "the image, it is changed back to the original image.\r\n\r\nNote: This script will only be active "
         "in Netscape 3.0 or higher and MSIE 4.0 or higher browsers."},
        {"dropdownmenu", "Drop-Down Menu Site Navigation", "combobox",
         "Creates a drop-down box containing a list of links.  After the user selects a site and presses the "
         "Goto button, the browser will navigate to the selected site."},
        {"msgbox", "Message Box on Page Load", "window",
         "Displays a message box with the specified message when the page loads."},
        {"rotatingimages", "Rotating Image Banner", "image",
         "A series of images will be rotated at the specified delay time."},
        {"sbscroll", "Scrolling Status Bar Message", "sbscroll",
         "Scrolls a message in the browser's status bar."},
        {"tbscroll", "Scrolling Textbox Message", "textboxscroll", "Scrolls a message in a textbox."},
        {"textclock", "Textbox Clock", "clock", "Creates a clock in a textbox on the page."},
        {"slideshow", "Text Slide Show and Jump to Page", "window",
         "A series of text messages will appear.  After all the messages have been displayed, the page will "
         "jump to the specified URL."},
    };
    return scripts;
}

const Script& ScriptOf(const QString& key) {
    // Linear search by exact, case-sensitive key.
    for (const Script& script : Scripts())
        if (script.Key == key)
            return script;
    // An unknown key gets the first entry, the background fade, which matches Build's final
    // branch.
    return Scripts().front();
}

Effect Build(const QString& key, const Options& options) {
    // Goes through ScriptOf, so any key outside the list falls through to fade below.
    const QString& k = ScriptOf(key).Key;
    if (k == u"msgbox")
        return messageBox(options);
    if (k == u"sbscroll")
        return statusBarScroll(options);
    if (k == u"tbscroll")
        return textBoxScroll(options);
    if (k == u"textclock")
        return clock();
    if (k == u"changingimage")
        return changingImage(options);
    if (k == u"dropdownmenu")
        return dropDownMenu(options);
    if (k == u"rotatingimages")
        return rotatingImages(options);
    if (k == u"slideshow")
        return slideShow(options);
    return fade(options);
}

bool IsDelay(const QString& typed) {
    // Accepts digits with an optional fraction, or a bare fraction: "5", "5.", "5.25" and ".5"
    // pass, while "-1", "1e3", "" and "5s" fail. The value delayText writes into the script is
    // therefore a plain number that is never negative.
    static const QRegularExpression seconds(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return seconds.match(platform::VbTrim(typed)).hasMatch();
}

Refusal Check(const QString& key, const ScriptSplice::Anchors& at, const Options& options) {
    const QString& k = ScriptOf(key).Key;
    // The checks run in the order of the Refusal enum, so the first problem found is the one
    // reported.
    if (at.H == 0)
        return Refusal::NoHead;
    // The slide show inserts before the BODY tag and needs only its start B; the message box
    // touches no BODY; every other effect edits the tag and needs its end G.
    if (k == u"slideshow" ? at.B == 0 : (k != u"msgbox" && at.G == 0))
        return Refusal::NoBody;
    if (k == u"dropdownmenu" && options.URLs.isEmpty())
        return Refusal::NoURL;
    if (k == u"rotatingimages" && options.Images.isEmpty())
        return Refusal::NoImage;
    if (k == u"slideshow" && options.Slides.isEmpty())
        return Refusal::NoMessage;
    if (k == u"rotatingimages" && !IsDelay(options.RotationDelay))
        return Refusal::RotationDelay;
    if (k == u"slideshow" && !IsDelay(options.SlideDelay))
        return Refusal::SlideDelay;
    return Refusal::None;
}

namespace {

// The text without white space: a function reads the same with other line
// ends or indentation.
QString squeezed(const QString& text) {
    // Every character QChar::isSpace accepts is dropped, including tabs and line breaks.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

Refusal CheckScripts(const QString& page, const QString& key, const Options& options) {
    // Only a line that begins with a function header at its first column counts as a definition by
    // the effect.
    static const QRegularExpression opening(QStringLiteral("^function (\\w+)\\("));
    const QStringList lines = Build(key, options).Lines;
    // Made only once a function of the same name is found: most pages have none.
    QString squeezedPage;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = opening.match(lines[i]);
        if (!match.hasMatch())
            continue;
        // The captured name is made of word characters only, so it needs no escaping here; the
        // page may have any blanks after "function" and before "(".
        const QRegularExpression defined(QStringLiteral("\\bfunction\\s+") + match.captured(1) +
                                         QStringLiteral("\\s*\\("));
        if (!page.contains(defined))
            continue;
        // The effect's inner braces are indented, so the first line that is exactly "}" closes
        // this function; with no such line, the rest of the lines are taken.
        const qsizetype end = lines.indexOf(QStringLiteral("}"), i);
        const QString definition = lines.mid(i, end < 0 ? -1 : end - i + 1).join(QString());
        // Squeezed at most once per call, at the first shared function name.
        if (squeezedPage.isNull())
            squeezedPage = squeezed(page);
        // Both sides are compared without white space: a page holding the same function,
        // reindented or with other line ends, passes, while any other body under this name is
        // refused.
        if (!squeezedPage.contains(squeezed(definition)))
            return Refusal::SameNames;
    }
    return Refusal::None;
}

QString Warning(Refusal refusal) {
    // Texts shown to the user; the two delay refusals share one message.
    switch (refusal) {
    case Refusal::NoHead:
        return QStringLiteral(
            "The Script Wizard could not find the document <HEAD> block and cannot complete "
            "script insertion.");
    case Refusal::NoBody:
        return QStringLiteral(
            "The Script Wizard could not find the document <BODY> block and cannot complete "
            "script insertion.");
    case Refusal::NoURL:
        return QStringLiteral("Please add at least one URL.");
    case Refusal::NoImage:
        return QStringLiteral("Please add at least one image.");
    case Refusal::NoMessage:
        return QStringLiteral("Please add at least one text message.");
    case Refusal::RotationDelay:
    case Refusal::SlideDelay:
        return QStringLiteral("Please enter the delay time as a number of seconds, 0 or more.");
    case Refusal::SameNames:
        return QStringLiteral(
            "The document already holds a script that gives one of this script's functions another "
            "meaning, so one of the two would stop working. Please remove the other script from the "
            "document first, or choose another script.");
    case Refusal::None:
        break;
    }
    // Refusal::None yields an empty string.
    return QString();
}

PageEdit Edit(const QString& page, const ScriptSplice::Anchors& at, const QString& key,
              const Options& options) {
    // Builds the effect once and hands its BODY change and the wrapped script block to a single
    // splice, so both land as one PageEdit; `at` must come from Locate on this same page.
    const Effect effect = Build(key, options);
    return ScriptSplice::SpliceEdit(page, at, effect.Body, ScriptSplice::ScriptBlock(effect.Lines));
}

QString Apply(const QString& page, const ScriptSplice::Anchors& at, const QString& key,
              const Options& options) {
    // Edit's result applied; the page given must be the one the anchors were found in.
    return Edit(page, at, key, options).AppliedTo(page);
}

} // namespace ScriptEffects
