// The shape pages of the object property sheet: the circle elements, closed ends, origin, sides and sizes
// of the primitive shapes of either scene kind (the cone page serves legacy cones only), and the colour
// override of a legacy geometry-file sub-object.
//
// One page class serves both scene kinds: the sheet binds a legacy object or a GL object of the page's
// kind (any other object leaves the page unbound). A page loads its object when it opens and writes
// back (`WriteBack`): under the model's simulation lock (5000 ms) it reads its controls with
// validation, corrects what the page corrects, writes each member that differs from its field,
// refreshes the object (`UpdateObject` for a legacy object, `ReleaseGLResources` for a GL object) and,
// after the lock went, asks the sheet to apply. Each page's rules say when it refreshes and applies,
// on OK and Apply and in its live handlers (focus entering an edit box, a click on a button).
//
// Numbers: members are doubles shown with 15 significant digits; a legacy single-precision field is
// widened when shown and the member is narrowed before it is compared, so an unchanged number
// applied again changes nothing. A NaN on either side counts as a change.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

class VELTRA_EXPORT CD3DShapePage : public CD3DObjectPage {
public:
    // When a write-back refreshes the object or calls ApplyChanges.
    enum class When { kNever, kChanged, kAlways };
    struct Refresh {
        When legacy; // UpdateObject of a legacy object
        When gl;     // ReleaseGLResources of a GL object
        When apply;  // the sheet's ApplyChanges, after the lock went
    };
    struct Rules {
        Refresh ok;   // OK and Apply
        Refresh live; // the page's live handlers
    };
    enum Control { kHelpButton = 1023 };

    // Binds the object when its kind is the page's, else leaves the page unbound.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The base set-up, the object into the members (and the controls shown for its kind), then the
    // members into the controls: FALSE when that transfer fails.
    BOOL OnInitDialog() override;
    // The write-back of OK, then the framework's Apply (which runs OnOK: a second write-back that
    // finds nothing left to change). TRUE.
    BOOL OnApply() override;
    void OnOK() override;

    // The write-back; `live` picks the live rules. True when a field was changed. Nothing without
    // a bound object, a window, the lock, or when validation fails.
    bool WriteBack(bool live);

    // Handlers.
    void OnLiveWrite() { WriteBack(true); }
    // A box left: the live write-back, unless the sheet is being cancelled.
    void OnBoxLeft() {
        if (!FocusLeftForCancel()) WriteBack(true);
    }
    void OnHelp();

    const wchar_t* GetHelpTopic() const { return helpTopic; }
    int GetHelpKind() const { return helpKind; }

    // The page's controls and members, exchanged by the page's table of rows.
    void DoDataExchange(CDataExchange* dx) override;

protected:
    // The exchange of a page's rows (app/DialogRows.h), given by the page.
    using Exchange = void (*)(CDataExchange* dx, CD3DShapePage& page);

    // `legacyKind` and `glKind` are the kinds the page binds (-1: none of that scene kind).
    CD3DShapePage(UINT templateId, int legacyKind, int glKind, const wchar_t* helpTopic, int helpKind,
                  const Rules& rules, Exchange exchange);

    // The bound object's fields into the members (a GL object under the locks of a drawing).
    virtual void LoadLegacy() {}
    virtual void LoadGL() {}
    // Hides or disables the controls that the bound object's kind does not use.
    virtual void ShowForKind() {}
    // After a successful transfer: true when a member was corrected.
    virtual bool Correct() { return false; }
    // The members into the bound object's fields that differ (the caller holds the locks): true
    // when one was written.
    virtual bool StoreLegacy() { return false; }
    virtual bool StoreGL() { return false; }
    // After a live write-back, with the lock released.
    virtual void AfterLiveWrite() {}

