#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
struct SearchState;

// The modeless Find dialog, in a Find and a Replace layout. It holds no
// search logic: it shows the search state each time it is activated, keeps
// what the user typed when it is left, and hands each search to the engine
// through findReplace. Cancel and the close button only hide it.
class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(SearchState& state, std::function<void()> findReplace, const QString& programPath,
            QWidget* parent = nullptr);

    // 0 the Find layout, 1 the Replace layout; any other value only repaints.
    void InitFormStyle(int style);

    QLabel* Label1(int index) const { return m_labels[std::size_t(index)]; }
    QPlainTextEdit* txtFind() const { return m_find; }
    QPlainTextEdit* txtReplace() const { return m_replace; }
    QPushButton* cmdFind() const { return m_cmdFind; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    QPushButton* cmdReplace() const { return m_cmdReplace; }
    QPushButton* cmdReplaceAll() const { return m_cmdReplaceAll; }
    QRadioButton* opgSearch(int index) const { return m_scope[std::size_t(index)]; }
    QComboBox* cboDirection() const { return m_direction; }
    QCheckBox* chkMatchCase() const { return m_matchCase; }
    QCheckBox* chkWholeWord() const { return m_wholeWord; }

    // The controls from the state (on activation) and the state from the
    // controls (on deactivation, without starting a new cycle).
    void LoadFromState();
    void StoreToState();

public slots:
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void place(QWidget* widget, int left, int top, int width, int height);
    void placeOptions(bool replaceLayout);
    void searchTextChanged();
    void replaceClicked();
    void StartSearch(bool DoReplace, bool ReplaceAll);
    bool replaceLayout() const;
    int scope() const;

    SearchState& m_state;
    std::function<void()> m_findReplace;
    QPixmap m_background;
    std::array<QLabel*, 2> m_labels{};
    QPlainTextEdit* m_find = nullptr;
    QPlainTextEdit* m_replace = nullptr;
    QPushButton* m_cmdFind = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdReplace = nullptr;
    QPushButton* m_cmdReplaceAll = nullptr;
    std::array<QRadioButton*, 3> m_scope{};
    QComboBox* m_direction = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWord = nullptr;
};
