"""Compares the MAP and AREA elements of two HTML files as an HTML parser
reads them: the same elements in the same order with the same attributes and
values. SHAPE is compared without case and COORDS without blanks, as the
editor writes its own spelling of both."""
import sys
from html.parser import HTMLParser


class MapElements(HTMLParser):
    def __init__(self):
        super().__init__()
        self.elements = []

    def handle_starttag(self, tag, attrs):
        if tag not in ("map", "area"):
            return
        values = {}
        for name, value in attrs:
            if name in values:
                continue
            if name == "shape" and value is not None:
                value = value.lower()
            if name == "coords" and value is not None:
                value = "".join(value.split())
            values[name] = value
        self.elements.append((tag, values))


def elements(path):
    parser = MapElements()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    parser.close()
    return parser.elements


def main():
    original, written = elements(sys.argv[1]), elements(sys.argv[2])
    if original == written:
        return 0
    for a, b in zip(original, written):
        if a != b:
            print("original:", a)
            print("written: ", b)
    if len(original) != len(written):
        print("elements:", len(original), "against", len(written))
    return 1


if __name__ == "__main__":
    sys.exit(main())
