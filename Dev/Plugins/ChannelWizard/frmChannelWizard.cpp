/*
 * Runs an eight-page wizard that makes a channel of the kind picked on its first page. The
 * constructor builds every page up front into the frames frmPlugin provides. Next and Previous
 * walk the kind's own order of steps, kExplorerSteps or kNetCasterSteps, and the shown step is
 * kept in CurrentStep. The kind can be changed only on step 0, so the texts that depend on it are
 * set as Next is pressed. Finish checks the chosen kind's numbers, gathers the answers into a
 * ChannelMarkup structure, and then either writes a channel file into a new document or inserts a
 * subscription script into the current one; after that it records the typed addresses.
 */
#include "Dev/Plugins/ChannelWizard/frmChannelWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/LiveRun.h"
#include "platform/VbConvert.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace {

using ChannelMarkup::Kind;
using platform::VbTrim;

// Sets the object name and hands the same control back, so creating and naming fit in one
// expression.
template <class T> T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// A text of the page as it stands, never read as markup.
QLabel* label(QWidget* page, const QString& text, int left, int top, int width, int height = 255) {
    // Plain text format keeps captions that contain "<" from being read as rich text.
    auto* caption = new QLabel(text, page);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(caption, left, top, width, height);
    return caption;
}

QLineEdit* textBox(QWidget* page, const char* name, const QString& text, int left, int top, int width) {
    auto* box = named(new QLineEdit(text, page), name);
    tq::frmPlugin::Place(box, left, top, width, 315);
    return box;
}

// A text box with its caption to the left, `captionWidth` before the box.
QLineEdit* captionedBox(QWidget* page, const QString& caption, const char* name, const QString& text,
                        int left, int top, int captionWidth, int width) {
    // The caption sits 30 below the box's top and stops 50 short of the box, so captions line up
    // across pages that use the same captionWidth.
    label(page, caption, left, top + 30, captionWidth - 50);
    return textBox(page, name, text, left + captionWidth, top, width);
}

QComboBox* urlCombo(QWidget* page, int index, int left, int top, int width) {
    auto* combo = new QComboBox(page);
    // The names run from cboURL0 to cboURL4, after the control's index in cboURL.
    combo->setObjectName(QStringLiteral("cboURL%1").arg(index));
    combo->setEditable(true);
    // With NoInsert, typing an address does not add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    tq::frmPlugin::Place(combo, left, top, width, 315);
    return combo;
}

// The steps' titles, by step number.
constexpr std::array<const char*, 8> kStepTitles = {
    "Channel Wizard Description",  "Main Page Setup",       "IE Branded Graphics",
    "IE Crawling and Scheduling",  "IE Subpage Definition", "NetCaster Crawling and Scheduling",
    "NetCaster Window Definition", "Channel Finished"};

// The steps each kind of channel goes through, in order.
constexpr std::array<int, 6> kExplorerSteps = {0, 1, 2, 3, 4, 7};
// NetCaster skips the three Internet Explorer pages 2 to 4, and Internet Explorer skips 5 and 6.
// Both orders start at 0 and end at 7, which GoToStep treats as the first and last steps.
constexpr std::array<int, 5> kNetCasterSteps = {0, 1, 5, 6, 7};

const QString kScheduling =
    QStringLiteral("Scheduling allows you to specify the time and frequency your channel should be updated.");
const QString kHours = QStringLiteral("(0-23, 0: midnight, 12: noon)");

} // namespace

// Eight frames, one per step; each build function fills the frame of its step number. Page 7 holds
// only lblFinished, whose text is set once the kind is known.
frmChannelWizard::frmChannelWizard() : frmPlugin(modPlugin::Name(), 8) {
    buildKindPage();
    buildMainPage();
    buildLogoPage();
    buildSchedulePage();
    buildItemsPage();
    buildCrawlPage();
    buildWindowPage();
    lblFinished = named(label(picFrame(7), QString(), 0, 0, 5130, 3840), "lblFinished");
    UsePageFont();
}

