// The shape pages of the object property sheet: loading, the write-back and the pages' own fields.

#include "scene_dialogs/D3DShapePages.h"

#include "app/DialogRows.h"
#include "app/HelpTopics.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCircle.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DSphere.h"
#include "legacy_scene/D3DSpiral.h"
#include "legacy_scene/D3DSquare.h"
#include "legacy_scene/D3DTorus.h"
#include "legacy_scene/D3DXFileChildObject.h"
#include "platform/ctrlconst.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace {

using When = CD3DShapePage::When;

// Writes the value when it differs from the field (a NaN on either side differs): true when written.
template <class T> bool Store(T& field, T value) {
    // T is deduced from both arguments, so the field and the value must have the same type; a
    // float field therefore goes through StoreNarrowed. A NaN never equals itself, so a field
    // holding one is written again and reported as changed at each write-back.
    if (field == value) return false;
    field = value;
    return true;
}

// A single-precision field takes the member narrowed; the narrowed number is what is compared.
bool StoreNarrowed(float& field, double value) {
    // Comparing the wide number instead would report a change every time. With 0.1 in the page and
    // 0.1f in the object the two differ as doubles, but 0.1 narrowed is exactly 0.1f, so nothing
    // is written.
    return Store(field, static_cast<float>(value));
}

// The radio groups' rules. An index no rule names (-1: no button selected) changes nothing.
// An origin flag: cleared for index 0, set for index 1.
bool StoreOriginFlag(int& field, int index) {
    // A flag holding another nonzero value, such as 5, is shown as index 1 and then stored as 1,
    // which counts as a change.
    return index == 0 || index == 1 ? Store(field, index) : false;
}
// An inner-side flag: cleared for "Outside" (0), set for "Inside and Outside" (2), left for "Inside".
bool StoreInnerSide(int& field, int index) {
    // This is the inverse of InnerSideIndex: flag 0 gives index 0 and back, flag 1 gives index 2
    // and back. Index 1 has no counterpart in a two-valued flag.
    if (index == 0) return Store(field, 0);
    if (index == 2) return Store(field, 1);
    return false;
}
// A three-valued field that equals the index (a cube's origin, a show-sides value).
bool StoreThreeValued(int& field, int index) {
    // The range test keeps the -1 of an empty radio group, and any index above 2, out of the
    // object.
    return index >= 0 && index <= 2 ? Store(field, index) : false;
}
// The square's corner flag: set for "Corner" (0), cleared for "Center" (1).
bool StoreCorner(int& field, int index) {
    // The sense is the reverse of the other flags, because the first button stands for the set
    // flag. The readers in kSquareOrigin use the same mapping, so an untouched page writes back
    // what it read.
    if (index == 0) return Store(field, 1);
    if (index == 1) return Store(field, 0);
    return false;
}

// Any nonzero flag selects the second button of the group.
int OriginIndex(int centerInOrigin) {
    return centerInOrigin ? 1 : 0;
}
// The result is never 1, so the middle button is not selected for an object that has only a flag.
// StoreInnerSide relies on the same numbering.
int InnerSideIndex(int showInnerSide) {
    return showInnerSide ? 2 : 0;
}
// A value outside 0 to 2 falls back to the first button. A cube holding 7 is shown as 0, and the
// next write-back then stores 0 and reports a change.
int CubeOriginIndex(int cubeCenter) {
    return cubeCenter == 1 || cubeCenter == 2 ? cubeCenter : 0;
}

// The spiral's and torus's corrections: a member replaced when it is wrong, and whether any was.
struct Corrections {
    // The test and the replacement are evaluated by the caller before the member is overwritten,
    // so a call may pass the member's own negation as its replacement. The cast lets one operator
    // serve both the double and the int members.
    template <class T, class R> void operator()(T& member, bool wrong, R replacement) {
        if (!wrong) return;
        member = static_cast<T>(replacement);
        any = true;
    }
    // Once set it stays set, so one correction among several is enough for the page to show its
    // values again.
    bool any = false;
};

// Combines a page's rule with the outcome of the store. With kChanged an untouched page causes no
// refresh, with kAlways even an untouched page does, and kNever falls through to false.
bool Due(When when, bool changed) {
    return when == When::kAlways || (when == When::kChanged && changed);
}

// Refreshed and applied when changed; OK and Apply do nothing further.
constexpr CD3DShapePage::Rules kLiveOnlyRules = {{When::kNever, When::kNever, When::kNever},
                                                 {When::kChanged, When::kChanged, When::kChanged}};
// The cube, spiral and torus: a live write releases a GL object's graphics every time.
constexpr CD3DShapePage::Rules kRebuildingRules = {{When::kNever, When::kChanged, When::kNever},
                                                   {When::kChanged, When::kAlways, When::kChanged}};
// The two halves are equal, so a live write of the cylinder page is followed by the same steps as
// one from OK or Apply.
constexpr CD3DShapePage::Rules kCylinderRules = {{When::kChanged, When::kChanged, When::kAlways},
                                                 {When::kChanged, When::kChanged, When::kAlways}};
// The circle has no live handler.
constexpr CD3DShapePage::Rules kCircleRules = {{When::kChanged, When::kChanged, When::kNever},
                                               {When::kChanged, When::kChanged, When::kNever}};

