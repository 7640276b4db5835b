// The representation sheet on the double pendulum's representations, run
// through the UI driver: the general page's colour, transparency, frame and
// locks, the kind combo with the replacement of the object, the block and
// cylinder pages, and the pictures of the three pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoublePendulum.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "multibody/Primitive3DObject.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLMesh.h"
#include "scene/GLManager.h"
#include "scene/GLObjectTable.h"
#include "testing/ImageCompare.h"
#include "testing/LogCapture.h"
#include "testing/TabTexts.h"
#include "testing/TestData.h"

namespace {

using namespace dialogs_test;
using General = CGen3DPropsPropPage;
using Tabs = std::vector<std::wstring>;

// Every script for the sheet uses this caption, and it is the same for all kinds of object.
constexpr const wchar_t* kReprCaption = L"3D Representation";

// The handle is null until the page has a window, so the tests ask for it inside a step, while the
// sheet is open.
HWND ReprPageWindow(CPropertyPage& page) { return page.GetSafeHwnd(); }

int ReprSliderPosition(HWND page) {
    return static_cast<int>(::SendMessageW(user::Control(page, General::kSlider), TBM_GETPOS, 0, 0));
}
// The combo answers CB_ERR, which is -1, when no entry is selected. The frame test relies on that
// value.
int ReprComboSelection(HWND page, int id) {
    return static_cast<int>(::SendMessageW(user::Control(page, id), CB_GETCURSEL, 0, 0));
}
// A COLORREF keeps red in its lowest byte, so index 0 is red, 1 green and 2 blue. For 0x007FFF the
// three results are 255, 127 and 0.
int ReprByteOf(COLORREF color, int index) { return static_cast<int>((color >> (8 * index)) & 0xFF); }

// The object must be of a mesh kind, as the result of AsMesh is used without a check. The vector
// holds red, green, blue and alpha in that order and is compared exactly.
std::vector<double> ReprColorOf(GLBasicObject* object) {
    double r = 0, g = 0, b = 0, a = 0;
    object->AsMesh()->GetColorValue().GetValues(r, g, b, a);
    return {r, g, b, a};
}

// One digit for each of the six axes, in order: a lock on axis 2 alone reads "001000". A failed
// comparison then shows which axis differs.
std::string ReprLocks(const GLBasicObject* object) {
    std::string text;
    for (int axis = 0; axis < 6; ++axis)
        text += object->GetLock(axis) ? '1' : '0';
    return text;
}

// The sheet on the object, run with the steps; its result.
INT_PTR RunReprSheet(CRepr3DSheet& sheet, GLBasicObject* object, DoublePendulum& p, std::vector<Step> steps) {
    // The object is handed over before the sheet opens. The sheet stays with the caller, who can
    // ask it for the object afterwards, which may be a new one after a change of kind.
    sheet.SetObject(object, &p.countingEditor);
    return RunModal(sheet, kReprCaption, std::move(steps));
}

// Colour and transparency: shown as bytes and a slider position, written
// back as byte / 255 and position / 100; a colour picked from the palette.
TEST(ReprGeneralPage, ShowsAndWritesColourAndTransparency) {
    // Shown values are cut, not rounded: 0.5 * 255 = 127.5 shows as 127 and is written as 127 /
    // 255 = 0.498..., and an alpha of 0.999 shows as 99 and is written as 0.99. OK writes these
    // shown values even when nobody touched the controls.
    struct Case {
        double red, green, blue, alpha;
        int slider;        // -1: left as shown
        int paletteColor;  // -1: no colour picked
        int shownSlider;
        int shownBytes[3];
        // The -1 entries in the palette row are placeholders, replaced further down by the picked
        // colour.
        double written[4];
    } cases[] = {
        {1.0, 0.5, 0.0, 0.999, -1, -1, 99, {255, 127, 0}, {1.0, 0.4980392156862745, 0.0, 0.99}},
        {0.2, 0.4, 0.6, 1.0, 37, -1, 100, {51, 102, 153}, {0.2, 0.4, 0.6, 0.37}},
        {0.0, 0.0, 0.0, 0.0, 100, -1, 0, {0, 0, 0}, {0.0, 0.0, 0.0, 1.0}},
        {1.0, 1.0, 1.0, 0.5, -1, 12, 50, {255, 255, 255}, {-1, -1, -1, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        DoublePendulum p;
        p.lowerBlock->AsMesh()->GetColorValue().SetValues(c.red, c.green, c.blue, c.alpha);
        CRepr3DSheet sheet;
        int shownSlider = -1;
        COLORREF shownColor = 0;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kReprCaption, {[&](HWND s) {
                                         // The page handle and the shown values are read before
                                         // any control is moved, so they are what the sheet loaded
                                         // from the object.
                                         HWND page = ReprPageWindow(sheet.GetGeneralPage());
                                         shownSlider = ReprSliderPosition(page);
                                         shownColor = sheet.GetGeneralPage().colorButton.GetColor();
                                         if (c.slider >= 0) EXPECT_TRUE(user::SetSliderPos(page, General::kSlider, c.slider));
                                         // This click opens the palette, which is a dialog of its
                                         // own and is answered by the second script.
                                         if (c.paletteColor >= 0) EXPECT_TRUE(user::Click(page, General::kColorButton));
                                         EXPECT_TRUE(user::Click(s, IDOK));
                                     }});
        // Only the row that picks a colour opens the palette, so only that row gets a script for
        // it.
        if (c.paletteColor >= 0)
            driver.Dialog(L"", {[&](HWND palette) {
                              EXPECT_TRUE(user::Click(palette, COXColorPickerCtrl::ColorButtonId(c.paletteColor)));
                          }});
        // The sheet is run by hand instead of through RunReprSheet, because the palette script has
        // to sit in the same driver as the sheet's own.
        sheet.SetObject(p.lowerBlock, &p.countingEditor);
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(sheet.DoModal(), IDOK);
        }
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(shownSlider, c.shownSlider);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ReprByteOf(shownColor, i), c.shownBytes[i]) << i;
        std::vector<double> written = ReprColorOf(p.lowerBlock);
        std::vector<double> expected(c.written, c.written + 4);
        if (c.paletteColor >= 0) {
            // The expected colour is taken from the palette entry itself, each byte divided by
            // 255. The alpha of the row stays, as the palette changes the colour alone.
            const COLORREF picked = COXColorPickerCtrl::GetPaletteColor(c.paletteColor);
            for (int i = 0; i < 3; ++i)
                expected[i] = ReprByteOf(picked, i) / 255.0;
        }
        // Exact equality holds because both sides come from the same kind of division, for example
        // 51 / 255 for 0.2.
        EXPECT_EQ(written, expected);
    }
}

