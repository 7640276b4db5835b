// The page "STL File" of the representation sheet: the geometry file a 3D-file
// object is read from and how its mesh is prepared. The page reads and
// writes only a 3D-file object (kind 2); for an object of another kind it
// leaves the object alone.
//
//   file name         edit, "Browse" (a file-open dialog)  GLSTLFile::SetFileName
//   normalise size    check                                 NormalizeMesh
//   centre to origin  check                                 ToCenter
//   smooth normals    check (hidden)                        SmoothNormals
//   draw both sides   check                                 ShowInnerSide
//
// The name is stored without the blanks around it; the object then reads
// the file again (a file that cannot be read draws nothing).
#pragma once

#include <string>

#include "platform/propsheet.h"

class CRepr3DSheet;

class CSTL3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSTL3DPropPage)
public:
    enum { IDD = 11001 };
    enum Control {
        kFileNameGroup = 11032,
        kFileName = 11027,
        kBrowse = 11028,
        kSizePositionGroup = 11033,
        kNormalize = 11029,
        kToCenter = 11030,
        kGeneralGroup = 11034,
        kSmoothNormals = 11031,
        kInnerSide = 11035,
    };
    // The file dialog's filter.
    static constexpr const wchar_t* kFilter = L"STL-Files (*.stl)|*.stl|All Files (*.*)|*.*||";

    // No file, normalised and centred, drawn from both sides; no sheet.
    CSTL3DPropPage();

    // The sheet is remembered and the values loaded from its object.
    void SetSheet(CRepr3DSheet* sheet);
    // The controls read (when the window exists), the values loaded from
    // the object, the controls written.
    void Refresh();

    BOOL OnInitDialog() override;
    // The values into the sheet's object when it is a 3D-file object, which
    // then reads its file again.
    void OnOK() override;
    // The framework's Apply (which runs OnOK), then the editor redrawn.
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnBrowse();
    void OnChanged() { SetModified(TRUE); }

    std::wstring fileName;
    int normalize = 1;
    int toCenter = 1;
    int smoothNormals = 0;
    int innerSide = 1;

private:
    // The values of the sheet's object when it is a 3D-file object.
    void LoadFromObject();

    CRepr3DSheet* sheet = nullptr;

    DECLARE_MESSAGE_MAP()
};
