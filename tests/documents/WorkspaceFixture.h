#pragma once

#include "core/frmClose.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/DocumentWorkspaceHost.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/RecentLists.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace testdocs {

// A window around the documents that remembers what it was asked to show.
struct RecordingHost : DocumentWorkspaceHost {
    QString caption;
    QString noItemsMessage;
    bool attributesEnabled = true;
    int controlsShown = 0;
    int controlsHidden = 0;
    int previews = 0;
    std::vector<int> views;
    bool designBusy = false;
    // Keys typed into the design editor while it loads: its load cannot be given up.
    bool designHoldsKeys = false;
    int designLoadsStopped = 0;

    // The Design view's surface, where a test gives one.
    DesignSurface* design = nullptr;
    DesignSurface* Design() const override { return design; }
    bool DesignBusy() const override { return designBusy; }
    bool StopDesignLoad() override {
        if (designBusy && !designHoldsKeys) {
            designBusy = false;
            ++designLoadsStopped;
        }
        return !designBusy;
    }

    void SetWorkspaceView(int view, bool) override { views.push_back(view); }
    void PreviewDocument(bool) override { ++previews; }
    void SetWindowCaption(const QString& text) override { caption = text; }
    void SetNoItemsMessage(const QString& text) override { noItemsMessage = text; }
    void SetAttributesMenuEnabled(bool enabled) override { attributesEnabled = enabled; }
    // The main window's own recent list, without a window around it.
    MainMenu menu;
    RecentLists recent{menu};
    void AddRecentDocument(const QString& file) override { recent.AddRecentDocument(file); }
    void ShowDocumentControls() override { ++controlsShown; }
    void HideDocumentControls() override { ++controlsHidden; }
};

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// What another program does to a file a document was read from: it writes
// a text of its own there.
struct OtherProgramChange {
    const char* what;
    std::function<void(const QString& path)> make;
};

inline const std::vector<OtherProgramChange>& otherProgramChanges() {
    static const std::vector<OtherProgramChange> changes = {
        // Nine bytes, as many as the pages the tests open.
        {"rewritten in place, same size, time set back",
         [](const QString& path) {
             struct stat before {};
             ::stat(QFile::encodeName(path).constData(), &before);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write("<P>Z</P>\n");
             file.close();
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
         }},
        {"a new file renamed over the name",
         [](const QString& path) {
             writeBytes(path + ".tmp", "<P>other program</P>\n");
             ASSERT_EQ(
                 ::rename(QFile::encodeName(path + ".tmp").constData(), QFile::encodeName(path).constData()),
                 0);
         }},
    };
    return changes;
}

// The documents as the main window holds them: the tabs over the one
// editor, shown offscreen, with every dialog answered by the script.
struct Workspace {
    platform::ScriptedUi ui;
    QWidget window;
    MainWindowState state;
    RecordingHost host;
    DocumentTabStrip* tabs;
    RTFEditor* editor;
    std::unique_ptr<DocumentWorkspace> documents;
    QString folder;

    Workspace() : folder(testenv::makeTempDir("docs")) {
        window.resize(640, 480);
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new QTabBar(&window);
        tabs = new DocumentTabStrip(*bar);
        editor = new RTFEditor(&window);
        layout->addWidget(bar);
        layout->addWidget(editor, 1);
        documents = std::make_unique<DocumentWorkspace>(state, *editor, *tabs, host);
        window.show();
    }

    void type(const QString& keys) {
        editor->textBox()->setFocus();
        QTest::keyClicks(editor->textBox(), keys);
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = folder + "/" + name;
        writeBytes(path, bytes);
        return path;
    }
    clsDocument& item(int index) { return documents->documents().Item(index); }
    QStringList names() {
        QStringList out;
        for (int i = 1; i <= documents->DocumentCount(); ++i)
            out << item(i).fileName;
        return out;
    }
    // The next file dialog chooses this path (relative names land in the
    // test's folder), or is cancelled when the path is empty.
    void chooseFile(const QString& path) {
        ui.onDialog([path](QDialog& d) {
            if (path.isEmpty())
                return int(QDialog::Rejected);
            auto& dialog = static_cast<QFileDialog&>(d);
            dialog.selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    // The next close-all prompt answers with this value (6 Yes, 7 No, 1 No
    // to All, 2 Cancel) and records its question.
    void answerCloseAll(int value, QStringList* questions = nullptr) {
        answerCloseAllOn(ui, value, questions);
    }
    static void answerCloseAllOn(platform::ScriptedUi& ui, int value, QStringList* questions = nullptr) {
        ui.onDialog([value, questions](QDialog& d) {
            auto& prompt = static_cast<frmClose&>(d);
            if (questions)
                *questions << prompt.message()->text();
            prompt.ReturnValue = value;
            return int(QDialog::Accepted);
        });
    }
};

// A page the Indent command puts back a piece at a time, the window live
// between pieces.
inline QString wholePage() {
    return QStringLiteral("<p class=\"x\">one &amp; two</p>\r\n").repeated(100000);
}

// Indents the whole text, running `midway` at the first turn of the loop
// once part of the result is in the editor and the rest is still to come.
inline void indentAllWith(RTFEditor& editor, const std::function<void()>& midway) {
    editor.SetSelection(0, editor.TextLen());
    QTextDocument& document = *editor.textBox()->document();
    // The pieces are one edit on the undo stack from the first piece on; the
    // length alone can stand still, as the old text goes out in step.
    const int stepsBefore = document.availableUndoSteps();
    bool turned = false;
    bool lastLineOld = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (document.availableUndoSteps() == stepsBefore)
            return;
        watch.stop();
        turned = true;
        QTextBlock last = document.lastBlock();
        while (last.isValid() && last.text().isEmpty())
            last = last.previous();
        lastLineOld = last.isValid() && !last.text().startsWith(u'\t');
        midway();
    });
    watch.start(0);
    editor.Indent();
    ASSERT_TRUE(turned) << "the loop ran while the page went in";
    ASSERT_TRUE(lastLineOld) << "it came midway, the page's end not yet indented";
}

} // namespace testdocs