// The kind of the object selects its combo entry; a kind outside the table
// selects none, and applying makes it a block in its place.
TEST(ReprGeneralPage, TheComboShowsTheKindAndAFrameBecomesABlock) {
    DoublePendulum p;
    // The frame goes under the lower block next to the marker, which makes it child 1. The
    // replacement is looked for in that slot.
    GLBasicObject* frame = new GLFrame(p.scene, p.lowerBlock);
    frame->GetPosition().Set(0.25, 0.5, 0.75);
    frame->SetLock(2, 1);
    CRepr3DSheet sheet;
    // Starts at -2 because -1 is a real answer meaning "no entry selected". A step that never ran
    // would thus be noticed.
    int selection = -2;
    Tabs tabs;
    EXPECT_EQ(RunReprSheet(sheet, frame, p,
                       {[&](HWND s) {
                           selection = ReprComboSelection(ReprPageWindow(sheet.GetGeneralPage()), General::kKindCombo);
                           tabs = testing_support::SheetTabTexts(s);
                           user::Click(s, IDOK);
                       }}),
              IDOK);
    EXPECT_EQ(selection, -1);
    // A frame has no kind page, so General stands alone.
    EXPECT_EQ(tabs, (Tabs{L"General"}));
    GLBasicObject* block = sheet.GetObject();
    // OK made a new object, so the checks go through the sheet's object. The old pointer is only
    // compared.
    ASSERT_NE(block, frame);
    EXPECT_EQ(block->GetKind(), GLBasicObject::kCube);
    EXPECT_EQ(block->GetParent(), p.lowerBlock);
    EXPECT_EQ(p.lowerBlock->GetChildObject(1), block);
    EXPECT_EQ(block->GetPosition().GetZ(), 0.75);
    EXPECT_EQ(ReprLocks(block), "111111");  // one lock ticked the box, which locks all six
    EXPECT_EQ(GLReferenceObject::Of(block), nullptr);

    // Lambdas without captures turn into plain function pointers, so one table can hold the
    // makers. Entries 0 and 2 are block and cylinder; the next test uses entry 1 for the sphere.
    const struct {
        GLBasicObject* (*make)(GLScene*);
        int entry;
    } kinds[] = {
        {[](GLScene* s) -> GLBasicObject* { return new GLCube(s, nullptr); }, 0},
        {[](GLScene* s) -> GLBasicObject* { return new GLCylinder(s, nullptr); }, 2},
    };
    for (const auto& k : kinds) {
        GLBasicObject* object = k.make(p.scene);
        CRepr3DSheet shown;
        int entry = -2;
        RunReprSheet(shown, object, p, {[&](HWND s) {
                     entry = ReprComboSelection(ReprPageWindow(shown.GetGeneralPage()), General::kKindCombo);
                     // Cancel is enough, as only the selection made on loading is of interest.
                     user::Click(s, IDCANCEL);
                 }});
        EXPECT_EQ(entry, k.entry);
    }
}

