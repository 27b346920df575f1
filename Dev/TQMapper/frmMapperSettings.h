#pragma once

#include "Dev/TQMapper/MapperSettings.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

// An outline sample: a rectangle drawn in one colour, solid or dotted.
class ShapeSample : public QWidget {
    Q_OBJECT
public:
    ShapeSample(bool dotted, QWidget* parent);
    // A colour value (red in the low byte).
    qint32 BorderColor() const { return m_color; }
    void setBorderColor(qint32 color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_dotted;
    qint32 m_color = 0;
};

// The image-map editor's settings dialog ("Settings"): the letter case of the map source
// and the four outline colours, read from the settings when it opens and
// written only by OK. A colour picked here lives in its sample until then.
class frmMapperSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmMapperSettings(QWidget* owner);

    void Form_Load();
    void cmdOK_Click();
    // A colour button: the colour pop-up below it (above it at the screen's
    // bottom edge); a colour chosen there goes into its sample.
    void cmdColor_Click(MapperSettings::OutlineColor which);

    std::array<QRadioButton*, 2> opgOutputcase{};
    std::array<ShapeSample*, MapperSettings::kOutlineColors> shpColor{};
    std::array<QPushButton*, MapperSettings::kOutlineColors> cmdColor{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