    // The write-back goes on when the transfer fails (the geometry-file sub-object's page).
    bool ignoreTransferFailure = false;

private:
    int legacyKind;
    int glKind;
    const wchar_t* helpTopic;
    int helpKind;
    Rules rules;
    Exchange exchange;

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CCilinderPropertyPage : public CD3DShapePage {
public:
    enum { IDD = 164 };
    // The controls, row by row as the page shows them.
    enum Control {
        kShapeGroup = 3046, kCircleElementsLabel = 1334, kCircleElements = 1333, kClosed = 1332,
        kLowerRadiusLabel = 1335, kLowerRadius = 1336, kLowerClosed = 1339,
        kUpperRadiusLabel = 1337, kUpperRadius = 1338, kUpperClosed = 1340,
        kHeightLabel = 1438, kHeight = 1538,
        kOriginGroup = 1658, kBottom = 1703, kCenter = 1704,
        kSideGroup = 1666, kOutside = 1663, kInside = 1664, kInsideAndOutside = 1665,
    };
    CCilinderPropertyPage();

    int m_circleElements = 16, m_closed = 1;
    double m_lowerRadius = 0.5, m_upperRadius = 0.5, m_height = 1.0;
    int m_lowerClosed = 1, m_upperClosed = 1;
    int m_origin = 0, m_shownSides = 0;

protected:
    void LoadLegacy() override;
    void LoadGL() override;
    void ShowForKind() override;
    bool StoreLegacy() override;
    bool StoreGL() override;

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CD3DCirclePropertyPage : public CD3DShapePage {
public:
    enum { IDD = 165 };
    enum Control { kCircleElements = 1333, kCircleElementsLabel = 1334 };
    CD3DCirclePropertyPage();

    int m_circleElements = 0;

protected:
    void LoadLegacy() override;
    void LoadGL() override;
    bool StoreLegacy() override;
    bool StoreGL() override;
};

class VELTRA_EXPORT CD3DConePropertyPage : public CD3DShapePage {
public:
    enum { IDD = 166 };
    enum Control { kClosed = 1332, kCircleElements = 1333, kCircleElementsLabel = 1334 };
    CD3DConePropertyPage();

    int m_circleElements = 0;
    int m_closed = 0;

protected:
    void LoadLegacy() override;
    bool StoreLegacy() override;

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CD3DCubePropertyPage : public CD3DShapePage {
public:
    enum { IDD = 218 };
    // The controls, row by row as the page shows them.
    enum Control {
        kRibLengthLabel = 1978, kRibLength = 1458,
        kOriginGroup = 1658, kBottom = 1654, kCorner = 1655, kCenter = 1656,
        kSideGroup = 1666, kOutside = 1663, kInside = 1664, kInsideAndOutside = 1665,
    };
    CD3DCubePropertyPage();

    double m_ribLength = 1.0;
    int m_origin = 0, m_shownSides = 0;

protected:
    void LoadLegacy() override;
    void LoadGL() override;
    bool StoreLegacy() override;
    bool StoreGL() override;

    DECLARE_MESSAGE_MAP()
};

// A shape page of one radio group (the sphere's shown sides, the square's origin): the index of the
// selected button, loaded from one field of the bound object and stored into it by the page's functions.
class VELTRA_EXPORT CD3DShapeChoicePage : public CD3DShapePage {
public:
    // The field's index of an object of the page's kind, and the index stored into its field (true when
    // written).
    struct ChoiceField {
        int (*loadLegacy)(D3DBasicObject& object);
        int (*loadGL)(GLBasicObject& object);
        bool (*storeLegacy)(D3DBasicObject& object, int choice);
        bool (*storeGL)(GLBasicObject& object, int choice);
    };

    // The index of the selected button.
    int m_choice = 0;

protected:
    CD3DShapeChoicePage(UINT templateId, int legacyKind, int glKind, const wchar_t* helpTopic, int firstChoice,
                        Exchange exchange, const ChoiceField& field);

    void LoadLegacy() override { m_choice = field.loadLegacy(*d3dObject); }
    void LoadGL() override { m_choice = field.loadGL(*glObject); }
    bool StoreLegacy() override { return field.storeLegacy(*d3dObject, m_choice); }
    bool StoreGL() override { return field.storeGL(*glObject, m_choice); }

private:
    ChoiceField field;
};

// A shape page whose numbers, counts and origin are fields of the bound object one to one (the
// spiral, the torus): loaded and stored by the page's functions, made from its table of fields.
class VELTRA_EXPORT CD3DShapeFieldsPage : public CD3DShapePage {
public:
    // The members from the fields of an object of the page's kind, and the members into the fields
    // that differ (true when one was written).
    struct Fields {
        void (*loadLegacy)(CD3DShapePage& page, D3DBasicObject& object);
        void (*loadGL)(CD3DShapePage& page, GLBasicObject& object);
        bool (*storeLegacy)(CD3DShapePage& page, D3DBasicObject& object);
        bool (*storeGL)(CD3DShapePage& page, GLBasicObject& object);
    };

protected:
    CD3DShapeFieldsPage(UINT templateId, int legacyKind, int glKind, const wchar_t* helpTopic, const Rules& rules,
                        Exchange exchange, const Fields& fields);

    void LoadLegacy() override { fields.loadLegacy(*this, *d3dObject); }
    void LoadGL() override { fields.loadGL(*this, *glObject); }
    bool StoreLegacy() override { return fields.storeLegacy(*this, *d3dObject); }
    bool StoreGL() override { return fields.storeGL(*this, *glObject); }

private:
    Fields fields;
};

class VELTRA_EXPORT CD3DSpherePropertyPage : public CD3DShapeChoicePage {
public:
    enum { IDD = 220 };
    enum Control { kOutside = 1663, kInside = 1664, kInsideAndOutside = 1665, kSideGroup = 1666 };
    CD3DSpherePropertyPage();

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CD3DSpiralPropertyPage : public CD3DShapeFieldsPage {
public:
    enum { IDD = 195 };
    // The controls, row by row as the page shows them: a label and its box.
    enum Control {
        kHeightLabel = 1438, kHeight = 1538, kSpiralRadiusLabel = 1439, kSpiralRadius = 1539,
        kTubeRadiusLabel = 1440, kTubeRadius = 1540, kTurnsLabel = 1441, kTurns = 1541,
        kSegmentsLabel = 1442, kSegments = 1542, kCircleElementsLabel = 1443, kCircleElements = 1543,
        kOriginGroup = 1658, kBottom = 1654, kCenter = 1655,
    };
    CD3DSpiralPropertyPage();

    double m_height = 1.0, m_spiralRadius = 0.5, m_tubeRadius = 0.05, m_turns = 5.0;
    int m_segments = 50, m_circleElements = 16;
    int m_origin = 0;

protected:
    bool Correct() override;

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CD3DSquarePropertyPage : public CD3DShapeChoicePage {
public:
    enum { IDD = 219 };
    enum Control { kCorner = 1654, kCenter = 1655, kOriginGroup = 1658 };
    CD3DSquarePropertyPage();

    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CTorusPropertyPage : public CD3DShapeFieldsPage {
public:
    enum { IDD = 196 };
    // The controls, row by row as the page shows them: a label and its box.
    enum Control {
        kTorusRadiusLabel = 1544, kTorusRadius = 1545, kTubeRadiusLabel = 1440, kTubeRadius = 1540,
        kSegmentsLabel = 1442, kSegments = 1542, kCircleElementsLabel = 1443, kCircleElements = 1543,
    };
    CTorusPropertyPage();

    double m_torusRadius = 0.5, m_tubeRadius = 0.05;
    int m_segments = 15, m_circleElements = 16;

protected:
    bool Correct() override;

    DECLARE_MESSAGE_MAP()
};

// The page of a legacy geometry-file sub-object: its colour override. It reads the object under the
// lock (nothing when the lock is not had) when it opens and again after each click.
class VELTRA_EXPORT CD3DXFileChildObjectPropertyPage : public CD3DShapePage {
public:
    enum { IDD = 199 };
    enum Control { kOverrideColor = 1323 };
    CD3DXFileChildObjectPropertyPage();
    // Always TRUE.
    BOOL OnInitDialog() override;

    int m_overrideColor = 0;

protected:
    bool StoreLegacy() override;
    void AfterLiveWrite() override { Reload(); }

private:
    // The object's OverrideColor into the member and the check box, under the lock.
    void Reload();

    DECLARE_MESSAGE_MAP()
};