// Block -> Sphere: the sphere takes the block's place in the lower arm's
// element and frame, with its pose, mesh scale, colour and children; the
// block is deleted. The kind page follows the combo at once.
TEST(ReprGeneralPage, AKindChangeReplacesTheObjectInPlace) {
    DoublePendulum p;
    GLBasicObject* block = p.lowerBlock;
    block->GetOrientation().GetAngles().Set(0.1, 0.2, 0.3);
    // Brings the matrix up to date with the three angles just set, so that the copy taken below is
    // the rotation the sphere must inherit.
    block->GetOrientation().ComputeMatrix();
    block->AsMesh()->GetMeshScale().Set(0.5, 0.25, 2.0);
    block->AsMesh()->GetColorValue().SetValues(0.0, 1.0, 0.0, 1.0);
    // The id is noted while the block exists. After OK its pointer can no longer be followed, and
    // looking up the id is how the test sees that the block is gone.
    const uint32_t blockId = block->GetObjectId();
    GLBasicObject* parent = block->GetParent();
    // The block's slot among its parent's children, found by a lambda that is called at once. It
    // is taken before the change so that the sphere can be looked for in the same slot; -1 would
    // mean the block is not a child.
    const int index = [&] {
        for (int i = 0; i < parent->GetChildCount(); ++i)
            if (parent->GetChildObject(i) == block) return i;
        return -1;
    }();
    double before[16];
    block->GetOrientation().GetMatrix(before);

    CRepr3DSheet sheet;
    Tabs withCylinder, withSphere;
    EXPECT_EQ(RunReprSheet(sheet, block, p,
                       {[&](HWND s) {
                            HWND page = ReprPageWindow(sheet.GetGeneralPage());
                            EXPECT_EQ(testing_support::SheetTabTexts(s), (Tabs{L"General", L"Block Properties"}));
                            // Goes over the cylinder to the sphere. The second tab changes with
                            // each selection, while only the last one decides what OK builds.
                            EXPECT_TRUE(user::SelectComboItem(page, General::kKindCombo, 2));
                            withCylinder = testing_support::SheetTabTexts(s);
                            EXPECT_TRUE(user::SelectComboItem(page, General::kKindCombo, 1));
                            withSphere = testing_support::SheetTabTexts(s);
                            EXPECT_TRUE(user::Click(s, IDOK));
                        }}),
              IDOK);
    EXPECT_EQ(withCylinder, (Tabs{L"General", L"Cylinder Properties"}));
    EXPECT_EQ(withSphere, (Tabs{L"General", L"Sphere Properties"}));

    // From here on the test works with the sphere, since block points to a deleted object.
    GLBasicObject* sphere = sheet.GetObject();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->GetKind(), GLBasicObject::kSphere);
    EXPECT_EQ(GLObjectTable::Find(blockId), nullptr) << "the block is gone";
    EXPECT_EQ(sphere->GetParent(), parent);
    EXPECT_EQ(parent->GetChildObject(index), sphere);
    // The link is checked from both ends: the sphere names the lower arm as its element, and the
    // element's list contains the sphere.
    EXPECT_EQ(Primitive3DObject::Of(sphere), p.lower);
    EXPECT_GE(p.lower->GetGLObjects().Find(sphere), 0);
    // The test never sets the position, so -0.5 is the height the block already had in the double
    // pendulum.
    EXPECT_EQ(sphere->GetPosition().GetZ(), -0.5);
    double after[16];
    sphere->GetOrientation().GetMatrix(after);
    // The sixteen numbers are compared without a tolerance, so the rotation must arrive unchanged
    // to the last bit.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(after[k], before[k]) << k;
    EXPECT_EQ(sphere->AsMesh()->GetMeshScale().GetY(), 0.25);
    EXPECT_EQ(ReprColorOf(sphere), (std::vector<double>{0.0, 1.0, 0.0, 1.0}));
    // The marker has to move over with both directions of the link: as the sphere's child, and
    // with the sphere as its parent.
    ASSERT_EQ(sphere->GetChildCount(), 1);
    EXPECT_EQ(sphere->GetChildObject(0), p.marker);
    EXPECT_EQ(p.marker->GetParent(), sphere);
    // No step touches "Lock Movements", so the ticked state was loaded from the block and written
    // to all six axes of the sphere.
    EXPECT_EQ(ReprLocks(sphere), "111111");
}

