#pragma once

#include <QString>

class MainWindowControls;

// The Document Summary view's own controls as the view switch sets them up
// and takes them down: the dependency list's five columns with the widths
// kept in the settings (read on entering, written only on leaving), the five
// buttons, every row selected, and the base-URL box refilled with the recent
// addresses while keeping its text.
class DocumentSummaryView {
public:
    explicit DocumentSummaryView(MainWindowControls& controls) : m_controls(controls) {}

    struct Column {
        const char* key;
        const char* header;
        int defaultWidth;
        bool rightAligned;
    };
    static const Column Columns[5];
    static const char* const ButtonCaptions[5];
    // The setting that keeps a column's width (1 to 5).
    static QString WidthSetting(int column);

    // The list emptied of rows and columns, then the five columns at their
    // stored widths.
    void SetUpColumns();
    // Each button captioned, shown and redrawn, in order.
    void ShowButtons();
    void SelectAllRows();
    // The recent addresses in their stored order; the box keeps its text.
    void RefillBaseURL();
    // Buttons and box hidden, the widths stored, the list hidden.
    void TakeDown();

private:
    MainWindowControls& m_controls;
};