void frmChannelWizard::buildKindPage() {
    QWidget* page = picFrame(0);
    label(page,
          QStringLiteral(
              "Channels provide timely, structured web content to a targeted audience.  They benefit both "
              "web developers and users.  Developers can hierarchially organize their web pages and target "
              "different audiences with specific content.  Users can freely select what content they wish "
              "to view.  The content is automatically downloaded to their browser for offline viewing, thus "
              "eliminating the need for waiting for long downloads.  Unfortunately, there are varying "
              "channel platforms and certain browsers will only work with certain channel platforms."),
          0, 0, 5130, 2400);
    label(page, QStringLiteral("Please select the channel type you wish to create..."), 0, 2520, 5130);
    // Both radio buttons share a parent, so Qt keeps them mutually exclusive.
    opgType[0] = named(new QRadioButton(QStringLiteral("Internet Explorer (4.0 or higher) Channel "), page),
                       "opgType0");
    opgType[1] = named(new QRadioButton(QStringLiteral("Netscape NetCaster Channel"), page), "opgType1");
    Place(opgType[0], 240, 2880, 4800, 300);
    Place(opgType[1], 240, 3240, 4800, 300);
    // Internet Explorer is the default kind; ChosenKind reads this button alone.
    opgType[0]->setChecked(true);
}

void frmChannelWizard::buildMainPage() {
    QWidget* page = picFrame(1);
    label(page,
          QStringLiteral("You must first specify the URL of the main page of the channel, which will be the "
                         "first thing users see when they go to your channel."),
          0, 0, 5130, 600);
    label(page, QStringLiteral("URL"), 0, 690, 650);
    cboURL[0] = urlCombo(page, 0, 700, 660, 4430);
    label(page,
          QStringLiteral("Please enter the title of the page in the space below.  This title will appear "
                         "wherever graphics are not used to designate your channel."),
          0, 1080, 5130, 600);
    txtMainTitle = captionedBox(page, QStringLiteral("Title"), "txtMainTitle", QString(), 0, 1740, 700, 4430);
    label(
        page,
        QStringLiteral("Enter a longer description of the page.  This is the abstract of the page and is "
                       "usually displayed as a ToolTip when the user's mouse is moved over the page's title "
                       "in a channel listing."),
        0, 2160, 5130, 750);
    label(page, QStringLiteral("Abstract"), 0, 2970, 650);
    // The abstract is a multi-line box, which ChannelAnswers and SubscriptionAnswers read through
    // WizardText::BoxText.
    txtMainAbstract = named(new QPlainTextEdit(page), "txtMainAbstract");
    Place(txtMainAbstract, 700, 2940, 4430, 880);
}

void frmChannelWizard::buildLogoPage() {
    QWidget* page = picFrame(2);
    label(page,
          QStringLiteral("IE requires three types of images, or logos, which will be used to identify your "
                         "channel in different places.  Use the following fields to specify the URL where "
                         "each image is located on the web."),
          0, 0, 5130, 900);
    const char* texts[] = {"The first image is a 16x16 pixel icon in .GIF or .ICO format.",
                           "The second image is a 80x32 pixel .GIF format logo.",
                           "The last image is a 194x32 pixel .GIF format wide-logo."};
    const char* captions[] = {"Icon", "Image", "Wide Image"};
    for (int i = 0; i < 3; ++i) {
        const int top = 1020 + i * 900;
        label(page, QString::fromLatin1(texts[i]), 0, top, 5130);
        label(page, QString::fromLatin1(captions[i]), 0, top + 360, 1100);
        // cboURL[1] to cboURL[3] hold the icon, image and wide image addresses; cboURL[0] holds
        // the main page and cboURL[4] the item address.
        cboURL[std::size_t(i) + 1] = urlCombo(page, i + 1, 1150, top + 330, 3980);
    }
}

