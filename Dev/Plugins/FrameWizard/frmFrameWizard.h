#pragma once

#include "Dev/Plugins/FrameWizard/FrameMarkup.h"
#include "Dev/Plugins/FrameWizard/FrameSet.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SampleBox;

// The frame wizard: a template on the first step, frames divided by clicks
// in the sample box on the second, each frame's name, source, scrolling,
// resizing and border on the third; Finish writes the FRAMESET markup at
// the caret, or a whole frames page into a new document.
class frmFrameWizard : public tq::frmPlugin {
public:
    frmFrameWizard();

    void LoadTemplate(int n);
    void GoToStep(int n);
    void PrepareFrameAttributes();
    // Stores what the page shows into the selected frame's record, then
    // shows the frame with key sKey ("" for none).
    void SelectFrame(const QString& sKey);

    int CurrentStep() const { return m_currentStep; }
    const FrameSet& Frames() const { return m_frames; }
    const QString& SelectedFrameKey() const { return m_selectedFrameKey; }
    const std::vector<FrameInfo>& FrameData() const { return m_frameData; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void buildTemplatePage();
    void buildConstructionPage();
    void buildAttributePage();
    void picSample_MouseDown(int button, double x, double y);
    void showSample();
    void enableAttributes(bool enabled);
    // The record of the frame with key sKey, nullptr when there is none.
    FrameInfo* recordOf(const QString& sKey);

    FrameSet m_frames;
    int m_currentStep = 0;
    QString m_selectedFrameKey;
    std::vector<FrameInfo> m_frameData;

    SampleBox* picSample;
    QComboBox* cboTemplates;
    QPushButton* cmdClear;
    QLineEdit* txtName;
    QComboBox* cboSRC;
    QLabel* lblWidthHeight;
    QLineEdit* txtWidthHeight;
    QCheckBox* chkScrolling;
    QCheckBox* chkNoResize;
    QCheckBox* chkFrameBorder;
};
