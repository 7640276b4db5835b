#!/usr/bin/python3
# The brick game's first board and ball path for seed 1, computed from the
# game's rules alone in single precision (every result rounded to a 32-bit
# float, which is exact for one operation on two such floats), as the reference of
# BrickGame_test.cpp. Writes brick_game_seed1.txt beside this script:
#   board ROW: the 8 cells of a row (1 where a brick stands)
#   colour ROW COLUMN R G B: the colour a brick was laid with
#   frame K BALLX BALLY SPEEDX SPEEDY SCORE: the state after play frame K
# The pointer stays at x = 175 (the paddle still at 222 from the first frame
# on); a lost
# ball is followed by a press that lays out the next board.
import os
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


W, H = 256, 360
state = [1]


def rand():
    state[0] = (state[0] * 214013 + 2531011) & 0xFFFFFFFF
    return (state[0] >> 16) & 0x7FFF


def uniform():
    return f32(rand()) / f32(32767)


def new_board():
    board = [[0] * 8 for _ in range(10)]
    colours = {}
    for r in range(10):
        for c in range(8):
            u = uniform()
            if f32(f32(f32(1) - f32(2) * u) + f32(0.2)) < 0:
                continue
            colours[(r, c)] = tuple(f32(100) + f32(155) * uniform() for _ in range(3))
            board[r][c] = 1
    return board, colours


board, colours = new_board()
out = []
for r in range(10):
    out.append('board %d %s' % (r, ''.join(str(v) for v in board[r])))
for (r, c), rgb in sorted(colours.items()):
    out.append('colour %d %d %.9g %.9g %.9g' % (r, c, *rgb))

paddle = f32(224)
bx, by, sx, sy = f32(128), f32(168), f32(2), f32(3)
score, count = 0, sum(map(sum, board))
pointer = 175
for k in range(1, 201):
    # Play.
    X = W // 2 + 2 * (pointer - W // 2)
    if X < 32:
        X, pointer = 32, 80
    elif X >= W - 32:
        X, pointer = W - 33, W - 81
    previous, paddle = paddle, f32(X)
    ox, oy = bx, by
    nx, ny = f32(bx + sx), f32(by + sy)
    if nx >= W - 4 or nx < 4:
        nx, ny, sx = f32(nx - sx), f32(ny - sy), f32(-sx)
    if ny < 4:
        ny, sy = f32(4), f32(-sy)
    if 340 <= ny < 348 and f32(paddle - 32) <= nx <= f32(paddle + 32):
        by, sy = f32(340), f32(-sy)
        sx = f32(sx + f32(f32(0.25) * f32(paddle - previous)))
        if abs(sx) > 8:
            sx = f32(8) if sx > 0 else f32(-8)
    else:
        bx, by = nx, ny
    if by < 160:
        c, r = int(bx) // 32, int(by) // 16
        if board[r][c]:
            score += 1
            board[r][c] = 0
            if ox < 32 * c or ox >= 32 * c + 32:
                sx = f32(-sx)
            elif oy < 16 * r or oy >= 16 * r + 16:
                sy = f32(-sy)
    # End of board: the next board at once.
    if by > H or score == count:
        board, _ = new_board()
        count = sum(map(sum, board))
        bx, by, sx, sy, score = f32(128), f32(168), f32(2), f32(3), 0
    out.append('frame %d %.9g %.9g %.9g %.9g %d' % (k, bx, by, sx, sy, score))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'brick_game_seed1.txt'), 'w') as f:
    f.write('\n'.join(out) + '\n')
