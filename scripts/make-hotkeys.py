#!/usr/bin/env python3
"""Writes the hot-key files: data/data/Hotkeys.def (the shipped defaults),
data/config/Hotkeys.dat (the same bindings, the file the main window reads)
and data/data/keystrok.dat (the key texts the customise dialog offers).

Key names are those of the program's key-name function: letters and digits
as themselves, F1 to F12, Space, Enter, Tab, "=", ",", "-", ".", and words for
the other keys (Delete, Insert, Home, End, Page Up, Page Down, Left, Up,
Right, Down, Num 0 to Num 9, ...). Run from the repository root:
    python3 scripts/make-hotkeys.py"""
import itertools
import os

NONE = '(None)'

# action: (key text or NONE, fixed, image)
BINDINGS = {
    'About Tamvex': (NONE, False, ''),
    'Anchor': ('Ctrl+Shift+A', False, 'anchor'),
    'Anchor to Target': (NONE, False, ''),
    'Attributes': ('Alt+1', False, 'properties'),
    'Auto-Popup Attribute List': (NONE, False, ''),
    'Auto-Popup Tag List': (NONE, False, ''),
    'Bold Text': ('Ctrl+B', False, 'bold'),
    'Center': ('Ctrl+E', False, 'center'),
    'Close': ('Ctrl+W', False, ''),
    'Close All': ('Ctrl+Shift+W', False, ''),
    'Close Project': (NONE, False, ''),
    'Code Snippets': ('Alt+7', False, 'notes'),
    'Color Picker': ('Ctrl+Shift+C', False, 'palettedropdown'),
    'Comment': ('Ctrl+M', False, 'note'),
    'Context Information': ('Alt+4', False, 'bluebook'),
    'Convert Text File': (NONE, False, ''),
    'Copy': ('Ctrl+C', True, 'copy'),
    'CSS Reference': (NONE, False, ''),
    'Customize': (NONE, False, ''),
    'Cut': ('Ctrl+X', True, 'cut'),
    'Delete': (NONE, False, 'delete'),
    'Design': ('Ctrl+2', False, 'htmleditor'),
    'Developer Center': (NONE, False, ''),
    'Document': (NONE, False, 'insertintodoc'),
    'Document Source': ('Ctrl+1', False, 'tag'),
    'Document Summary': ('Ctrl+4', False, 'details'),
    'E-mail Anchor': ('Ctrl+Shift+E', False, 'email'),
    'End Tag': ('Ctrl+Shift+.', False, ''),
    'Exit': ('Ctrl+Q', False, 'exit'),
    'Find': ('Ctrl+F', False, 'find'),
    'Find Next': ('F3', False, ''),
    'FTP Client': (NONE, False, 'tqftp'),
    'Goto Next Document': ('Ctrl+Tab', False, ''),
    'Goto Next Tag': ('Ctrl+.', False, ''),
    'Goto Previous Document': ('Ctrl+Shift+Tab', False, ''),
    'Goto Previous Tag': ('Ctrl+,', False, ''),
    'Help for the Current Tag': ('Shift+F1', False, ''),
    'Help Topics': ('F1', False, ''),
    'Horizontal Rule': ('Ctrl+Shift+R', False, 'horizontalrule'),
    'HTML Reference': (NONE, False, ''),
    'Image': ('Ctrl+Shift+I', False, 'image'),
    'Image Mapper': (NONE, False, 'tqmapper'),
    'Indent': ('Tab', False, 'indent'),
    'Insert Script Outline Element': (NONE, False, ''),
    'Italic Text': ('Ctrl+I', False, 'italic'),
    'Line Break': ('Shift+Enter', False, 'linebreak'),
    'Link to a Style Sheet': (NONE, False, 'link'),
    'Local Files': ('Alt+2', False, 'computer'),
    'New': ('Ctrl+N', False, 'new'),
    'New Project': (NONE, False, 'project'),
    'Non-Breaking Space': ('Ctrl+Space', False, ''),
    'Open': ('Ctrl+O', False, 'open'),
    'Open from the Web': ('Ctrl+Shift+O', False, 'openfromtheweb'),
    'Open Project': (NONE, False, ''),
    'Ordered List': (NONE, False, 'orderedlist'),
    'Paragraph': ('Ctrl+Enter', False, ''),
    'Paste': ('Ctrl+V', True, 'paste'),
    'Print': ('Ctrl+P', False, 'print'),
    'Print Setup': (NONE, False, ''),
    'Projects': ('Alt+3', False, 'project'),
    'Publish Date/Time Stamp': (NONE, False, ''),
    'Publish File Insert': (NONE, False, ''),
    'Publish Project': (NONE, False, ''),
    'Quick Table': ('Ctrl+Shift+Q', False, 'quicktable'),
    'Refresh Split-Screen Browser': ('F5', False, 'refreshinternal'),
    'Refresh Syntax Highlighting': ('Ctrl+Shift+F5', False, 'colortags'),
    'Replace': ('Ctrl+H', False, ''),
    'Save': ('Ctrl+S', False, 'save'),
    'Save All': ('Ctrl+Alt+S', False, 'saveall'),
    'Save As': ('Ctrl+Shift+S', False, ''),
    'Save As Template': (NONE, False, 'saveastemplate'),
    'Script Outline': ('Alt+6', False, 'script'),
    'Search for Upgrade': (NONE, False, ''),
    'Select All': ('Ctrl+A', True, ''),
    'Select Current Tag': ('Ctrl+Shift+T', False, ''),
    'Select Current Tag Block': ('Ctrl+Shift+B', False, ''),
    'Selected Text to Ordered List': (NONE, False, ''),
    'Selected Text to Table': (NONE, False, ''),
    'Selected Text to Unordered List': (NONE, False, ''),
    'Settings': (NONE, False, ''),
    'Special Characters': ('Ctrl+Shift+H', False, ''),
    'Spell Check': ('F7', False, 'spellcheck'),
    'Spelling Suggestions': ('Shift+F7', False, ''),
    'Split-Screen Browser': ('Ctrl+F5', False, 'splitwindow'),
    'Start Tag': ('Ctrl+Shift+,', False, ''),
    'Strip All HTML Tags': (NONE, False, ''),
    'Style Editor': (NONE, False, 'styleeditor'),
    'Synchronize Project': (NONE, False, ''),
    'Syntax Checker': ('Ctrl+F7', False, 'syntaxcheck'),
    'Syntax Highlighting': (NONE, False, ''),
    'Tamvex Home Page': (NONE, False, ''),
    'Target': (NONE, False, ''),
    'Tasks': ('Alt+5', False, 'clipboardcheck'),
    'Thumbnail Viewer': (NONE, False, 'thumbnailviewer'),
    'Undo': ('Ctrl+Z', True, 'undo'),
    'Unindent': ('Shift+Tab', False, 'unindent'),
    'Unordered List': (NONE, False, 'unorderedlist'),
    'View in Netscape': ('F12', False, 'netscape'),
    'Web View': ('Ctrl+3', False, 'web'),
    'Word Wrap': ('Alt+W', False, ''),
}

