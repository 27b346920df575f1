#!/usr/bin/python3
"""Checks with an independent style-sheet parser (tinycss2) that a written
sheet holds what the sheet it was read from holds: the same rules in the same
order, each with its selector (blanks aside) and its declarations in order,
the same @-rules (with the rules inside them) and comments in their places,
and the same comments inside blocks.
Usage: css_compare.py <before.css> <after.css> [--charset-moved] [--changed N ...]
The top-level items numbered N (from 0, in the order of <before.css>) must
differ and nothing else may; without --changed nothing may differ. With
--charset-moved the @charset rules may stand elsewhere (the editor moves a
misplaced one to the start, as in sheets made by joining whole files): they
are compared apart from the order of the rest. Exit status 0 when that
holds, 1 with the differences listed otherwise."""
import collections
import sys

import tinycss2


def squeeze(text):
    return " ".join(text.split())


def block_comments(nodes, found):
    for node in nodes or ():
        if node.type == "comment":
            found[node.value] += 1
        for child in ("prelude", "content", "arguments"):
            value = getattr(node, child, None)
            if isinstance(value, list):
                block_comments(value, found)


def declarations(content):
    found = []
    for item in tinycss2.parse_declaration_list(content, skip_whitespace=True, skip_comments=True):
        if item.type == "declaration":
            found.append((item.lower_name, squeeze(tinycss2.serialize(item.value)), item.important))
        else:
            found.append(described(item))
    return tuple(found)


def described(node):
    if node.type == "error":
        return ("error", node.kind)
    return (node.type, squeeze(tinycss2.serialize([node])))


def items(nodes):
    """The top-level items of a rule list, in order."""
    found = []
    for node in nodes:
        if node.type == "qualified-rule":
            found.append(("rule", squeeze(tinycss2.serialize(node.prelude)), declarations(node.content)))
        elif node.type == "at-rule":
            prelude = squeeze(tinycss2.serialize(node.prelude))
            inner = None
            if node.content is not None:
                inner = tuple(items(tinycss2.parse_rule_list(node.content, skip_whitespace=True)))
            found.append(("@" + node.lower_at_keyword, prelude, inner))
        elif node.type == "comment":
            found.append(("comment", node.value))
        else:
            found.append(described(node))
    return found


def inventory(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    top = items(tinycss2.parse_stylesheet(text, skip_whitespace=True, skip_comments=False))
    inside = collections.Counter()
    for node in tinycss2.parse_stylesheet(text, skip_whitespace=True, skip_comments=False):
        if node.type != "comment":
            block_comments([node], inside)
    return top, inside


def differing(before, after):
    """Indices (in before) of the items that differ, matching the common
    head and tail so that one changed item shows as that item alone."""
    head = 0
    while head < min(len(before), len(after)) and before[head] == after[head]:
        head += 1
    tail = 0
    while (tail < min(len(before), len(after)) - head
           and before[len(before) - 1 - tail] == after[len(after) - 1 - tail]):
        tail += 1
    if len(before) != len(after):
        return set(range(head, max(head + 1, len(before) - tail))), head, tail
    return {i for i in range(head, len(before) - tail) if before[i] != after[i]}, head, tail


def main():
    args = sys.argv[1:]
    changed = set()
    if "--changed" in args:
        at = args.index("--changed")
        changed = {int(n) for n in args[at + 1:]}
        args = args[:at]
    charset_moved = "--charset-moved" in args
    args = [a for a in args if a != "--charset-moved"]
    (before, before_inside), (after, after_inside) = inventory(args[0]), inventory(args[1])
    charsets_differ = False
    if charset_moved:
        charsets = [[i for i in items if i[0] == "@charset"] for items in (before, after)]
        charsets_differ = charsets[0] != charsets[1]
        before, after = [[i for i in items if i[0] != "@charset"] for items in (before, after)]
    found, head, tail = differing(before, after)
    ok = found == changed and before_inside == after_inside and not charsets_differ
    if charsets_differ:
        print("the @charset rules differ")
    for i in sorted(found)[:10]:
        print("item %d: before %r" % (i, before[i] if i < len(before) else None))
        j = i - len(before) + len(after) if i >= head else i
        print("item %d: after  %r" % (i, after[j] if 0 <= j < len(after) else None))
    for comment, count in ((before_inside - after_inside) + (after_inside - before_inside)).items():
        print("comment in a block differs %dx: %r" % (count, comment))
    print("%d items before, %d after; %d differ (%s expected)"
          % (len(before), len(after), len(found), sorted(changed) or "none"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
