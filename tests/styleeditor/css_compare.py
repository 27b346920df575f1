#!/usr/bin/python3
"""Checks with an independent style-sheet parser that a written sheet keeps
everything of the sheet it was read from: every declaration of every rule
(under its selector, blanks aside), every @-rule and every comment.
Usage: css_compare.py <input.css> <output.css>; exit status 0 when nothing
is missing, 1 with the missing items listed otherwise."""
import collections
import sys

import tinycss2


def squeeze(text):
    return " ".join(text.split())


def comments(nodes, found):
    for node in nodes or ():
        if node.type == "comment":
            found[node.value] += 1
        for child in ("prelude", "content", "arguments"):
            value = getattr(node, child, None)
            if isinstance(value, list):
                comments(value, found)


def rules(nodes, context, found):
    for node in nodes:
        if node.type == "qualified-rule":
            selector = squeeze(tinycss2.serialize(node.prelude))
            for item in tinycss2.parse_declaration_list(node.content, skip_whitespace=True):
                if item.type == "declaration":
                    value = squeeze(tinycss2.serialize(item.value))
                    found[(context, selector, item.lower_name, value, item.important)] += 1
        elif node.type == "at-rule":
            prelude = squeeze(tinycss2.serialize(node.prelude))
            found[(context, "@" + node.lower_at_keyword, prelude)] += 1
            if node.content is not None:
                inner = tinycss2.parse_rule_list(node.content, skip_whitespace=True)
                rules(inner, context + "@" + node.lower_at_keyword + " " + prelude + "/", found)


def inventory(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    found = collections.Counter()
    comments(tinycss2.parse_component_value_list(text, skip_comments=False), found)
    rules(tinycss2.parse_stylesheet(text, skip_whitespace=True), "", found)
    return found


def main():
    before, after = inventory(sys.argv[1]), inventory(sys.argv[2])
    missing = before - after
    for item, count in list(missing.items())[:20]:
        print("missing %dx: %r" % (count, item))
    print("%d items read, %d missing" % (sum(before.values()), sum(missing.values())))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
