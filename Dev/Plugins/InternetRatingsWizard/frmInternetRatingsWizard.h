#pragma once

#include "Dev/Plugins/InternetRatingsWizard/RatingVocabulary.h"
#include "Dev/Plugins/common/frmPlugin.h"

class QLabel;
class QSlider;

// The Internet ratings wizard: an introduction, one rating page shown for
// each of the eleven categories in turn with a slider for its level, and a
// closing page; Finish puts the ratings' label in place of the document's
// selection.
class frmInternetRatingsWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmInternetRatingsWizard();

    // The label of the ratings chosen so far.
    QString BuildPICSLabel() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildIntroductionPage();
    void BuildRatingPage();
    void BuildClosingPage();
    void GoToPage(int page);
    void SetLevel(int level);
    bool AnyRating() const;

    int CurrentPage = 0;
    int CurrentCategory = 0;
    RatingVocabulary::LevelTable LevelTable;
    RatingVocabulary::Ratings Ratings{};

    QLabel* lblCategory;
    QSlider* sldRating;
    QLabel* lblMin;
    QLabel* lblMax;
    QLabel* lblName;
    QLabel* lblDesc;
};