// "Lock Movements" is ticked when any lock is set; applying sets or clears
// all six. "Show Frame" follows the object's flag.
TEST(ReprGeneralPage, LockMovementsAndShowFrame) {
    // In the first row only axis 4 is locked and the box is left alone, yet OK locks all six. In
    // the second, unticking the box clears the single lock on axis 0.
    struct Case {
        int lockedAxis;  // -1: none
        int showFrame;
        int tick;        // -1: left
        int shownLock;
        const char* locks;
    } cases[] = {
        {4, 0, -1, BST_CHECKED, "111111"},
        {0, 1, BST_UNCHECKED, BST_CHECKED, "000000"},
        {-1, 0, BST_CHECKED, BST_UNCHECKED, "111111"},
        {-1, 1, -1, BST_UNCHECKED, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockedAxis);
        DoublePendulum p;
        // Clears the locks the pendulum starts with, so that the lock set by the row is the only
        // one.
        p.lowerBlock->UnlockAll();
        if (c.lockedAxis >= 0) p.lowerBlock->SetLock(c.lockedAxis, 1);
        p.lowerBlock->SetShowReferenceFrame(c.showFrame, false);
        CRepr3DSheet sheet;
        int shownLock = -1, shownFrame = -1;
        RunReprSheet(sheet, p.lowerBlock, p, {[&](HWND s) {
                     HWND page = ReprPageWindow(sheet.GetGeneralPage());
                     shownLock = user::Checked(page, General::kLockMovements);
                     shownFrame = user::Checked(page, General::kShowFrame);
                     if (c.tick >= 0) user::SetCheck(page, General::kLockMovements, c.tick);
                     // The frame box is always flipped, so the value written differs from the
                     // value loaded and a write that did not happen would show.
                     user::SetCheck(page, General::kShowFrame, c.showFrame ? BST_UNCHECKED : BST_CHECKED);
                     user::Click(s, IDOK);
                 }});
        EXPECT_EQ(shownLock, c.shownLock);
        EXPECT_EQ(shownFrame, c.showFrame ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(ReprLocks(p.lowerBlock), c.locks);
        EXPECT_EQ(p.lowerBlock->GetShowReferenceFrame(), c.showFrame ? 0 : 1);
        // The marker is a child of the block, so this shows that the flag is not passed down to
        // children.
        EXPECT_EQ(p.marker->GetShowReferenceFrame(), 0) << "the object alone";
    }
}

// Apply writes and redraws the editor; Cancel afterwards keeps what Apply
// stored and writes nothing more.
TEST(ReprGeneralPage, ApplyWritesAndRedrawsCancelKeepsIt) {
    DoublePendulum p;
    // Starts opaque, so that the 0.2 read later can only come from the slider.
    p.lowerBlock->AsMesh()->GetColorValue().SetValues(1.0, 1.0, 1.0, 1.0);
    CRepr3DSheet sheet;
    double afterApply = -1;
    int redrawsAfterApply = -1;
    EXPECT_EQ(RunReprSheet(sheet, p.lowerBlock, p,
                       {[&](HWND s) {
                            HWND page = ReprPageWindow(sheet.GetGeneralPage());
                            user::SetSliderPos(page, General::kSlider, 20);
                            EXPECT_TRUE(user::IsEnabled(s, ID_APPLY_NOW));
                            user::Click(s, ID_APPLY_NOW);
                            // Read while the sheet is still open, which ties the value to Apply
                            // and not to the closing of the sheet. Position 20 gives 20 / 100 =
                            // 0.2.
                            afterApply = ReprColorOf(p.lowerBlock)[3];
                            redrawsAfterApply = p.countingEditor.redraws;
                            // Moves the slider again without applying. If Cancel wrote anything,
                            // the alpha would end as 0.8 instead of 0.2.
                            user::SetSliderPos(page, General::kSlider, 80);
                            user::Click(s, IDCANCEL);
                        }}),
              IDCANCEL);
    EXPECT_EQ(afterApply, 0.2);
    // At least one redraw is asked for; the exact number is left open.
    EXPECT_GE(redrawsAfterApply, 1);
    EXPECT_EQ(ReprColorOf(p.lowerBlock)[3], 0.2);
}

// Size, Position and Orientation hand the page's copies to their dialogs
// (the orientation in the angle unit of the object's scene) and take the
// values back after OK; the object takes them when the sheet applies.
TEST(ReprGeneralPage, SizePositionAndOrientationGoThroughTheirDialogs) {
    DoublePendulum p;
    p.model.SetAngleType(2);  // grads
    GLBasicObject* block = p.lowerBlock;
    CRepr3DSheet sheet;
    sheet.SetObject(block, &p.countingEditor);
    std::wstring positionText, orientationText, scaleShown;
    int gradsChecked = -1;
    // Set by the first step and used by the following ones, so it has to live outside the lambdas.
    HWND page = nullptr;
    platform::ScriptedUiDriver driver;
    // Each pose button has a step of its own, because its click opens a modal dialog that is
    // answered by one of the scripts below. The last step runs when all three have closed.
    driver.Dialog(kReprCaption, {[&](HWND) {
                                     page = ReprPageWindow(sheet.GetGeneralPage());
                                     EXPECT_TRUE(user::Click(page, General::kSizeButton));
                                 },
                                 [&](HWND) { EXPECT_TRUE(user::Click(page, General::kPositionButton)); },
                                 [&](HWND) { EXPECT_TRUE(user::Click(page, General::kOrientationButton)); },
                                 [&](HWND s) {
                                     // Read before OK, so the texts come from the page's own
                                     // copies and not from the object.
                                     positionText = user::Text(page, General::kPositionText);
                                     orientationText = user::Text(page, General::kOrientationText);
                                     EXPECT_TRUE(user::Click(s, IDOK));
                                 }});
    // Builds a step that fills the three edits and presses OK. It captures by value because the
    // parameters are gone by the time the step runs, while the string literals they point to
    // remain.
    auto typeVector = [](const wchar_t* x, const wchar_t* y, const wchar_t* z) {
        return [=](HWND d) {
            user::SetText(d, CPositionDialog::kXEdit, x);
            user::SetText(d, CPositionDialog::kYEdit, y);
            user::SetText(d, CPositionDialog::kZEdit, z);
            EXPECT_TRUE(user::Click(d, IDOK));
        };
    };
    // The first step only reads the scale as it was handed over, before the second types over it.
    driver.Dialog(L"Scale", {[&](HWND d) { scaleShown = user::Text(d, CPositionDialog::kXEdit); },
                             typeVector(L"2", L"3", L"4")});
    driver.Dialog(L"Position", {typeVector(L"1.5", L"2", L"3")});
    driver.Dialog(L"Orientation", {[&](HWND d) {
                      gradsChecked = user::Checked(d, COrientationDialog::kGradsRadio);
                      // The first edit is the angle about x. In grads 100 is a quarter turn, so
                      // the same number read as degrees would fail the matrix checks below.
                      user::SetText(d, COrientationDialog::EditId(1), L"100");
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_TRUE(driver.Problems().empty());
    const double grid = p.scene->GetGridSize();
    // The block starts with the scene's grid size as its scale in x, and the dialog prints it with
    // fifteen significant digits.
    EXPECT_EQ(scaleShown, platform::FormatW(L"%.15g", grid));
    EXPECT_EQ(gradsChecked, BST_CHECKED);
    EXPECT_EQ(positionText, L"[1.5, 2, 3] {m}");
    // The text is only searched for the number and the unit, so its exact wording may change
    // without breaking the test.
    EXPECT_NE(orientationText.find(L"100"), std::wstring::npos) << platform::WideToUtf8(orientationText);
    EXPECT_NE(orientationText.find(L"Grads"), std::wstring::npos) << platform::WideToUtf8(orientationText);
    GLScale& scale = block->AsMesh()->GetMeshScale();
    EXPECT_EQ((std::vector<double>{scale.GetX(), scale.GetY(), scale.GetZ()}), (std::vector<double>{2, 3, 4}));
    GLPosition& position = block->GetPosition();
    EXPECT_EQ((std::vector<double>{position.GetX(), position.GetY(), position.GetZ()}),
              (std::vector<double>{1.5, 2, 3}));
    double m[16];
    block->GetOrientation().GetMatrix(m);
    // A quarter turn about x: y goes to z.
    EXPECT_NEAR(m[6], 1.0, 1e-12);
    // The other half of the turn: z goes to -y. The matrix is stored by columns, so m[9] is the y
    // part of the third column, which is -sin(90 degrees) = -1.
    EXPECT_NEAR(m[9], -1.0, 1e-12);
}

// Without an object the pose buttons and the lock are disabled and OK
// writes nothing.
TEST(ReprGeneralPage, WithoutAnObjectThePoseControlsAreDisabled) {
    DoublePendulum p;
    CRepr3DSheet sheet;
    std::vector<bool> enabled;
    RunReprSheet(sheet, nullptr, p, {[&](HWND s) {
                 HWND page = ReprPageWindow(sheet.GetGeneralPage());
                 // The size button comes last in the list and is the one that stays enabled, which
                 // explains the single true below.
                 for (int id : {General::kPositionButton, General::kOrientationButton, General::kLockMovements,
                                General::kSizeButton})
                     enabled.push_back(user::IsEnabled(page, id));
                 user::Click(s, IDOK);
             }});
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
    // OK without an object does not create one either, whatever the kind combo shows.
    EXPECT_EQ(sheet.GetObject(), nullptr);
}

// The block page: the origin and sides shown and written as the table of
// the page says, a loaded value out of range leaving the origin unchosen.
TEST(ReprBlockPage, ShowsAndWritesOriginAndSides) {
    // Origins are stored as 0 for bottom, 1 for corner and 2 for centre, and the inner side as 1
    // for "inside and outside" and 0 for "outside". The third row loads a corner with both sides,
    // clicks Bottom and Outside, and so writes 0 and 0.
    struct Case {
        int cubeCenter, showInnerSide;
        int clickOrigin, clickSides;  // 0: no click
        int shownOrigin, shownSides;  // the id of the checked radio, 0 for none
        int writtenCenter, writtenInner;
    } cases[] = {
        {GLCube::kCenter, 1, 0, 0, CCube3DPropPage::kCenter, CCube3DPropPage::kInsideAndOutside, 2, 1},
        {GLCube::kBottom, 0, 0, 0, CCube3DPropPage::kBottom, CCube3DPropPage::kOutside, 0, 0},
        {GLCube::kCorner, 1, CCube3DPropPage::kBottom, CCube3DPropPage::kOutside, CCube3DPropPage::kCorner,
         CCube3DPropPage::kInsideAndOutside, 0, 0},
        {GLCube::kBottom, 0, CCube3DPropPage::kCenter, CCube3DPropPage::kInsideAndOutside, CCube3DPropPage::kBottom,
         CCube3DPropPage::kOutside, 2, 1},
        // Out of range: the reset origin "Corner" stays.
        {7, 1, 0, 0, CCube3DPropPage::kCorner, CCube3DPropPage::kInsideAndOutside, 1, 1},
    };
    // The origin radios come before the side radios, so the ids collected in this order line up
    // with shownOrigin and shownSides.
    const int radios[] = {CCube3DPropPage::kBottom,  CCube3DPropPage::kCorner, CCube3DPropPage::kCenter,
                          CCube3DPropPage::kOutside, CCube3DPropPage::kInside, CCube3DPropPage::kInsideAndOutside};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cubeCenter);
        DoublePendulum p;
        // The pendulum's lower block is a GLCube, which makes the cast valid and gives access to
        // the two fields.
        GLCube* block = static_cast<GLCube*>(p.lowerBlock);
        block->CubeCenter = c.cubeCenter;
        block->ShowInnerSide = c.showInnerSide;
        CRepr3DSheet sheet;
        std::vector<int> checked;
        // Starts as true so that the check for a disabled radio fails if the step never reads it.
        bool insideEnabled = true;
        RunReprSheet(sheet, block, p, {[&](HWND s) {
                     // Tab 1 is the kind page, after General. It is selected first because a
                     // property page gets its window when it is first shown.
                     EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
                     HWND page = ReprPageWindow(sheet.GetBlockPage());
                     ASSERT_TRUE(page);
                     for (int id : radios)
                         if (user::Checked(page, id) == BST_CHECKED) checked.push_back(id);
                     insideEnabled = user::IsEnabled(page, CCube3DPropPage::kInside);
                     if (c.clickOrigin) user::Click(page, c.clickOrigin);
                     if (c.clickSides) user::Click(page, c.clickSides);
                     user::Click(s, IDOK);
                 }});
        // Comparing the whole list also catches a second radio ticked in the same group.
        EXPECT_EQ(checked, (std::vector<int>{c.shownOrigin, c.shownSides}));
        // "Inside" alone cannot be chosen in any of the rows, whatever the block holds.
        EXPECT_FALSE(insideEnabled);
        EXPECT_EQ(block->CubeCenter, c.writtenCenter);
        EXPECT_EQ(block->ShowInnerSide, c.writtenInner);
    }
}

// A block page shown first and never reset shows no origin for an origin
// out of range; applying then writes Bottom.
TEST(ReprBlockPage, NoOriginChosenWritesBottom) {
    DoublePendulum p;
    GLCube* block = static_cast<GLCube*>(p.lowerBlock);
    block->CubeCenter = 5;
    // The second argument opens the sheet on page 1, so the block page is the first one shown and
    // no tab has to be selected. This is the difference from the out-of-range row above, where the
    // page falls back to Corner.
    CRepr3DSheet sheet(nullptr, 1);
    std::vector<int> checked;
    RunReprSheet(sheet, block, p, {[&](HWND s) {
                 HWND page = ReprPageWindow(sheet.GetBlockPage());
                 ASSERT_TRUE(page);
                 for (int id : {CCube3DPropPage::kBottom, CCube3DPropPage::kCorner, CCube3DPropPage::kCenter})
                     checked.push_back(user::Checked(page, id));
                 user::Click(s, IDOK);
             }});
    // The 5 matches none of the three origins, so each radio stays clear.
    EXPECT_EQ(checked, (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}));
    // With nothing chosen, OK still writes an origin and the 5 does not survive.
    EXPECT_EQ(block->CubeCenter, GLCube::kBottom);
}

// The cylinder page: the parameters shown and written as they are, a new
// height rebuilt; a huge circle count is taken without a range check and
// the cylinder refuses to build it.
TEST(ReprCylinderPage, ShowsAndWritesTheParameters) {
    DoublePendulum p;
    // Only some parameters are set. The lower radius, the height and the upper cap keep the
    // cylinder's own values, shown as 0.5, 1 and ticked.
    GLCylinder* cylinder = new GLCylinder(p.scene, p.lowerBlock);
    cylinder->CenterInOrigin = 1;
    cylinder->SideMode = 2;
    cylinder->LowerClosed = 0;
    cylinder->UpperRadius = 0.25;
    cylinder->Accuracy = 24;
    CRepr3DSheet sheet;
    std::vector<std::wstring> texts;
    std::vector<int> checks;
    RunReprSheet(sheet, cylinder, p, {[&](HWND s) {
                 user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);
                 HWND page = ReprPageWindow(sheet.GetCylinderPage());
                 ASSERT_TRUE(page);
                 // The order of the ids is the order of the expected texts below: circle elements,
                 // lower radius, upper radius, height.
                 for (int id : {CCylinder3DPropPage::kCircleElements, CCylinder3DPropPage::kLowerRadius,
                                CCylinder3DPropPage::kUpperRadius, CCylinder3DPropPage::kHeight})
                     texts.push_back(user::Text(page, id));
                 for (int id : {CCylinder3DPropPage::kBottom, CCylinder3DPropPage::kCenter,
                                CCylinder3DPropPage::kOutside, CCylinder3DPropPage::kInsideAndOutside,
                                CCylinder3DPropPage::kLowerClosed, CCylinder3DPropPage::kUpperClosed})
                     checks.push_back(user::Checked(page, id));
                 // One change of each sort: a number, a radio and a check box. The click on the
                 // lower cap turns it from open to closed.
                 user::SetText(page, CCylinder3DPropPage::kHeight, L"2.5");
                 user::Click(page, CCylinder3DPropPage::kBottom);
                 user::Click(page, CCylinder3DPropPage::kLowerClosed);
                 user::Click(s, IDOK);
             }});
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"24", L"0.5", L"0.25", L"1"}));
    // Read in pairs: centre and not bottom, inside and outside and not outside alone, upper cap
    // closed and lower open.
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(cylinder->Height, 2.5);
    EXPECT_EQ(cylinder->CenterInOrigin, 0);
    EXPECT_EQ(cylinder->LowerClosed, 1);
    // The side mode was not touched, so it must come back from the radios as the 2 it was loaded
    // with.
    EXPECT_EQ(cylinder->SideMode, 2);
    EXPECT_EQ(cylinder->IsMeshBuilt(), 0) << "a rebuild is asked for";
    double box[6] = {};
    cylinder->GetBoundingBox(box);
    // Entries 2 and 5 are the lowest and highest z. Standing on its bottom the cylinder reaches
    // from 0 to 2.5; with the origin in the centre it would be -1.25 to 1.25.
    EXPECT_EQ(box[2], 0.0);  // from the bottom
    EXPECT_EQ(box[5], 2.5);

    // A fresh sheet on the same cylinder, which by now holds the values written above. Two
    // thousand million still fits in a 32-bit int, so the count is stored exactly as typed.
    CRepr3DSheet huge;
    RunReprSheet(huge, cylinder, p, {[&](HWND s) {
                 user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);
                 user::SetText(ReprPageWindow(huge.GetCylinderPage()), CCylinder3DPropPage::kCircleElements,
                               L"2000000000");
                 user::Click(s, IDOK);
             }});
    EXPECT_EQ(cylinder->Accuracy, 2000000000);
    EXPECT_GT(cylinder->GetShapeTriangleCount(), kMaxShapeTriangles) << "past the limit: the shape is not built";
}

