#!/usr/bin/env python3
"""Renders a terminal capture (tmux capture-pane -e -p -N) as an SVG picture.

usage: ansi_to_svg.py [--columns N] [--rows N] [--cursor COLUMN,ROW] < capture > picture.svg

Colours are drawn in the 16-colour PC palette: the terminal's colours 0 to 15 are the
PC colours in ANSI order, the default foreground is light grey and the default
background black, as on a PC text screen. The cursor, when given (counted from 0 as
tmux reports it), is drawn as the PC's underline cursor in its cell's foreground.
"""

import argparse
import html
import re
import sys

# PC palette, by PC colour number.
PC_PALETTE = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
]
# ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) as PC numbers.
PC_OF_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
DEFAULT_FOREGROUND = 7
DEFAULT_BACKGROUND = 0

FONT_FAMILY = "DejaVu Sans Mono"
# DejaVu Sans Mono: advance 1233/2048 em, ascent 1901/2048, descent 483/2048. Cells as
# tall as ascent plus descent make the box characters meet from row to row.
FONT_SIZE = 16.0
CELL_WIDTH = FONT_SIZE * 1233 / 2048
CELL_HEIGHT = FONT_SIZE * (1901 + 483) / 2048
BASELINE = FONT_SIZE * 1901 / 2048
MARGIN = 8.0

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07]*\x07|.)")


class Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.foreground = None  # None: the default colour
        self.background = None
        self.bold = False
        self.reverse = False

    def apply(self, parameters):
        codes = [int(p) if p else 0 for p in re.split("[;:]", parameters)] if parameters else [0]
        k = 0
        while k < len(codes):
            code = codes[k]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.foreground = PC_OF_ANSI[code - 30]
            elif 90 <= code <= 97:
                self.foreground = PC_OF_ANSI[code - 90] + 8
            elif code == 39:
                self.foreground = None
            elif 40 <= code <= 47:
                self.background = PC_OF_ANSI[code - 40]
            elif 100 <= code <= 107:
                self.background = PC_OF_ANSI[code - 100] + 8
            elif code == 49:
                self.background = None
            elif code in (38, 48) and k + 2 < len(codes) and codes[k + 1] == 5:
                color = indexed_color(codes[k + 2])
                if code == 38:
                    self.foreground = color
                else:
                    self.background = color
                k += 2
            k += 1

    def colors(self):
        """The cell's (foreground, background) as palette numbers or #rrggbb texts."""
        foreground = DEFAULT_FOREGROUND if self.foreground is None else self.foreground
        background = DEFAULT_BACKGROUND if self.background is None else self.background
        # Bold brightens the eight dark colours, as on a terminal of eight colours.
        if self.bold and isinstance(foreground, int) and foreground < 8:
            foreground += 8
        if self.reverse:
            foreground, background = background, foreground
        return foreground, background


def indexed_color(index):
    if index < 16:
        return PC_OF_ANSI[index & 7] + (index & 8)
    if index < 232:
        index -= 16
        levels = [0, 95, 135, 175, 215, 255]
        red, green, blue = levels[index // 36], levels[index // 6 % 6], levels[index % 6]
    else:
        red = green = blue = 8 + 10 * (index - 232)
    return "#%02x%02x%02x" % (red, green, blue)


def css_color(color):
    return PC_PALETTE[color] if isinstance(color, int) else color


def parse(capture, columns, rows):
    """The grid of cells (character, foreground, background), rows by columns. The pen
    carries over from row to row, since tmux writes a change only where it happens."""
    pen = Pen()
    blank = (" ",) + pen.colors()
    grid = []
    for line in capture.split("\n")[:rows]:
        cells = []
        i = 0
        while i < len(line):
            if line[i] == "\x1b":
                match = SGR.match(line, i)
                if match:
                    pen.apply(match.group(1))
                    i = match.end()
                    continue
                other = OTHER_ESCAPE.match(line, i)
                i = other.end() if other else i + 1
                continue
            cells.append((line[i],) + pen.colors())
            i += 1
        cells = cells[:columns]
        cells += [blank] * (columns - len(cells))
        grid.append(cells)
    while len(grid) < rows:
        grid.append([blank] * columns)
    return grid


def render(grid, cursor):
    rows, columns = len(grid), len(grid[0])
    width = 2 * MARGIN + columns * CELL_WIDTH
    height = 2 * MARGIN + rows * CELL_HEIGHT
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%.0f" height="%.0f" '
        'viewBox="0 0 %.3f %.3f">' % (width, height, width, height),
        '<rect width="100%%" height="100%%" fill="%s"/>' % PC_PALETTE[0],
    ]
    # Backgrounds, one rectangle per run of equal colour; a little overlap keeps
    # seams from showing between runs and rows.
    for r, cells in enumerate(grid):
        c = 0
        while c < columns:
            start, background = c, cells[c][2]
            while c < columns and cells[c][2] == background:
                c += 1
            if background != 0:
                out.append(
                    '<rect x="%.3f" y="%.3f" width="%.3f" height="%.3f" fill="%s"/>'
                    % (MARGIN + start * CELL_WIDTH, MARGIN + r * CELL_HEIGHT,
                       (c - start) * CELL_WIDTH + 0.3, CELL_HEIGHT + 0.3, css_color(background)))
    out.append('<g font-family="%s" font-size="%.3f" xml:space="preserve">'
               % (FONT_FAMILY, FONT_SIZE))
    # One text element a character, each placed on its cell, so no font's spacing can
    # shift the columns.
    for r, cells in enumerate(grid):
        y = MARGIN + r * CELL_HEIGHT + BASELINE
        for c, (character, foreground, _) in enumerate(cells):
            if character == " ":
                continue
            out.append('<text x="%.3f" y="%.3f" fill="%s">%s</text>'
                       % (MARGIN + c * CELL_WIDTH, y, css_color(foreground),
                          html.escape(character)))
    out.append("</g>")
    if cursor is not None:
        column, row = cursor
        if 0 <= row < rows and 0 <= column < columns:
            foreground = grid[row][column][1]
            out.append('<rect x="%.3f" y="%.3f" width="%.3f" height="%.3f" fill="%s"/>'
                       % (MARGIN + column * CELL_WIDTH,
                          MARGIN + (row + 1) * CELL_HEIGHT - CELL_HEIGHT / 8,
                          CELL_WIDTH, CELL_HEIGHT / 8, css_color(foreground)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--columns", type=int, default=80)
    parser.add_argument("--rows", type=int, default=25)
    parser.add_argument("--cursor", help="COLUMN,ROW from 0, as tmux reports it")
    arguments = parser.parse_args()
    cursor = tuple(int(n) for n in arguments.cursor.split(",")) if arguments.cursor else None
    capture = sys.stdin.buffer.read().decode("utf-8", errors="replace")
    sys.stdout.write(render(parse(capture, arguments.columns, arguments.rows), cursor))


if __name__ == "__main__":
    main()
