#pragma once

#include "documents/EditorContextMenus.h"
#include "mainwindow/LoaderSteps.h"

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <functional>

class Coolbar;
class DesignSurface;
class DocumentWorkspace;
class IconMenu;
class QComboBox;
class QLabel;
class TagDatabase;

struct DesignViewEventsContext {
    DocumentWorkspace* documents = nullptr;
    // 2 while Design is shown.
    std::function<int()> workspaceView;
    IconMenu* iconMenu = nullptr;
    std::function<const TagDatabase*()> tags;
    std::function<QLabel*(const QString& key)> panel;
    QComboBox* cboBlockFormat = nullptr;
    QComboBox* cboFontName = nullptr;
    QComboBox* cboFontSize = nullptr;
    Coolbar* cbrEditor = nullptr;
    Coolbar* cbrDesign = nullptr;
    EditorContextMenus::HotkeyText hotkey;
    // Runs the command bound to the key, setting KeyCode to 0 when one is.
    std::function<void(int& KeyCode, int Shift)> dispatchHotkey;
    // Shows the icon menu at a point of the design surface.
    std::function<void(const QPoint& surfacePoint)> popup;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale;
    mainwindow::StepReporter report;
};

// The main window's side of the Design view: the document marked modified
// by the user's changes there, the status message, the three format boxes
// and the design toolbars kept in step with the selection, keys to the hot
// keys, and the view's context menu.
class DesignViewEvents : public QObject {
    Q_OBJECT
public:
    explicit DesignViewEvents(DesignViewEventsContext context);

    // Listens to this surface (from now on, in place of any earlier one).
    void Connect(DesignSurface& surface);

    void DisplayChanged();
    void DocumentComplete();
    void KeyDown(int& KeyCode, int Shift);
    void ShowContextMenu(int X, int Y);
    // The block formats the surface offers, the system's font families and
    // the sizes 1 to 7; filling them sends nothing to the surface.
    void FillFormatBoxes();

    // True while the program itself fills or sets the format boxes.
    bool UpdatingFormatBoxes = false;

private:
    void connectFormatBoxes();
    void formatBoxChosen(QComboBox* box, int command);
    void setFormatBoxes();
    void setToolbarStates(bool elementSelected);

    DesignViewEventsContext m_c;
    DesignSurface* m_surface = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