// A kind page of another kind than the object's changes nothing on Apply
// and OK (the cylinder page in the sheet while the object is a block), and
// a page that was never loaded shows its defaults.
TEST(ReprCylinderPage, OnAnotherKindItChangesNothingAndShowsItsDefaults) {
    DoublePendulum p;
    GLCube* block = static_cast<GLCube*>(p.lowerBlock);
    block->CubeCenter = GLCube::kCenter;
    CRepr3DSheet sheet;
    sheet.SetObject(block, &p.countingEditor);
    // Puts the cylinder page in place of the block page while the object stays a block. It must
    // come between SetObject and the run, which is why RunReprSheet is not used.
    sheet.ShowPageForKind(GLBasicObject::kCylinder, 0);
    std::vector<std::wstring> texts;
    std::vector<int> checks;
    Tabs tabs;
    EXPECT_EQ(RunModal(sheet, kReprCaption,
                       {[&](HWND s) {
                            tabs = testing_support::SheetTabTexts(s);
                            EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1));
                            HWND page = ReprPageWindow(sheet.GetCylinderPage());
                            ASSERT_TRUE(page);
                            for (int id : {CCylinder3DPropPage::kCircleElements, CCylinder3DPropPage::kLowerRadius,
                                           CCylinder3DPropPage::kUpperRadius, CCylinder3DPropPage::kHeight})
                                texts.push_back(user::Text(page, id));
                            for (int id : {CCylinder3DPropPage::kBottom, CCylinder3DPropPage::kOutside,
                                           CCylinder3DPropPage::kLowerClosed, CCylinder3DPropPage::kUpperClosed})
                                checks.push_back(user::Checked(page, id));
                            // Real edits are made on the foreign page, so there is something that
                            // could be written by mistake.
                            user::SetText(page, CCylinder3DPropPage::kHeight, L"9");
                            user::Click(page, CCylinder3DPropPage::kCenter);
                            // Apply and OK are both pressed, as each of them writes on its own.
                            user::Click(s, ID_APPLY_NOW);
                            user::Click(s, IDOK);
                        }}),
              IDOK);
    EXPECT_EQ(tabs, (Tabs{L"General", L"Cylinder Properties"}));
    // These are the page's defaults, not values of the object, which has no radii or height to
    // show.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"16", L"0.5", L"0.5", L"1"}));
    EXPECT_EQ(checks, (std::vector<int>{BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED}));
    // Still the same object: a kind page of another kind does not lead to a replacement, which is
    // the business of the combo.
    EXPECT_EQ(sheet.GetObject(), block);
    EXPECT_EQ(block->GetKind(), GLBasicObject::kCube);
    EXPECT_EQ(block->CubeCenter, GLCube::kCenter);
}