void frmChannelWizard::buildSchedulePage() {
    QWidget* page = picFrame(3);
    lblCrawl[0] = named(label(page, QString(), 0, 0, 5130, 1500), "lblCrawl0");
    // The level is kept as typed text for the channel file and is not among the numbers
    // NumbersAccepted checks.
    txtMainLevel =
        captionedBox(page, QStringLiteral("Level"), "txtMainLevel", QStringLiteral("0"), 0, 1560, 2000, 600);
    label(page, kScheduling, 0, 2010, 5130, 450);
    txtMainInterval = captionedBox(page, QStringLiteral("Update channel every"), "txtMainInterval",
                                   QStringLiteral("1"), 0, 2520, 2000, 600);
    label(page, QStringLiteral("day(s)"), 2700, 2550, 2430);
    txtMainEarliest = captionedBox(page, QStringLiteral("Earliest hour to update"), "txtMainEarliest",
                                   QStringLiteral("0"), 0, 2940, 2000, 600);
    label(page, kHours, 2700, 2970, 2430);
    txtMainLatest = captionedBox(page, QStringLiteral("Latest hour to update"), "txtMainLatest",
                                 QStringLiteral("12"), 0, 3360, 2000, 600);
    label(page, kHours, 2700, 3390, 2430);
}

void frmChannelWizard::buildItemsPage() {
    QWidget* page = picFrame(4);
    label(page,
          QStringLiteral("Please specify the URLs, titles, and abstracts of any additional pages to be "
                         "included in this channel."),
          0, 0, 5130, 450);
    lvwItems = named(new QTreeWidget(page), "lvwItems");
    lvwItems->setHeaderLabels({QStringLiteral("URL"), QStringLiteral("Title"), QStringLiteral("Abstract")});
    lvwItems->setRootIsDecorated(false);
    lvwItems->setSelectionMode(QAbstractItemView::SingleSelection);
    Place(lvwItems, 0, 480, 5130, 1500);
    // The abstract column twice as wide as each of the others.
    const int quarter = Twips(5130 - 90) / 4;
    lvwItems->setColumnWidth(0, quarter);
    lvwItems->setColumnWidth(1, quarter);
    lvwItems->setColumnWidth(2, 2 * quarter);
    label(page, QStringLiteral("URL"), 0, 2100, 850);
    cboURL[4] = urlCombo(page, 4, 900, 2070, 4230);
    txtItemTitle = captionedBox(page, QStringLiteral("Title"), "txtItemTitle", QString(), 0, 2470, 900, 4230);
    txtItemAbstract =
        captionedBox(page, QStringLiteral("Abstract"), "txtItemAbstract", QString(), 0, 2870, 900, 4230);
    cmdAddItem = named(new QPushButton(QStringLiteral("&Add"), page), "cmdAddItem");
    cmdRemoveItem = named(new QPushButton(QStringLiteral("&Remove"), page), "cmdRemoveItem");
    Place(cmdAddItem, 2700, 3330, 1150, 345);
    Place(cmdRemoveItem, 3980, 3330, 1150, 345);
    // Without auto-default, neither button becomes the dialog's default button when it takes
    // focus.
    for (QPushButton* push : {cmdAddItem, cmdRemoveItem})
        push->setAutoDefault(false);
    // The click handlers run through modPlugin::Skip, as the address recording at Finish does.
    connect(cmdAddItem, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdAddItem_Click(); }); });
    connect(cmdRemoveItem, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdRemoveItem_Click(); }); });
}

void frmChannelWizard::buildCrawlPage() {
    QWidget* page = picFrame(5);
    lblCrawl[1] = named(label(page, QString(), 0, 0, 5130, 1500), "lblCrawl1");
    // NetCaster's level defaults to 1 and is checked as a number, unlike Internet Explorer's
    // textual level.
    txtNCLevel =
        captionedBox(page, QStringLiteral("Level"), "txtNCLevel", QStringLiteral("1"), 0, 1560, 2400, 700);
    label(page,
          QStringLiteral("You may specify the maximum space a channel is allowed to have in the cache."), 0,
          1980, 5130, 450);
    txtNCSize = captionedBox(page, QStringLiteral("Maximum size"), "txtNCSize", QStringLiteral("512"), 0,
                             2460, 2400, 900);
    label(page, QStringLiteral("KB"), 3400, 2490, 1000);
    label(page, kScheduling, 0, 2910, 5130, 450);
    txtNCInterval = captionedBox(page, QStringLiteral("Update channel every"), "txtNCInterval",
                                 QStringLiteral("1440"), 0, 3390, 2400, 900);
    label(page, QStringLiteral("minute(s)"), 3400, 3420, 1400);
}

