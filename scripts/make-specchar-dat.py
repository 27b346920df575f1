#!/usr/bin/env python3
"""Writes data/data/specchar.dat, the special characters of the editor's bar:
every HTML 4.01 character entity (Debian package w3c-sgml-lib) whose
character exists in Windows-1252, as "code|entity|description".

Run from the repository root:  python3 scripts/make-specchar-dat.py"""
import os
import re

DTD_DIR = '/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/'
MARKUP = ['quot', 'amp', 'lt', 'gt']


def entities():
    found = {}
    for name in ('HTMLspecial.ent', 'HTMLlat1.ent', 'HTMLsymbol.ent'):
        text = open(DTD_DIR + name, encoding='latin-1').read()
        for m in re.finditer(r'<!ENTITY\s+(\w+)\s+CDATA\s+"&#(\d+);"\s*--(.*?)(?:,\s*U\+|-->)', text, flags=re.S):
            found[m.group(1)] = (int(m.group(2)), ' '.join(m.group(3).split()))
    return found


def description(text):
    text = text.split('=')[0].strip()
    text = re.sub(r'^latin ', '', text)
    text = text.replace('letter ', '')
    return text[0].upper() + text[1:]


def main():
    lines = []
    table = entities()
    order = MARKUP + sorted((n for n in table if n not in MARKUP),
                            key=lambda n: (table[n][0] < 160, table[n][0]))
    for name in order:
        code, text = table[name]
        try:
            ansi = chr(code).encode('cp1252')[0]
        except UnicodeEncodeError:
            continue
        lines.append('%d|&%s;|%s' % (ansi, name, description(text)))
    path = os.path.join('data', 'data', 'specchar.dat')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='cp1252', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')
    print('%s: %d characters' % (path, len(lines)))


if __name__ == '__main__':
    main()
