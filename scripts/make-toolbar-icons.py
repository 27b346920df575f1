#!/usr/bin/env python3
"""Draws the 16x16 toolbar icons into data/images/ as PNG files.

Each icon is built from a few shapes (pages, folders, arrows, grids, letters)
so that the set stays consistent and can be redrawn at will:
    scripts/make-toolbar-icons.py [output folder]
"""
import os
import struct
import sys
import zlib

W = H = 16
INK = (40, 40, 40, 255)
PAPER = (255, 255, 255, 255)
EDGE = (90, 90, 110, 255)
BLUE = (40, 80, 200, 255)
LBLUE = (150, 190, 240, 255)
GREEN = (30, 150, 40, 255)
RED = (210, 30, 30, 255)
YELLOW = (245, 210, 60, 255)
DYELLOW = (190, 150, 20, 255)
GREY = (160, 160, 160, 255)
DGREY = (100, 100, 100, 255)
TEAL = (0, 128, 128, 255)
ORANGE = (240, 140, 20, 255)
PURPLE = (130, 50, 170, 255)

FONT = {  # 3x5 glyphs, rows top to bottom
    'A': ['010', '101', '111', '101', '101'], 'B': ['110', '101', '110', '101', '110'],
    'C': ['011', '100', '100', '100', '011'], 'S': ['011', '100', '010', '001', '110'],
    'F': ['111', '100', '110', '100', '100'], 'T': ['111', '010', '010', '010', '010'],
    'P': ['110', '101', '110', '100', '100'], 'N': ['101', '111', '111', '111', '101'],
    'I': ['111', '010', '010', '010', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['110', '001', '010', '100', '111'], '3': ['110', '001', '010', '001', '110'],
    'x': ['000', '101', '010', '101', '000'], '6': ['011', '100', '111', '101', '111'],
    '8': ['111', '101', '111', '101', '111'], '0': ['111', '101', '101', '101', '111'],
    'M': ['101', '111', '111', '101', '101'],
}


class Icon:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def fill(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.dot(x, y, c)

    def box(self, x1, y1, x2, y2, c, fill=None):
        if fill:
            self.fill(x1, y1, x2, y2, fill)
        for x in range(x1, x2 + 1):
            self.dot(x, y1, c)
            self.dot(x, y2, c)
        for y in range(y1, y2 + 1):
            self.dot(x1, y, c)
            self.dot(x2, y, c)

    def line(self, x1, y1, x2, y2, c):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            self.dot(round(x1 + (x2 - x1) * i / n), round(y1 + (y2 - y1) * i / n), c)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(H):
            for x in range(W):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if fill and d <= r - 0.5:
                    self.dot(x, y, fill)
                elif abs(d - r) < 0.55:
                    self.dot(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            for r, row in enumerate(FONT[ch]):
                for k, bit in enumerate(row):
                    if bit == '1':
                        self.fill(x + k * scale, y + r * scale, x + k * scale + scale - 1, y + r * scale + scale - 1, c)
            x += 4 * scale

    def save(self, path):
        raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


# Shapes -------------------------------------------------------------------

def page(i, x1=3, y1=1, x2=12, y2=14, lines=True):
    i.box(x1, y1, x2, y2, EDGE, PAPER)
    i.fill(x2 - 2, y1, x2, y1 + 2, (0, 0, 0, 0))
    i.line(x2 - 3, y1, x2, y1 + 3, EDGE)
    if lines:
        for y in range(y1 + 4, y2 - 1, 2):
            i.line(x1 + 2, y, x2 - 2, y, GREY)


def folder(i):
    i.box(1, 4, 14, 13, DYELLOW, YELLOW)
    i.box(1, 3, 6, 4, DYELLOW, YELLOW)


def floppy(i, dx=0, dy=0):
    i.box(2 + dx, 2 + dy, 13 + dx, 13 + dy, INK, BLUE)
    i.fill(4 + dx, 2 + dy, 11 + dx, 6 + dy, PAPER)
    i.fill(5 + dx, 9 + dy, 10 + dx, 13 + dy, GREY)


def arrow_left(i, y, c, x1=2, x2=13):
    i.line(x1, y, x2, y, c)
    i.line(x1, y, x1 + 3, y - 3, c)
    i.line(x1, y, x1 + 3, y + 3, c)


def arrow_right(i, y, c, x1=2, x2=13):
    i.line(x1, y, x2, y, c)
    i.line(x2, y, x2 - 3, y - 3, c)
    i.line(x2, y, x2 - 3, y + 3, c)


def arrow_down(i, x, y1, y2, c):
    i.line(x, y1, x, y2, c)
    i.line(x, y2, x - 3, y2 - 3, c)
    i.line(x, y2, x + 3, y2 - 3, c)


def circle_arrows(i, c):
    i.circle(7.5, 7.5, 5, c)
    i.fill(9, 1, 14, 5, (0, 0, 0, 0))
    i.fill(10, 3, 13, 3, c)
    i.fill(13, 0, 13, 3, c)


def clipboard(i):
    i.box(2, 2, 13, 15, DYELLOW, (210, 170, 110, 255))
    i.fill(4, 4, 11, 14, PAPER)
    i.box(5, 1, 10, 3, INK, GREY)


def check(i, c=GREEN, x=4, y=9):
    i.line(x, y, x + 2, y + 2, c)
    i.line(x + 2, y + 2, x + 7, y - 3, c)
    i.line(x, y + 1, x + 2, y + 3, c)
    i.line(x + 2, y + 3, x + 7, y - 2, c)


def cross(i, c=RED, x1=3, y1=3, x2=12, y2=12):
    for d in (0, 1):
        i.line(x1 + d, y1, x2 + d, y2, c)
        i.line(x2 + d, y1, x1 + d, y2, c)


def monitor(i, inner):
    i.box(0, 1, 15, 12, INK, DGREY)
    i.fill(1, 2, 14, 11, (20, 30, 60, 255))
    x1, y1, x2, y2 = inner
    i.box(x1, y1, x2, y2, LBLUE, BLUE)
    i.fill(6, 13, 9, 13, INK)
    i.fill(4, 14, 11, 14, INK)


def grid(i, hi=None, c=None, merged=False, split=False, dashed=False):
    i.fill(1, 2, 14, 13, PAPER)
    xs, ys = [1, 5, 10, 14], [2, 6, 9, 13]
    if hi:
        kind, n = hi
        if kind == 'row':
            i.fill(2, ys[n] + 1, 13, ys[n + 1] - 1, c)
        elif kind == 'col':
            i.fill(xs[n] + 1, 3, xs[n + 1] - 1, 12, c)
        else:
            i.fill(xs[1] + 1, ys[1] + 1, xs[2] - 1, ys[2] - 1, c)
    for x in xs:
        for y in range(2, 14):
            if not (merged and x == 5 and 6 < y < 9) and (not dashed or y % 2 == 0):
                i.dot(x, y, INK)
    for y in ys:
        for x in range(1, 15):
            if not dashed or x % 2 == 0:
                i.dot(x, y, INK)
    if merged:
        i.fill(2, 7, 9, 8, LBLUE)
    if split:
        i.line(7, 7, 8, 8, RED)


def text_lines(i, starts, ends, c=INK):
    for n, (a, b) in enumerate(zip(starts, ends)):
        i.line(a, 2 + n * 3, b, 2 + n * 3, c)


def squares(i, front_first):
    a, b = ((2, 2, 9, 9), (6, 6, 13, 13))
    order = (b, a) if front_first else (a, b)
    colours = (LBLUE, BLUE) if front_first else (BLUE, LBLUE)
    for (x1, y1, x2, y2), c in zip(order, colours):
        i.box(x1, y1, x2, y2, INK, c)


def globe(i):
    i.circle(7.5, 7.5, 6.5, BLUE, LBLUE)
    i.line(1, 7, 14, 8, BLUE)
    i.line(7, 1, 8, 14, BLUE)
    i.circle(7.5, 7.5, 3.2, BLUE)


def list_lines(i):
    for y in (2, 7, 12):
        i.line(5, y, 14, y, INK)


def bullets(i):
    for y in (3, 8, 13):
        i.fill(1, y - 1, 2, y, BLUE)


# The icons ----------------------------------------------------------------

def build():
    icons = {}

    def icon(name):
        def register(draw):
            i = Icon()
            draw(i)
            icons[name] = i
            return draw
        return register

    @icon('new')
    def _(i): page(i, lines=False); i.fill(10, 9, 14, 9, ORANGE); i.fill(12, 7, 12, 11, ORANGE)
    @icon('open')
    def _(i): folder(i); i.line(5, 8, 12, 8, DYELLOW)
    @icon('save')
    def _(i): floppy(i)
    @icon('saveall')
    def _(i): floppy(i, -2, -2); floppy(i, 2, 2)
    @icon('print')
    def _(i): i.box(3, 1, 12, 6, EDGE, PAPER); i.box(1, 6, 14, 12, INK, GREY); i.fill(3, 10, 12, 14, PAPER); i.box(3, 10, 12, 14, EDGE); i.dot(12, 8, GREEN)
    @icon('cut')
    def _(i): i.line(4, 1, 10, 10, DGREY); i.line(11, 1, 5, 10, DGREY); i.circle(4, 12, 2.3, INK); i.circle(11, 12, 2.3, INK)
    @icon('copy')
    def _(i): page(i, 1, 1, 9, 11); page(i, 6, 4, 14, 15)
    @icon('paste')
    def _(i): clipboard(i); page(i, 7, 7, 15, 15)
    @icon('find')
    def _(i): i.circle(6, 6, 4, INK, LBLUE); i.line(9, 9, 14, 14, DGREY); i.line(10, 9, 14, 13, DGREY)
    @icon('undo')
    def _(i): i.circle(8, 9, 4.5, BLUE); i.fill(3, 9, 13, 15, (0, 0, 0, 0)); i.line(3, 9, 13, 9, (0, 0, 0, 0)); arrow_left(i, 9, BLUE, 2, 4); i.line(12, 9, 12, 13, BLUE)
    @icon('colortags')
    def _(i): page(i, lines=False); i.line(5, 5, 10, 5, RED); i.line(5, 8, 8, 8, BLUE); i.line(5, 11, 10, 11, GREEN)
    @icon('spellcheck')
    def _(i): i.text(0, 1, 'A', BLUE); i.text(4, 1, 'B', BLUE); i.text(8, 1, 'C', BLUE); check(i, GREEN, 6, 11)
    @icon('syntaxcheck')
    def _(i): page(i); check(i, RED, 5, 9)
    @icon('palettedropdown')
    def _(i):
        i.box(1, 1, 14, 14, INK, PAPER)
        for n, c in enumerate([RED, GREEN, BLUE, YELLOW, PURPLE, ORANGE, TEAL, INK, GREY]):
            x, y = 2 + (n % 3) * 4, 2 + (n // 3) * 4
            i.fill(x, y, x + 3, y + 3, c)
    @icon('thumbnailviewer')
    def _(i):
        for x, y in ((1, 1), (9, 1), (1, 9), (9, 9)):
            i.box(x, y, x + 5, y + 5, INK, LBLUE); i.fill(x + 1, y + 3, x + 4, y + 4, GREEN)
    @icon('tqftp')
    def _(i): globe(i); arrow_down(i, 12, 8, 15, RED)
    @icon('tqmapper')
    def _(i): i.box(1, 2, 14, 13, INK, (200, 230, 190, 255)); i.line(3, 11, 7, 4, RED); i.line(7, 4, 12, 9, RED); i.line(12, 9, 3, 11, RED)
    @icon('styleeditor')
    def _(i): i.text(1, 5, 'C', PURPLE); i.text(6, 5, 'S', PURPLE); i.text(11, 5, 'S', PURPLE); i.line(1, 13, 14, 13, PURPLE)
    @icon('splitwindow')
    def _(i): i.box(1, 1, 14, 14, INK, PAPER); i.fill(2, 2, 13, 3, BLUE); i.line(1, 8, 14, 8, INK); i.fill(2, 9, 13, 13, LBLUE)
    @icon('refreshinternal')
    def _(i): i.box(0, 0, 15, 15, GREY, PAPER); circle_arrows(i, GREEN)
    @icon('netscape')
    def _(i): i.fill(1, 1, 14, 14, TEAL); i.text(6, 5, 'N', PAPER); i.line(1, 14, 14, 1, (120, 200, 200, 255))
    @icon('webrefresh')
    def _(i): circle_arrows(i, GREEN)
    @icon('webback')
    def _(i): arrow_left(i, 7, GREEN); arrow_left(i, 8, GREEN)
    @icon('webforward')
    def _(i): arrow_right(i, 7, GREEN); arrow_right(i, 8, GREEN)
    @icon('webstop')
    def _(i): i.circle(7.5, 7.5, 6.5, RED, RED); cross(i, PAPER, 5, 5, 9, 10)
    @icon('resfull')
    def _(i): monitor(i, (1, 2, 14, 11))
    @icon('res640x480')
    def _(i): monitor(i, (5, 5, 10, 8))
    @icon('res800x600')
    def _(i): monitor(i, (4, 4, 11, 9))
    @icon('res1024x768')
    def _(i): monitor(i, (2, 3, 13, 10))
    @icon('hruler')
    def _(i):
        i.box(0, 5, 15, 10, INK, YELLOW)
        for x in range(2, 15, 2): i.line(x, 6, x, 7 if x % 4 else 8, INK)
    @icon('vruler')
    def _(i):
        i.box(5, 0, 10, 15, INK, YELLOW)
        for y in range(2, 15, 2): i.line(6, y, 7 if y % 4 else 8, y, INK)
    @icon('insertintodoc')
    def _(i): page(i, 5, 4, 14, 15); arrow_right(i, 3, GREEN, 0, 8); i.line(8, 3, 8, 8, GREEN)
    @icon('createlink')
    def _(i): i.box(1, 5, 8, 10, BLUE); i.box(7, 5, 14, 10, BLUE); i.box(2, 6, 7, 9, BLUE); i.box(8, 6, 13, 9, BLUE)
    @icon('delete')
    def _(i): cross(i)
    @icon('properties')
    def _(i): i.box(1, 2, 14, 13, INK, PAPER); i.fill(2, 3, 13, 4, BLUE); text_lines(i, [3, 3, 3], [11, 9, 12], GREY); i.fill(3, 7, 12, 7, GREY); i.fill(3, 10, 9, 10, GREY)
    @icon('note')
    def _(i): i.box(2, 2, 13, 13, DYELLOW, YELLOW); i.line(4, 5, 11, 5, DYELLOW); i.line(4, 8, 11, 8, DYELLOW); i.line(4, 11, 8, 11, DYELLOW)
    @icon('clipboard')
    def _(i): clipboard(i); i.line(5, 7, 10, 7, GREY); i.line(5, 10, 10, 10, GREY)
    @icon('clipboardcheck')
    def _(i): clipboard(i); check(i, GREEN, 4, 9)
    @icon('add')
    def _(i): i.fill(6, 2, 9, 13, GREEN); i.fill(2, 6, 13, 9, GREEN)
    @icon('subtract')
    def _(i): i.fill(2, 6, 13, 9, RED)
    @icon('remoteserver')
    def _(i): i.box(1, 1, 7, 14, INK, GREY); i.line(2, 4, 6, 4, INK); i.line(2, 7, 6, 7, INK); i.dot(5, 12, GREEN); i.circle(11, 10, 4, BLUE, LBLUE); i.line(7, 10, 15, 10, BLUE)
    @icon('bold')
    def _(i):
        for y, row in enumerate(['1111110', '1111111', '1100011', '1100011', '1111110', '1111110',
                                 '1100011', '1100011', '1111111', '1111110']):
            for x, bit in enumerate(row):
                if bit == '1':
                    i.dot(4 + x, 3 + y, INK)
    @icon('italic')
    def _(i): i.line(9, 2, 5, 13, INK); i.line(10, 2, 6, 13, INK); i.line(7, 2, 12, 2, INK); i.line(3, 13, 8, 13, INK)
    @icon('linebreak')
    def _(i): i.line(12, 2, 12, 9, BLUE); i.line(12, 9, 3, 9, BLUE); arrow_left(i, 9, BLUE, 3, 12)
    @icon('indent')
    def _(i): text_lines(i, [1, 7, 7, 7, 1], [14, 14, 14, 14, 14]); arrow_right(i, 8, BLUE, 1, 5)
    @icon('unindent')
    def _(i): text_lines(i, [1, 7, 7, 7, 1], [14, 14, 14, 14, 14]); arrow_left(i, 8, BLUE, 1, 5)
    @icon('left')
    def _(i): text_lines(i, [1, 1, 1, 1, 1], [14, 9, 12, 7, 14])
    @icon('center')
    def _(i): text_lines(i, [1, 4, 2, 5, 1], [14, 11, 13, 10, 14])
    @icon('right')
    def _(i): text_lines(i, [1, 6, 3, 8, 1], [14, 14, 14, 14, 14])
    @icon('absolutepos')
    def _(i): i.box(3, 3, 12, 12, BLUE, LBLUE); i.line(7, 0, 7, 15, RED); i.line(0, 7, 15, 7, RED)
    @icon('bringforward')
    def _(i): squares(i, True)
    @icon('sendbackward')
    def _(i): squares(i, False)
    @icon('lock')
    def _(i): i.box(4, 1, 11, 8, DGREY); i.box(5, 2, 10, 8, DGREY); i.box(2, 7, 13, 14, DYELLOW, YELLOW); i.fill(7, 9, 8, 12, INK)
    @icon('anchor')
    def _(i): i.line(7, 3, 7, 13, INK); i.line(8, 3, 8, 13, INK); i.circle(7.5, 2, 1.5, INK); i.line(4, 5, 11, 5, INK); i.line(2, 9, 7, 14, INK); i.line(13, 9, 8, 14, INK)
    @icon('email')
    def _(i): i.box(1, 3, 14, 12, INK, PAPER); i.line(1, 3, 7, 8, INK); i.line(14, 3, 8, 8, INK)
    @icon('fonts')
    def _(i): i.text(1, 2, 'A', BLUE, 2); i.text(10, 7, 'A', RED)
    @icon('image')
    def _(i): i.box(0, 2, 15, 13, INK, LBLUE); i.circle(11, 5, 1.5, YELLOW, YELLOW); i.line(1, 12, 5, 7, GREEN); i.line(5, 7, 9, 12, GREEN); i.fill(1, 12, 14, 12, GREEN)
    @icon('horizontalrule')
    def _(i): text_lines(i, [1, 1], [14, 10], GREY); i.fill(0, 7, 15, 8, INK); i.line(1, 11, 14, 11, GREY)
    @icon('orderedlist')
    def _(i): i.text(0, 0, '1', BLUE); i.text(0, 5, '2', BLUE); i.text(0, 10, '3', BLUE); list_lines(i)
    @icon('unorderedlist')
    def _(i): bullets(i); list_lines(i)
    @icon('quicktable')
    def _(i): grid(i); i.fill(2, 3, 13, 5, LBLUE); grid(i)
    @icon('insertrow')
    def _(i): grid(i, ('row', 1), GREEN)
    @icon('insertcolumn')
    def _(i): grid(i, ('col', 1), GREEN)
    @icon('insertcell')
    def _(i): grid(i, ('cell', 1), GREEN)
    @icon('deleterow')
    def _(i): grid(i, ('row', 1), RED)
    @icon('deletecolumn')
    def _(i): grid(i, ('col', 1), RED)
    @icon('deletecell')
    def _(i): grid(i, ('cell', 1), RED)
    @icon('mergecells')
    def _(i): grid(i, merged=True)
    @icon('splitcell')
    def _(i): grid(i, ('cell', 1), LBLUE); i.line(7, 7, 7, 8, RED); i.line(8, 7, 8, 8, RED)
    @icon('borders')
    def _(i): grid(i, dashed=True)
    @icon('details')
    def _(i): i.fill(4, 2, 7, 7, BLUE); i.line(8, 2, 8, 14, BLUE); i.line(11, 2, 11, 14, BLUE); i.line(4, 2, 12, 2, BLUE)
    @icon('abortchanges')
    def _(i): page(i); cross(i, RED, 4, 5, 11, 12)
    @icon('document')
    def _(i): page(i)
    @icon('htmleditor')
    def _(i): page(i); i.line(6, 13, 14, 5, ORANGE); i.line(6, 14, 15, 5, DYELLOW); i.dot(5, 14, INK)
    @icon('web')
    def _(i): globe(i)
    @icon('preview')
    def _(i): page(i); i.circle(7, 8, 3, INK, LBLUE); i.line(9, 10, 13, 14, INK)
    return icons


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'data', 'images')
    os.makedirs(out, exist_ok=True)
    for name, icon in sorted(build().items()):
        icon.save(os.path.join(out, name + '.png'))


if __name__ == '__main__':
    main()
