#pragma once

#include "platform/Resources.h"

#include <QDialog>

class QLabel;

// The smaller About box of a companion program (image-map editor, FTP
// client, style-sheet editor): its icon, title, version and the maker's
// links; no picture, no plug-in list.
class frmAboutCompanion : public QDialog {
    Q_OBJECT
public:
    struct Version {
        int major = 4;
        int minor = 0;
        int revision = 1;
    };

    frmAboutCompanion(platform::Program program, Version version, QWidget* parent = nullptr);

    QLabel* icon() const { return m_icon; }
    QLabel* titleLine() const { return m_title; }
    QLabel* versionLine() const { return m_version; }

private:
    void load(platform::Program program, Version version);

    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
};
