/*
 * Keeps settings in a hash keyed "Section/Name" so the settings dialog can run without the real
 * store. The context's writer logs each write in order and also updates the hash, so later reads
 * see the new value. written reports what was logged for a key. MemorySpelling handles spelling
 * options the same way: an option never set reads 0, and each set is logged before it is kept.
 */
#pragma once

#include "options/SpellingOptions.h"
#include "options/frmSettings.h"

#include <QHash>
#include <QList>
#include <QPair>

// Settings kept in memory for the dialog: what is stored, and every write in order.
struct SettingsStore {
    QHash<QString, QString> stored;
    QList<QPair<QString, QString>> writes; // "Section/Name", text

    // The lambda captures this, so the store must outlive any reader or context built from it. A
    // key never stored returns the caller's fallback.
    mainwindow::SettingReader reader() {
        return [this](const QString& section, const QString& name, const QString& fallback) {
            return stored.value(section + "/" + name, fallback);
        };
    }
    SettingsDialogContext context(SpellingOptions* spelling = nullptr) {
        SettingsDialogContext c;
        c.setting = reader();
        c.write = [this](const QString& section, const QString& name, const QString& value) {
            writes.append({section + "/" + name, value});
            stored.insert(section + "/" + name, value);
        };
        c.editorFont = QFont(QStringLiteral("Courier New"), 10);
        c.spelling = spelling;
        // Every reported error is answered with StepGoOn, so a test that wants to count errors
        // swaps in its own report.
        c.report = [](const platform::VbError&) { return int(mainwindow::StepGoOn); };
        return c;
    }
    // Returns the first logged write of a key, so a test that writes the same key twice must clear
    // writes in between. "<not written>" tells a key never written apart from one written as empty
    // text.
    QString written(const QString& key) const {
        for (const auto& [name, value] : writes) {
            if (name == key)
                return value;
        }
        return QStringLiteral("<not written>");
    }
};

// Spelling rules held in memory, recording what the dialog sets.
struct MemorySpelling : SpellingOptions {
    QHash<int, int> values;
    QList<QPair<int, int>> sets;
    // The first argument is ignored, so options are keyed by number alone.
    int GetOption(int, int option) const override { return values.value(option, 0); }
    void SetOption(int, int option, int value) override {
        sets.append({option, value});
        values[option] = value;
    }
};
