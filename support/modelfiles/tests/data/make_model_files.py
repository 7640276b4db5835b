#!/usr/bin/env python3
"""Writes the model-file fixtures of the support tests (run in this folder).

Binary containers: little-endian int32 version, icon, information and model
lengths, then the three blocks. The icon block is an int32 bit count and one
32 x 32 image, rows from the top, blue-green-red(-alpha) bytes.
"""
import struct


def icon_block(bits):
    row = []
    for y in range(32):
        for x in range(32):
            b, g, r = (x * 8) % 256, (y * 8) % 256, 200
            row += [b, g, r] if bits == 24 else [b, g, r, 255]
    return struct.pack("<i", bits) + bytes(row)


def container(version, icon, info, model, lengths=None):
    icon_len, info_len, model_len = lengths or (len(icon), len(info), len(model))
    return struct.pack("<4i", version, icon_len, info_len, model_len) + icon + info + model


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


write("plain.bin", b"Plain model text\r\nsecond line\r\n")
write("version1.bin", container(1, icon_block(24), b"information", b"model of version 1"))
write("version3.bin", container(3, icon_block(32), b"", b"model of version 3"))
# The header claims more model bytes than the file holds.
write("truncated.bin", container(3, b"", b"info", b"cut model", (0, 4, 100)))
write("icon3.bin", container(3, b"\x18\x00\x00", b"", b"model", (3, 0, 5)))
write("icon5000.bin", container(3, bytes(5000), b"", b"model"))
# An icon length that runs past the end of the file.
write("iconpastfile.bin", container(3, icon_block(24)[:500], b"", b"", (3076, 0, 0)))
write("emptyicon.bin", container(3, b"", b"info", b"model"))

# An XML model file of format 4.1, in code page 1252.
text = ('<?xml version="1.0"?>\r\n<Document>\r\n  <Model version="4.1">\r\n'
        '    <Tarsk>\r\n<![CDATA[Größe = 2 € ]]>\r\n    </Tarsk>\r\n  </Model>\r\n</Document>\r\n')
write("version41.vmx", text.encode("cp1252"))
