#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

// The main window's status-bar panels, addressed by key and rebuilt from
// nothing at every change of view, each one a label named after its key.
class StatusPanels {
public:
    // The keyboard-state panels follow the keys from now on.
    explicit StatusPanels(QStatusBar& bar);
    ~StatusPanels();
    StatusPanels(const StatusPanels&) = delete;
    StatusPanels& operator=(const StatusPanels&) = delete;

    enum class Kind { Text, CapsLock, InsertKey, Picture };
    // The width a panel takes the room the others leave.
    static constexpr int Stretch = -1;

    // Removes every panel.
    void Clear();
    // Adds a panel after the others: text panels start empty, the two
    // keyboard-state panels fit their text (at least 20 pixels) and show it
    // dark while their key's state is on, grey while it is off.
    QLabel* Add(const QString& key, int width, Kind kind = Kind::Text);
    // A panel by key, or nullptr.
    QLabel* Panel(const QString& key) const;
    // The keys in order, left to right.
    QStringList Keys() const;
    // Writes a text panel; nothing when there is no such panel.
    void SetText(const QString& key, const QString& text);

private:
    void showKeyStates();

    QStatusBar& m_bar;
    QList<QLabel*> m_panels;
    QMetaObject::Connection m_keyStates;
};
