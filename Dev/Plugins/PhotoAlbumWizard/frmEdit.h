#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// Shows one picture of the album at its own size and edits its
// description. OK hands the edited text back; the close box hands back the
// description as it came; Esc does nothing.
class frmEdit : public QDialog {
    Q_OBJECT

public:
    explicit frmEdit(QWidget* parent = nullptr);

    // The description to edit and the full path of the picture.
    void Init(const QString& sDesc, const QString& sFile);

    // The description handed back, read after the window has closed.
    QString sDescription;

    // The client size for a picture of `picture` pixels: wider and taller
    // than the design as the picture needs, never beyond `available`.
    static QSize GrownSize(QSize picture, QSize available);

    QLineEdit* txtDesc() const { return m_txtDesc; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QLabel* imgImage() const { return m_imgImage; }

protected:
    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLineEdit* m_txtDesc;
    QPushButton* m_cmdOK;
    QLabel* m_imgImage;
    QScrollArea* m_picture;
    QString m_given;
    int m_labelExtra = 0;
};
