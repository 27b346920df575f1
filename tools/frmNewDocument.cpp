/*
 * Lists the new-document choices in one icon list that the tab bar refills: the first tab holds
 * two fixed entries and the plug-ins the lister returns, the second the template files of the
 * folder. Each entry carries a tag in TagRole: empty for a blank document, the standard marker, a
 * plug-in's menu caption or a template's path. Accept copies the selected entry's tag into
 * Selection and sets ChangesSaved and SelectionIsPlugin for the caller. resizeEvent places the
 * children by hand, and fitRows grows the window after each fill; both take the list's area from
 * listWidth and listHeight.
 */
#include "tools/frmNewDocument.h"

#include "core/ProgramPath.h"
#include "core/StepRunner.h"
#include "documents/StandardTemplate.h"
#include "platform/UiSeam.h"

#include <QCloseEvent>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <algorithm>

namespace {

// The item data role that holds each entry's tag, which Accept reads back.
constexpr int TagRole = Qt::UserRole;

QIcon programIcon(const char* name) {
    return QIcon(modMain::ImageFile(QString::fromLatin1(name)));
}

} // namespace

frmNewDocument::frmNewDocument(PluginLister plugins, QString templateFolder, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_plugins(std::move(plugins)), m_templateFolder(std::move(templateFolder)), m_tabs(new QTabBar(this)),
      m_list(new QListWidget(this)), m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmNewDocument"));
    setWindowTitle(QStringLiteral("New Document"));
    m_tabs->setObjectName(QStringLiteral("tsTabStrip"));
    m_tabs->addTab(QStringLiteral("Standard Templates and Plugins"));
    m_tabs->addTab(QStringLiteral("User-Defined Templates"));
    m_list->setObjectName(QStringLiteral("lvwTemplates"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setGridSize(QSize(96, 72));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // A change of tab refills the list, so the plug-in lister is asked again each time the first
    // tab is shown.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { fillList(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // 5445 x 3870 twips, or wider where the tab captions need it.
    resize(qMax(363, m_tabs->sizeHint().width() + 20), 258);
    // Filled after the resize, so fitRows starts from the base height and can only add to it.
    fillList();
}

QStringList frmNewDocument::Captions() const {
    QStringList captions;
    for (int i = 0; i < m_list->count(); ++i)
        captions << m_list->item(i)->text();
    return captions;
}

void frmNewDocument::addItem(const QString& caption, const QIcon& icon, const QString& tag) {
    auto* item = new QListWidgetItem(icon, caption);
    item->setData(TagRole, tag);
    m_list->addItem(item);
}

void frmNewDocument::fillList() {
    m_list->clear();
    if (m_tabs->currentIndex() == 0)
        fillPlugins();
    else
        fillTemplates();
    // An empty tab leaves no current entry, and Accept then warns instead of accepting.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    fitRows();
}

// The window grows as tall as the list's rows need, so that no entry shows
// cut in half; a screen without the room leaves the list to scroll. It
// never shrinks, so a change of tab does not make it jump.
void frmNewDocument::fitRows() {
    const QSize grid = m_list->gridSize();
    const int frame = 2 * m_list->frameWidth();
    // Counted as if the scroll bar stood beside the entries, which takes a
    // column away where the width is just enough for one more.
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // With a list 353 wide, a 2 pixel frame and a 16 pixel scroll bar, (353 - 2 - 16) / 96 gives 3
    // columns; qMax keeps at least one on a very narrow window.
    const int columns = qMax(1, (listWidth() - frame - scrollBar) / grid.width());
    // Rounds up: 7 entries in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (m_list->count() + columns - 1) / columns;
    // height() - listHeight() is everything around the list (tabs, buttons, margins), added back
    // to turn the list's height into the window's.
    int wanted = rows * grid.height() + frame + (height() - listHeight());
    if (const QScreen* shown = screen())
        wanted = qMin(wanted, shown->availableGeometry().height() * 3 / 4);
    if (wanted > height())
        resize(width(), wanted);
}

int frmNewDocument::listWidth() const {
    // A 5 pixel margin on each side; the 200 floor matches the clamp in resizeEvent, so fitRows
    // measures the same list that is placed.
    return qMax(width(), 200) - 10;
}

int frmNewDocument::listHeight() const {
    // The window's height less the button row, 20 pixels of margins and the tab bar with a 4 pixel
    // gap.
    return qMax(height(), 200) - m_ok->sizeHint().height() - 20 - (4 + m_tabs->sizeHint().height());
}

// The two fixed entries first, then the plug-ins in caption order.
void frmNewDocument::fillPlugins() {
    std::vector<NewDocumentPlugin> plugins;
    modMain::StepRunner steps;
    // An empty lister gives only the two fixed entries.
    steps([&] { plugins = m_plugins ? m_plugins() : std::vector<NewDocumentPlugin>{}; });
    // Sorted with the user's locale, not by character code.
    std::sort(plugins.begin(), plugins.end(), [](const NewDocumentPlugin& a, const NewDocumentPlugin& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    addItem(QStringLiteral("Blank Document"), programIcon("blank"), QString());
    addItem(QStringLiteral("Standard Layout"), programIcon("template"), StandardTemplate::Marker());
    for (const NewDocumentPlugin& plugin : plugins)
        addItem(plugin.name, plugin.icon.isNull() ? programIcon("template") : plugin.icon,
                plugin.menuCaption);
}

// The "*.htm*" files of the template folder by caption: the name up to its
// first dot.
void frmNewDocument::fillTemplates() {
    const QFileInfoList files =
        QDir(m_templateFolder)
            .entryInfoList({QStringLiteral("*.htm*")},
                           QDir::Files | QDir::Readable | QDir::CaseSensitive | QDir::NoDotAndDotDot);
    QList<QPair<QString, QString>> templates;
    for (const QFileInfo& file : files)
        templates.append({file.fileName().section(u'.', 0, 0).trimmed(), file.absoluteFilePath()});
    std::sort(templates.begin(), templates.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [caption, path] : templates)
        addItem(caption, programIcon("template"), path);
}

void frmNewDocument::Accept() {
    QListWidgetItem* item = m_list->currentItem();
    // An entry that is current but deselected counts as no choice.
    if (!item || !item->isSelected()) {
        platform::MsgBox(QStringLiteral("Please highlight a template to use."), platform::vbExclamation);
        return;
    }
    Selection = item->data(TagRole).toString();
    ChangesSaved = true;
    // Only first-tab entries whose tag is neither empty nor the standard marker are plug-ins; a
    // template path from the second tab never is.
    SelectionIsPlugin =
        m_tabs->currentIndex() == 0 && !Selection.isEmpty() && Selection != StandardTemplate::Marker();
    accept();
}

// The user closing the window leaves it loaded for the caller, unchosen.
void frmNewDocument::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window from being destroyed; reject only hides it with
    // Selection unchanged.
    event->ignore();
    reject();
}

void frmNewDocument::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int width = qMax(this->width(), 200);
    const int height = qMax(this->height(), 200);
    const int buttonHeight = m_ok->sizeHint().height();
    const int buttonWidth = qMax(m_ok->sizeHint().width(), 75);
    m_tabs->setGeometry(5, 5, width - 10, m_tabs->sizeHint().height());
    m_list->setGeometry(5, m_tabs->geometry().bottom() + 1, listWidth(), listHeight());
    m_cancel->setGeometry(width - 5 - buttonWidth, height - 5 - buttonHeight, buttonWidth, buttonHeight);
    // OK sits left of Cancel, 5 pixels apart, both at least 75 pixels wide.
    m_ok->setGeometry(m_cancel->x() - 5 - buttonWidth, m_cancel->y(), buttonWidth, buttonHeight);
}
