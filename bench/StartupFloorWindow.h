// The least a program could do to start as the main program does: a splash
// window with the same picture and two lines of text, shown and painted
// first, then a window of Qt's own widgets laid out like the main window at
// an empty start (menu bar, tool bars, document tabs, view buttons, a folder
// tree and a file list, the tag tool bar and its tabs, a text box holding the
// new page, a status bar), shown once it is built. It reads no settings,
// loads no tag data and colours nothing: what it costs is the floor under
// any start-up of that window in that order.
#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bench {

inline void ShowFloorSplash(QWidget& splash, const QString& picturePath) {
    splash.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setFixedSize(350, 247);
    auto* picture = new QLabel(&splash);
    picture->setPixmap(QPixmap(picturePath));
    picture->setGeometry(0, 0, 350, 247);
    auto* tagline = new QLabel(QStringLiteral("Web Development for the 21st Century"), &splash);
    QFont italic = tagline->font();
    italic.setItalic(true);
    tagline->setFont(italic);
    tagline->setGeometry(0, 194, 350, 20);
    auto* status = new QLabel(QStringLiteral("Loading settings..."), &splash);
    status->setGeometry(8, 222, 334, 18);
    splash.show();
    QApplication::processEvents();
}

inline QToolBar* FloorToolBar(int buttons) {
    static const QStyle::StandardPixmap kIcons[] = {QStyle::SP_FileIcon,
                                                    QStyle::SP_DirOpenIcon,
                                                    QStyle::SP_DialogSaveButton,
                                                    QStyle::SP_DialogOpenButton,
                                                    QStyle::SP_TrashIcon,
                                                    QStyle::SP_FileDialogNewFolder,
                                                    QStyle::SP_BrowserReload,
                                                    QStyle::SP_ArrowBack,
                                                    QStyle::SP_ArrowForward,
                                                    QStyle::SP_DialogHelpButton,
                                                    QStyle::SP_ComputerIcon,
                                                    QStyle::SP_DriveHDIcon,
                                                    QStyle::SP_FileDialogDetailedView};
    auto* bar = new QToolBar;
    bar->setIconSize(QSize(16, 16));
    for (int i = 0; i < buttons; ++i) {
        bar->addAction(QApplication::style()->standardIcon(kIcons[i % std::size(kIcons)]),
                       QStringLiteral("Command %1").arg(i));
        if (i % 5 == 4)
            bar->addSeparator();
    }
    return bar;
}

// A pane of widgets one above the other, headed by a tool bar.
inline QVBoxLayout* FloorColumn(QWidget* pane, int buttons) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FloorToolBar(buttons));
    return layout;
}

inline QWidget* FloorSidePane() {
    auto* pane = new QWidget;
    QVBoxLayout* layout = FloorColumn(pane, 8);
    layout->addWidget(new QLabel(QStringLiteral("Local Files")));
    auto* folders = new QTreeWidget;
    folders->setHeaderHidden(true);
    for (const char* name : {"bin", "etc", "home", "tmp", "usr", "var"})
        new QTreeWidgetItem(folders, {QString::fromLatin1(name)});
    layout->addWidget(folders);
    layout->addWidget(FloorToolBar(7));
    auto* files = new QTreeWidget;
    files->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    layout->addWidget(files);
    return pane;
}

inline QWidget* FloorEditorPane() {
    auto* pane = new QWidget;
    QVBoxLayout* layout = FloorColumn(pane, 14);
    auto* tagTabs = new QTabBar;
    for (const char* name : {"General", "Text", "Tables", "Frames", "Lists", "Forms", "Script", "ASP"})
        tagTabs->addTab(QString::fromLatin1(name));
    layout->addWidget(tagTabs);
    auto* text = new QPlainTextEdit;
    text->setFont(QFont(QStringLiteral("Monospace"), 10));
    text->setPlainText(
        QStringLiteral("<HTML>\n<HEAD>\n\t<TITLE>Document Title</TITLE>\n</HEAD>\n<BODY>\n\n"
                       "<!-- This is the body of your document -->\n<CENTER>\n\t<H2>Page "
                       "Header</H2>\n\tStart your document here.\n</CENTER>\n\n</BODY>\n</HTML>\n"));
    layout->addWidget(text);
    return pane;
}

inline void BuildFloorWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("floor window"));
    window.resize(790, 570);
    for (const char* name : {"&File", "&Edit", "&Search", "&View", "&Project", "&Insert", "&Tags", "&Tools",
                             "&Options", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(name));
    window.addToolBar(FloorToolBar(24));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* documents = new QTabBar;
    documents->addTab(QStringLiteral("document1.html"));
    layout->addWidget(documents);
    auto* views = new QHBoxLayout;
    for (const char* name : {"Document Source", "Design", "Web View", "Document Summary"})
        views->addWidget(new QPushButton(QString::fromLatin1(name)));
    views->addStretch();
    layout->addLayout(views);
    auto* split = new QSplitter;
    split->addWidget(FloorSidePane());
    split->addWidget(FloorEditorPane());
    split->setSizes({180, 610});
    layout->addWidget(split);
    window.setCentralWidget(central);
    for (const char* panel : {"6, 1", "", "CAPS", "INS"})
        window.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(panel)));
}

} // namespace bench
