#pragma once

#include "core/clsMenus.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <set>

class QMenu;
class QPainter;
class QRect;
class IconMenuStyle;

// Gives menus an icon column, check pictures, right-aligned shortcut texts
// and a highlight in the system colours by drawing their items itself. One
// instance serves one role: the form role takes over a window's menu bar
// (LoadMenusFromForm), the pop-up role shows the first menu of its model and
// reports the chosen item's key through Click.
//
// Every owner-drawn item carries its command id, menu position * 1000 + item
// position (both from 1), as its action data; the id leads to the model item
// that the item is measured and drawn from.
class IconMenu : public QObject {
    Q_OBJECT
public:
    explicit IconMenu(QObject* parent = nullptr);
    ~IconMenu() override;

    // Plain look: nothing owner-drawn; form items show "caption<TAB>shortcut",
    // pop-up items their caption only.
    bool ShowTextOnly = false;
    // Separates caption, shortcut text and image name in a designed caption.
    QString MenuDataDelimiter = QStringLiteral("|");

    // Takes over the menu bar of the form (form role).
    void LoadMenusFromForm(QWidget* form);
    // Shows the model's first menu with its top-left corner at (x, y) of the
    // owner's client area; returns when it has closed. As it closes, `closed`
    // runs (the owner's own work after its menu), then Click is raised for
    // the chosen item.
    void PopupMenu(QWidget* owner, int x, int y, const std::function<void()>& closed = {});
    clsMenus& Menus() { return m_menus; }
    bool FormMode() const { return m_formMode; }

    // The menu of the model menu at that position (or with exactly that key),
    // built as PopupMenu shows it; null for a key no menu has. The caller
    // owns it.
    QMenu* BuildPopupMenu(int position, QWidget* parent = nullptr);
    QMenu* BuildPopupMenu(const QString& key, QWidget* parent = nullptr);

    // A chosen item's command: turns a checkable item's check over and raises
    // Click, for an enabled model item only.
    void Command(int id);

    // Metrics and drawing of one owner-drawn item by its command id.
    struct ItemState {
        bool selected = false;
        bool grayed = false;
        bool checked = false;
        bool hasSubmenu = false;
    };
    // A form item is as wide as its caption and shortcut text drawn four
    // blanks apart, the shortcut right-aligned.
    QSize MeasureItem(int id) const;
    // False when the id names no model item (nothing drawn).
    bool DrawItem(QPainter& dc, const QRect& itemRect, int id, const ItemState& state);

    // The model item a command id decodes to, or null.
    std::shared_ptr<clsMenuItem> ItemOf(int id) const;
    // The pictures of the image list: the check pictures and every item
    // image loaded so far, by lower-case name.
    QPixmap MenuImage(const QString& name) const;
    // Loads the pictures of the model's item images not yet loaded.
    void LoadItemImages();
    // Where item images come from (by default the program's icon resources).
    void setImageLoader(std::function<QPixmap(const QString&)> loader) { m_loadImage = std::move(loader); }

    // True when the system version gives the plain look.
    static bool IsPlainLookVersion(const QString& version);

signals:
    void Click(const QString& key);

private:
    void convertWindowMenu(QMenu* menu);
    QMenu* buildMenu(int position, QWidget* parent, std::set<int>& path);
    void ownerDraw(QMenu* menu);
    QString uniqueKey(const clsMenu& menu, const QString& key, int id) const;
    static QString shownCaption(const QString& caption);

    clsMenus m_menus;
    bool m_formMode = false;
    IconMenuStyle* m_style;
    QList<QPointer<QMenu>> m_drawnMenus;
    QHash<QString, QPixmap> m_images;
    std::function<QPixmap(const QString&)> m_loadImage;
};
