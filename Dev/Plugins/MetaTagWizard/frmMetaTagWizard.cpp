/*
 * Builds the META tag wizard's single page: an introduction, a tab strip and one panel for each
 * tab. All panels are stacked at the same place, and only the current tab's panel is shown. The
 * Tab enum matches each tab's index to its panel, and BuildTag reads only the selected tab's
 * controls and hands them to MetaTagMarkup. Form_Load fills the Refresh address box from the
 * host's recent list and picks the first event and effect, and Form_Unload writes the address
 * back. Finish checks the delay on the Refresh tab, replaces the selection with the tag, and
 * closes only when the document took it.
 */
#include "Dev/Plugins/MetaTagWizard/frmMetaTagWizard.h"

#include "Dev/Plugins/MetaTagWizard/MetaTagMarkup.h"
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "controls/CharacterLimit.h"
#include "core/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace {

// Tab positions, in the order the tabs are added, so addTab stores each panel at picTab[its tab]
// and BuildTag's cases match the strip's current index.
enum Tab { kCustom, kRefresh, kExpiration, kKeywords, kDescription, kTransitions, kGenerator };

// Returns the same control after naming it, so a new control can be named where it is made.
template <class T> T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Word wrap and top-left alignment let long explanations fill their fixed box line by line from
// the top.
QLabel* label(QWidget* panel, const QString& text, int left, int top, int width, int height) {
    auto* caption = new QLabel(text, panel);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(caption, left, top, width, height);
    return caption;
}

// A labelled single-line box on a panel, its caption at the left.
QLineEdit* box(QWidget* panel, const char* name, const QString& caption, int top) {
    label(panel, caption, 120, top + 45, 1140, 255);
    auto* edit = named(new QLineEdit(panel), name);
    tq::frmPlugin::Place(edit, 1260, top, 3600, 315);
    return edit;
}

// A box as wide as the panel under its caption, taking at most `limit`
// characters.
QLineEdit* limitedBox(QWidget* panel, const char* name, const QString& caption, int limit) {
    // The caption and the box have fixed places below the explanation, the same on every panel
    // that uses this helper.
    label(panel, caption, 120, 1725, 4740, 255);
    auto* edit = named(new QLineEdit(panel), name);
    // Keywords get 1000 characters and the description 200, the limits the explanations state.
    CharacterLimit::Apply(edit, limit);
    tq::frmPlugin::Place(edit, 120, 2010, 4740, 315);
    return edit;
}

} // namespace

