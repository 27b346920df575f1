#!/usr/bin/env python3
"""Draws the 16x16 icons and cursors into data/images/ (cursors in cursors/) as PNG files.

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
    '6': ['011', '100', '111', '101', '111'],
    '8': ['111', '101', '111', '101', '111'], '0': ['111', '101', '101', '101', '111'],
    'M': ['101', '111', '111', '101', '101'], 'W': ['101', '101', '111', '111', '101'],
    'E': ['111', '100', '110', '100', '111'], 'D': ['110', '101', '101', '101', '110'],
    'O': ['010', '101', '101', '101', '010'], 'K': ['101', '110', '100', '110', '101'],
    'U': ['101', '101', '101', '101', '111'], 'R': ['110', '101', '110', '101', '101'],
    '?': ['110', '001', '010', '000', '010'], '!': ['010', '010', '010', '000', '010'],
    '#': ['101', '111', '101', '111', '101'], '*': ['000', '101', '010', '101', '000'],
    'e': ['000', '010', '111', '100', '011'], 'a': ['000', '011', '101', '101', '011'],
    'b': ['100', '110', '101', '101', '110'], '{': ['011', '010', '100', '010', '011'],
    '}': ['110', '010', '001', '010', '110'], '<': ['001', '010', '100', '010', '001'],
    '>': ['100', '010', '001', '010', '100'], '/': ['001', '001', '010', '100', '100'],
    '%': ['101', '001', '010', '100', '101'], 'H': ['101', '101', '111', '101', '101'],
    'L': ['100', '100', '100', '100', '111'], 'J': ['001', '001', '001', '101', '010'],
    '=': ['000', '111', '000', '111', '000'], '+': ['000', '010', '111', '010', '000'],
    '-': ['000', '000', '111', '000', '000'], 'n': ['000', '110', '101', '101', '101'],
    'x': ['000', '101', '010', '101', '000'],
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

    def save(self, path, hot_spot=None):
        raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0))
        if hot_spot:  # where a cursor points; the program reads it from this text chunk
            png += chunk(b'tEXt', b'HotSpot\x00%d,%d' % hot_spot)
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


def diamond(i, c, fill, cx=7.5, cy=7.5, r=6):
    for y in range(H):
        for x in range(W):
            d = abs(x - cx) + abs(y - cy)
            if d <= r - 1:
                i.dot(x, y, fill)
            elif d <= r:
                i.dot(x, y, c)


def star(i, x, y, c=ORANGE):
    i.line(x - 2, y, x + 2, y, c)
    i.line(x, y - 2, x, y + 2, c)
    i.dot(x - 1, y - 1, c); i.dot(x + 1, y + 1, c); i.dot(x - 1, y + 1, c); i.dot(x + 1, y - 1, c)


def arrow_up(i, x, y1, y2, c):
    i.line(x, y1, x, y2, c)
    i.line(x, y1, x - 3, y1 + 3, c)
    i.line(x, y1, x + 3, y1 + 3, c)


def tag_brackets(i, c=BLUE):
    i.line(5, 3, 1, 7, c); i.line(1, 7, 5, 11, c)
    i.line(10, 3, 14, 7, c); i.line(14, 7, 10, 11, c)
    i.line(9, 2, 6, 12, RED)


def field(i, y1=4, y2=11, x2=14):
    i.box(1, y1, x2, y2, DGREY, PAPER)
    i.line(2, y1 + 1, x2 - 1, y1 + 1, GREY)


def button_face(i, y1=4, y2=11):
    i.box(1, y1, 14, y2, INK, (212, 208, 200, 255))
    i.line(2, y1 + 1, 13, y1 + 1, PAPER)
    i.line(2, y1 + 1, 2, y2 - 1, PAPER)
    i.line(3, y2 - 1, 13, y2 - 1, DGREY)
    i.line(13, y1 + 2, 13, y2 - 1, DGREY)


def scroll_bar(i, x, y1, y2):
    i.box(x, y1, x + 3, y2, DGREY, (225, 225, 225, 255))
    i.fill(x + 1, y1 + 1, x + 2, y1 + 2, DGREY)
    i.fill(x + 1, y2 - 2, x + 2, y2 - 1, DGREY)


def cube(i, c, light, dark):
    i.fill(3, 6, 10, 13, c)
    for k in range(3):
        i.line(3 + k + 1, 5 - k, 10 + k + 1, 5 - k, light)
        i.line(11 + k, 6 - k, 11 + k, 13 - k, dark)
    i.box(3, 6, 10, 13, INK)


def plug(i, x, y, c=DGREY):
    i.fill(x, y, x + 4, y + 4, c)
    i.line(x + 5, y + 1, x + 6, y + 1, INK)
    i.line(x + 5, y + 3, x + 6, y + 3, INK)


def logo(i, body, edge):
    i.fill(2, 2, 13, 4, body); i.fill(6, 5, 9, 13, body)
    i.box(2, 2, 13, 4, edge); i.line(6, 5, 6, 13, edge); i.line(9, 5, 9, 13, edge); i.line(6, 13, 9, 13, edge)


def speech(i, c, fill):
    i.box(1, 2, 14, 10, c, fill)
    i.line(4, 11, 4, 13, c); i.line(4, 13, 7, 10, c)


def magnifier(i, cx, cy):
    i.circle(cx, cy, 3, INK, LBLUE)
    i.line(cx + 2, cy + 2, cx + 5, cy + 5, INK)


def computer(i, dx=0, dy=0):
    i.box(1 + dx, 1 + dy, 12 + dx, 9 + dy, INK, GREY)
    i.fill(2 + dx, 2 + dy, 11 + dx, 8 + dy, LBLUE)
    i.fill(4 + dx, 10 + dy, 9 + dx, 10 + dy, DGREY)
    i.fill(2 + dx, 11 + dy, 11 + dx, 12 + dy, GREY)


def small_computer(i, x, y):
    i.box(x, y, x + 6, y + 4, INK, LBLUE)
    i.fill(x + 1, y + 5, x + 5, y + 6, GREY)


def letters(i, x, y, s, c):
    i.text(x, y, s, c)


def tag_page(i, s, c, lines=False):
    """A page with a short word on it: the tag-toolbar buttons for elements best known by their letters."""
    page(i, 1, 0, 14, 15, lines=False)
    i.text(8 - 2 * len(s), 5, s, c)
    if lines:
        i.line(4, 12, 11, 12, GREY)


def panes(i, split, hi=None, c=LBLUE):
    """A window divided into frames; split is a list of rectangles, hi the one highlighted."""
    i.box(0, 1, 15, 14, INK, PAPER)
    for n, (x1, y1, x2, y2) in enumerate(split):
        i.box(x1, y1, x2, y2, INK, c if n == hi else PAPER)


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
    # Menu check marks, message pictures and the companion programs.
    @icon('check')
    def _(i): check(i, INK, 4, 7)
    @icon('checkpressed')
    def _(i): i.fill(1, 1, 14, 14, PAPER); check(i, INK, 4, 7)
    @icon('checkbg')
    def _(i):
        for y in range(1, 15):
            for x in range(1, 15):
                i.dot(x, y, PAPER if (x + y) % 2 else (220, 220, 220, 255))
    @icon('question')
    def _(i): i.circle(7.5, 7.5, 6.5, BLUE, BLUE); i.text(6, 4, '?', PAPER)
    @icon('exclamation')
    def _(i): i.fill(7, 1, 8, 10, RED); i.fill(7, 13, 8, 14, RED)
    @icon('downarrow')
    def _(i): arrow_down(i, 7, 1, 14, BLUE); arrow_down(i, 8, 1, 14, BLUE)
    @icon('down')
    def _(i): arrow_down(i, 7, 3, 12, INK)
    @icon('up')
    def _(i): arrow_up(i, 7, 3, 12, INK)
    @icon('imagemap')
    def _(i): i.box(0, 2, 15, 13, INK, LBLUE); i.box(2, 4, 6, 8, RED); i.circle(10.5, 9, 2.5, RED)
    @icon('ftp')
    def _(i): globe(i); arrow_up(i, 2, 8, 15, GREEN); arrow_down(i, 13, 8, 15, RED)
    @icon('help')
    def _(i): speech(i, BLUE, LBLUE); i.text(6, 4, '?', BLUE)
    @icon('wizard')
    def _(i): i.line(2, 14, 10, 6, DGREY); i.line(3, 14, 11, 6, INK); star(i, 12, 3, YELLOW); i.dot(6, 3, YELLOW); i.dot(13, 9, YELLOW)
    @icon('tamvexshadow')
    def _(i): logo(i, (210, 210, 210, 255), DGREY)
    @icon('tamvexhilite')
    def _(i): logo(i, YELLOW, ORANGE)

    # Tag and attribute lists, context information.
    @icon('tag')
    def _(i): tag_brackets(i)
    @icon('tagexclamation')
    def _(i): tag_brackets(i, DGREY); i.fill(12, 6, 13, 11, RED); i.fill(12, 13, 13, 14, RED)
    @icon('tagquestion')
    def _(i): tag_brackets(i, DGREY); i.text(11, 10, '?', BLUE)
    @icon('palette')
    def _(i):
        i.circle(7.5, 8, 6.5, DYELLOW, (235, 205, 150, 255)); i.circle(10, 11, 1.5, (0, 0, 0, 0), (0, 0, 0, 0))
        for (x, y), c in zip(((4, 5), (7, 3), (11, 5), (4, 9)), (RED, BLUE, GREEN, PURPLE)):
            i.fill(x, y, x + 1, y + 1, c)
    @icon('link')
    def _(i): i.box(1, 7, 8, 12, BLUE); i.box(2, 8, 7, 11, BLUE); i.box(7, 3, 14, 8, BLUE); i.box(8, 4, 13, 7, BLUE)
    @icon('text')
    def _(i): i.text(1, 2, 'T', INK, 2); i.line(10, 8, 14, 8, GREY); i.line(10, 11, 14, 11, GREY); i.line(1, 14, 14, 14, GREY)
    @icon('asp')
    def _(i): page(i, 0, 0, 15, 15, lines=False); i.text(2, 5, 'A', BLUE); i.text(6, 5, 'S', BLUE); i.text(10, 5, 'P', BLUE)
    @icon('stylesheet')
    def _(i): page(i, lines=False); i.text(5, 4, '{', PURPLE); i.line(8, 6, 10, 6, BLUE); i.line(8, 8, 10, 8, GREEN); i.text(5, 9, '}', PURPLE)
    @icon('comment')
    def _(i): speech(i, DGREY, (240, 240, 240, 255)); i.line(3, 5, 12, 5, GREEN); i.line(3, 7, 9, 7, GREEN)
    @icon('perlcomment')
    def _(i): speech(i, DGREY, (240, 240, 240, 255)); i.text(3, 4, '#', TEAL); i.line(8, 6, 12, 6, GREEN)
    @icon('w3c')
    def _(i): i.fill(0, 3, 15, 11, PAPER); i.text(0, 5, 'W', BLUE); i.text(4, 5, '3', BLUE); i.text(10, 5, 'C', INK); i.box(0, 3, 15, 11, GREY)
    @icon('ie')
    def _(i): i.circle(7.5, 8, 5.5, BLUE); i.line(2, 8, 13, 8, BLUE); i.fill(9, 9, 14, 11, (0, 0, 0, 0)); i.line(1, 5, 14, 2, YELLOW)

    # Side-pane tabs, trees and list views of the main window.
    @icon('bluebook')
    def _(i): i.box(3, 1, 13, 14, INK, BLUE); i.fill(4, 12, 12, 13, PAPER); i.line(5, 1, 5, 11, LBLUE); i.line(7, 4, 11, 4, LBLUE)
    @icon('collection')
    def _(i):
        for d in (6, 3, 0):
            i.box(1 + d, 7 - d, 8 + d, 14 - d, INK, (LBLUE, YELLOW, GREEN)[d // 3])
    @icon('object')
    def _(i): cube(i, YELLOW, (250, 235, 140, 255), DYELLOW)
    @icon('method')
    def _(i): diamond(i, PURPLE, (200, 150, 230, 255), 7.5, 7.5, 6); i.line(5, 7, 10, 7, PAPER); i.line(5, 8, 10, 8, PAPER)
    @icon('property')
    def _(i): i.box(1, 3, 14, 12, INK, PAPER); i.fill(3, 5, 5, 7, BLUE); i.line(7, 6, 12, 6, GREY); i.fill(3, 9, 5, 10, BLUE); i.line(7, 10, 12, 10, GREY)
    @icon('earth')
    def _(i):
        i.circle(7.5, 7.5, 6.5, BLUE, (60, 130, 230, 255))
        i.fill(4, 4, 7, 6, GREEN); i.fill(5, 7, 6, 10, GREEN); i.fill(9, 3, 11, 5, GREEN); i.fill(9, 8, 12, 11, GREEN)
    @icon('folder')
    def _(i): folder(i)
    @icon('linkfold')
    def _(i): folder(i); i.box(1, 9, 6, 14, INK, PAPER); i.line(2, 13, 5, 10, BLUE); i.line(3, 10, 5, 10, BLUE); i.line(5, 10, 5, 12, BLUE)
    @icon('newfolder')
    def _(i): folder(i); star(i, 12, 3)
    @icon('newfold')
    def _(i): folder(i); star(i, 12, 3, GREEN)
    @icon('delfold')
    def _(i): folder(i); cross(i, RED, 8, 1, 13, 6)
    @icon('up1lvl')
    def _(i): folder(i); arrow_up(i, 8, 5, 12, GREEN); i.line(8, 12, 12, 12, GREEN)
    @icon('folderbrowse')
    def _(i): folder(i); i.fill(4, 10, 5, 11, INK); i.fill(7, 10, 8, 11, INK); i.fill(10, 10, 11, 11, INK)
    @icon('file')
    def _(i): page(i, lines=False); i.fill(11, 1, 12, 3, GREY)
    @icon('blank')
    def _(i): page(i, lines=False)
    @icon('template')
    def _(i):
        page(i, lines=False)
        for y in (4, 7, 10):
            for x in range(5, 11, 2):
                i.dot(x, y, BLUE)
        i.fill(5, 12, 10, 12, LBLUE)
    @icon('modem')
    def _(i): i.box(0, 6, 15, 11, INK, GREY); i.dot(3, 9, GREEN); i.dot(5, 9, RED); i.dot(7, 9, GREEN); i.line(2, 5, 5, 2, INK); i.line(5, 2, 12, 2, INK)
    @icon('nethood')
    def _(i): small_computer(i, 0, 1); small_computer(i, 9, 6); i.line(3, 8, 3, 14, INK); i.line(3, 14, 12, 14, INK); i.line(12, 13, 12, 14, INK)
    @icon('computer')
    def _(i): computer(i, 1, 1)
    @icon('notes')
    def _(i): i.box(4, 1, 14, 11, DYELLOW, (250, 235, 150, 255)); i.box(1, 4, 11, 14, DYELLOW, YELLOW); i.line(3, 7, 9, 7, DYELLOW); i.line(3, 10, 9, 10, DYELLOW)
    @icon('project')
    def _(i): folder(i); i.box(6, 6, 13, 13, BLUE, PAPER); i.fill(8, 8, 11, 8, BLUE); i.fill(8, 10, 11, 10, BLUE)
    @icon('shapes')
    def _(i): i.circle(4, 4, 3, INK, RED); i.box(8, 1, 14, 7, INK, BLUE); i.line(1, 14, 5, 8, INK); i.line(5, 8, 9, 14, INK); i.line(1, 14, 9, 14, INK)
    @icon('window')
    def _(i): i.box(0, 1, 15, 14, INK, PAPER); i.fill(1, 2, 14, 4, BLUE); i.fill(12, 2, 13, 3, PAPER)
    @icon('script')
    def _(i): page(i, lines=False); i.text(4, 5, '{', TEAL); i.text(8, 5, '}', TEAL)
    @icon('pencil')
    def _(i): i.line(3, 12, 11, 4, ORANGE); i.line(4, 13, 12, 5, ORANGE); i.line(4, 12, 12, 4, YELLOW); i.line(11, 3, 13, 5, PURPLE); i.dot(2, 14, INK); i.dot(3, 13, INK)
    @icon('preview2')
    def _(i): page(i); magnifier(i, 9, 6)
    @icon('preview3')
    def _(i): page(i); magnifier(i, 8, 10)
    @icon('preview4')
    def _(i): page(i); magnifier(i, 6, 7)
    @icon('web2')
    def _(i): globe(i); i.line(4, 2, 5, 13, BLUE)
    @icon('web3')
    def _(i): globe(i); i.line(11, 2, 10, 13, BLUE)
    @icon('web4')
    def _(i): globe(i); i.line(1, 4, 14, 4, BLUE); i.line(1, 11, 14, 11, BLUE)

    # Selector drop-downs and context menus.
    @icon('openfromtheweb')
    def _(i): folder(i); i.circle(11, 10, 4, BLUE, LBLUE); i.line(7, 10, 15, 10, BLUE); i.line(11, 6, 11, 14, BLUE)
    @icon('saveastemplate')
    def _(i): floppy(i, -2, -2); page(i, 8, 6, 15, 15, lines=False); i.fill(10, 10, 13, 10, BLUE); i.fill(10, 12, 13, 12, BLUE)
    @icon('bringtofront')
    def _(i): i.box(1, 1, 7, 7, INK, GREY); i.box(8, 8, 14, 14, INK, GREY); i.box(4, 4, 11, 11, INK, BLUE)
    @icon('sendtoback')
    def _(i): i.box(4, 4, 11, 11, INK, LBLUE); i.box(1, 1, 7, 7, INK, GREY); i.box(8, 8, 14, 14, INK, GREY)
    @icon('bringabovetext')
    def _(i): text_lines(i, [0, 0, 0, 0, 0], [15, 15, 15, 15, 15], GREY); i.box(4, 4, 11, 11, INK, BLUE)
    @icon('sendbelowtext')
    def _(i): i.box(4, 4, 11, 11, INK, LBLUE); text_lines(i, [0, 0, 0, 0, 0], [15, 15, 15, 15, 15], INK)
    @icon('redo')
    def _(i): i.circle(7, 9, 4.5, BLUE); i.fill(2, 9, 12, 15, (0, 0, 0, 0)); arrow_right(i, 9, BLUE, 11, 13); i.line(3, 9, 3, 13, BLUE)

    # Pictures the plug-ins borrow, and the form wizard's control kinds.
    @icon('clock')
    def _(i): i.circle(7.5, 7.5, 6.5, INK, PAPER); i.line(7, 3, 7, 7, INK); i.line(8, 8, 11, 10, RED)
    @icon('combobox')
    def _(i): field(i, 4, 11, 10); button_face(i, 4, 11); field(i, 4, 11, 10); arrow_down(i, 12, 7, 9, INK)
    @icon('sbscroll')
    def _(i): i.box(0, 10, 15, 15, DGREY, (225, 225, 225, 255)); i.line(2, 12, 9, 12, INK); arrow_left(i, 5, BLUE, 4, 12)
    @icon('textboxscroll')
    def _(i): field(i, 4, 11); i.line(3, 7, 9, 7, INK); arrow_left(i, 8, BLUE, 9, 13)
    @icon('textbox')
    def _(i): field(i); i.text(3, 6, 'a', INK); i.text(7, 6, 'b', INK); i.line(12, 6, 12, 9, INK)
    @icon('passwordbox')
    def _(i): field(i); i.text(2, 6, '*', INK); i.text(6, 6, '*', INK); i.text(10, 6, '*', INK)
    @icon('filebox')
    def _(i): field(i, 4, 11, 9); i.box(10, 4, 15, 11, INK, (212, 208, 200, 255)); i.dot(11, 9, INK); i.dot(13, 9, INK)
    @icon('textarea')
    def _(i): field(i, 1, 14, 14); text_lines(i, [3, 3, 3], [9, 8, 9], GREY); i.line(3, 3, 9, 3, INK); scroll_bar(i, 11, 1, 14)
    @icon('hiddenbox')
    def _(i):
        for x in range(1, 15, 2):
            i.dot(x, 4, GREY); i.dot(x, 11, GREY)
        for y in range(4, 12, 2):
            i.dot(1, y, GREY); i.dot(14, y, GREY)
    @icon('checkbox')
    def _(i): i.box(2, 2, 13, 13, DGREY, PAPER); check(i, INK, 4, 7)
    @icon('radiobutton')
    def _(i): i.circle(7.5, 7.5, 6, DGREY, PAPER); i.circle(7.5, 7.5, 2.2, INK, INK)
    @icon('listbox')
    def _(i): field(i, 1, 14, 14); i.fill(2, 3, 10, 5, BLUE); i.line(3, 7, 9, 7, GREY); i.line(3, 10, 9, 10, GREY); scroll_bar(i, 11, 1, 14)
    @icon('button')
    def _(i): button_face(i)
    @icon('submitbutton')
    def _(i): button_face(i); i.text(4, 5, 'O', INK); i.text(8, 5, 'K', INK)
    @icon('resetbutton')
    def _(i): button_face(i); cross(i, RED, 5, 5, 9, 9)

    # The FTP client.
    @icon('connect')
    def _(i): plug(i, 1, 5, GREEN); i.line(8, 7, 9, 7, INK); i.fill(9, 4, 14, 10, GREEN)
    @icon('disconnect')
    def _(i): plug(i, 0, 5, RED); i.fill(11, 4, 15, 10, RED); i.line(9, 3, 10, 11, DGREY)
    @icon('upload')
    def _(i): arrow_up(i, 7, 1, 11, GREEN); arrow_up(i, 8, 1, 11, GREEN); i.fill(2, 13, 13, 14, DGREY)
    @icon('download')
    def _(i): i.fill(2, 1, 13, 2, DGREY); arrow_down(i, 7, 4, 14, BLUE); arrow_down(i, 8, 4, 14, BLUE)
    @icon('auto')
    def _(i): i.text(1, 2, 'A', BLUE, 2); i.text(9, 8, '0', GREEN); i.text(12, 8, '1', GREEN)
    @icon('ascii')
    def _(i): page(i, lines=False); i.text(4, 4, 'a', INK); i.text(8, 4, 'b', INK); i.line(5, 11, 10, 11, GREY)
    @icon('binary')
    def _(i): page(i, lines=False); i.text(4, 3, '1', TEAL); i.text(8, 3, '0', TEAL); i.text(4, 8, '0', TEAL); i.text(8, 8, '1', TEAL)
    @icon('refresh')
    def _(i): circle_arrows(i, BLUE)
    @icon('execute')
    def _(i): i.box(0, 1, 15, 14, INK, PAPER); i.fill(1, 2, 14, 3, BLUE); i.line(5, 6, 5, 12, GREEN); i.line(5, 6, 11, 9, GREEN); i.line(5, 12, 11, 9, GREEN); i.fill(6, 8, 8, 10, GREEN)
    @icon('vwlist')
    def _(i):
        for y in (2, 7, 12):
            i.fill(1, y, 3, y + 2, BLUE); i.line(5, y + 1, 9, y + 1, INK)
        i.fill(11, 2, 12, 4, BLUE)
    @icon('vwdetail')
    def _(i):
        for y in (2, 6, 10, 14):
            i.fill(1, y - 1, 2, y, BLUE); i.line(4, y, 8, y, INK); i.line(10, y, 14, y, GREY)
    @icon('exit')
    def _(i): i.box(2, 1, 9, 14, INK, (170, 110, 60, 255)); i.dot(8, 8, YELLOW); arrow_right(i, 8, RED, 8, 15)
    @icon('baddoc')
    def _(i): page(i); cross(i, RED, 6, 7, 12, 13)
    @icon('verified')
    def _(i): page(i); check(i, GREEN, 5, 10)

    # The image-map editor and the style editor.
    @icon('resize')
    def _(i): i.box(1, 1, 14, 14, GREY); arrow_left(i, 7, BLUE, 2, 7); arrow_right(i, 7, BLUE, 8, 13)
    @icon('viewtext')
    def _(i): i.box(1, 1, 14, 14, INK, PAPER); i.fill(2, 2, 13, 3, GREY); text_lines(i, [3, 3, 3, 3], [12, 9, 11, 8], BLUE)
    @icon('pointer')
    def _(i):
        for y in range(12):
            i.line(3, 1 + y, 3 + min(y, 7), 1 + y, PAPER if y else INK)
            i.dot(3, 1 + y, INK); i.dot(3 + min(y, 7), 1 + y, INK)
        i.line(6, 10, 8, 14, INK); i.line(7, 10, 9, 14, PAPER); i.line(8, 10, 10, 14, INK)
    @icon('rect')
    def _(i): i.box(2, 3, 13, 12, RED)
    @icon('circle')
    def _(i): i.circle(7.5, 7.5, 6, RED)
    @icon('poly')
    def _(i): i.line(2, 12, 5, 2, RED); i.line(5, 2, 13, 5, RED); i.line(13, 5, 10, 13, RED); i.line(10, 13, 2, 12, RED)
    @icon('aquadiamond')
    def _(i): diamond(i, TEAL, (90, 210, 210, 255))
    @icon('greendiamond')
    def _(i): diamond(i, GREEN, (120, 210, 110, 255))
    @icon('reddiamond')
    def _(i): diamond(i, RED, (240, 120, 120, 255))
    @icon('newaquadiamond')
    def _(i): diamond(i, TEAL, (90, 210, 210, 255), 6.5, 8.5, 6); star(i, 12, 3)
    @icon('newgreendiamond')
    def _(i): diamond(i, GREEN, (120, 210, 110, 255), 6.5, 8.5, 6); star(i, 12, 3)
    @icon('newreddiamond')
    def _(i): diamond(i, RED, (240, 120, 120, 255), 6.5, 8.5, 6); star(i, 12, 3)
    @icon('onelinestyle')
    def _(i): i.text(0, 5, '{', PURPLE); i.line(4, 7, 11, 7, BLUE); i.text(12, 5, '}', PURPLE); i.line(1, 13, 14, 13, GREY)

    # The tag toolbars of the source editor.
    @icon('heading1')
    def _(i): tag_page(i, 'H1', BLUE, True)
    @icon('heading2')
    def _(i): tag_page(i, 'H2', BLUE, True)
    @icon('heading3')
    def _(i): tag_page(i, 'H3', BLUE, True)
    @icon('paragraph')
    def _(i): i.circle(6, 5, 3, INK, INK); i.fill(6, 2, 6, 8, INK); i.fill(8, 2, 8, 14, INK); i.fill(11, 2, 11, 14, INK); i.line(6, 2, 12, 2, INK)
    @icon('nbsp')
    def _(i): i.text(2, 3, 'n', INK); i.text(6, 3, 'b', INK); i.line(2, 11, 13, 11, BLUE); i.line(2, 9, 2, 11, BLUE); i.line(13, 9, 13, 11, BLUE)
    @icon('underline')
    def _(i): i.text(3, 1, 'U', INK, 2); i.fill(2, 13, 12, 14, BLUE)
    @icon('strike')
    def _(i): i.text(3, 2, 'S', INK, 2); i.fill(1, 7, 13, 7, RED)
    @icon('subscript')
    def _(i): i.text(1, 2, 'x', INK, 2); i.text(9, 10, '2', BLUE)
    @icon('superscript')
    def _(i): i.text(1, 6, 'x', INK, 2); i.text(9, 1, '2', BLUE)
    @icon('teletype')
    def _(i): i.box(0, 2, 15, 13, DGREY, (230, 230, 230, 255)); i.text(3, 5, 'T', TEAL); i.text(8, 5, 'T', TEAL)
    @icon('fontbigger')
    def _(i): i.text(0, 4, 'A', BLUE, 2); i.text(10, 2, '+', GREEN)
    @icon('fontsmaller')
    def _(i): i.text(0, 4, 'A', BLUE, 2); i.text(10, 2, '-', RED)
    @icon('blockquote')
    def _(i): text_lines(i, [1, 5, 5, 5, 1], [14, 14, 12, 14, 14], GREY); i.fill(1, 4, 2, 11, BLUE)
    @icon('preformatted')
    def _(i): tag_page(i, 'PRE', INK)
    @icon('endtag')
    def _(i): i.line(5, 3, 1, 7, BLUE); i.line(1, 7, 5, 11, BLUE); i.line(9, 2, 6, 12, RED); i.line(14, 2, 11, 12, RED)
    @icon('doctype')
    def _(i): tag_page(i, '<!', PURPLE, True)
    @icon('tablecaption')
    def _(i): i.fill(2, 0, 13, 1, BLUE); grid(i)
    @icon('tableheader')
    def _(i): grid(i, ('row', 0), (250, 220, 120, 255))
    @icon('tablehead')
    def _(i): grid(i, ('row', 0), LBLUE)
    @icon('tablebody')
    def _(i): grid(i, ('row', 1), LBLUE)
    @icon('tablefoot')
    def _(i): grid(i, ('row', 2), LBLUE)
    @icon('columngroup')
    def _(i):
        grid(i, ('col', 0), LBLUE)
        for y1, y2 in ((3, 5), (7, 8), (10, 12)):
            i.fill(6, y1, 9, y2, LBLUE)
    @icon('column')
    def _(i): grid(i, ('col', 2), LBLUE)
    @icon('frameset')
    def _(i): panes(i, [(0, 1, 5, 14), (5, 1, 15, 7), (5, 7, 15, 14)])
    @icon('frame')
    def _(i): panes(i, [(0, 1, 5, 14), (5, 1, 15, 7), (5, 7, 15, 14)], 2)
    @icon('iframe')
    def _(i): page(i, 0, 0, 15, 15); i.box(4, 5, 12, 11, BLUE, LBLUE)
    @icon('noframes')
    def _(i): panes(i, [(0, 1, 5, 14), (5, 1, 15, 14)]); cross(i, RED, 4, 4, 10, 10)
    @icon('listitem')
    def _(i): i.fill(2, 6, 4, 8, BLUE); i.line(6, 7, 14, 7, INK); i.line(6, 3, 14, 3, GREY); i.line(6, 11, 14, 11, GREY)
    @icon('definitionlist')
    def _(i): tag_page(i, 'DL', TEAL, True)
    @icon('definitionterm')
    def _(i): tag_page(i, 'DT', TEAL, True)
    @icon('definitiondesc')
    def _(i): tag_page(i, 'DD', TEAL, True)
    @icon('form')
    def _(i): i.box(0, 0, 15, 15, INK, (235, 235, 235, 255)); field(i, 2, 6, 13); i.box(2, 9, 8, 13, INK, (212, 208, 200, 255)); i.box(10, 10, 13, 13, DGREY, PAPER)
    @icon('noscript')
    def _(i): page(i, lines=False); i.text(4, 5, '{', TEAL); i.text(8, 5, '}', TEAL); cross(i, RED, 8, 9, 13, 14)
    @icon('jsalert')
    def _(i):
        for y in range(2, 15):
            h = (y - 2) // 2
            i.line(7 - h, y, 8 + h, y, YELLOW)
        i.line(1, 14, 14, 14, DYELLOW); i.line(7, 2, 1, 14, DYELLOW); i.line(8, 2, 14, 14, DYELLOW)
        i.fill(7, 6, 8, 10, INK); i.fill(7, 12, 8, 12, INK)
    @icon('jswrite')
    def _(i): tag_page(i, 'JS', ORANGE, True)
    @icon('applet')
    def _(i): i.box(3, 6, 11, 13, INK, (170, 110, 60, 255)); i.box(11, 8, 14, 11, INK); i.line(5, 1, 6, 4, GREY); i.line(8, 1, 9, 4, GREY); i.fill(2, 14, 12, 14, INK)
    @icon('aspoutput')
    def _(i): tag_page(i, '%=', BLUE)
    @icon('aspwrite')
    def _(i): tag_page(i, '%', BLUE); i.line(4, 11, 11, 11, INK); i.line(10, 9, 12, 13, ORANGE)
    @icon('asprequest')
    def _(i): tag_page(i, '%', BLUE); i.text(7, 9, '?', RED)
    @icon('aspservervars')
    def _(i): i.box(1, 1, 7, 14, INK, GREY); i.line(2, 4, 6, 4, INK); i.line(2, 7, 6, 7, INK); i.text(9, 5, '%', BLUE)
    @icon('aspinclude')
    def _(i): page(i, 5, 3, 15, 15, lines=False); i.text(8, 7, '%', BLUE); arrow_right(i, 3, GREEN, 0, 7)
    @icon('aspif')
    def _(i): tag_page(i, 'IF', PURPLE)
    @icon('aspelse')
    def _(i): tag_page(i, 'EL', PURPLE)
    @icon('aspendif')
    def _(i): tag_page(i, '/IF', PURPLE)
    return icons


# The cursors --------------------------------------------------------------

def outlined(draw):
    """Draws the shape in black with a one-pixel white rim, so that it shows on any background."""
    shape = Icon()
    draw(shape)
    i = Icon()
    for y in range(H):
        for x in range(W):
            if shape.px[y][x][3]:
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        i.dot(x + dx, y + dy, PAPER)
    for y in range(H):
        for x in range(W):
            if shape.px[y][x][3]:
                i.dot(x, y, INK)
    return i


def split_across(i):
    i.line(6, 2, 6, 13, INK); i.line(9, 2, 9, 13, INK)
    arrow_left(i, 7, INK, 1, 5); arrow_right(i, 7, INK, 10, 14)


def split_along(i):
    i.line(2, 6, 13, 6, INK); i.line(2, 9, 13, 9, INK)
    arrow_up(i, 7, 1, 5, INK); arrow_down(i, 7, 10, 14, INK)


def drag_move(i):
    for y in range(9):
        i.line(1, 1 + y, 1 + min(y, 5), 1 + y, INK)
    i.line(4, 8, 6, 12, INK)
    for x in range(7, 15, 2):
        i.dot(x, 9, INK); i.dot(x, 15, INK)
    for y in range(9, 16, 2):
        i.dot(7, y, INK); i.dot(14, y, INK)


def hand(i):
    i.fill(5, 0, 6, 8, INK)
    for x in (8, 10, 12):
        i.fill(x, 4, x + 1, 8, INK)
    i.fill(2, 7, 3, 9, INK)
    i.fill(3, 8, 13, 13, INK)
    i.fill(5, 14, 12, 15, INK)


def build_cursors():
    """Name -> (picture, hot spot)."""
    return {
        'SplitterH': (outlined(split_across), (7, 7)),
        'SplitterV': (outlined(split_along), (7, 7)),
        'splith': (outlined(split_across), (7, 7)),
        'splitv': (outlined(split_along), (7, 7)),
        'dragmove': (outlined(drag_move), (1, 1)),
        'hand': (outlined(hand), (5, 0)),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'data', 'images')
    os.makedirs(out, exist_ok=True)
    for name, icon in sorted(build().items()):
        icon.save(os.path.join(out, name + '.png'))
    os.makedirs(os.path.join(out, 'cursors'), exist_ok=True)
    for name, (cursor, hot_spot) in sorted(build_cursors().items()):
        cursor.save(os.path.join(out, 'cursors', name + '.png'), hot_spot)


if __name__ == '__main__':
    main()
