"""Reads the element and attribute lists of the HTML 4.01 DTDs (Debian package
w3c-sgml-lib) into plain Python structures."""
import re

DTD_DIR = '/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/'

# Entities that stand for a value type: kept as they are so that the kind of
# value (URI, colour, pixels...) survives the expansion.
_SCALAR = ('CDATA', 'NUMBER', 'NAME')
# Entities left unexpanded by name (a quoted literal with blanks).
_KEEP = ('HTML.Version',)


def _load(name):
    text = open(DTD_DIR + name, encoding='latin-1').read()
    text = re.sub(r'--.*?--', '', text, flags=re.S)
    text = re.sub(r'<!\[\s*%[\w.]+;\s*\[', '', text)
    return text.replace(']]>', '')


def parse(name):
    """Returns (elements, attlists): elements maps an upper-case element name
    to (start omissible, end omissible, content); attlists maps it to a list
    of (attribute name, declared value, default)."""
    text = _load(name)
    entities, elements, attlists = {}, {}, {}

    def expand(s):
        for _ in range(20):
            t = re.sub(r'%([\w.]+);?',
                       lambda m: entities[m.group(1)]
                       if m.group(1) in entities and m.group(1) not in _KEEP
                       and entities[m.group(1)] not in _SCALAR
                       else m.group(0), s)
            if t == s:
                return s
            s = t
        return s

    for m in re.finditer(r'<!(ENTITY|ELEMENT|ATTLIST)\s+(.*?)>', text, flags=re.S):
        kind, body = m.group(1), m.group(2)
        if kind == 'ENTITY':
            e = re.match(r'%\s+([\w.]+)\s+"(.*)"\s*$', body.strip(), flags=re.S)
            if e and e.group(1) not in entities:
                entities[e.group(1)] = e.group(2).strip()
            continue
        tokens = re.findall(r'\([^()]*\)|"[^"]*"|\S+', expand(body))
        names = [n.strip().upper() for n in tokens[0].strip('()').split('|')]
        if kind == 'ELEMENT':
            for n in names:
                elements.setdefault(n, (tokens[1], tokens[2], ' '.join(tokens[3:])))
            continue
        i, attrs = 1, []
        while i + 2 <= len(tokens):
            attr, declared, default = tokens[i], tokens[i + 1], tokens[i + 2]
            i += 3
            if default == '#FIXED':
                default += ' ' + tokens[i]
                i += 1
            attrs.append((attr.lower(), re.sub(r'\s+', '', declared), default))
        for n in names:
            attlists.setdefault(n, attrs)
    return elements, attlists
