#!/usr/bin/env python3
"""Writes data/config/Tags.dat, the tag and attribute database, from the
HTML 4.01 DTDs (Debian package w3c-sgml-lib: the element and attribute names,
value types and end-tag rules), our table of what today's HTML added and
changed (scripts/tagdata/modern.py) and our tables of long names, menu
categories, groups, descriptions and browser versions.

Run from the repository root:  python3 scripts/make-tags-dat.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), 'tagdata'))
import dtd  # noqa: E402
from attributes import (ATTRIBUTES_TABLE, DEFAULTS_BY_ID, EVENTS_TABLE,  # noqa: E402
                        FONT_NAMES, RELATIVE_FILE)
from elements import ELEMENTS, FRAMESET_ONLY  # noqa: E402
import modern  # noqa: E402

CATEGORIES = ['Page Definition', 'Block', 'Logical Font', 'Physical Font',
              'Headings', 'Miscellaneous', 'List', 'Table']
ID_OVERRIDES = {('NAME', 'META'): 'NAME_META', ('HREF', 'BASE'): 'HREF_BASE',
                ('FOR', 'SCRIPT'): 'FOR_SCRIPT', **modern.ID_OVERRIDES}
ATTRIBUTES_TABLE.update(modern.ATTRIBUTES)
EVENTS_TABLE.update(modern.EVENTS_TABLE)
DEFAULTS_BY_ID.update(modern.DEFAULTS_BY_ID)
RELATIVE_FILE |= modern.RELATIVE_FILE
END_TAG = {'required': ('-', '-', ''), 'optional': ('-', 'O', ''), 'none': ('-', 'O', 'EMPTY')}


def style_of(attr_id, name, declared):
    if declared == '%URI;':
        return 'RelativeFile' if name in RELATIVE_FILE and attr_id != 'HREF_BASE' else 'URL'
    if declared == '%Color;':
        return 'Color'
    if declared in ('%Pixels;', 'NUMBER'):
        return 'Number'
    if declared == '%StyleSheet;':
        return 'Style'
    if name in FONT_NAMES:
        return 'Font'
    if declared.startswith('(') and declared.strip('()').upper() == name:
        return 'Flag'
    return 'Text'


def defaults_of(attr_id, declared, style):
    if attr_id in DEFAULTS_BY_ID:
        return DEFAULTS_BY_ID[attr_id]
    if declared.startswith('(') and style != 'Flag':
        return declared.strip('()')
    return ''


def assign_ids(attlists):
    """Maps (attribute name, element) to the id of its definition: one id a
    name, plus one for each element group whose values differ."""
    groups = {}
    for element, attrs in attlists.items():
        for name, declared, _ in attrs:
            groups.setdefault(name.upper(), {}).setdefault(declared, []).append(element)
    ids = {}
    for name, by_declared in groups.items():
        for declared, elements in by_declared.items():
            variant = name + '_' + sorted(elements, key=list(attlists).index)[0]
            group_id = variant if variant in ATTRIBUTES_TABLE else name
            for element in elements:
                ids[(name, element)] = ID_OVERRIDES.get((name, element), group_id)
    return ids


def q(text):
    bad = [c for c in ('"', '>') if c in text]
    if bad:
        raise SystemExit('value holds %s: %s' % (bad, text))
    return '"' + text + '"'


def attribute_lines(attlists, ids):
    definitions = {}
    for element, attrs in attlists.items():
        for name, declared, _ in attrs:
            name = name.upper()
            if name.startswith('ON'):
                continue
            attr_id = ids[(name, element)]
            style = style_of(attr_id, name, declared)
            entry = (name, style, defaults_of(attr_id, declared, style))
            if definitions.setdefault(attr_id, entry) != entry:
                raise SystemExit('id %s has two meanings: %s / %s' % (attr_id, definitions[attr_id], entry))
    lines = []
    for attr_id in sorted(definitions):
        name, style, defaults = definitions[attr_id]
        category, desc = ATTRIBUTES_TABLE[attr_id]
        line = '<ATTRIBUTE NAME=%s DESCRIPTION=%s CATEGORY=%s STYLE=%s DEFAULTS=%s' % (
            q(name), q(desc), q(category), q(style), q(defaults))
        if attr_id != name:
            line += ' ID=' + q(attr_id)
        lines.append(line + '>')
    for event in sorted(EVENTS_TABLE):
        lines.append('<EVENT NAME=%s DESCRIPTION=%s STYLE="Text" DEFAULTS="">' % (q(event), q(EVENTS_TABLE[event])))
    return lines


def support_of(element, strict):
    if element not in modern.OBSOLETE:
        return modern.CURRENT
    if element in FRAMESET_ONLY:
        return 'HTML 4.01 Frameset'
    return 'HTML 4.01' if element in strict else 'HTML 4.01 Transitional'


def tag_lines(elements, attlists, ids, strict):
    lines = []
    order = sorted(ELEMENTS, key=lambda e: (CATEGORIES.index(ELEMENTS[e][1]), e))
    for element in order:
        long_name, category, group, ie, netscape, desc = ELEMENTS[element]
        _, end_omissible, content = elements[element]
        flag = '' if content.strip() == 'EMPTY' else (' ENDTAG' if end_omissible == 'O' else ' ENDTAGREQUIRED')
        lines.append('<TAGDEF NAME=%s LONGNAME=%s CATEGORY=%s GROUP=%s DESCRIPTION=%s W3C=%s IE=%s NETSCAPE=%s%s>' % (
            q(element), q(long_name), q(category), q(group), q(desc),
            q(support_of(element, strict)), q(ie), q(netscape), flag))
        attrs = [ids[(n.upper(), element)] for n, _, _ in attlists.get(element, []) if not n.upper().startswith('ON')]
        events = [n.upper() for n, _, _ in attlists.get(element, []) if n.upper().startswith('ON')]
        for start in range(0, len(attrs), 12):
            lines.append('  <ATTRIBLIST IDS=%s>' % q('|'.join(attrs[start:start + 12])))
        if events:
            lines.append('  <EVENTLIST IDS=%s>' % q('|'.join(events)))
        lines.append('</TAGDEF>')
    return lines


def with_attributes(attrs, added):
    """attrs followed by those of added that it does not name yet."""
    names = {n for n, _, _ in attrs}
    return attrs + [(n, d, '#IMPLIED') for n, d in added if n not in names]


def lay_over_today(elements, attlists):
    """Adds what today's HTML added to the elements and attribute lists of
    the DTD, and its changed value lists."""
    for name, (long_name, category, group, ie, end, desc, attrs, events) in modern.NEW_ELEMENTS.items():
        ELEMENTS[name] = (long_name, category, group, ie, '', desc)
        elements[name] = END_TAG[end]
        attlists[name] = with_attributes([], attrs + [(e, '%Script;') for e in modern.POINTER_EVENTS + events])
    for name, desc in modern.NEW_MEANINGS.items():
        ELEMENTS[name] = ELEMENTS[name][:5] + (desc,)
    for element, attrs in attlists.items():
        attrs = [(n, modern.CHANGED.get((element, n), modern.CHANGED_EVERYWHERE.get(n, d)), v) for n, d, v in attrs]
        attrs = with_attributes(attrs, modern.ADDED.get(element, []))
        if element not in modern.OBSOLETE:
            attrs = with_attributes(attrs, modern.GLOBAL)
        attlists[element] = attrs
    for element in elements:
        if element not in modern.OBSOLETE and element not in attlists:
            attlists[element] = with_attributes([], modern.GLOBAL)


def main():
    elements, attlists = dtd.parse('loose.dtd')
    strict, _ = dtd.parse('strict.dtd')
    lay_over_today(elements, attlists)
    missing = set(elements) ^ set(ELEMENTS)
    if missing:
        raise SystemExit('elements without a table entry: %s' % sorted(missing))
    ids = assign_ids(attlists)
    out = ['Tag and attribute database of Tamvex: the elements and attributes of HTML as browsers read it today,',
           'with the elements of HTML 4.01 that it no longer holds.',
           'Written by scripts/make-tags-dat.py; edit the tables there and run it again.',
           '', '<DEFAULTS>']
    out += attribute_lines(attlists, ids)
    out += ['</DEFAULTS>', '', '<TAGDEFS>']
    out += tag_lines(elements, attlists, ids, strict)
    out += ['</TAGDEFS>']
    path = os.path.join('data', 'config', 'Tags.dat')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='cp1252', newline='\r\n') as f:
        f.write('\n'.join(out) + '\n')
    print('%s: %d tags' % (path, len(ELEMENTS)))


if __name__ == '__main__':
    main()
