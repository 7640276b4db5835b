#!/usr/bin/python3
"""Texture picture fixtures of every format the scene reads, and some it
refuses.

Made once with Debian's python3 and python3-pil:
    cd scene/files/tests/data && /usr/bin/python3 make_texture_fixtures.py
The tests read the stored files; they do not run this script.

Every picture is 16 x 16 (a power of two, so it keeps its size): the top
half white, the bottom half blue (0, 0, 255); the alpha pictures make their
right half half transparent (alpha 128). Written by Pillow where it writes
the format, by hand otherwise (the portable any-maps):

    tex_rgb.png, tex_rgba.png, tex.jpg, tex.bmp, tex.gif, tex.tif
    tex_24.tga (bottom-up rows), tex_top_down.tga, tex_rle32.tga (run-length
    encoded, with alpha), tex_mapped.tga (colour-mapped)
    tex_p6.pnm, tex_p3.pnm (text), tex_p5_16bit.pnm (grey, two bytes a
    sample), tex_p4.pnm (bitmap: white and black)
    tex_20x12.png (20 x 12: resized to 32 x 32)
    tex_2x2.png (2 x 2: red, green over blue, white; rows of six bytes)
    tex_upper.JPG (upper-case extension)
    tex_png_inside.pcx (a PNG named as a PCX file), tex_bmp.dib, tex.ico
    tex.pcx (a format this system does not read)
"""
from PIL import Image

W = H = 16
WHITE, BLUE = (255, 255, 255), (0, 0, 255)


def picture(width=W, height=H, alpha=False):
    img = Image.new("RGBA" if alpha else "RGB", (width, height))
    for y in range(height):
        for x in range(width):
            c = WHITE if y < height // 2 else BLUE
            if alpha:
                c = c + ((128 if x >= width // 2 else 255),)
            img.putpixel((x, y), c)
    return img


rgb, rgba = picture(), picture(alpha=True)
rgb.save("tex_rgb.png")
rgba.save("tex_rgba.png")
rgb.save("tex.jpg", quality=95)
rgb.save("tex_upper.JPG", format="JPEG", quality=95)
rgb.save("tex.bmp")
rgb.save("tex_bmp.dib", format="BMP")
rgb.save("tex.gif")
rgb.save("tex.tif")
rgb.save("tex_24.tga")
rgb.save("tex_top_down.tga", orientation=1)
rgba.save("tex_rle32.tga", compression="tga_rle")
rgb.convert("P").save("tex_mapped.tga")
picture(20, 12).save("tex_20x12.png")
tiny = Image.new("RGB", (2, 2))
for (x, y), c in {(0, 0): (255, 0, 0), (1, 0): (0, 255, 0), (0, 1): (0, 0, 255), (1, 1): (255, 255, 255)}.items():
    tiny.putpixel((x, y), c)
tiny.save("tex_2x2.png")
rgb.save("tex_png_inside.pcx", format="PNG")
rgb.save("tex.ico", sizes=[(16, 16)])
rgb.save("tex.pcx")


def rows(img):
    return [[img.getpixel((x, y)) for x in range(W)] for y in range(H)]


with open("tex_p6.pnm", "wb") as f:
    f.write(b"P6\n# a comment\n16 16\n255\n")
    f.write(bytes(v for row in rows(rgb) for px in row for v in px))
with open("tex_p3.pnm", "w") as f:
    f.write("P3\n16 16 255\n")
    for row in rows(rgb):
        f.write(" ".join("%d %d %d" % px for px in row) + "\n")
with open("tex_p5_16bit.pnm", "wb") as f:
    f.write(b"P5 16 16 65535\n")
    for row in rows(rgb):
        for px in row:
            grey = 65535 if px == WHITE else 0
            f.write(bytes([grey >> 8, grey & 0xFF]))
with open("tex_p4.pnm", "wb") as f:
    f.write(b"P4\n16 16\n")
    for row in rows(rgb):
        bits = [0 if px == WHITE else 1 for px in row]  # 1 is black
        for k in range(0, W, 8):
            f.write(bytes([sum(b << (7 - i) for i, b in enumerate(bits[k:k + 8]))]))
