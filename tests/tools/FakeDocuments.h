#pragma once

#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/SourceEditorPort.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <vector>

namespace toolstest {

// An editor holding plain text and a selection; insertion replaces or wraps
// the selection as the source editor does, caret after the start text.
struct FakeEditor : SourceEditorPort {
    QString text;
    int selStart = 0;
    int selLength = 0;

    QString Text() const override { return text; }
    QString SelText() const override { return text.mid(selStart, selLength); }
    int TextLen() const override { return int(text.size()); }
    int SelStart() const override { return selStart; }
    void SetSelStart(int value) override {
        selStart = qBound(0, value, int(text.size()));
        selLength = 0;
    }
    int SelLength() const override { return selLength; }
    void SetSelLength(int value) override { selLength = qBound(0, value, int(text.size()) - selStart); }
    void InsertTextBlock(const QString& start, const QString& end, bool overwrite) override {
        const QString piece = overwrite ? start : start + SelText() + end;
        text.replace(selStart, selLength, piece);
        selStart += int(start.size());
        selLength = 0;
    }
    // In one pass, as the editor makes them: a page's thousands of
    // replacements cost the page once.
    void ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& piece) override {
        QString out;
        int at = 0;
        for (const auto& [start, length] : ranges) {
            out += QStringView(text).mid(at, start - at);
            out += piece;
            at = start + length;
        }
        out += QStringView(text).mid(at);
        text = out;
    }
};

// An editor that notes how its text is read: "whole" for a copy of all of
// it at once, "piece" for each stretch, and "turn" when the window's
// messages ran between two stretches (the first stretch posts a message
// and takes longer than a live run's interval).
struct ReadNotingEditor : FakeEditor {
    mutable QStringList reads;
    QString Text() const override {
        reads << "whole";
        return FakeEditor::Text();
    }
    void AppendText(QString& out, qsizetype from, qsizetype length) const override {
        reads << "piece";
        if (reads.size() == 1) {
            QMetaObject::invokeMethod(
                qApp, [this] { reads << "turn"; }, Qt::QueuedConnection);
            QThread::msleep(150);
        }
        out += text.mid(from, length);
    }
};

// Open documents swapped into one editor as the tabs change.
struct FakeDocuments : DocumentsViewsPort {
    struct Document {
        QString text;
        int selStart = 0;
        int selLength = 0;
    };

    FakeEditor& editor;
    std::vector<Document> documents;
    int selected = 0;
    int tabChanges = 0;

    explicit FakeDocuments(FakeEditor& editor) : editor(editor) {}

    // Opens the documents with the first one selected; "|" marks the caret.
    void open(const std::vector<QString>& texts) {
        documents.clear();
        for (const QString& markup : texts) {
            QString text = markup;
            const int caret = int(text.indexOf(u'|'));
            text.remove(u'|');
            documents.push_back({text, std::max(caret, 0), 0});
        }
        selected = 0;
        load(1);
    }
    void close(int tab) {
        store();
        documents.erase(documents.begin() + (tab - 1));
        selected = 0;
        load(1);
    }
    QString textOf(int tab) {
        store();
        return documents[std::size_t(tab - 1)].text;
    }

    int DocumentCount() const override { return int(documents.size()); }
    int SelectedDocumentTab() const override { return selected; }
    void SelectDocumentTab(int tab) override {
        ++tabChanges;
        store();
        load(tab);
    }

private:
    void store() {
        if (selected >= 1)
            documents[std::size_t(selected - 1)] = {editor.text, editor.selStart, editor.selLength};
    }
    void load(int tab) {
        selected = tab;
        if (tab < 1 || tab > DocumentCount())
            return;
        const Document& d = documents[std::size_t(tab - 1)];
        editor.text = d.text;
        editor.selStart = d.selStart;
        editor.selLength = d.selLength;
    }
};

} // namespace toolstest
