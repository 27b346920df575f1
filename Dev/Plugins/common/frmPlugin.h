#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRect;

namespace tq {

// The wizard window every plug-in shows: the side picture at the left, the
// page header, a stack of page containers of which one shows at a time, an
// etched line and the buttons Cancel, Previous, Next and Finish. Places and
// sizes are given in twips (15 to a pixel), as the wizards' layouts are.
//
// A wizard derives from it, builds its pages' controls on picFrame(i) in its
// constructor, shows its first step in Form_Load and answers the buttons in
// cmdNext_Click, cmdPrevious_Click and cmdFinish_Click. Enter and Esc press
// no button; the close box is Cancel; Cancel unloads the window and nothing
// else. Whatever a handler throws is dropped: that step is skipped and the
// window goes on. A wizard's own handlers of its controls' signals run their
// work through modPlugin::Skip for the same reason: nothing may be thrown
// through the event loop.
class frmPlugin : public QDialog {
    Q_OBJECT

public:
    // `caption` is the window title; `pageCount` the page containers (0 for
    // a wizard whose controls stand on the window itself). With several
    // pages Next is enabled and Previous and Finish are not until the first
    // step shows; with one page or none Finish alone is enabled.
    frmPlugin(const QString& caption, int pageCount, QWidget* parent = nullptr);
    ~frmPlugin() override;

    // Twips to pixels, and a rectangle given in twips.
    static int Twips(int twips);
    static QRect TwipsRect(int left, int top, int width, int height);
    // Places a control by left, top, width and height in twips.
    static void Place(QWidget* control, int left, int top, int width, int height);
    // A label on `parent` at left, top (twips): with a width, of that size and
    // wrapping its text; without one, sized to its text.
    static QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width = 0,
                            int height = 0);

    // Sets the small dialog font on every page: the pages' layouts in twips
    // were made for it.
    void UsePageFont();

    // The window's Load: the side picture (the images folder of the host and
    // the plug-in's picture; nothing when it is missing), then Form_Load.
    void Load();

    // Hides every page, sets the header and the three buttons' states, then
    // brings page nPage to the front and shows it. An index without a page
    // leaves all pages hidden, header and buttons set all the same.
    void ShowStep(const QString& sHeader, bool bPrevious, bool bNext, bool bFinish, int nPage);

    // Fills a combo box with the host's recent web addresses, most recent
    // first; records its trimmed text as the most recent one.
    static void FillURLCombo(QComboBox* combo);
    static void RecordURLCombo(QComboBox* combo);

    QLabel* imgPlugin() const { return m_imgPlugin; }
    QLabel* Label1() const { return m_header; }
    // Page container `index`, nullptr for an index without a page.
    QWidget* picFrame(int index) const;
    int PageCount() const { return int(m_pages.size()); }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    QPushButton* cmdPrevious() const { return m_cmdPrevious; }
    QPushButton* cmdNext() const { return m_cmdNext; }
    QPushButton* cmdFinish() const { return m_cmdFinish; }

    // Unloads the window after a successful Finish; a wizard whose Cancel is
    // reported records the run as finished.
    void Finish();
    // Unloads the window as Cancel does.
    void Cancel();

protected:
    // The wizard's own part of Load: typically shows its first step.
    virtual void Form_Load() {}
    // The wizard's own part of Unload; runs once, however the window closes.
    virtual void Form_Unload() {}
    virtual void cmdNext_Click() {}
    virtual void cmdPrevious_Click() {}
    // Checks the input (warning and staying on the step when it fails),
    // hands the output to the host and calls Finish.
    virtual void cmdFinish_Click() {}

    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPushButton* addButton(const QString& caption, int left);
    void loadSidePicture();
    void centreOnScreen();

    QLabel* m_imgPlugin;
    QLabel* m_header;
    std::vector<QWidget*> m_pages;
    QPushButton* m_cmdCancel;
    QPushButton* m_cmdPrevious;
    QPushButton* m_cmdNext;
    QPushButton* m_cmdFinish;
    bool m_unloaded = false;
};

} // namespace tq
