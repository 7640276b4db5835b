#!/usr/bin/env python3
"""A model of the editor's falling-block game, written from its rules.

Reads cases from the file named by the first argument (or stdin), one per
line:  <seed> <op> <op> ...  where an op is
    k<code>        one frame with that virtual-key code (k0: no key)
    n<count>       that many frames with no key
    r              one number drawn from the generator (the game's window
                   draws one for its pictures before the first piece)
    b<240 digits>  the board replaced (rows from the top, 12 cells each,
                   digits 0-9 and a-b for 10 and 11)
and prints one line per case:
    lines interval frames over piece(x,y,w,h or -) board shown
with the two boards in the same 240-digit form.
"""

import sys

COLS, ROWS = 12, 20
SHAPES = {
    1: ["111", "001"],
    2: ["222", "200"],
    3: ["33", "33"],
    4: ["4444"],
    5: ["550", "055"],
    6: ["066", "660"],
    7: ["070", "777", "070"],
    8: ["88"],
    9: ["999", "090"],
    10: ["aa", "0a"],
    11: ["bbb"],
}
DIGITS = "0123456789ab"


class Generator:
    """The platform's pseudo-random sequence (a C run time style LCG)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def shape_grid(number):
    return [[DIGITS.index(ch) for ch in row] for row in SHAPES[number]]


def turn(grid):
    """A quarter turn counter-clockwise as seen on the screen."""
    height, width = len(grid), len(grid[0])
    # new width = old height; new cell at column i, row j = old cell at
    # column width-1-j, row i
    return [[grid[i][width - 1 - j] for i in range(height)] for j in range(width)]


class Game:
    def __init__(self, seed):
        self.rand = Generator(seed)
        self.board = [[0] * COLS for _ in range(ROWS)]
        self.shown = [row[:] for row in self.board]
        self.piece = None       # grid of the piece, None before the first
        self.landed = True      # no piece falls
        self.x = self.y = 0
        self.lines = 0
        self.frames = 0
        self.interval = 20
        self.over = False

    def cells(self, grid, x, y):
        h, w = len(grid), len(grid[0])
        for j in range(h):
            for i in range(w):
                if grid[j][i]:
                    yield x - w // 2 + i, y - h // 2 + j, grid[j][i]

    def hits(self, grid, x, y):
        for c, r, _ in self.cells(grid, x, y):
            if 0 <= r < ROWS and self.board[r][c]:
                return True
        return False

    def rows_outside(self, grid, y):
        h = len(grid)
        top = y - h // 2
        return top < 0 or top + h - 1 > ROWS - 1

    def frame(self, key):
        if self.over:
            return
        copy = [row[:] for row in self.board]
        if self.piece is not None:
            for c, r, v in self.cells(self.piece, self.x, self.y):
                if 0 <= r < ROWS and 0 <= c < COLS:
                    copy[r][c] = v
        self.shown = copy
        if self.landed:
            self.board = [row[:] for row in copy]
            number = self.rand.next() % 11 + 1
            self.piece = shape_grid(number)
            self.x, self.y = 6, len(self.piece) // 2
            self.landed = False
        for r in range(ROWS):
            if all(self.board[r]):
                for above in range(r, 0, -1):
                    self.board[above] = self.board[above - 1][:]
                self.lines += 1
                if self.lines % 3 == 0:
                    # the interval divides the frame counter: at least 1
                    self.interval = max(1, int(self.interval * 0.85))
        old_x, old_y, old_piece = self.x, self.y, self.piece
        turned = False
        if key == 38:
            self.piece = turn(self.piece)
            turned = True
        elif key == 37:
            self.x -= 1
        elif key == 39:
            self.x += 1
        w = len(self.piece[0])
        if self.x - w // 2 < 0:
            self.x = w // 2
        if self.x + (w - 1) // 2 >= COLS:
            self.x = COLS - 1 - (w - 1) // 2
        if self.hits(self.piece, self.x, self.y) or (turned and self.rows_outside(self.piece, self.y)):
            self.x = old_x
            self.piece = old_piece
        if key == 40:
            self.y += 1
        else:
            self.frames += 1
            if self.frames % self.interval == 0:
                self.y += 1
        h = len(self.piece)
        bottom_out = self.y - h // 2 + h - 1 > ROWS - 1
        hit = self.hits(self.piece, self.x, self.y)
        if bottom_out or hit:
            top_was_zero = old_y - h // 2 == 0
            self.y = old_y
            self.landed = True
            if hit and top_was_zero:
                self.over = True


def text_of(board):
    return "".join(DIGITS[v] for row in board for v in row)


def run(line):
    parts = line.split()
    game = Game(int(parts[0]))
    for op in parts[1:]:
        if op[0] == "k":
            game.frame(int(op[1:]))
        elif op == "r":
            game.rand.next()
        elif op[0] == "n":
            for _ in range(int(op[1:])):
                game.frame(0)
        elif op[0] == "b":
            digits = op[1:]
            if len(digits) != COLS * ROWS:
                raise ValueError("a board needs %d cells" % (COLS * ROWS))
            game.board = [[DIGITS.index(digits[r * COLS + c]) for c in range(COLS)] for r in range(ROWS)]
        else:
            raise ValueError("unknown op " + op)
    if game.piece is None or game.landed:
        piece = "-"
    else:
        piece = "%d,%d,%d,%d" % (game.x, game.y, len(game.piece[0]), len(game.piece))
    return "%d %d %d %d %s %s %s" % (game.lines, game.interval, game.frames, int(game.over), piece,
                                     text_of(game.board), text_of(game.shown))


def main():
    source = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    for line in source:
        line = line.strip()
        if line and not line.startswith("#"):
            print(run(line))


if __name__ == "__main__":
    main()