frmMetaTagWizard::frmMetaTagWizard() : frmPlugin(QStringLiteral("Meta Tag Wizard"), 1) {
    // The controls stand at fixed places sized for the small dialog font.
    setFont(modMain::SmallDialogFont());
    // The step caption is set once, because this wizard has a single page.
    Label1()->setText(QStringLiteral("Meta Tag Setup"));
    Label1()->adjustSize();
    QWidget* page = picFrame(0);
    label(page,
          QStringLiteral(
              "The Meta Tag Wizard automatically generates META tags.  META tags provide information "
              "about your web pages to browsers and search engines.  Be sure to insert the META tag in "
              "the HEAD tag block of your document."),
          0, 0, 5130, 780);
    tsTabStrip = named(new QTabBar(page), "tsTabStrip");
    tsTabStrip->setExpanding(false);
    // The seven captions do not fit side by side at the default fonts: the
    // strip scrolls rather than cutting them short.
    tsTabStrip->setUsesScrollButtons(true);
    tsTabStrip->setElideMode(Qt::ElideNone);
    Place(tsTabStrip, 0, 780, 5130, 330);

    // Each addTab call appends a caption to the strip and creates the panel at picTab[index]. The
    // calls run in Tab order, so a strip index is also the panel's index.
    QWidget* custom =
        addTab(kCustom, QStringLiteral("Custom"),
               QStringLiteral("Create custom META tags by specifying the appropriate NAME, HTTP-EQUIV "
                              "and CONTENT attributes."));
    txtName = box(custom, "txtName", QStringLiteral("Name"), 840);
    txtHTTPEquiv = box(custom, "txtHTTPEquiv", QStringLiteral("HTTP-Equiv"), 1260);
    txtContent = box(custom, "txtContent", QStringLiteral("Content"), 1680);

    QWidget* refresh = addTab(
        kRefresh, QStringLiteral("Refresh"),
        QStringLiteral(
            "Setting the HTTP-EQUIV attribute of a META tag to Refresh causes the browser to refresh the "
            "page after the specified delay time.  If a URL is entered, the browser will jump to the "
            "specified URL after the amount of delay time occurs."));
    label(refresh, QStringLiteral("URL"), 120, 1305, 1140, 255);
    cboURL0 = named(new QComboBox(refresh), "cboURL0");
    // Editable, so an address can be typed as well as picked from the list Form_Load fills.
    cboURL0->setEditable(true);
    Place(cboURL0, 1260, 1260, 3600, 315);
    txtDelay = box(refresh, "txtDelay", QStringLiteral("Delay"), 1680);
    // Narrowed after box() placed it, to leave room for the "seconds" label at its right.
    txtDelay->resize(Twips(900), txtDelay->height());
    label(refresh, QStringLiteral("seconds"), 2250, 1725, 1000, 255);

    QWidget* expiration = addTab(
        kExpiration, QStringLiteral("Expiration"),
        QStringLiteral(
            "Expiration information is mostly used by searching engines.  The engines will make header "
            "requests to your page.  The expiration information returned in this request tells the "
            "engine that the page is only valid until the date/time specified.  After that, the engine "
            "should revisit the page and update the information that their server has on your page."),
        1500);
    label(expiration, QStringLiteral("Page expires in"), 120, 1725, 1400, 255);
    cboExpire = named(new QComboBox(expiration), "cboExpire");
    cboExpire->addItems(MetaTagMarkup::ExpiryItems());
    // No period is selected at first; if it stays that way, Expiration writes an empty CONTENT.
    cboExpire->setCurrentIndex(-1);
    Place(cboExpire, 1560, 1680, 1800, 315);

    QWidget* keywords = addTab(
        kKeywords, QStringLiteral("Keywords"),
        QStringLiteral(
            "Keywords are mostly used by searching engines.  Searching engines retain the word list "
            "specified in META tags with an NAME value of Keywords.  When a query is made, the engine "
            "searches through all its records for matching keywords.  Keywords are recommended to be no "
            "longer than 1000 characters.  The textbox below will limit your keywords list to 1000 "
            "characters."),
        1500);
    txtKeywords = limitedBox(keywords, "txtKeywords",
                             QStringLiteral("Keywords list (separate keywords by commas):"), 1000);

    QWidget* description = addTab(
        kDescription, QStringLiteral("Description"),
        QStringLiteral(
            "Description provides a description of the document to search engines.  The description is "
            "recommended to be no longer than 200 characters.  The textbox below will limit your "
            "description to 200 characters."));
    txtDescription = limitedBox(description, "txtDescription", QStringLiteral("Description:"), 200);

    QWidget* transitions =
        addTab(kTransitions, QStringLiteral("Transitions"),
               QStringLiteral("Create a page transition by specifying the parameters below.  This "
                              "functionality is only supported in Internet Explorer browsers."));
    label(transitions, QStringLiteral("Event"), 120, 885, 700, 255);
    cboEvent = named(new QComboBox(transitions), "cboEvent");
    cboEvent->addItems(MetaTagMarkup::TransitionEvents());
    Place(cboEvent, 120, 1140, 1800, 315);
    label(transitions, QStringLiteral("Duration"), 120, 1545, 900, 255);
    // Starts at "1.0"; DurationText rounds whatever is typed to one decimal.
    txtDuration = named(new QLineEdit(QStringLiteral("1.0"), transitions), "txtDuration");
    Place(txtDuration, 120, 1800, 900, 315);
    label(transitions, QStringLiteral("second(s)"), 1080, 1845, 900, 255);
    label(transitions, QStringLiteral("Transition Effect:"), 2160, 885, 2700, 255);
    lstEffect = named(new QListWidget(transitions), "lstEffect");
    // Rows follow TransitionEffects order, so the current row is the effect number Transition
    // expects, and row 0 is the blend.
    lstEffect->addItems(MetaTagMarkup::TransitionEffects());
    Place(lstEffect, 2160, 1140, 2700, 1560);

    // The Generator tab has only its explanation; its tag needs no input.
    addTab(kGenerator, QStringLiteral("Generator"),
           QStringLiteral("The generator META tag tells browsers and search engine robots that this page was "
                          "made with Tamvex."));

    // Switching tabs runs tsTabStrip_Click through modPlugin::Skip. It is also called once
    // directly, so that only the first tab's panel shows before any switch.
    connect(tsTabStrip, &QTabBar::currentChanged, this,
            [this] { modPlugin::Skip([this] { tsTabStrip_Click(); }); });
    tsTabStrip_Click();
}

