// The minizip calls of the zip class. With the minizip package they come from
// its headers; without it, from the small stand-in in ZipInterfaceStandIn.cpp,
// which offers the same calls over zlib for plain archives (stored and
// deflated entries, no encryption, no zip64, one disk).
#pragma once

#if VELTRA_HAVE_MINIZIP

#include <minizip/unzip.h>
#include <minizip/zip.h>

#else

#include <zlib.h>

extern "C" {

// Both handle types are plain void pointers, so the compiler won't notice a writing handle passed
// to an unz call, or the reverse.
typedef void* zipFile;
typedef void* unzFile;

#define ZIP_OK 0
#define ZIP_ERRNO Z_ERRNO
#define ZIP_PARAMERROR (-102)
#define ZIP_BADZIPFILE (-103)
#define ZIP_INTERNALERROR (-104)
#define APPEND_STATUS_CREATE 0

#define UNZ_OK 0
#define UNZ_END_OF_LIST_OF_FILE (-100)
#define UNZ_ERRNO Z_ERRNO
// Equal to UNZ_OK, so a 0 from unzReadCurrentFile means the end of the data, not merely success.
#define UNZ_EOF 0
#define UNZ_PARAMERROR (-102)
#define UNZ_BADZIPFILE (-103)
#define UNZ_INTERNALERROR (-104)
#define UNZ_CRCERROR (-105)

typedef struct tm_zip_s {
    // Months count from 0 as in minizip: 15 March has tm_mon 2 and tm_mday 15.
    uInt tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year;
} tm_zip;

typedef struct {
    tm_zip tmz_date;
    // In minizip a nonzero value here takes precedence over tmz_date.
    uLong dosDate;
    uLong internal_fa;
    uLong external_fa;
} zip_fileinfo;

typedef struct tm_unz_s {
    uInt tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year;
} tm_unz;

typedef struct unz_file_info_s {
    uLong version;
    uLong version_needed;
    uLong flag;
    uLong compression_method;
    uLong dosDate;
    uLong crc;
    uLong compressed_size;
    uLong uncompressed_size;
    uLong size_filename;
    uLong size_file_extra;
    uLong size_file_comment;
    uLong disk_num_start;
    uLong internal_fa;
    uLong external_fa;
    tm_unz tmu_date;
} unz_file_info;

zipFile zipOpen(const char* pathname, int append);
// Zip entries hold deflate data without a zlib header, which zlib selects by a negative windowBits
// such as -MAX_WBITS.
int zipOpenNewFileInZip4(zipFile file, const char* filename, const zip_fileinfo* zipfi,
                         const void* extrafield_local, uInt size_extrafield_local,
                         const void* extrafield_global, uInt size_extrafield_global,
                         const char* comment, int method, int level, int raw, int windowBits,
                         int memLevel, int strategy, const char* password, uLong crcForCrypting,
                         uLong versionMadeBy, uLong flagBase);
int zipWriteInFileInZip(zipFile file, const void* buf, unsigned len);
int zipCloseFileInZip(zipFile file);
// The central directory goes out here, so an archive whose close fails can't be relied on even if
// every entry was written.
int zipClose(zipFile file, const char* global_comment);

unzFile unzOpen(const char* path);
int unzClose(unzFile file);
int unzGoToFirstFile(unzFile file);
int unzGoToNextFile(unzFile file);
int unzLocateFile(unzFile file, const char* szFileName, int iCaseSensitivity);
// A 12-character name needs a 13-byte buffer for its terminating null; size_filename gives the
// length without it.
int unzGetCurrentFileInfo(unzFile file, unz_file_info* pfile_info, char* szFileName,
                          uLong fileNameBufferSize, void* extraField, uLong extraFieldBufferSize,
                          char* szComment, uLong commentBufferSize);
int unzOpenCurrentFile(unzFile file);
int unzReadCurrentFile(unzFile file, voidp buf, unsigned len);
// Minizip reports a checksum mismatch here, after the entry was read to its end, so successful
// reads alone don't prove the data intact.
int unzCloseCurrentFile(unzFile file);

}  // extern "C"

#endif
