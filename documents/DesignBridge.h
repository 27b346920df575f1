#pragma once

#include <QObject>
#include <QVariantMap>

// The object the editing script reaches over the web channel: it hands on
// the state the script pushes after each change of the selection or the text.
class DesignBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void stateChanged(const QVariantMap& state) { emit StateArrived(state); }
    // The page's document is parsed: it can be edited.
    void parsed() { emit Parsed(); }

signals:
    void StateArrived(const QVariantMap& state);
    void Parsed();
};
