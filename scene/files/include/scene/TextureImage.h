// Texture pictures: the image format by file extension, reading a picture
// at a size OpenGL textures take (powers of two, perhaps square), and the
// GL upload with generated mipmaps.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "platform/image.h"

// The image format numbers of texture files.
enum TextureImageType {
    kImageDetect = 0,
    kImageBmp = 1,
    kImageGif = 2,
    kImageJpeg = 3,
    kImagePng = 4,
    kImageIcon = 5,
    kImageTiff = 6,
    kImageTga = 7,
    kImagePcx = 8,
    kImageWbmp = 9,
    kImageWmf = 10,
    kImageJpeg2000 = 11,
    kImageJpeg2000CodeStream = 12,
    kImagePgx = 13,
    kImagePnm = 14,
    kImageSunRaster = 15,
};

// The format number of the name's extension (lower-cased): "jpg"/"jpeg",
// "tif"/"tiff", "bmp", "ico", "gif", "tga", "png", "ras", "pcx", "wmf", "jp2",
// "jpc", "pgx", "pnm", "dib"/"wbmp"; 0 (detect from the content) without an
// extension or for any other.
int GetImageTypeFromExtension(const MyString& fileName);

// The size a picture of w x h becomes: kept when both are powers of two (1
// does not count); otherwise each becomes the smallest power of two not below
// it, is halved when then above 512 and limited to 2048. With square, both
// become the larger.
void TextureImageSize(int width, int height, int square, int* outWidth, int* outHeight);

// Reads the file with the format of its extension, else with the format
// detected from its content, and resamples it to its texture size. 1 when
// the image holds a picture; 0 with the reason in `error` (a format this
// system cannot read: "unsupported image format").
int LoadTextureImage(const MyString& fileName, platform::Image* image, int square, std::string* error = nullptr);

// Automatic mipmap generation on, then level 0 of the bound texture from
// rows packed one after the other (the context's unpack settings are set for
// the upload and given back). The arguments are those of glTexImage2D (GL
// enums as unsigned numbers).
void UploadMipmappedTexture(unsigned target, int internalFormat, int width, int height, unsigned format,
                            unsigned type, const void* pixels);
