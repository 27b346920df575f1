#pragma once

#include "Dev/TQMapper/AreaReshape.h"
#include "Dev/TQMapper/CanvasPainter.h"
#include "Dev/TQMapper/MapModel.h"
#include "Dev/TQMapper/MapModelView.h"
#include "core/KeptCopy.h"
#include "platform/Codec.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class Coolbar;
class IconMenu;
class MapCanvas;
class PropertySheet;
class QLabel;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class WindowContainer;

// The image-map editor's main window: the toolbar, the canvas with its two
// scroll bars, the area list and the Area Properties pane below it, split by
// two bars, and the status bar. It loads and stores its placement, lays its
// controls out, turns keys, menu items and toolbar buttons into command
// names for its dispatcher, and shows the area model.
class frmMapper : public QMainWindow, public MapModelView {
    Q_OBJECT
public:
    // `commandLine` is the program's arguments joined by blanks; a relative
    // path in it is taken from `startFolder`, the folder the program was
    // started in.
    frmMapper(const QString& commandLine, const QString& startFolder, QWidget* parent = nullptr);
    ~frmMapper() override;

    // The load steps, then the command line: a map file it names is read
    // into the loaded window, and "LastPath" becomes the current folder.
    void Form_Load();
    void HandleCommandLine();
    // Lays the controls out (also after a bar, the pane, the zoom or the
    // picture changed).
    void Form_Resize();
    // Paints the canvas whole from the model.
    void picImage_Refresh();

    // Runs a command by name after ending any drawing; a name no command
    // answers to does nothing.
    void ExecuteCommand(const QString& name);
    // Gives a command name its action (the dispatcher's commands).
    using Command = std::function<void()>;
    void SetCommand(const QString& name, Command command);

    // The canvas's mouse: Button 1 left, 2 right, 4 middle; (X, Y) is the
    // canvas position.
    void picImage_MouseDown(int button, int x, int y);
    void picImage_MouseMove(int x, int y);
    void picImage_MouseUp(int button, int x, int y);
    // The pointer code the canvas shows (see HitTest::Pointer).
    int CanvasPointer() const { return m_canvasPointer; }
    // A click on a row of the area list selects its area.
    void lvwAreas_ItemClick();

    // Refills the area property sheet from the selected area, or empties it
    // when no row of the area list is selected.
    void FillAreaProperties();
    // The sheet's Change: an edit ends any drawing and is written into the
    // selected area; its tag goes to the status bar, its href to its row.
    void PS_Change(const QString& Output);
    // The sheet's style button: the value is edited in the style-sheet
    // editor, the window live meanwhile, and written into the area it was
    // edited for once the editor ends; kept when that cannot be started.
    void PS_EditStyle(const QString& StyleText);
    // Where the style-sheet editor is looked for, with a trailing "/";
    // empty (the default) for beside the running program.
    void SetStyleEditorFolder(const QString& folder) { m_styleEditorFolder = folder; }

    // The canvas context menu's choice: "Delete" selects the list row of the
    // area under the pointer and runs Delete; any other key does nothing.
    void IconMenu_Click(const QString& key);

    // Loads the background picture from `sFile`, or drops it for an empty
    // path or a missing file. A file that is there but cannot be read as a
    // picture is reported and the picture shown, with its path, stays.
    void SetImage(const QString& sFile);
    // The MAP tag's NAME, CLASS, ID and STYLE, stored as given.
    void SetMapInfo(const QString& sName, const QString& sClass, const QString& sId, const QString& sStyle);
    // Shows the picture at another size in pixels (the areas keep theirs).
    void SetPictureSize(QSize size);

    MapModel& Model() { return m_model; }
    // How the map file last read was encoded, so saving writes it alike.
    platform::TextEncoding MapEncoding() const { return m_mapEncoding; }

    // The hidden picture holder: the background picture, its path (empty for
    // none) and its displayed size in pixels.
    struct PictureHolder {
        QImage Picture;
        QString Tag;
        QSize Size;
    } imgImage;

    // True once the first activation has run "Map Properties".
    bool Activated() const { return m_activated; }

    // The map file last opened or saved; empty for a map never saved.
    QString MapPath() const { return m_mapPath; }
    // Whether the map holds areas that Save would write differently from
    // the file last opened or saved (a new map: from nothing).
    bool HasUnsavedChanges() const;
    // Before unsaved work is dropped: the user saves it (Yes), drops it
    // (No) or keeps it (Cancel). True when the work may go.
    bool SaveChangesFirst();
    // Told to end (a logout, a closed terminal): an unsaved map, with a
    // value typed into the grid and not yet confirmed, is kept as a
    // recovery copy and the window closes without a question. When the
    // copy cannot be written the window stays open with the work, asking
    // nothing. True when the window closed.
    bool KeepWorkAndClose();
    // Offers a map kept when the program was last told to end; taken, it
    // opens as unsaved work of its file, whose first save asks before it
    // replaces a file another program changed since.
    void OfferKeptWork();

    Coolbar* coolbar() const { return m_coolbar; }
    MapCanvas* picImage() const { return m_canvas; }
    QScrollBar* HScroll() const { return m_hScroll; }
    QScrollBar* VScroll() const { return m_vScroll; }
    QWidget* picSplitter(int index) const { return m_splitters[size_t(index)]; }
    QTreeWidget* lvwAreas() const { return m_areas; }
    WindowContainer* WCAreas() const { return m_areasFrame; }
    WindowContainer* WCProperties() const { return m_propertiesFrame; }
    PropertySheet* PS() const { return m_properties; }
    IconMenu* ContextMenu() const { return m_contextMenu; }
    // The status-bar panel "Coords" or "Message".
    QLabel* Panel(const QString& key) const;
    // The menu item of a command name (its check mark shows state).
    QAction* MenuItem(const QString& command) const { return m_menuItems.value(command); }

