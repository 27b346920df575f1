#pragma once

#include <QDialog>

// A file's properties when no desktop file manager shows them: name,
// folder, type, size, dates and permissions.
class FilePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FilePropertiesDialog(const QString& file, QWidget* parent = nullptr);

    // The value shown beside a caption ("Size:"), empty when there is none.
    QString valueOf(const QString& caption) const;
};
