#include "app/FileFilters.h"

const wchar_t* GetAllFilesFilter() { return L"All Files (*.*)|*.*||"; }

const wchar_t* GetImageFileFilter() {
    return L"All Formats|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tga;*.png;*.ras;*.dib;*.pcx;*.wmf;*.ico;*.jp2;*.jpc;*.pgx;"
           L"*.pnm|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg,*.jpeg)|*.jpg;*.jpeg|CompuServe Bitmap "
           L"(*.gif)|*.gif|Tagged Image File Format (*.tif)|*.tif|Targa Bitamp (*.tga)|*.tga|CompuServe PNG "
           L"(*.png)|*.png|Sun Raster (*.ras)|*.ras|Windows Device Independent Bitmap (*.dib)|*.dib|PC PaintBrush "
           L"(*.pcx)|*.pcx|Windows Metafile Format (*.wmf)|*.wmf|Windows Icon File (*.ico)|*.ico|Other Formats "
           L"(*.jp2,*.jpc,*.pgx,*.pnm)|*.jp2;*.jpc;*.pgx;*.pnm|All Files (*.*)|*.*||";
}

const wchar_t* GetPictureFileFilter() {
    return L"CompuServe PNG (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg)|*.jpg|"
           L"CompuServe Bitmap (*.gif)|*.gif|Standard Vector Graphics (*.svg)|*.svg|All Files (*.*)|*.*||";
}

const wchar_t* GetScriptFileFilter() {
    return L"Veltra Script File(*.xml,*.script)|*.xml;*.script|All Files (*.*)|*.*||";
}

const wchar_t* GetIniFileFilter() { return L"Initialization Files (*.ini)|*.ini|All Files (*.*)|*.*||"; }

const wchar_t* GetGeometryFileFilter() {
    return L"X-Files (*.x)|*.x|DXF-Files (*.dxf)|*.dxf|STL-Files (*.stl)|*.stl|All Files (*.*)|*.*||";
}

const wchar_t* GetObjectFileFilter() {
    return L"3D-Object Files (*.stl,*.dxf,*.lwo)|*.stl;*.dxf;*.lwo|All Files (*.*)|*.*||";
}

const wchar_t* GetSceneryFileFilter() { return L"veltra Scenery Files (*.scn)|*.scn|All Files (*.*)|*.*||"; }

const wchar_t* GetCsvFileFilter() { return L"Comma Separated Files(*.csv)|*.csv|All Files (*.*)|*.*||"; }

const wchar_t* GetDataFileFilter() {
    return L"Comma Separated Files(*.csv)|*.csv|Veltra Data Files (*.n)|*.n|All Files (*.*)|*.*||";
}

const wchar_t* GetExperimentFileFilter() {
    return L"Version 4.x Files (*.vmx)|*.vmx|Version 3.6 Experiment Files (*.exp)|*.exp|Version 3.5 Experiment Files "
           L"(*.exp)|*.exp|Version 3.4 Experiment Files (*.exp)|*.exp|Version 3.3 Experiment Files (*.exp)|*.exp|"
           L"Version 3.2 Experiment Files (*.exp)|*.exp|Version 3.1 Experiment Files (*.exp)|*.exp|Version 3.0 "
           L"Experiment Files (*.exp)|*.exp|All Files (*.*)|*.*||";
}

const wchar_t* GetModelFileFilter() { return L"Version 4.x Model Files (*.vmx)|*.vmx||"; }

const wchar_t* GetDllFileFilter() { return L"DLL Files (*.dll)|*.dll|All Files (*.*)|*.*||"; }

const wchar_t* GetPackedFileFilter() { return L"Veltra Packed Files (*.vmz)|*.vmz|All Files (*.*)|*.*||"; }

const wchar_t* GetParameterFileFilter() {
    return L"All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Data Files (*.dat,*.n)|*.dat;*.n|DLL-Files (*.dll)|*.dll||";
}
