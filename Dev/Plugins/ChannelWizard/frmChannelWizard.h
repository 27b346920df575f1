#pragma once

#include "Dev/Plugins/ChannelWizard/ChannelMarkup.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The channel wizard: the kind of channel, the main page, then for one kind
// the logos, the schedule and the additional pages, for the other the crawl,
// cache and schedule and the channel's window. Finish writes a channel file
// into a new document, or puts the subscription script and its link into
// the current page (or a new standard page).
class frmChannelWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmChannelWizard();

    int CurrentStep = 0;

    ChannelMarkup::Kind ChosenKind() const;
    // The step Next or Previous goes to from `step` for the chosen kind;
    // `step` itself at either end of its order.
    int NextStep(int step) const;
    int PreviousStep(int step) const;

protected:
    void Form_Load() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void buildKindPage();
    void buildMainPage();
    void buildLogoPage();
    void buildSchedulePage();
    void buildItemsPage();
    void buildCrawlPage();
    void buildWindowPage();
    void GoToStep(int Step);
    void cmdAddItem_Click();
    void cmdRemoveItem_Click();
    // The typed numbers of the chosen kind, each a whole number, or a warning
    // naming the first that is not.
    bool NumbersAccepted();
    ChannelMarkup::Channel ChannelAnswers() const;
    ChannelMarkup::Subscription SubscriptionAnswers() const;
    bool WriteChannelFile();
    bool WriteSubscription();

    std::array<QRadioButton*, 2> opgType{};
    std::array<QComboBox*, 5> cboURL{};
    QLineEdit* txtMainTitle;
    QPlainTextEdit* txtMainAbstract;
    QLineEdit* txtMainLevel;
    QLineEdit* txtMainInterval;
    QLineEdit* txtMainEarliest;
    QLineEdit* txtMainLatest;
    QTreeWidget* lvwItems;
    QLineEdit* txtItemTitle;
    QLineEdit* txtItemAbstract;
    QPushButton* cmdAddItem;
    QPushButton* cmdRemoveItem;
    QLineEdit* txtNCLevel;
    QLineEdit* txtNCSize;
    QLineEdit* txtNCInterval;
    QLineEdit* txtNCLeft;
    QLineEdit* txtNCTop;
    QLineEdit* txtNCWidth;
    QLineEdit* txtNCHeight;
    QComboBox* cboNCMode;
    std::array<QLabel*, 2> lblCrawl{};
    QLabel* lblFinished;
};