// A write that cannot hold the render threads of the object's scene writes
// nothing and is logged; OK then keeps the sheet open.
TEST(ReprSheetWrites, ARefusedWriteChangesNothingAndIsLogged) {
    // Returning 0 stands for "the threads could not be held". Everything else is inherited, so
    // only the lock fails.
    struct Refusing : GLManager {
        int LockAllRenderThreads() override { return 0; }
    } manager;
    // The scene refers to the manager, so the manager is declared first and destroyed last.
    GLScene scene(&manager);
    scene.SetRootFrame(new GLFrame(&scene, nullptr));
    // Made without a parent, the block ends up under the root frame, as the parent check below
    // shows. The root frame therefore has to be set first.
    GLCube* block = new GLCube(&scene, nullptr);
    block->GetColorValue().SetValues(1.0, 1.0, 1.0, 1.0);
    // Capturing starts before the sheet is used, so the message of the refused write is among the
    // collected texts.
    testing_support::LogCapture log;
    CRepr3DSheet sheet;
    // No editor is passed, so the refusal is tested without any view to redraw.
    sheet.SetObject(block, nullptr);
    bool openAfterOk = false;
    EXPECT_EQ(RunModal(sheet, kReprCaption,
                       {[&](HWND s) {
                           HWND page = ReprPageWindow(sheet.GetGeneralPage());
                           // Two changes are pending when OK is pressed, an alpha of 0.3 and a
                           // change to a sphere, so both the plain write and the replacement have
                           // to be refused.
                           user::SetSliderPos(page, General::kSlider, 30);
                           user::SelectComboItem(page, General::kKindCombo, 1);
                           user::Click(s, IDOK);
                           // Asked between OK and Cancel: OK must leave the sheet on the screen,
                           // and only Cancel ends the run.
                           openAfterOk = ::IsWindowVisible(s) != FALSE;
                           user::Click(s, IDCANCEL);
                       }}),
              IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(sheet.GetObject(), block);
    EXPECT_EQ(block->GetParent(), scene.GetRootFrame());
    EXPECT_EQ(block->GetAlpha(), 1.0);
    bool logged = false;
    // Looks for a piece of the message in any of the lines, so other log output does not disturb
    // the test.
    for (const std::wstring& line : log.texts())
        if (line.find(L"could not be held") != std::wstring::npos) logged = true;
    EXPECT_TRUE(logged);
}

// The sheet with each of its pages active matches its picture.
TEST(ReprSheetPictures, EachPageMatchesItsReference) {
    // The page is the tab index: 0 for General, 1 for the page of the object's kind.
    struct Case {
        int kind;
        int page;
        const char* picture;
    } cases[] = {
        {GLBasicObject::kCube, 0, "repr_general_page.png"},
        {GLBasicObject::kCube, 1, "repr_block_page.png"},
        {GLBasicObject::kCylinder, 1, "repr_cylinder_page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        DoublePendulum p;
        GLBasicObject* object = p.lowerBlock;
        // The pendulum's block serves the first two rows; for the third a cylinder is added under
        // it and shown instead.
        if (c.kind == GLBasicObject::kCylinder) object = new GLCylinder(p.scene, p.lowerBlock);
        // A fixed colour and alpha keep the picture independent of the pendulum's own colours. The
        // slider stands at 60.
        object->AsMesh()->GetColorValue().SetValues(1.0, 0.5, 0.0, 0.6);
        CRepr3DSheet sheet;
        RunReprSheet(sheet, object, p, {[&](HWND s) {
                     user::SelectTab(s, AFX_IDC_TAB_CONTROL, c.page);
                     CBitmap image;
                     ASSERT_TRUE(platform::RenderWindow(s, &image));
                     const CSize size = image.GetSize();
                     // The last argument grows with the picture, one for every hundred pixels: 400
                     // by 300 would give 1200.
                     EXPECT_TRUE(image_compare::MatchesReference(
                         image, testing_support::TestDataFile(__FILE__, c.picture), size.cx * size.cy / 100));
                     user::Click(s, IDCANCEL);
                 }});
    }
}

} // namespace

// A rotation matrix typed in the orientation dialog is the object's
// rotation after OK, though the page brings the matrix up to date from the
// axes before the object takes it.
TEST(ReprGeneralPage, AMatrixTypedInTheOrientationDialogIsTheObjectsRotation) {
    // This test stands outside the unnamed namespace, but its names can still be used, being in
    // the same source file.
    DoublePendulum p;
    GLBasicObject* block = p.lowerBlock;
    CRepr3DSheet sheet;
    sheet.SetObject(block, &p.countingEditor);
    HWND page = nullptr;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kReprCaption, {[&](HWND) {
                                     page = ReprPageWindow(sheet.GetGeneralPage());
                                     EXPECT_TRUE(user::Click(page, General::kOrientationButton));
                                 },
                                 [&](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    // Two steps, because the representation must be chosen before its numbers are typed. The radio
    // 4 after the first selects the matrix, the same 4 that is expected as the orientation type at
    // the end.
    driver.Dialog(L"Orientation",
                  {[&](HWND d) { user::Click(d, COrientationDialog::kFirstRepresentationRadio + 4); },
                   [&](HWND d) {
                       // A quarter turn about x, column by column.
                       const wchar_t* m[9] = {L"1", L"0", L"0", L"0", L"0", L"1", L"0", L"-1", L"0"};
                       // The edit ids count from 1 and the array from 0, hence i + 1. The columns
                       // say that x stays, y goes to z and z goes to -y.
                       for (int i = 0; i < 9; ++i)
                           user::SetText(d, COrientationDialog::EditId(i + 1), m[i]);
                       EXPECT_TRUE(user::Click(d, IDOK));
                   }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_TRUE(driver.Problems().empty());
    double m[16];
    block->GetOrientation().GetMatrix(m);
    EXPECT_EQ(4, block->GetOrientation().GetOrientationType());
    // The nine typed numbers sit in a 4 by 4 matrix stored by columns, so row r of column c is at
    // 4 * c + r. The sixth number, row 2 of column 1, is m[6], and the eighth, row 1 of column 2,
    // is m[9].
    EXPECT_NEAR(m[6], 1.0, 1e-12);
    EXPECT_NEAR(m[9], -1.0, 1e-12);
}