// These limits go into the rows of the cylinder, circle and cone pages. The spiral and torus rows
// carry none; their counts are bounded from below in Correct.
constexpr int kMinCircleElements = 3;
constexpr int kMaxCircleElements = 3600;

// A page's rows walked for the page of its own class.
template <class Page, const auto& rows> void ExchangeShapeRows(CDataExchange* dx, CD3DShapePage& page) {
    // The cast is unchecked. It holds because each constructor passes the instantiation made for
    // its own class, and the common base signature is what lets CD3DShapePage keep it as a plain
    // function pointer. The table is a template argument, so its length is known from its type.
    ExchangeDialogRows(dx, static_cast<Page&>(page), rows);
}

// The shape pages' controls and the members they show.
constexpr DialogRowKind kShapeRowNumber = DialogRowKind::kNumber;
constexpr DialogRowKind kShapeRowInteger = DialogRowKind::kInteger;
constexpr DialogRowKind kShapeRowCheck = DialogRowKind::kCheck;
constexpr DialogRowKind kShapeRowRadio = DialogRowKind::kRadio;

using ShapeCylinderPage = CCilinderPropertyPage;
// Int members stand in the third column and double members in the fourth, which is why number rows
// have a nullptr before their member. The same rows serve both scene kinds, so the hidden controls
// are exchanged too. A radio row names the first button of its group, and the member holds the
// index counted from that button.
const DialogRow<ShapeCylinderPage> kCylinderPageRows[] = {
    {ShapeCylinderPage::kCircleElements, kShapeRowInteger, &ShapeCylinderPage::m_circleElements, nullptr,
     kMinCircleElements, kMaxCircleElements},
    {ShapeCylinderPage::kClosed, kShapeRowCheck, &ShapeCylinderPage::m_closed},
    {ShapeCylinderPage::kLowerRadius, kShapeRowNumber, nullptr, &ShapeCylinderPage::m_lowerRadius},
    {ShapeCylinderPage::kUpperRadius, kShapeRowNumber, nullptr, &ShapeCylinderPage::m_upperRadius},
    {ShapeCylinderPage::kHeight, kShapeRowNumber, nullptr, &ShapeCylinderPage::m_height},
    {ShapeCylinderPage::kLowerClosed, kShapeRowCheck, &ShapeCylinderPage::m_lowerClosed},
    {ShapeCylinderPage::kUpperClosed, kShapeRowCheck, &ShapeCylinderPage::m_upperClosed},
    {ShapeCylinderPage::kBottom, kShapeRowRadio, &ShapeCylinderPage::m_origin},
    {ShapeCylinderPage::kOutside, kShapeRowRadio, &ShapeCylinderPage::m_shownSides},
};
using ShapeCirclePage = CD3DCirclePropertyPage;
const DialogRow<ShapeCirclePage> kCirclePageRows[] = {
    {ShapeCirclePage::kCircleElements, kShapeRowInteger, &ShapeCirclePage::m_circleElements, nullptr,
     kMinCircleElements, kMaxCircleElements},
};
using ShapeConePage = CD3DConePropertyPage;
const DialogRow<ShapeConePage> kConePageRows[] = {
    {ShapeConePage::kCircleElements, kShapeRowInteger, &ShapeConePage::m_circleElements, nullptr,
     kMinCircleElements, kMaxCircleElements},
    {ShapeConePage::kClosed, kShapeRowCheck, &ShapeConePage::m_closed},
};
using ShapeCubePage = CD3DCubePropertyPage;
// The rib length is a double in the page for both scene kinds; the legacy cube's narrower field is
// dealt with in StoreLegacy.
const DialogRow<ShapeCubePage> kCubePageRows[] = {
    {ShapeCubePage::kRibLength, kShapeRowNumber, nullptr, &ShapeCubePage::m_ribLength},
    {ShapeCubePage::kBottom, kShapeRowRadio, &ShapeCubePage::m_origin},
    {ShapeCubePage::kOutside, kShapeRowRadio, &ShapeCubePage::m_shownSides},
};
using ShapeSpherePage = CD3DSpherePropertyPage;
// The member belongs to the choice page base, and a pointer to a base member converts to one of
// the derived page, so the row needs no member of its own.
const DialogRow<ShapeSpherePage> kSpherePageRows[] = {
    {ShapeSpherePage::kOutside, kShapeRowRadio, &ShapeSpherePage::m_choice},
};
using ShapeSpiralPage = CD3DSpiralPropertyPage;
// The numbers and counts are taken without limits here. The page's Correct runs after the transfer
// and replaces the values that cannot be used, for example fewer than 2 segments.
const DialogRow<ShapeSpiralPage> kSpiralPageRows[] = {
    {ShapeSpiralPage::kHeight, kShapeRowNumber, nullptr, &ShapeSpiralPage::m_height},
    {ShapeSpiralPage::kSpiralRadius, kShapeRowNumber, nullptr, &ShapeSpiralPage::m_spiralRadius},
    {ShapeSpiralPage::kTubeRadius, kShapeRowNumber, nullptr, &ShapeSpiralPage::m_tubeRadius},
    {ShapeSpiralPage::kTurns, kShapeRowNumber, nullptr, &ShapeSpiralPage::m_turns},
    {ShapeSpiralPage::kSegments, kShapeRowInteger, &ShapeSpiralPage::m_segments},
    {ShapeSpiralPage::kCircleElements, kShapeRowInteger, &ShapeSpiralPage::m_circleElements},
    {ShapeSpiralPage::kBottom, kShapeRowRadio, &ShapeSpiralPage::m_origin},
};
using ShapeSquarePage = CD3DSquarePropertyPage;
// The group starts at the corner button, so index 0 means the corner, as StoreCorner expects.
const DialogRow<ShapeSquarePage> kSquarePageRows[] = {
    {ShapeSquarePage::kCorner, kShapeRowRadio, &ShapeSquarePage::m_choice},
};
using ShapeTorusPage = CTorusPropertyPage;
// No row has limits, as for the spiral; the torus page's own Correct handles low values.
const DialogRow<ShapeTorusPage> kTorusPageRows[] = {
    {ShapeTorusPage::kTorusRadius, kShapeRowNumber, nullptr, &ShapeTorusPage::m_torusRadius},
    {ShapeTorusPage::kTubeRadius, kShapeRowNumber, nullptr, &ShapeTorusPage::m_tubeRadius},
    {ShapeTorusPage::kSegments, kShapeRowInteger, &ShapeTorusPage::m_segments},
    {ShapeTorusPage::kCircleElements, kShapeRowInteger, &ShapeTorusPage::m_circleElements},
};
// One member of a fields page and the field of each scene kind's object that it is: a number, a
// count, or an origin flag shown as its radio index.
enum class ShapeFieldKind { kNumber, kCount, kOrigin };
// A row uses one of two triples: the double pointers for kNumber, the int pointers for kCount and
// kOrigin. The other triple stays null.
template <class Page, class Legacy, class GL> struct ShapeField {
    // Decides which triple is dereferenced, so it must match the pointers given in the row;
    // following a null member pointer is undefined behavior.
    ShapeFieldKind kind;
    // The page's member, then the same quantity in the legacy object and in the GL object.
    double Page::*number = nullptr;
    double Legacy::*legacyNumber = nullptr;
    double GL::*glNumber = nullptr;
    // The int triple in the same order. A row that uses it must fill the three double places with
    // nullptr first, because the initializer goes by position.
    int Page::*count = nullptr;
    int Legacy::*legacyCount = nullptr;
    int GL::*glCount = nullptr;
};