    // MapModelView
    void AreasAdded(int from) override;
    void SelectPointerTool(bool refreshToolbar) override;
    void RepaintCanvas() override { picImage_Refresh(); }
    void SetBusyPointer(bool busy) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void registerCommands();
    void emptyMap();
    void newMap();
    void openMap();
    // True when the map was written.
    bool saveMap();
    // The map, whose areas as saved are `areas`, now matches the file at
    // `path` (empty: a new map), which stands in `fileState`.
    void markSaved(const QString& path, const QString& fileState, std::vector<MapArea> areas,
                   bool heldMoreThanMap = false);
    // Replaces the map by the text read for `path`, whose file stood in
    // `fileState` then; `saved` says whether it is what the file holds.
    void showMap(const QString& path, platform::DecodedText read, bool saved, const QString& fileState);
    void copyMap();
    void viewSource();
    void pasteMap();
    void deleteArea();
    void toggleZoom();
    void openHelp();
    bool warnNoAreas();
    // Tells the user and answers true when `path` holds a page a saved map
    // would replace.
    bool refuseToReplacePage(const QString& path);
    void showPictureCaptions(const QString& type);
    void openMapProperties();
    void openResize();
    void openSettings();
    // The four outline colours from the settings, into the model.
    void readOutlineColors();
    void SelectTool(const QString& tool, bool refreshToolbar);
    void Form_Activate();
    void Form_Unload();
    void loadPlacement();
    void showWholeToolbar(QSize frame);
    void storePlacement();
    void ShowAreaProperties(bool show);
    bool handleKey(QKeyEvent& e);
    bool handleSplitterMouse(int index, QEvent& e);
    bool handleCanvasMouse(QEvent& e);
    QPoint viewPosition(int x, int y) const;
    MapPoint picturePosition(QPoint view) const;
    // The picture that moved and reshaped areas are kept on.
    AreaReshape::Bounds pictureBounds() const;
    QString currentTool() const;
    void setCanvasPointer(int code);
    void updateCoords(int x, int y, QPoint view);
    void pointAt(QPoint view);
    void clearPointing();
    void leftRelease(QPoint view);
    void otherRelease(int x, int y);
    void closePolygon();
    void showAreaMenu(int x, int y);
    void refreshRow(int index);
    void selectRow(int index);
    void styleEdited(const MapArea& area, int index, const QString& value);
    bool textEditorFocused() const;
    // The canvas drawn again from the model: all of it, or only `part`
    // when the rest shows what the model holds.
    void repaintCanvas(std::optional<QRect> part);
    // A large map drawn whole takes most of a tenth of a second: it is
    // drawn beside the window into an image that then takes the canvas's
    // place. False when it was not (a small map, or the canvas drawn or
    // resized meanwhile): the caller draws it.
    bool drawWholeAside();
    CanvasPainter::Scene canvasScene();
    // The part of the canvas the drawings of `areas` cover as they now stand.
    QRect canvasBounds(std::initializer_list<int> areas);
    double twipsPerPixel() const;
    QImage zoomedPicture();

    QString m_commandLine;
    QString m_startFolder;
    MapModel m_model;
    platform::TextEncoding m_mapEncoding = platform::TextEncoding::Utf8;
    QHash<QString, Command> m_commands;
    QString m_styleEditorFolder;
    int m_canvasPointer = 0;
    QHash<QString, QAction*> m_menuItems;
    bool m_activated = false;
    bool m_unloaded = false;
    QString m_mapPath;
    // The map was read from a file holding more than the map (a page), so
    // Save must not offer to replace that file with the map alone.
    bool m_mapHeldMore = false;
    // The areas and attributes of the map when it last matched its file: a
    // map that still holds exactly those is unchanged without writing its
    // source out (a large map takes a second), and only a map that differs
    // is compared by what Save would write from each.
    std::vector<MapArea> m_savedAreas;
    MapAttributes m_savedMap;
    // The state the map's file had when it was read or last written here
    // (for work kept when the program was ended, the state noted with it),
    // so that a save asks before it replaces a file another program changed
    // since. Empty for a new map.
    QString m_fileState;
    // Work opened from a copy kept when the program was ended: the copy,
    // which stays until the work is saved or given up.
    std::shared_ptr<modMain::KeptCopy> m_keptCopy;
    // The client height the canvas was last laid out for; the canvas takes
    // what the window gains or loses. 0 until the window has shown.
    int m_laidOutHeight = 0;
    // The outer size the settings ask for; the frame's own size is known
    // only once the window shows, and is taken off then.
    QSize m_outerSize;
    // The picture scaled for the canvas, kept until picture or zoom change.
    QImage m_zoomed;
    // Drawings of the canvas begun so far, so that one made beside the
    // window knows whether another came meanwhile.
    int m_canvasDrawings = 0;
    qint64 m_zoomedKey = 0;
    QSize m_zoomedSize;

    QWidget* m_client = nullptr;
    Coolbar* m_coolbar = nullptr;
    IconMenu* m_formMenu = nullptr;
    IconMenu* m_contextMenu = nullptr;
    MapCanvas* m_canvas = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    std::array<QWidget*, 2> m_splitters{};
    WindowContainer* m_areasFrame = nullptr;
    QTreeWidget* m_areas = nullptr;
    WindowContainer* m_propertiesFrame = nullptr;
    PropertySheet* m_properties = nullptr;
    class QStatusBar* m_statusBar = nullptr;
    QLabel* m_coordsPanel = nullptr;
    QLabel* m_messagePanel = nullptr;
};