void frmChannelWizard::buildWindowPage() {
    QWidget* page = picFrame(6);
    label(page,
          QStringLiteral("NetCaster allows you to specify where the channel will appear on the screen as "
                         "well as the width and height of the window."),
          0, 0, 5130, 650);
    txtNCLeft =
        captionedBox(page, QStringLiteral("Left"), "txtNCLeft", QStringLiteral("0"), 0, 750, 700, 900);
    txtNCTop =
        captionedBox(page, QStringLiteral("Top"), "txtNCTop", QStringLiteral("0"), 2000, 750, 700, 900);
    txtNCWidth =
        captionedBox(page, QStringLiteral("Width"), "txtNCWidth", QStringLiteral("640"), 0, 1170, 700, 900);
    txtNCHeight = captionedBox(page, QStringLiteral("Height"), "txtNCHeight", QStringLiteral("480"), 2000,
                               1170, 700, 900);
    label(
        page,
        QStringLiteral("You can also set the type of window in which the channel will be placed.  A setting "
                       "of \"window\" means a normal browser window, \"full\" means to use a full-screen "
                       "window, and \"webtop\" means to use a window which is anchored to the desktop."),
        0, 1650, 5130, 1200);
    label(page, QStringLiteral("Mode"), 0, 2990, 650);
    cboNCMode = named(new QComboBox(page), "cboNCMode");
    cboNCMode->addItems({QStringLiteral("window"), QStringLiteral("full"), QStringLiteral("webtop")});
    // No mode is chosen at start, so NumbersAccepted refuses to finish until the user picks one.
    cboNCMode->setCurrentIndex(-1);
    Place(cboNCMode, 700, 2960, 1800, 315);
}

void frmChannelWizard::Form_Load() {
    // Step 0 is shown before the combos are filled.
    GoToStep(0);
    for (QComboBox* combo : cboURL) {
        // All five combos are filled the same way.
        FillURLCombo(combo);
        // The list offers the recent addresses; the field starts empty.
        combo->setEditText(QString());
    }
}

Kind frmChannelWizard::ChosenKind() const {
    // Only the first button is tested; anything else counts as NetCaster.
    return opgType[0]->isChecked() ? Kind::InternetExplorer : Kind::NetCaster;
}

namespace {

std::span<const int> stepsOf(Kind kind) {
    if (kind == Kind::InternetExplorer)
        return kExplorerSteps;
    return kNetCasterSteps;
}

// The step `offset` places from `step` in the order; `step` when there is
// none there.
int stepBeside(std::span<const int> order, int step, int offset) {
    // Example: in NetCaster's order {0, 1, 5, 6, 7}, step 1 with offset 1 is found at index 1, so
    // order[2], which is 5, comes back. Step 7 with offset 1 would go to index 5, outside the
    // order, so 7 comes back.
    const auto at = std::find(order.begin(), order.end(), step);
    // A step not in the current kind's order stays where it is.
    if (at == order.end())
        return step;
    const auto to = (at - order.begin()) + offset;
    return to < 0 || to >= std::ssize(order) ? step : order[std::size_t(to)];
}

} // namespace

int frmChannelWizard::NextStep(int step) const {
    return stepBeside(stepsOf(ChosenKind()), step, 1);
}

int frmChannelWizard::PreviousStep(int step) const {
    return stepBeside(stepsOf(ChosenKind()), step, -1);
}

