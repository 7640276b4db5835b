// The file-dialog filters the library's dialogs share: pairs of a
// description and its patterns, each part followed by "|", the whole ended
// by "||". The texts are constants of the library and are not translated.
#pragma once
//
// The bitmap-save and metafile filters belong to the plot library, which
// writes those pictures (plot/PlotPictures.h: GetBitmapSaveFileFilter and
// GetMetafileFileFilter, the latter for SVG files, the form metafiles have
// here).

#include "platform/export.h"

VELTRA_EXPORT const wchar_t* GetAllFilesFilter();
VELTRA_EXPORT const wchar_t* GetImageFileFilter();
VELTRA_EXPORT const wchar_t* GetPictureFileFilter();
VELTRA_EXPORT const wchar_t* GetScriptFileFilter();
VELTRA_EXPORT const wchar_t* GetIniFileFilter();
VELTRA_EXPORT const wchar_t* GetGeometryFileFilter();
VELTRA_EXPORT const wchar_t* GetObjectFileFilter();
VELTRA_EXPORT const wchar_t* GetSceneryFileFilter();
VELTRA_EXPORT const wchar_t* GetCsvFileFilter();
VELTRA_EXPORT const wchar_t* GetDataFileFilter();
VELTRA_EXPORT const wchar_t* GetExperimentFileFilter();
VELTRA_EXPORT const wchar_t* GetModelFileFilter();
VELTRA_EXPORT const wchar_t* GetDllFileFilter();
VELTRA_EXPORT const wchar_t* GetPackedFileFilter();
VELTRA_EXPORT const wchar_t* GetParameterFileFilter();