// The fields of one scene kind's object (`number` and `count` pick the kind's members of the rows)
// into the page's members, and back where they differ, in the table's order.
template <class Page, class Object, class Row, size_t N>
void LoadShapeFields(Page& page, const Object& object, const Row (&rows)[N], double Object::*Row::*number,
                     int Object::*Row::*count) {
    // The two member pointers passed in select a column of the table, legacy or GL, so one loop
    // serves both scene kinds.
    for (const Row& row : rows) {
        if (row.kind == ShapeFieldKind::kNumber) {
            // Two steps: row.*number picks the row's pointer for this scene kind, and object.*
            // then follows that pointer into the object.
            page.*(row.number) = object.*(row.*number);
        } else {
            // Counts and origins are both ints in the object, so they share the read and differ
            // only in how the value is shown: a count of 12 stays 12, while an origin flag of 12
            // becomes index 1.
            const int value = object.*(row.*count);
            page.*(row.count) = row.kind == ShapeFieldKind::kOrigin ? OriginIndex(value) : value;
        }
    }
}
// The reverse of LoadShapeFields, with the same choice of column. The page is const here, so
// corrections to its members have to be made before this runs.
template <class Page, class Object, class Row, size_t N>
bool StoreShapeFields(const Page& page, Object& object, const Row (&rows)[N], double Object::*Row::*number,
                      int Object::*Row::*count) {
    // Collected with |= and not with ||, because || would stop calling the stores after the first
    // change. If both the height and the turns were edited, the turns would then be lost.
    bool changed = false;
    for (const Row& row : rows) {
        if (row.kind == ShapeFieldKind::kNumber)
            changed |= Store(object.*(row.*number), page.*(row.number));
        else if (row.kind == ShapeFieldKind::kCount)
            changed |= Store(object.*(row.*count), page.*(row.count));
        else
            changed |= StoreOriginFlag(object.*(row.*count), page.*(row.count));
    }
    // True when at least one field was written; WriteBack uses this to decide on the refresh.
    return changed;
}

// A fields page's functions over its table.
template <class Page, class Legacy, class GL, const auto& rows> struct ShapeFieldTransfer {
    using Row = ShapeField<Page, Legacy, GL>;
    // The casts are unchecked. They hold because SetObject keeps only an object of the page's own
    // kind, and because the constructor passes the functions made for its own page class.
    static void LoadLegacy(CD3DShapePage& page, D3DBasicObject& object) {
        LoadShapeFields(static_cast<Page&>(page), static_cast<Legacy&>(object), rows, &Row::legacyNumber,
                        &Row::legacyCount);
    }
    static void LoadGL(CD3DShapePage& page, GLBasicObject& object) {
        LoadShapeFields(static_cast<Page&>(page), static_cast<GL&>(object), rows, &Row::glNumber, &Row::glCount);
    }
    // Passes on whether any field differed, the result WriteBack expects from a StoreLegacy.
    static bool StoreLegacy(CD3DShapePage& page, D3DBasicObject& object) {
        return StoreShapeFields(static_cast<Page&>(page), static_cast<Legacy&>(object), rows, &Row::legacyNumber,
                                &Row::legacyCount);
    }
    static bool StoreGL(CD3DShapePage& page, GLBasicObject& object) {
        return StoreShapeFields(static_cast<Page&>(page), static_cast<GL&>(object), rows, &Row::glNumber,
                                &Row::glCount);
    }
    // The four functions bundled for the constructor of CD3DShapeFieldsPage, so a page with
    // one-to-one fields needs only a table and no load or store code of its own.
    static constexpr CD3DShapeFieldsPage::Fields kFields = {&LoadLegacy, &LoadGL, &StoreLegacy, &StoreGL};
};

