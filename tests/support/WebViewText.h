#pragma once

// What a web view shows, read the way the engine can answer: one request
// for the page's text at a time. Asking again before the last answer came
// piles requests up in the page's renderer, which then answers them before
// it takes up the next navigation, so a view that is asked in a tight loop
// seems never to load a rewritten page.
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

namespace testenv {

// The page's text once it contains `wanted`, "" when it does not within
// the time.
inline QString ShownTextOnceItHolds(QWebEngineView& view, const QString& wanted, int milliseconds = kWaitMs) {
    struct Reading {
        QString text;
        bool asking = false;
    };
    auto reading = std::make_shared<Reading>();
    const bool held = QTest::qWaitFor(
        [&] {
            if (!reading->asking) {
                reading->asking = true;
                view.page()->toPlainText([reading](const QString& text) {
                    reading->text = text;
                    reading->asking = false;
                });
            }
            return reading->text.contains(wanted);
        },
        milliseconds);
    return held ? reading->text : QString();
}

} // namespace testenv
