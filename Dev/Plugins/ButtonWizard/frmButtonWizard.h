#pragma once

#include "Dev/Plugins/ButtonWizard/ButtonPicture.h"
#include "Dev/Plugins/common/frmPlugin.h"

#include <QImage>

class HotButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The button wizard: a button or a bullet, a template picture from the
// template folders, for a button up to three caption lines in a font and a
// colour; Finish saves the picture as a JPEG (and puts its IMG tag in place
// of the document's selection) or copies it to the clipboard. The preview
// below the pages shows the picture as it will be written.
class frmButtonWizard : public tq::frmPlugin {
    Q_OBJECT

public:
    frmButtonWizard();

    // The picture as Finish writes it: the template with the caption.
    const QImage& Picture() const { return m_picture; }
    // The caption font the picture is drawn with.
    QFont CaptionFont() const;

protected:
    void Form_Load() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdFinish_Click() override;

private:
    void BuildTypePage();
    void BuildTemplatePage();
    void BuildCaptionPage();
    void BuildFontPage();
    void BuildOutputPage();
    void BuildPreview();
    void Connect();
    void FillFaces();

    void GoToPage(int page);
    bool IsButton() const;
    void opgType_Click(int Index);
    void lstGroups_Click();
    void lstTemplates_Click();
    void opgLines_Click(int Index);
    void ApplyFont();
    void RefreshButton();
    ButtonPicture::Caption Caption() const;

    // The save dialog for the JPEG, starting in `folder`: true with the
    // chosen file's whole path in name, false when it was cancelled.
    bool AskJpegName(const QString& folder, QString& name);
    void SaveJpeg();

    int CurrentPage = 0;
    QString m_groupsFolder; // the tag text of lstGroups
    // The last template that loaded: a template that fails to load leaves
    // it, so the caption is always drawn on a clean picture.
    QImage m_template;
    QImage m_picture;
    QString m_face;
    double m_points = 8;
    bool m_bold = true;
    bool m_italic = false;

    QRadioButton* opgType[2];
    QListWidget* lstGroups;
    QListWidget* lstTemplates;
    QRadioButton* opgLines[3];
    QLineEdit* txtLine[3];
    QRadioButton* opgAlign[3];
    QComboBox* cboFontName;
    QComboBox* cboSize;
    QCheckBox* chkBold;
    QCheckBox* chkItalic;
    HotButton* hbColor;
    QRadioButton* opgFinish[3];
    QLabel* lblFinish[3]; // the options' captions
    QGroupBox* fraPreview;
    QWidget* picPreview;
    QLabel* picButton;
};
