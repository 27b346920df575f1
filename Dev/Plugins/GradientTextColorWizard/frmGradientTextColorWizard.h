#pragma once

#include "Dev/Plugins/common/frmPlugin.h"

class HotButton;
class QLabel;
class QLineEdit;

// The gradient text colour wizard: one step on the window itself, the text
// (the document's selection to begin with), the two colours and a preview
// of the run between them; Finish puts the coloured markup in place of the
// selection.
class frmGradientTextColorWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmGradientTextColorWizard();

    // Draws the preview for the colours as they stand.
    void PaintPreview();

protected:
    void Form_Load() override;
    void cmdFinish_Click() override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* txtText;
    HotButton* hbColor1;
    HotButton* hbColor2;
    QLabel* picGradient;
};
