#pragma once

#include "editor/SyntaxScheme.h"

#include <QFont>
#include <QWidget>

class HotButton;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace platform {
class RichTextBox;
}

// The Syntax Highlighting page of the settings dialog. Every change goes at once into the program's shared
// tag-case mode and scheme, and the sample below is recoloured by the program's own colouriser, so it shows
// what the editor will show. The copies taken at Remember are put back by Restore unless Keep refreshed
// them first (OK keeps, every other way out undoes).
class SyntaxSchemePage : public QWidget {
    Q_OBJECT
public:
    explicit SyntaxSchemePage(QWidget* parent = nullptr);

    // The twelve lines of the sample, joined by CR LF.
    static QString SampleText();
    // The entry names in entry order.
    static const QStringList& EntryNames();

    void Remember();
    void Keep();
    void Restore();

    // Fills the page from the shared state and the stored tag case, and colours the sample in this font.
    void Load(int storedTagCase, const QFont& editorFont);
    // The sample in another face or size (the Editor page's font boxes).
    void SetSampleFont(const QFont& font);
    QFont SampleFont() const { return m_sampleFont; }

    int TagCase() const;
    // The controls the Editor page takes out of the tab order while it shows the sample.
    QList<QWidget*> SchemeControls() const;
    // The sample's top edge within the page: the Editor page covers the page above it.
    int SampleTop() const;

    QComboBox* cboTagCase = nullptr;
    QListWidget* lstSchemes = nullptr;
    HotButton* hbColor = nullptr;
    QCheckBox* chkSchemeBold = nullptr;
    QCheckBox* chkSchemeItalic = nullptr;
    QPushButton* cmdSchemesDefaults = nullptr;
    platform::RichTextBox* rtbSample = nullptr;

private:
    void buildControls();
    void lstSchemes_Click();
    void chkScheme_Click();
    void hbColor_Click();
    void cmdSchemesDefaults_Click();
    void cboTagCase_Click();
    // The sample's plain text coloured anew in the sample font.
    void recolor(const QString& plain);
    int selectedEntry() const;

    QFont m_sampleFont;
    int m_savedTagCase = 0;
    SyntaxScheme m_savedSchemes;
    // Set while the boxes follow a newly selected entry, so their handlers do not write it back.
    bool m_showingEntry = false;
};
