// The 3D-file page of the object property sheet: the file name and the import
// options of a legacy geometry-file object (override colour, normalise size,
// centre to origin, show as one object) or of a GL 3D-file object (override
// colour, normalise, centre, double sided). Every click writes the page to
// the object at once; a change of the name or of an option that shapes the
// geometry (override colour cleared among them) makes the object load its
// file again, and so does a click into the name box. Ticking "Override
// Color" alone reloads nothing.
//
// A file that does not load is the object's business: the page stores the
// name all the same.
//
// Threads: the page runs on the sheet's thread and reads and writes the
// object under the model's simulation lock (for a GL object with the
// scene's render-thread locks too), through the sheet.
#pragma once

#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DXFile;
class GLSTLFile;

class VELTRA_EXPORT CXFilePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 159 };
    enum Control {
        kFileNameGroup = 1247,
        kFileName = 1248,
        kBrowseButton = 1249,
        kOverrideColor = 1250,
        kNormalizeSize = 1251,
        kSizeGroup = 1252,
        kCenterToOrigin = 1253,
        kShowAsOne = 1254,
        kSubObjectsGroup = 1255,
        kColorGroup = 1261,
        kDoubleSided = 1324,
        kHelpButton = 1023,
    };

    CXFilePropertyPage();

    // The two forms of SetObject under their own names.
    void SetD3DObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
        SetObject(object, model, sheet);
    }
    void SetGLObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
        SetObject(object, model, sheet);
    }

    // The page into the object under the simulation lock (5000 ms; nothing
    // without it). The object reloads its file when something that shapes
    // the geometry changed, or always with `force`; the sheet then applies
    // the change. Override colour switched on alone only refreshes a legacy
    // object's appearance.
    void ApplyToObject(int force);
    // The object's name and options into the page (members, then controls);
    // nothing without the lock.
    void ReadFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers. A check box writes what changed; the name box's focus writes
    // and reloads the file whatever changed.
    void OnOptionClicked();
    void OnFileNameFocus();
    void OnBrowse();
    void OnHelp();

    // The bound object of either kind (null when the page edits none of that
    // kind).
    D3DXFile* GetLegacyFile() const;
    GLSTLFile* GetGLFile() const;

    // The page's state, as the controls exchange it.
    CString m_fileName;
    int m_overrideColor = 0;
    int m_normalizeSize = 1;
    int m_centerToOrigin = 1;
    int m_showAsOne = 1;
    int m_doubleSided = 1;

    DECLARE_MESSAGE_MAP()
};