using SpiralField = ShapeField<ShapeSpiralPage, D3DSpiral, GLSpiral>;
constexpr ShapeFieldKind kFieldNumber = ShapeFieldKind::kNumber;
constexpr ShapeFieldKind kFieldCount = ShapeFieldKind::kCount;
// Pairs each page member with its field in both spiral classes, whose names differ in places, such
// as SpiralHeight and Height. A row added here also needs a control row in kSpiralPageRows, or the
// member would be stored without ever being edited.
const SpiralField kSpiralFields[] = {
    {kFieldNumber, &ShapeSpiralPage::m_height, &D3DSpiral::SpiralHeight, &GLSpiral::Height},
    {kFieldNumber, &ShapeSpiralPage::m_spiralRadius, &D3DSpiral::SpiralRadius, &GLSpiral::SpiralRadius},
    {kFieldNumber, &ShapeSpiralPage::m_tubeRadius, &D3DSpiral::TubeRadius, &GLSpiral::TubeRadius},
    {kFieldNumber, &ShapeSpiralPage::m_turns, &D3DSpiral::NrTurns, &GLSpiral::NrTurns},
    {kFieldCount, nullptr, nullptr, nullptr, &ShapeSpiralPage::m_segments, &D3DSpiral::SpiralSegments,
     &GLSpiral::Segments},
    {kFieldCount, nullptr, nullptr, nullptr, &ShapeSpiralPage::m_circleElements, &D3DSpiral::PointsPerSegment,
     &GLSpiral::PointsPerSegment},
    {ShapeFieldKind::kOrigin, nullptr, nullptr, nullptr, &ShapeSpiralPage::m_origin, &D3DSpiral::CenterInOrigin,
     &GLSpiral::CenterInOrigin},
};
using TorusField = ShapeField<ShapeTorusPage, D3DTorus, GLTorus>;
// The torus has no origin row, since its page offers no origin choice.
const TorusField kTorusFields[] = {
    {kFieldNumber, &ShapeTorusPage::m_torusRadius, &D3DTorus::TorusRadius, &GLTorus::TorusRadius},
    {kFieldNumber, &ShapeTorusPage::m_tubeRadius, &D3DTorus::TubeRadius, &GLTorus::TubeRadius},
    {kFieldCount, nullptr, nullptr, nullptr, &ShapeTorusPage::m_segments, &D3DTorus::TorusSegments,
     &GLTorus::Segments},
    {kFieldCount, nullptr, nullptr, nullptr, &ShapeTorusPage::m_circleElements, &D3DTorus::PointsPerSegment,
     &GLTorus::PointsPerSegment},
};

using ShapeFileChildPage = CD3DXFileChildObjectPropertyPage;
const DialogRow<ShapeFileChildPage> kFileChildPageRows[] = {
    {ShapeFileChildPage::kOverrideColor, kShapeRowCheck, &ShapeFileChildPage::m_overrideColor},
};

} // namespace

// The base ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DShapePage, CD3DObjectPage)
ON_BN_CLICKED(CD3DShapePage::kHelpButton, &CD3DShapePage::OnHelp)
END_MESSAGE_MAP()

CD3DShapePage::CD3DShapePage(UINT id, int legacy, int gl, const wchar_t* topic, int kind, const Rules& with,
                             Exchange rows)
    : CD3DObjectPage(id), legacyKind(legacy), glKind(gl), helpTopic(topic), helpKind(kind), rules(with),
      exchange(rows) {}

// A choice is written at once by a click and refreshed when it changed.
CD3DShapeChoicePage::CD3DShapeChoicePage(UINT id, int legacy, int gl, const wchar_t* topic, int firstChoice,
                                         Exchange rows, const ChoiceField& of)
    : CD3DShapePage(id, legacy, gl, topic, 2, kLiveOnlyRules, rows), m_choice(firstChoice), field(of) {}

// Numbers, counts and origins that are the object's fields one to one; help kind 2.
CD3DShapeFieldsPage::CD3DShapeFieldsPage(UINT id, int legacy, int gl, const wchar_t* topic, const Rules& with,
                                         Exchange rows, const Fields& of)
    : CD3DShapePage(id, legacy, gl, topic, 2, with, rows), fields(of) {}

// Used in both directions: UpdateData(TRUE) fills the members from the controls and
// UpdateData(FALSE) shows them. The row function given to the constructor does the part that
// belongs to the derived page.
void CD3DShapePage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    exchange(dx, *this);
}

// An object of another kind is passed on as null, so the page loads and writes nothing for it. The
// unchecked casts in the derived pages' load and store functions depend on this filter.
void CD3DShapePage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object && object->GetKind() == legacyKind ? object : nullptr, of, sheet);
}