# The desktop's standard keys for commands it names; no other binding may take them.
DESKTOP_KEYS = {'Exit': 'Ctrl+Q', 'Save As': 'Ctrl+Shift+S', 'Close': 'Ctrl+W', 'Help Topics': 'F1'}

MODIFIER_SETS = [m for r in range(4) for m in itertools.combinations(['Ctrl', 'Alt', 'Shift'], r)]


def combos(keys, modifier_sets):
    return ['+'.join(list(m) + [k]) for k in keys for m in modifier_sets]


def offered_keys():
    letters = [chr(c) for c in range(ord('A'), ord('Z') + 1)] + [str(d) for d in range(10)]
    f_keys = ['F%d' % n for n in range(1, 13)]
    punctuation = ['=', ',', '-', '.', ';', '/', '`', '[', '\\', ']', "'"]
    movement = ['Insert', 'Delete', 'Home', 'End', 'Page Up', 'Page Down', 'Left', 'Up', 'Right', 'Down']
    keypad = ['Num %d' % n for n in range(10)] + ['Num *', 'Num +', 'Num -', 'Num .', 'Num /']
    with_key = [m for m in MODIFIER_SETS if m and m != ('Shift',)]
    keys = [NONE]
    keys += combos(f_keys, MODIFIER_SETS)
    keys += combos(letters, with_key)
    keys += combos(punctuation, with_key)
    keys += combos(movement, [('Ctrl',), ('Alt',), ('Ctrl', 'Shift'), ('Ctrl', 'Alt')])
    keys += combos(keypad, [('Ctrl',), ('Alt',)])
    keys += ['Tab', 'Shift+Tab', 'Ctrl+Tab', 'Ctrl+Shift+Tab']
    keys += ['Shift+Enter', 'Ctrl+Enter', 'Alt+Enter', 'Ctrl+Shift+Enter']
    keys += ['Ctrl+Space', 'Ctrl+Shift+Space']
    return keys


def hotkey_line(action, key, fixed, image):
    line = '<HOTKEY KEYCODE="%s" ACTION="%s"' % (key, action)
    if fixed:
        line += ' TYPE="Fixed"'
    if image:
        line += ' IMAGE="%s"' % image
    return line + '/>'


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='cp1252', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    keys = offered_keys()
    if len(set(k.upper() for k in keys)) != len(keys):
        raise SystemExit('keystrok.dat would offer a key twice')
    bound = [b[0] for b in BINDINGS.values() if b[0] != NONE]
    if len(set(k.upper() for k in bound)) != len(bound):
        raise SystemExit('a key is bound twice')
    for action, key in DESKTOP_KEYS.items():
        if BINDINGS[action][0] != key:
            raise SystemExit('%s must be bound to %s' % (action, key))
    unknown = set(bound) - set(keys)
    if unknown:
        raise SystemExit('bound keys that keystrok.dat does not offer: %s' % sorted(unknown))
    lines = [hotkey_line(a, *BINDINGS[a]) for a in sorted(BINDINGS, key=str.upper)]
    write(os.path.join('data', 'data', 'Hotkeys.def'), lines)
    write(os.path.join('data', 'config', 'Hotkeys.dat'), lines)
    write(os.path.join('data', 'data', 'keystrok.dat'), keys)
    print('%d bindings, %d key texts' % (len(lines), len(keys)))


if __name__ == '__main__':
    main()
