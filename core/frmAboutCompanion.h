#pragma once

#include "platform/Resources.h"

#include <QDialog>
#include <vector>

class AboutLink;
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
    QLabel* ownershipNotice() const { return m_notice; }
    // The home page, suggestions and support links.
    const std::vector<AboutLink*>& links() const { return m_links; }

private:
    void load(platform::Program program, Version version);

    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_notice = nullptr;
    std::vector<AboutLink*> m_links;
};