void frmChannelWizard::GoToStep(int Step) {
    // An out-of-range step is ignored, and CurrentStep keeps its value.
    if (Step < 0 || Step >= int(kStepTitles.size()))
        return;
    ShowStep(QString::fromLatin1(kStepTitles[std::size_t(Step)]), Step != 0, Step != 7, Step == 7, Step);
    // Indexed by step, this names the control that takes focus on arrival: step 0 has none, and on
    // step 7 the Finish button takes it.
    QWidget* const first[] = {nullptr,  cboURL[0],  cboURL[1], txtMainLevel,
                              lvwItems, txtNCLevel, txtNCLeft, cmdFinish()};
    if (QWidget* focus = first[Step])
        focus->setFocus();
    CurrentStep = Step;
}

void frmChannelWizard::cmdNext_Click() {
    const Kind kind = ChosenKind();
    // Only the chosen kind's crawl label is filled, on every Next, so it matches the kind even
    // after the user goes back to step 0 and switches.
    lblCrawl[kind == Kind::InternetExplorer ? 0 : 1]->setText(ChannelMarkup::CrawlText(kind));
    // The finished text depends on the kind, which can change only while step 0 is shown.
    if (CurrentStep == 0)
        lblFinished->setText(ChannelMarkup::FinishedText(kind));
    GoToStep(NextStep(CurrentStep));
}

void frmChannelWizard::cmdPrevious_Click() {
    GoToStep(PreviousStep(CurrentStep));
}

void frmChannelWizard::cmdAddItem_Click() {
    // Fields are checked in page order after trimming, and the first empty one is reported;
    // nothing is added until all three are filled.
    const QString url = VbTrim(cboURL[4]->currentText());
    if (url.isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a URL for this item first."));
        return;
    }
    const QString title = VbTrim(txtItemTitle->text());
    if (title.isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a title for this item first."));
        return;
    }
    const QString abstract = VbTrim(txtItemAbstract->text());
    if (abstract.isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter an abstract for this item first."));
        return;
    }
    // Creating the item with lvwItems as its parent appends it as a top-level row; ChannelAnswers
    // later reads those rows in order.
    new QTreeWidgetItem(lvwItems, {url, title, abstract});
    // The fields are emptied and focus returns to the URL, so the next item can be typed at once.
    cboURL[4]->setEditText(QString());
    cboURL[4]->setFocus();
    txtItemTitle->clear();
    txtItemAbstract->clear();
}

void frmChannelWizard::cmdRemoveItem_Click() {
    // The list allows a single selection, so at most one row is removed; with nothing selected,
    // nothing happens.
    const QList<QTreeWidgetItem*> selected = lvwItems->selectedItems();
    if (!selected.isEmpty())
        delete selected.constFirst();
}

