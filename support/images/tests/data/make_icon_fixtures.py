#!/usr/bin/python3
"""Writes the image fixtures of the support tests (run in this folder).

icon.vmx: an XML model file whose icon is a 32 x 32 PNG without alpha (red
x * 8, green y * 8, blue a checker of 0 and 255 in 4 x 4 squares, so that
every mode of resampling has edges to blend).

resampled_<mode>_<side>.argb: that icon resampled to side x side, 4 bytes a
pixel alpha (0: the icon has no alpha), red, green, blue, rows from the top.
The formulas: the source position of new pixel x is (x + 0.5) * 32 / side -
0.5; mode 1 takes the pixel at floor((x + 0.5) * 32 / side); mode 3 blends
the two nearest pixels each way linearly (positions clamped to the edges);
mode 2 blends the 4 x 4 nearest with the cubic convolution kernel of
a = -0.5 (indices clamped to the edges). Channels are rounded half up and
clamped to 0..255.
"""
import struct
import zlib

import numpy as np

SIDE = 32


def icon():
    y, x = np.mgrid[0:SIDE, 0:SIDE]
    rgb = np.zeros((SIDE, SIDE, 3), dtype=np.uint8)
    rgb[..., 0] = (x * 8) % 256
    rgb[..., 1] = (y * 8) % 256
    rgb[..., 2] = np.where(((x // 4) + (y // 4)) % 2 == 0, 0, 255)
    return rgb


def png(rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    h, w, _ = rgb.shape
    raw = b"".join(b"\x00" + rgb[row].tobytes() for row in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def positions(n_out, n_in):
    return (np.arange(n_out) + 0.5) * n_in / n_out - 0.5


def nearest(img, side):
    idx = np.minimum(np.floor((np.arange(side) + 0.5) * SIDE / side).astype(int), SIDE - 1)
    return img[idx][:, idx]


def bilinear(img, side):
    f = np.clip(positions(side, SIDE), 0, SIDE - 1)
    i0 = np.floor(f).astype(int)
    i1 = np.minimum(i0 + 1, SIDE - 1)
    t = f - i0
    a = img.astype(float)
    ty, tx = t[:, None, None], t[None, :, None]
    top = a[i0][:, i0] + (a[i0][:, i1] - a[i0][:, i0]) * tx
    bottom = a[i1][:, i0] + (a[i1][:, i1] - a[i1][:, i0]) * tx
    return top + (bottom - top) * ty


def cubic_weights(t):
    a = -0.5
    near = lambda d: ((a + 2) * d - (a + 3)) * d * d + 1
    far = lambda d: ((a * d - 5 * a) * d + 8 * a) * d - 4 * a
    return np.stack([far(1 + t), near(t), near(1 - t), far(2 - t)], axis=-1)


def bicubic(img, side):
    f = positions(side, SIDE)
    i0 = np.floor(f).astype(int)
    w = cubic_weights(f - i0)  # side x 4
    taps = np.clip(i0[:, None] + np.arange(-1, 3)[None, :], 0, SIDE - 1)  # side x 4
    a = img.astype(float)
    # Rows first (y taps), then columns (x taps), as sums of weighted pixels.
    out = np.zeros((side, side, img.shape[2]))
    for j in range(4):
        for i in range(4):
            out += (w[:, j][:, None, None] * w[:, i][None, :, None]) * a[taps[:, j]][:, taps[:, i]]
    return out


def argb(values):
    v = np.clip(np.floor(np.clip(values, 0, 255) + 0.5), 0, 255).astype(np.uint8)
    out = np.zeros(v.shape[:2] + (4,), dtype=np.uint8)
    out[..., 1:] = v
    return out.tobytes()


rgb = icon()
hexpng = png(rgb).hex()
with open("icon.vmx", "w", newline="") as f:
    f.write('<?xml version="1.0"?>\r\n<Document>\r\n  <Icons>\r\n    <Icon>' + hexpng +
            '</Icon>\r\n  </Icons>\r\n  <Model version="4.6">\r\n    <Tarsk><![CDATA[m]]></Tarsk>\r\n'
            '  </Model>\r\n</Document>\r\n')
for side in (16, 64):
    for mode, fn in ((1, nearest), (2, bicubic), (3, bilinear)):
        with open("resampled_%d_%d.argb" % (mode, side), "wb") as f:
            f.write(argb(fn(rgb, side)))
