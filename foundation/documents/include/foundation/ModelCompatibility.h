// Older model files and model icons.
//
// An older model container (read only; numbers are 32-bit little-endian):
// the container version (0 to 3), the lengths A, B and C, then section 1 (A
// bytes), section 2 (B bytes, a text) and section 3 (C bytes, the model
// text). A file whose first four bytes are missing or hold another version
// is a plain model text as a whole.
#pragma once

#include <vector>

#include "foundation/MyString.h"

// The model text of an older model file (the whole file for a plain text),
// decoded from UTF-8, and the number of bytes read in *length. When the length
// of section 3 is wrong, the text runs to the end of the file. Null when the
// file cannot be opened, or when A or B is negative or runs past the end of
// the file. The text stays valid until the next call of either reader on the
// same thread.
const wchar_t* ReadOldModelText(const wchar_t* path, int* length);

// Section 2 of an older container; null when the file cannot be opened, is
// no container, or its lengths run past the end of the file.
const wchar_t* ReadOldModelSecondSection(const wchar_t* path);

// A model icon as an image: size x size pixels, rows from the top, 8-bit
// red, green and blue, and an 8-bit alpha channel for 32-bit input.
struct IconImage {
    int width = 0;
    int height = 0;
    int hasAlpha = 0;
    std::vector<unsigned char> rgb;   // 3 bytes a pixel
    std::vector<unsigned char> alpha; // 1 byte a pixel when hasAlpha
};

// Fills the image from raw icon pixels: 24 bits a pixel are red, green, blue;
// 32 bits are blue, green, red, alpha, and a pixel with alpha 0 becomes white
// with alpha 0. 0 when bpp is neither 24 nor 32 or the pixels are null.
int CreateImageFromPixels(const unsigned char* pixels, int size, int bpp, IconImage& image);

// Sets the text to the icon encoded as PNG, two lowercase hexadecimal digits
// a byte; 0 (text untouched) when the pixels are null or bpp is neither 24
// nor 32. When the encoding itself fails the text is empty and the result 1.
int EncodeIconAsPngHex(const unsigned char* pixels, int size, int bpp, MyString& text);