// Only the chosen kind's fields are checked, in page order, and the check stops at the first field
// that is not a whole number within its range, naming that field's caption and page. Example: "24"
// in the earliest hour gives "Please go back and enter a whole number from 0 to 23 for "Earliest
// hour to update" on the page "IE Crawling and Scheduling".".
bool frmChannelWizard::NumbersAccepted() {
    // The range a number may take: an hour of the day, or a count or size
    // that cannot be below nothing. The window's position may be anywhere.
    constexpr std::int64_t kAny = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kNoTop = std::numeric_limits<std::int64_t>::max();
    struct Number {
        const QLineEdit* field;
        const char* caption;
        int step;
        bool cacheSize;
        std::int64_t lowest;
        std::int64_t highest;
    };
    const Number explorer[] = {{txtMainInterval, "Update channel every", 3, false, 0, kNoTop},
                               {txtMainEarliest, "Earliest hour to update", 3, false, 0, 23},
                               {txtMainLatest, "Latest hour to update", 3, false, 0, 23}};
    const Number netCaster[] = {{txtNCLevel, "Level", 5, false, 0, kNoTop},
                                {txtNCSize, "Maximum size", 5, true, 0, kNoTop},
                                {txtNCInterval, "Update channel every", 5, false, 0, kNoTop},
                                {txtNCLeft, "Left", 6, false, kAny, kNoTop},
                                {txtNCTop, "Top", 6, false, kAny, kNoTop},
                                {txtNCWidth, "Width", 6, false, 0, kNoTop},
                                {txtNCHeight, "Height", 6, false, 0, kNoTop}};
    const bool isExplorer = ChosenKind() == Kind::InternetExplorer;
    const std::span<const Number> numbers =
        isExplorer ? std::span<const Number>(explorer) : std::span<const Number>(netCaster);
    for (const Number& number : numbers) {
        const QString text = number.field->text();
        // The cache size must also survive conversion to bytes, so a KB count whose bytes exceed
        // 64 bits is refused here, while its range below is still checked in KB.
        const bool read = number.cacheSize ? ChannelMarkup::CacheBytes(text).has_value()
                                           : ChannelMarkup::WholeNumber(text).has_value();
        // An unreadable text gives 0 here, but read is false then, so the check fails anyway.
        const std::int64_t value = ChannelMarkup::WholeNumber(text).value_or(0);
        if (read && value >= number.lowest && value <= number.highest)
            continue;
        // The range is left out when the text is no number at all or the field takes any value.
        // Example: "-5" for Width gives " of 0 or more", and "abc" for Left gives no range.
        const QString range = !read || number.lowest == kAny ? QString()
                              : number.highest == kNoTop
                                  ? QStringLiteral(" of 0 or more")
                                  : QStringLiteral(" from %1 to %2").arg(number.lowest).arg(number.highest);
        modPlugin::Warn(QStringLiteral("Please go back and enter a whole number") + range +
                        QStringLiteral(" for \"") + QLatin1String(number.caption) +
                        QStringLiteral("\" on the page \"") +
                        QLatin1String(kStepTitles[std::size_t(number.step)]) + QStringLiteral("\"."));
        return false;
    }
    // The script names the kind of window the channel opens in; none is no
    // kind a browser knows.
    if (!isExplorer && VbTrim(cboNCMode->currentText()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please go back and choose a \"Mode\" on the page \"") +
                        QLatin1String(kStepTitles[6]) + QStringLiteral("\"."));
        return false;
    }
    return true;
}

ChannelMarkup::Channel frmChannelWizard::ChannelAnswers() const {
    ChannelMarkup::Channel channel;
    // Texts are trimmed here; the items were trimmed when they were added, so they are copied as
    // they stand.
    channel.url = VbTrim(cboURL[0]->currentText());
    channel.title = VbTrim(txtMainTitle->text());
    channel.abstract = VbTrim(WizardText::BoxText(txtMainAbstract));
    channel.level = VbTrim(txtMainLevel->text());
    // From Finish, NumbersAccepted has already checked these fields, so the value_or(0) fallback
    // does not arise on that path.
    channel.intervalDays = ChannelMarkup::WholeNumber(txtMainInterval->text()).value_or(0);
    channel.earliestHour = ChannelMarkup::WholeNumber(txtMainEarliest->text()).value_or(0);
    channel.latestHour = ChannelMarkup::WholeNumber(txtMainLatest->text()).value_or(0);
    channel.iconUrl = VbTrim(cboURL[1]->currentText());
    channel.imageUrl = VbTrim(cboURL[2]->currentText());
    channel.wideImageUrl = VbTrim(cboURL[3]->currentText());
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwItems->topLevelItem(i);
        channel.items.append({row->text(0), row->text(1), row->text(2)});
    }
    return channel;
}

ChannelMarkup::Subscription frmChannelWizard::SubscriptionAnswers() const {
    const auto whole = [](const QLineEdit* field) {
        return ChannelMarkup::WholeNumber(field->text()).value_or(0);
    };
    ChannelMarkup::Subscription subscription;
    subscription.url = VbTrim(cboURL[0]->currentText());
    subscription.title = VbTrim(txtMainTitle->text());
    subscription.abstract = VbTrim(WizardText::BoxText(txtMainAbstract));
    subscription.depth = whole(txtNCLevel);
    // CacheBytes turns the typed KB into bytes, so "512" becomes 512000.
    subscription.cacheBytes = ChannelMarkup::CacheBytes(txtNCSize->text()).value_or(0);
    subscription.intervalMinutes = whole(txtNCInterval);
    subscription.left = whole(txtNCLeft);
    subscription.top = whole(txtNCTop);
    subscription.width = whole(txtNCWidth);
    subscription.height = whole(txtNCHeight);
    subscription.mode = VbTrim(cboNCMode->currentText());
    return subscription;
}

