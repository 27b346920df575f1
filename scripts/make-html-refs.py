#!/usr/bin/env python3
"""Writes the HTML reference help of Tamvex from the tag database.

One short page per element of data/config/Tags.dat in data/refs/html/, an
index page, and keywords.txt: one "keyword<TAB>page" line per element, the
keyword being what the program asks for when the user wants help on a tag.
Run it again after Tags.dat changes.
"""
import html
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TAGS = os.path.join(ROOT, 'data', 'config', 'Tags.dat')
OUT = os.path.join(ROOT, 'data', 'refs', 'html')

# Elements whose help topics carry a title of their own instead of the long
# name of the tag database; the program builds the same keywords.
TITLES = {
    'DIV': 'Generic Block-level Container', 'H1': 'Level-one Heading', 'H2': 'Level-two Heading',
    'H3': 'Level-three Heading', 'H4': 'Level-four Heading', 'H5': 'Level-five Heading',
    'H6': 'Level-six Heading', 'IMG': 'Inline Image', 'LINK': 'Document Relationship',
    'NOFRAMES': 'Frames Alternate Content', 'NOSCRIPT': 'Non-script Content', 'OBJECT': 'Embedded Object',
    'OPTION': 'Menu Option', 'SELECT': 'Option Selector', 'SPAN': 'Generic Inline Container',
    'TEXTAREA': 'Multi-line Text Input',
}

FIELD = re.compile(r'([A-Z0-9-]+)="([^"]*)"')


def fields(line):
    return dict(FIELD.findall(line))


def read_database():
    attributes, tags, current = {}, [], None
    with open(TAGS, encoding='cp1252') as f:
        for line in f:
            line = line.strip()
            if line.startswith('<ATTRIBUTE '):
                a = fields(line)
                attributes[a.get('ID', a['NAME'])] = a
            elif line.startswith('<TAGDEF '):
                current = fields(line)
                current['ATTRS'] = []
                current['END'] = line.rstrip('>').split('"')[-1].strip()
                tags.append(current)
            elif line.startswith('<ATTRIBLIST ') and current is not None:
                current['ATTRS'] += [i for i in fields(line)['IDS'].split('|') if i]
            elif line.startswith('<EVENTLIST ') and current is not None:
                current['EVENTS'] = fields(line)['IDS'].split('|')
    return attributes, tags


def keyword(tag):
    return tag['NAME'] + ' - ' + TITLES.get(tag['NAME'], tag['LONGNAME'])


def page(tag, attributes):
    e = html.escape
    end = {'ENDTAGREQUIRED': 'required', 'ENDTAG': 'optional'}.get(tag['END'], 'none (an empty element)')
    rows = ''.join('<tr><td><code>%s</code></td><td>%s</td></tr>\n' % (
        e(attributes[i]['NAME']), e(attributes[i]['DESCRIPTION'])) for i in tag['ATTRS'] if i in attributes)
    events = ', '.join('<code>%s</code>' % e(n) for n in tag.get('EVENTS', []))
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s</title>'
            '<link rel="stylesheet" href="../../help/help.css"></head>\n<body>\n<h1>%s</h1>\n<p>%s</p>\n'
            '<p><b>Start tag:</b> <code>&lt;%s&gt;</code>; <b>end tag:</b> %s.</p>\n'
            '<p><b>Category:</b> %s. <b>Defined in:</b> %s. <b>First browsers:</b> Internet browser %s, '
            'Navigator browser %s.</p>\n%s%s<p><a href="index.html">All elements</a></p>\n</body></html>\n') % (
        e(keyword(tag)), e(keyword(tag)), e(tag['DESCRIPTION']), e(tag['NAME']), end, e(tag['CATEGORY']),
        e(tag['W3C']), e(tag['IE'] or 'none'), e(tag['NETSCAPE'] or 'none'),
        ('<h2>Attributes</h2>\n<table>\n%s</table>\n' % rows) if rows else '',
        ('<h2>Events</h2>\n<p>%s</p>\n' % events) if events else '')


def main():
    attributes, tags = read_database()
    os.makedirs(OUT, exist_ok=True)
    index, keywords = [], []
    for tag in sorted(tags, key=lambda t: t['NAME']):
        name = tag['NAME'].lower() + '.html'
        with open(os.path.join(OUT, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write(page(tag, attributes))
        keywords.append('%s\t%s\n' % (keyword(tag), name))
        index.append('<li><a href="%s">%s</a></li>\n' % (name, html.escape(keyword(tag))))
    with open(os.path.join(OUT, 'keywords.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.writelines(keywords)
    with open(os.path.join(OUT, 'index.html'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>HTML Elements</title>'
                '<link rel="stylesheet" href="../../help/help.css"></head>\n<body>\n<h1>HTML Elements</h1>\n'
                '<ul>\n%s</ul>\n</body></html>\n' % ''.join(index))


if __name__ == '__main__':
    main()
