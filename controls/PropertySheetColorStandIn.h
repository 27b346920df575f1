#pragma once

#include <QDialog>
#include <QString>

// A small colour pop-up used until the shared one lands: the 16 HTML colours
// and a Cancel cell. Like the shared pop-up it leaves its outcome in Aborted
// and ColorString.
class PropertySheetColorStandIn : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheetColorStandIn(QWidget* parent = nullptr);

    bool Aborted = true;
    QString ColorString;
};