QWidget* frmMetaTagWizard::addTab(int index, const QString& caption, const QString& explanation,
                                  int explanationHeight) {
    tsTabStrip->addTab(caption);
    // Each panel is a child of page 0 and lies under the strip, so only tsTabStrip_Click decides
    // which panel shows.
    auto* panel = new QWidget(picFrame(0));
    panel->setObjectName(QStringLiteral("picTab%1").arg(index));
    Place(panel, 0, 1110, 5130, 2730);
    label(panel, explanation, 120, 90, 4740, explanationHeight);
    picTab[index] = panel;
    return panel;
}

void frmMetaTagWizard::tsTabStrip_Click() {
    // Shows the panel whose index equals the strip's current index and hides all the others.
    for (int k = 0; k < int(picTab.size()); ++k)
        picTab[k]->setVisible(k == tsTabStrip->currentIndex());
}

void frmMetaTagWizard::Form_Load() {
    FillURLCombo(cboURL0);
    // The recent addresses are offered; none is taken until chosen.
    cboURL0->setEditText(QString());
    // The event and the effect start at their first entries, so the Transitions tab gives a
    // complete blend tag without any choice being made.
    cboEvent->setCurrentIndex(0);
    lstEffect->setCurrentRow(0);
}

void frmMetaTagWizard::Form_Unload() {
    // The counterpart of Form_Load: it writes back the combo that FillURLCombo filled.
    RecordURLCombo(cboURL0);
}

// The current tab picks the builder. For example, Expiration with "30 Days" selected passes index
// 1 and the clock, giving a CONTENT 30 days ahead. The default case is the Generator tab.
QString frmMetaTagWizard::BuildTag() const {
    switch (tsTabStrip->currentIndex()) {
    case kCustom:
        return MetaTagMarkup::Custom(txtName->text(), txtHTTPEquiv->text(), txtContent->text());
    case kRefresh:
        return MetaTagMarkup::Refresh(txtDelay->text(), cboURL0->currentText());
    case kExpiration:
        return MetaTagMarkup::Expiration(cboExpire->currentIndex(), WizardClock::Now());
    case kKeywords:
        return MetaTagMarkup::Keywords(txtKeywords->text());
    case kDescription:
        return MetaTagMarkup::Description(txtDescription->text());
    case kTransitions:
        return MetaTagMarkup::Transition(cboEvent->currentText(), txtDuration->text(),
                                         lstEffect->currentRow(), QLocale());
    default:
        return MetaTagMarkup::Generator();
    }
}

void frmMetaTagWizard::cmdFinish_Click() {
    // The delay is checked only when Refresh is the tab being finished; boxes on the other tabs
    // never block Finish.
    if (tsTabStrip->currentIndex() == kRefresh &&
        !WizardText::CheckNumberBox(txtDelay, QStringLiteral("Delay"), WizardText::NumberKind::Whole))
        return;
    // The window stays when the document did not take the tag, so what was
    // typed is not lost with it.
    if (!HostOutput::ReplaceSelection(BuildTag())) {
        modPlugin::Warn(QStringLiteral("The text could not be inserted into the document."));
        return;
    }
    // Reached only after the host took the tag.
    Finish();
}
