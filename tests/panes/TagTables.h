/*
 * Builds a TagDatabase for the side pane's tests by adding clsTag and clsAttribute objects one at
 * a time, keyed by tag name or attribute id.
 */
#pragma once

#include "mainwindow/TagDatabase.h"

#include <memory>

// A small tag database for the side pane's tests: tags and attribute
// definitions added by hand.
struct TagTables {
    TagDatabase db;

    // Returns the new tag so a test can set further fields on it. Both end-tag flags default to
    // true.
    clsTag& tag(const QString& name, const QString& longName, const QString& desc, bool endTag = true,
                bool endTagRequired = true) {
        auto t = std::make_shared<clsTag>();
        t->Name = name;
        t->LongName = longName;
        t->Desc = desc;
        t->EndTag = endTag;
        t->EndTagRequired = endTagRequired;
        db.TagDefinitions.Add(t, name);
        return *t;
    }
    void attribute(const QString& id, const QString& name, const QString& category, const QString& style,
                   const QString& defaults = {}, const QString& desc = {}) {
        auto a = std::make_shared<clsAttribute>();
        a->Id = id;
        a->Name = name;
        a->Category = category;
        a->Style = style;
        a->Defaults = defaults;
        // An empty description becomes the name plus " desc", so every attribute added here has
        // some description.
        a->Desc = desc.isEmpty() ? name + " desc" : desc;
        db.AttributeDefinitions.Add(a, id);
    }
};