// The same filter for GL objects. The cone and geometry-file pages give -1 as their GL kind and
// have no GL load or store of their own.
void CD3DShapePage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object && object->GetKind() == glKind ? object : nullptr, of, sheet);
}

// The order matters: the base sets up the dialog first, then the object fills the members, then
// the controls are fitted to the scene kind, and only the last step shows the members in the
// controls.
BOOL CD3DShapePage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    if (d3dObject) LoadLegacy();
    // A GL object is read under the locks its drawings take; when they are not had (a run holds the
    // model longer than the wait), as it stands, as a legacy object is read.
    if (glObject && !(objectSheet && objectSheet->ReadObject(SheetLock::kSimulation, [this] { LoadGL(); })))
        LoadGL();
    // Runs after the load and before the values are shown, when the page's controls already exist
    // and can be hidden or disabled.
    ShowForKind();
    return UpdateData(FALSE);
}

// Carries the controls' values into the object: read the controls, correct the members, store them
// under the sheet's lock, then refresh as the rule asks. False means either that nothing differed
// or that the write did not take place; the two cases are not told apart.
bool CD3DShapePage::WriteBack(bool live) {
    // Without a window there are no controls to read. A property page gets its window when it is
    // first shown, so a page the user never opened leaves the object alone.
    if ((!d3dObject && !glObject) || !objectSheet || !GetSafeHwnd()) return false;
    // Live writes and those from OK or Apply have separate rules. With kLiveOnlyRules an edit
    // first picked up by OK is stored but brings no refresh from here.
    const Refresh& rule = live ? rules.live : rules.ok;
    // Declared outside the block because it is set within the write and still needed once the lock
    // has been given up.
    bool changed = false;
    {
        // The lock first: without it nothing is read from the controls either, and the next
        // write-back tries again.
        SceneDialogLock guard(model, false, SIMULATION_DIALOG_SOURCE);
        // Leaving here keeps the user's input in the controls, since no transfer has happened yet.
        if (!guard.Held()) return false;
        // A control whose text cannot be converted makes the transfer fail, and then no field is
        // stored, not even the valid ones. Pages that set ignoreTransferFailure go on with the
        // members as they are.
        if (!UpdateData(TRUE) && !ignoreTransferFailure) return false;
        // The controls are rewritten only when a member was replaced, so the boxes agree with what
        // is stored: a spiral given 1 segment shows 8 afterwards.
        if (Correct()) UpdateData(FALSE);
        // The store and the object's refresh share one callback, so both happen under the same
        // lock and no reader using that lock sees new fields with the old graphics still in place.
        const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
            if (glObject) {
                // The fields are stored first, because the result decides whether the graphics are
                // released.
                changed = StoreGL();
                if (Due(rule.gl, changed)) glObject->ReleaseGLResources();
            } else {
                changed = StoreLegacy();
                if (Due(rule.legacy, changed)) d3dObject->UpdateObject();
            }
        });
        // When the write was not carried out there is nothing to apply, and AfterLiveWrite is
        // skipped as well.
        if (!written) return false;
    }
    // Placed after the block, so the model lock taken by the guard has already been released when
    // the sheet applies the changes.
    if (Due(rule.apply, changed)) objectSheet->ApplyChanges();
    // Called after a completed live write even if no field differed, but not after one of the
    // early returns.
    if (live) AfterLiveWrite();
    return changed;
}

// The result of the write is not used: a write-back that could not take place does not stop the
// base from handling Apply.
BOOL CD3DShapePage::OnApply() {
    WriteBack(false);
    return CD3DObjectPage::OnApply();
}

// The write comes before the base's OnOK, while the controls can still be read.
void CD3DShapePage::OnOK() {
    WriteBack(false);
    CD3DObjectPage::OnOK();
}

void CD3DShapePage::OnHelp() {
    ShowHelpTopic(helpTopic, helpKind);
}

