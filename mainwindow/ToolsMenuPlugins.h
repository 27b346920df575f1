#pragma once

#include "core/KeyedCollection.h"

#include <QString>
#include <functional>

class MainMenu;
class PluginHostPort;

// What a registered plug-in tells about itself.
struct PluginRecord {
    QString ComponentName; // what the host creates it by
    QString Name;
    QString Version;
    QString CompanyName;
    QString FileDescription;
    QString MenuCaption;
    QString Category;
};

// The plug-ins' side of the Tools menu: each registered plug-in gets an
// entry after the three fixed ones, grouped by category, and an entry's
// cleaned caption starts its plug-in. Also keeps the plug-in records that
// the About box lists.
class ToolsMenuPlugins {
public:
    // toDocumentSource shows the Document Source view, with the selection
    // the user sees, before a plug-in starts; when it answers false the
    // plug-in does not start.
    ToolsMenuPlugins(MainMenu& menu, PluginHostPort& host, std::function<bool()> toDocumentSource);

    // Forgets the plug-in records and captions (before the plug-ins are
    // loaded).
    void Reset();

    // Appends the plug-in's record to PluginAboutText. A caption already
    // registered (letter case aside) is refused with a warning naming the
    // duplicate library: false. Otherwise the caption enters PluginCaptions
    // and, unless the category is exactly "Hidden", the plug-in gets its
    // Tools entry: its caption as it stands, its tag the category trimmed
    // and in upper case; entries of one category together in ascending order
    // of their trimmed upper-case captions, a new category appended after a
    // separator.
    // With refusal given, the refusal is put there as a clause instead of
    // being shown, so that the caller can report every refused plug-in at once.
    bool RegisterPlugin(const PluginRecord& plugin, QString* refusal = nullptr);

    // Starts the plug-in of the first Tools entry (from index 3) whose
    // caption, cut at its Tab, trimmed and stripped of "..." and "&", equals
    // the caption; nothing when no entry does.
    void RunPluginByCaption(const QString& caption, const QString& parameter);
    // The same for a command that always names one plug-in: without its
    // Tools entry the plug-in is created by its component name all the same,
    // so that a missing library is reported by the host, never passed over
    // in silence.
    void RunPluginByCaption(const QString& caption, const QString& parameter, const QString& componentName);

    // Starts the new-document plug-in of a menu caption (hidden plug-ins
    // too) as the New Document dialog's choice; false when none is
    // registered under it or it fails.
    bool RunNewDocumentPlugin(const QString& caption);

    // The Tools entry of a cleaned caption, or -1.
    int EntryOfCaption(const QString& caption) const;

    // Name, Version, CompanyName and FileDescription of each registered
    // plug-in, each followed by "|".
    QString PluginAboutText;
    // Component names by menu caption (letter case aside), hidden plug-ins
    // included.
    KeyedCollection<QString> PluginCaptions;

private:
    void insertEntry(const PluginRecord& plugin);
    void runPlugin(const QString& componentName, const QString& parameter);

    MainMenu& m_menu;
    PluginHostPort& m_host;
    std::function<bool()> m_toDocumentSource;
};
