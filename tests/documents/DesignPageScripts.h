#pragma once

#include "documents/HTMLEditor.h"

#include <QDropEvent>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

// Scripts the design surface's tests run in the editing world of its page.
namespace designtest {

// Runs a script and gives its value (invalid when the page does not answer in time).
inline QVariant RunInPage(HTMLEditor& editor, const QString& script, int waitMs) {
    auto value = std::make_shared<QVariant>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    editor.view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                         [value, done, &loop](const QVariant& v) {
                                             *value = v;
                                             *done = true;
                                             loop.quit();
                                         });
    if (!*done) {
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *value;
}

// Drops a text at a point of the view, as one dragged from another program.
inline void DropText(HTMLEditor& editor, const QPoint& at, const QString& text) {
    QWidget* surface = editor.view()->focusProxy();
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);
}

// Loads a page into the editor, relative to a base folder, and tells whether
// it was complete in time.
inline bool LoadPage(HTMLEditor& editor, const QString& html, const QString& base, int waitMs) {
    QSignalSpy done(&editor, &DesignSurface::DocumentComplete);
    editor.SetDocumentHTML(html);
    editor.SetBaseURL(base);
    return done.wait(waitMs) && !editor.Busy();
}

// A text as a script's string literal.
inline QString Literal(const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// A script that selects an occurrence (counted from 0) of a text of the
// page's body, across elements, collapsed to its end when caret is true;
// it gives false when the text is not there.
inline QString SelectTextScript(const QString& text, bool caret = false, int occurrence = 0) {
    return QStringLiteral(R"((() => {
        const nodes = [], w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        let all = '';
        for (let n = w.nextNode(); n; n = w.nextNode()) { nodes.push([n, all.length]); all += n.data; }
        let at = all.indexOf(%1);
        for (let k = 0; k < %3 && at >= 0; ++k) at = all.indexOf(%1, at + 1);
        if (at < 0) return false;
        const place = (pos, end) => {
            for (const [n, start] of nodes)
                if (pos < start + n.data.length || (end && pos === start + n.data.length)) return [n, pos - start];
        };
        const r = document.createRange();
        r.setStart(...place(at, false)); r.setEnd(...place(at + %1.length, true));
        if (%2) r.collapse(false);
        getSelection().removeAllRanges(); getSelection().addRange(r);
        return true; })())")
        .arg(Literal(text), caret ? "true" : "false", QString::number(occurrence));
}

} // namespace designtest