bool frmChannelWizard::WriteChannelFile() {
    // Without its new document the channel file would replace the user's
    // own page.
    if (!HostOutput::NewDocument()) {
        modPlugin::Warn(
            QStringLiteral("No new document could be opened, so the channel file was not written."));
        return false;
    }
    if (!HostOutput::ReplaceDocumentText(
            ChannelMarkup::ChannelFile(ChannelAnswers(), WizardClock::Now().date()))) {
        modPlugin::Warn(QStringLiteral("The channel file could not be written into the new document."));
        return false;
    }
    return true;
}

bool frmChannelWizard::WriteSubscription() {
    tq::IPluginHost* host = modPlugin::Host();
    // With no host there is nowhere to write, and no warning is shown.
    if (!host)
        return false;
    // When the wizard runs as a new-document wizard, or no document is open, a new document
    // holding the host's standard page is made first, so the script has a head and a body to go
    // into.
    if (host->Plugin_CallingType() == tq::CT_NEWDOCUMENTWIZARD || host->Plugin_DocumentCount() == 0) {
        if (!HostOutput::NewDocument()) {
            modPlugin::Warn(
                QStringLiteral("No new document could be opened, so the channel script was not written."));
            return false;
        }
        if (!HostOutput::ReplaceDocumentText(ChannelMarkup::StandardPage(host->Plugin_LoadResString(7)))) {
            modPlugin::Warn(QStringLiteral("The standard page could not be written into the new document."));
            return false;
        }
    }
    // The text is read after any new document is made, so in that case it is the standard page.
    const QString page = host->Plugin_CurrentDocumentText();
    // The page is searched on a thread of its own: on a large page without
    // its head or body tags the search reads all of it, and the window stays
    // live meanwhile.
    const std::optional<ChannelMarkup::SubscriptionEdit> found = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Checking the document..."),
        [&page, script = ChannelMarkup::SubscriptionScript(SubscriptionAnswers())] {
            return ChannelMarkup::SubscriptionInsertion(page, script);
        });
    // Cancelled, or the program is ending: the page stays as it was.
    if (!found)
        return false;
    const ChannelMarkup::SubscriptionEdit& inserted = *found;
    // The outcomes are reported in the order SubscriptionInsertion checks them, the head before
    // the body.
    if (inserted.outcome == ChannelMarkup::Insertion::NoHead) {
        modPlugin::Warn(
            QStringLiteral("The Channel Wizard could not find the document <HEAD> block and cannot "
                           "complete script insertion."));
        return false;
    }
    if (inserted.outcome == ChannelMarkup::Insertion::NoBody) {
        modPlugin::Warn(
            QStringLiteral("The Channel Wizard could not find the document <BODY> block and cannot "
                           "complete script insertion."));
        return false;
    }
    // Only the stretch from the one place to the other goes back.
    if (!HostOutput::PutBack(inserted.edit)) {
        modPlugin::Warn(QStringLiteral("The channel script could not be written into the document."));
        return false;
    }
    return true;
}

void frmChannelWizard::cmdFinish_Click() {
    // The numbers are checked before anything is written, so a refusal leaves every document as it
    // was.
    if (!NumbersAccepted())
        return;
    const bool written = ChosenKind() == Kind::InternetExplorer ? WriteChannelFile() : WriteSubscription();
    // On a failed write the wizard stays open and no address is recorded.
    if (!written)
        return;
    // Every typed address joins the recent ones, those of the other kind too;
    // the last one handed over stands first.
    for (QComboBox* combo : cboURL)
        modPlugin::Skip([combo] { RecordURLCombo(combo); });
    // Finish is reached only after a successful write.
    Finish();
}

TQ_WIZARD_PLUGIN(frmChannelWizard)