// Cylinder ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCilinderPropertyPage, CD3DShapePage)
ON_EN_SETFOCUS(CCilinderPropertyPage::kCircleElements, &CCilinderPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CCilinderPropertyPage::kLowerRadius, &CCilinderPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CCilinderPropertyPage::kUpperRadius, &CCilinderPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CCilinderPropertyPage::kHeight, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kClosed, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kLowerClosed, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kUpperClosed, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kBottom, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kCenter, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kOutside, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kInside, &CCilinderPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CCilinderPropertyPage::kInsideAndOutside, &CCilinderPropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

CCilinderPropertyPage::CCilinderPropertyPage()
    : CD3DShapePage(IDD, kD3DKindCylinder, GLBasicObject::kCylinder, L"3DAnimationCylinder.htm", 3,
                    kCylinderRules, &ExchangeShapeRows<ShapeCylinderPage, kCylinderPageRows>) {}

// Radii, height and end flags are not loaded, because the legacy cylinder has none; StoreLegacy
// does not write them either, so whatever those members hold has no effect.
void CCilinderPropertyPage::LoadLegacy() {
    const auto& cylinder = *static_cast<D3DCilinder*>(d3dObject);
    m_circleElements = cylinder.CircleElements;
    m_closed = cylinder.ClosedCircle;
    m_origin = OriginIndex(cylinder.CenterInOrigin);
    m_shownSides = InnerSideIndex(cylinder.ShowInnerSide);
}

// SideMode is already the three-valued index and is taken unchanged, unlike the legacy flag, which
// is mapped to 0 or 2. The single closed flag belongs to the legacy cylinder and is not loaded.
void CCilinderPropertyPage::LoadGL() {
    const auto& cylinder = *static_cast<GLCylinder*>(glObject);
    m_circleElements = cylinder.Accuracy;
    m_lowerRadius = cylinder.LowerRadius;
    m_upperRadius = cylinder.UpperRadius;
    m_height = cylinder.Height;
    m_lowerClosed = cylinder.LowerClosed;
    m_upperClosed = cylinder.UpperClosed;
    m_origin = OriginIndex(cylinder.CenterInOrigin);
    m_shownSides = cylinder.SideMode;
}

void CCilinderPropertyPage::ShowForKind() {
    // The GL cylinder has a flag for each end, so the one common check box is hidden.
    if (glObject) ShowControl(kClosed, false);
    if (!d3dObject) return;
    // A legacy cylinder has no radii, height or closed ends of its own, and no inside alone.
    for (int id : {kLowerRadius, kUpperRadius, kLowerRadiusLabel, kUpperRadiusLabel, kUpperClosed,
                   kLowerClosed, kHeight, kHeightLabel})
        ShowControl(id, false);
    // The button stays visible but cannot be chosen; StoreInnerSide would ignore its index 1.
    EnableControl(kInside, false);
}

// Writes just the four members that LoadLegacy fills. The first store initializes the result and
// the others add to it with |=, so each one runs whatever the earlier ones returned.
bool CCilinderPropertyPage::StoreLegacy() {
    auto& cylinder = *static_cast<D3DCilinder*>(d3dObject);
    bool changed = Store(cylinder.CircleElements, m_circleElements);
    changed |= Store(cylinder.ClosedCircle, m_closed);
    changed |= StoreOriginFlag(cylinder.CenterInOrigin, m_origin);
    changed |= StoreInnerSide(cylinder.ShowInnerSide, m_shownSides);
    return changed;
}

// The counterpart of the GL load. StoreThreeValued is used for the sides because here index 1, the
// inside alone, is a value the object can hold.
bool CCilinderPropertyPage::StoreGL() {
    auto& cylinder = *static_cast<GLCylinder*>(glObject);
    bool changed = Store(cylinder.Accuracy, m_circleElements);
    changed |= Store(cylinder.LowerRadius, m_lowerRadius);
    changed |= Store(cylinder.UpperRadius, m_upperRadius);
    changed |= Store(cylinder.Height, m_height);
    changed |= Store(cylinder.LowerClosed, m_lowerClosed);
    changed |= Store(cylinder.UpperClosed, m_upperClosed);
    changed |= StoreOriginFlag(cylinder.CenterInOrigin, m_origin);
    changed |= StoreThreeValued(cylinder.SideMode, m_shownSides);
    return changed;
}

// Circle -----------------------------------------------------------------------------------------------

CD3DCirclePropertyPage::CD3DCirclePropertyPage()
    : CD3DShapePage(IDD, kD3DKindCircle, GLBasicObject::kCircle, L"3DAnimationCircle.htm", 2, kCircleRules,
                    &ExchangeShapeRows<ShapeCirclePage, kCirclePageRows>) {}

// The circle's single count is called CircleElements in the legacy object and Accuracy in the GL
// object; the page uses one member for both.
void CD3DCirclePropertyPage::LoadLegacy() {
    m_circleElements = static_cast<D3DCircle*>(d3dObject)->CircleElements;
}
void CD3DCirclePropertyPage::LoadGL() {
    m_circleElements = static_cast<GLCircle*>(glObject)->Accuracy;
}
bool CD3DCirclePropertyPage::StoreLegacy() {
    return Store(static_cast<D3DCircle*>(d3dObject)->CircleElements, m_circleElements);
}
bool CD3DCirclePropertyPage::StoreGL() {
    return Store(static_cast<GLCircle*>(glObject)->Accuracy, m_circleElements);
}

// Cone -------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DConePropertyPage, CD3DShapePage)
ON_EN_SETFOCUS(CD3DConePropertyPage::kCircleElements, &CD3DConePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DConePropertyPage::kClosed, &CD3DConePropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

CD3DConePropertyPage::CD3DConePropertyPage()
    : CD3DShapePage(IDD, kD3DKindCone, -1, L"3DAnimationCone.htm", 2, kLiveOnlyRules,
                    &ExchangeShapeRows<ShapeConePage, kConePageRows>) {}

// The cone page gives no GL kind to its base, so this load and the store below are its only pair.
void CD3DConePropertyPage::LoadLegacy() {
    const auto& cone = *static_cast<D3DCone*>(d3dObject);
    m_circleElements = cone.CircleElements;
    m_closed = cone.ClosedCone;
}

bool CD3DConePropertyPage::StoreLegacy() {
    auto& cone = *static_cast<D3DCone*>(d3dObject);
    bool changed = Store(cone.CircleElements, m_circleElements);
    // Must stay |= so that a changed count is not forgotten when the closed flag is unchanged.
    changed |= Store(cone.ClosedCone, m_closed);
    return changed;
}

// Cube -------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DCubePropertyPage, CD3DShapePage)
ON_EN_KILLFOCUS(CD3DCubePropertyPage::kRibLength, &CD3DCubePropertyPage::OnBoxLeft)
ON_BN_CLICKED(CD3DCubePropertyPage::kBottom, &CD3DCubePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DCubePropertyPage::kCorner, &CD3DCubePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DCubePropertyPage::kCenter, &CD3DCubePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DCubePropertyPage::kOutside, &CD3DCubePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DCubePropertyPage::kInside, &CD3DCubePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DCubePropertyPage::kInsideAndOutside, &CD3DCubePropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

CD3DCubePropertyPage::CD3DCubePropertyPage()
    : CD3DShapePage(IDD, kD3DKindCube, GLBasicObject::kCube, L"3DAnimationCube.htm", 2, kRebuildingRules,
                    &ExchangeShapeRows<ShapeCubePage, kCubePageRows>) {}

// The rib length is widened from the legacy cube's float without loss, so narrowing it again on
// the way back gives the same number and an untouched page reports no change.
void CD3DCubePropertyPage::LoadLegacy() {
    const auto& cube = *static_cast<D3DCube*>(d3dObject);
    m_ribLength = cube.RibLength;
    m_origin = CubeOriginIndex(cube.CubeCenter);
    m_shownSides = InnerSideIndex(cube.ShowInnerSide);
}

void CD3DCubePropertyPage::LoadGL() {
    const auto& cube = *static_cast<GLCube*>(glObject);
    m_ribLength = cube.RibLength;
    m_origin = CubeOriginIndex(cube.CubeCenter);
    m_shownSides = InnerSideIndex(cube.ShowInnerSide);
}

// Differs from StoreGL only in the rib length, which must be narrowed before the comparison. The
// origin goes over as a full index 0 to 2, while the sides are reduced to a flag.
bool CD3DCubePropertyPage::StoreLegacy() {
    auto& cube = *static_cast<D3DCube*>(d3dObject);
    bool changed = StoreNarrowed(cube.RibLength, m_ribLength);
    changed |= StoreThreeValued(cube.CubeCenter, m_origin);
    changed |= StoreInnerSide(cube.ShowInnerSide, m_shownSides);
    return changed;
}

// The GL cube keeps the rib length as a double, so the page's value is compared and stored at full
// precision.
bool CD3DCubePropertyPage::StoreGL() {
    auto& cube = *static_cast<GLCube*>(glObject);
    bool changed = Store(cube.RibLength, m_ribLength);
    changed |= StoreThreeValued(cube.CubeCenter, m_origin);
    changed |= StoreInnerSide(cube.ShowInnerSide, m_shownSides);
    return changed;
}

// Sphere -----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DSpherePropertyPage, CD3DShapePage)
ON_BN_CLICKED(CD3DSpherePropertyPage::kOutside, &CD3DSpherePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DSpherePropertyPage::kInside, &CD3DSpherePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DSpherePropertyPage::kInsideAndOutside, &CD3DSpherePropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

// The sphere's shown sides are the index.
const CD3DShapeChoicePage::ChoiceField kSphereSides = {
    [](D3DBasicObject& o) { return static_cast<D3DSphere&>(o).ShowSides; },
    [](GLBasicObject& o) { return static_cast<GLSphere&>(o).SideMode; },
    [](D3DBasicObject& o, int choice) { return StoreThreeValued(static_cast<D3DSphere&>(o).ShowSides, choice); },
    [](GLBasicObject& o, int choice) { return StoreThreeValued(static_cast<GLSphere&>(o).SideMode, choice); },
};

// The 0 is the choice held until an object is loaded, which is the first button, "Outside". The
// stored field has three values, so "Inside" can be chosen and kept here, unlike for a cube.
CD3DSpherePropertyPage::CD3DSpherePropertyPage()
    : CD3DShapeChoicePage(IDD, kD3DKindSphere, GLBasicObject::kSphere, L"3DAnimationSphere.htm", 0,
                          &ExchangeShapeRows<ShapeSpherePage, kSpherePageRows>, kSphereSides) {}

// Spiral -----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DSpiralPropertyPage, CD3DShapePage)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kHeight, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kSpiralRadius, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kTubeRadius, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kTurns, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kSegments, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CD3DSpiralPropertyPage::kCircleElements, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DSpiralPropertyPage::kBottom, &CD3DSpiralPropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DSpiralPropertyPage::kCenter, &CD3DSpiralPropertyPage::OnLiveWrite)
// The sheet sends its help command to the active page.
ON_COMMAND(ID_HELP, &CD3DSpiralPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DSpiralPropertyPage::CD3DSpiralPropertyPage()
    : CD3DShapeFieldsPage(IDD, kD3DKindSpiral, GLBasicObject::kSpiral, L"3DAnimationSpiral.htm", kRebuildingRules,
                          &ExchangeShapeRows<ShapeSpiralPage, kSpiralPageRows>,
                          ShapeFieldTransfer<ShapeSpiralPage, D3DSpiral, GLSpiral, kSpiralFields>::kFields) {}

// WriteBack calls this between reading the controls and storing the members, so the object
// receives the corrected values. A true result makes it show them in the boxes too.
bool CD3DSpiralPropertyPage::Correct() {
    // Each test fails for a NaN, which stays.
    Corrections correct;
    // A negative number of turns loses its sign, so -3 becomes 3; zero is accepted.
    correct(m_turns, m_turns < 0, -m_turns);
    // Radii are not mirrored: zero or any negative value, such as -2, is replaced by the fixed
    // default.
    correct(m_spiralRadius, m_spiralRadius <= 0, 0.5);
    correct(m_tubeRadius, m_tubeRadius <= 0, 0.05);
    // Handled like the turns: -4 becomes 4, and a height of 0 stays.
    correct(m_height, m_height < 0, -m_height);
    // The two counts share the lower limit of 2 but not the replacement: 1 segment becomes 8,
    // while 1 circle element becomes 2. There is no upper limit.
    correct(m_segments, m_segments < 2, 8);
    correct(m_circleElements, m_circleElements < 2, 2);
    return correct.any;
}

// Square -----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DSquarePropertyPage, CD3DShapePage)
ON_BN_CLICKED(CD3DSquarePropertyPage::kCorner, &CD3DSquarePropertyPage::OnLiveWrite)
ON_BN_CLICKED(CD3DSquarePropertyPage::kCenter, &CD3DSquarePropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

// The square's origin: "Corner" (0) while the corner flag is set, else "Center" (1).
const CD3DShapeChoicePage::ChoiceField kSquareOrigin = {
    [](D3DBasicObject& o) { return static_cast<D3DSquare&>(o).CornerInOrigin ? 0 : 1; },
    [](GLBasicObject& o) { return static_cast<GLSquare&>(o).CornerInOrigin ? 0 : 1; },
    [](D3DBasicObject& o, int choice) { return StoreCorner(static_cast<D3DSquare&>(o).CornerInOrigin, choice); },
    [](GLBasicObject& o, int choice) { return StoreCorner(static_cast<GLSquare&>(o).CornerInOrigin, choice); },
};

// The 1 is the choice held until an object is loaded, "Center", which corresponds to a cleared
// corner flag.
CD3DSquarePropertyPage::CD3DSquarePropertyPage()
    : CD3DShapeChoicePage(IDD, kD3DKindSquare, GLBasicObject::kSquare, L"3DAnimationSquare.htm", 1,
                          &ExchangeShapeRows<ShapeSquarePage, kSquarePageRows>, kSquareOrigin) {}

// Torus ------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTorusPropertyPage, CD3DShapePage)
ON_EN_SETFOCUS(CTorusPropertyPage::kTubeRadius, &CTorusPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CTorusPropertyPage::kSegments, &CTorusPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CTorusPropertyPage::kCircleElements, &CTorusPropertyPage::OnLiveWrite)
ON_EN_SETFOCUS(CTorusPropertyPage::kTorusRadius, &CTorusPropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

CTorusPropertyPage::CTorusPropertyPage()
    : CD3DShapeFieldsPage(IDD, kD3DKindTorus, GLBasicObject::kTorus, L"3DAnimationTorus.htm", kRebuildingRules,
                          &ExchangeShapeRows<ShapeTorusPage, kTorusPageRows>,
                          ShapeFieldTransfer<ShapeTorusPage, D3DTorus, GLTorus, kTorusFields>::kFields) {}

// The same limits and replacements as the spiral's radii and counts. The torus has no turns or
// height, so no value is mirrored here, and a NaN radius passes these tests as well.
bool CTorusPropertyPage::Correct() {
    Corrections correct;
    correct(m_torusRadius, m_torusRadius <= 0, 0.5);
    correct(m_tubeRadius, m_tubeRadius <= 0, 0.05);
    correct(m_segments, m_segments < 2, 8);
    correct(m_circleElements, m_circleElements < 2, 2);
    return correct.any;
}

// Geometry-file sub-object -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CD3DXFileChildObjectPropertyPage, CD3DShapePage)
ON_BN_CLICKED(CD3DXFileChildObjectPropertyPage::kOverrideColor,
              &CD3DXFileChildObjectPropertyPage::OnLiveWrite)
END_MESSAGE_MAP()

CD3DXFileChildObjectPropertyPage::CD3DXFileChildObjectPropertyPage()
    : CD3DShapePage(IDD, kD3DKindXFileChild, -1, L"3DAnimationXFilesChildObject.htm", 2, kLiveOnlyRules,
                    &ExchangeShapeRows<ShapeFileChildPage, kFileChildPageRows>) {
    // Lets WriteBack continue after a failed UpdateData(TRUE) and store the check box member as it
    // stands.
    ignoreTransferFailure = true;
}

// Calls the grandparent's version and so bypasses CD3DShapePage::OnInitDialog. Loading and showing
// are left to Reload, which reads the legacy object under the sheet's lock.
BOOL CD3DXFileChildObjectPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    Reload();
    return TRUE;
}

void CD3DXFileChildObjectPropertyPage::Reload() {
    if (!d3dObject || !objectSheet) return;
    auto* child = static_cast<D3DXFileChildObject*>(d3dObject);
    // The value is read into a local first, so the page's member changes only after the read has
    // succeeded.
    int value = 0;
    // When the read is not carried out, the member and the check box keep what they had.
    if (!objectSheet->ReadObject(SheetLock::kSimulation, [&] { value = child->OverrideColor; })) return;
    m_overrideColor = value;
    // Shown after the read has returned, outside its callback.
    UpdateData(FALSE);
}

// The color override is the one field this page writes; it reports a change only when the check
// box differs from the object.
bool CD3DXFileChildObjectPropertyPage::StoreLegacy() {
    return Store(static_cast<D3DXFileChildObject*>(d3dObject)->OverrideColor, m_overrideColor);
}
