// The dialog templates of the shape pages: 337 x 205 dialog units, "MS Sans Serif" 8 points, the
// Help button at the lower right. A radio group starts at a button with WS_GROUP and ends before
// the next item that has it.

#include "scene_dialogs/D3DShapePages.h"

#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Holds only data: the dialog templates of nine shape pages, with no code that runs on them here.
// Each page has an array of items, built with the SHAPE_ macros from the control IDs of its page
// class. SHAPE_TEMPLATE wraps that array into a template, and the table at the end gathers the
// templates as the module's resources. The order of the items matters, since it sets both the tab
// order and where a radio group ends.
constexpr DWORD kShapeEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kShapeCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// Opens a radio group and gives it a tab stop, so Tab enters the group once and the arrow keys
// move within it.
constexpr DWORD kShapeFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Belongs to the group opened before it, so it must come after a kShapeFirstRadio item. With
// WS_GROUP here, each button would be a choice of its own.
constexpr DWORD kShapeRadio = BS_AUTORADIOBUTTON;

// A label and its edit box on one row at the given top.
#define SHAPE_ROW(label, edit, x, top, text)                                                                 \
    {label, L"", WC_STATIC, SS_LEFT, 0, x, (top) + 2, 82, 8, text}, {                                        \
        edit, L"", WC_EDIT, kShapeEdit, 0, (x) + 84, top, 56, 12, L""                                        \
    }
// Only draws a frame. BS_GROUPBOX does not tie the radios inside it together; the WS_GROUP style
// of the first radio does that.
#define SHAPE_GROUP(id, x, top, width, height, text)                                                         \
    { id, L"", WC_BUTTON, BS_GROUPBOX, 0, x, top, width, height, text }
// The style is passed in so that the caller says which button opens a group. A button at x 14 ends
// at 110, inside a 110 wide box that starts at 7 and ends at 117.
#define SHAPE_RADIO(id, style, x, top, text)                                                                 \
    { id, L"", WC_BUTTON, style, 0, x, top, 96, 10, text }
#define SHAPE_CHECK(id, x, top, text)                                                                        \
    { id, L"", WC_BUTTON, kShapeCheck, 0, x, top, 80, 10, text }
// WS_GROUP on this button ends the last radio group of a page, so it has to come after the radios.
// It reaches from 282 to 332 across and from 186 to 200 down, which keeps it 5 units inside the
// page's edges.
#define SHAPE_HELP                                                                                           \
    {                                                                                                        \
        CD3DShapePage::kHelpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 282, 186, 50,  \
            14, L"Help"                                                                                      \
    }

// The caption is also what the property sheet shows on the page's tab.
#define SHAPE_TEMPLATE(page, context, caption, items)                                                        \
    {                                                                                                        \
        page::IDD, context, WS_CHILD | WS_CAPTION, 0, 0, 0, 337, 205, caption, 8, L"MS Sans Serif",          \
            PLATFORM_ITEMS(items)                                                                            \
    }

using Cylinder = CCilinderPropertyPage;
// There are two radio groups: "Bottom" opens the first, "Outside" ends it and opens the second,
// and Help ends that. Rows are 18 units apart, and a check box sits 1 unit below the top of its
// row, as with 38 and 39. A box for two radios is 42 high and one for three is 55, as each radio
// takes 13.
const platform::DialogItemTemplate kCilinderItems[] = {
    SHAPE_GROUP(Cylinder::kShapeGroup, 7, 7, 250, 92, L"Shape"),
    SHAPE_ROW(Cylinder::kCircleElementsLabel, Cylinder::kCircleElements, 14, 20, L"Circle Elements:"),
    SHAPE_CHECK(Cylinder::kClosed, 166, 21, L"&Closed"),
    SHAPE_ROW(Cylinder::kLowerRadiusLabel, Cylinder::kLowerRadius, 14, 38, L"Lower Radius:"),
    SHAPE_CHECK(Cylinder::kLowerClosed, 166, 39, L"Lower Closed"),
    SHAPE_ROW(Cylinder::kUpperRadiusLabel, Cylinder::kUpperRadius, 14, 56, L"Upper Radius:"),
    SHAPE_CHECK(Cylinder::kUpperClosed, 166, 57, L"Upper Closed"),
    SHAPE_ROW(Cylinder::kHeightLabel, Cylinder::kHeight, 14, 74, L"Height:"),
    SHAPE_GROUP(Cylinder::kOriginGroup, 7, 106, 110, 42, L"Where to place the origin"),
    SHAPE_RADIO(Cylinder::kBottom, kShapeFirstRadio, 14, 118, L"Bottom"),
    SHAPE_RADIO(Cylinder::kCenter, kShapeRadio, 14, 131, L"Center"),
    SHAPE_GROUP(Cylinder::kSideGroup, 125, 106, 110, 55, L"Show Side"),
    SHAPE_RADIO(Cylinder::kOutside, kShapeFirstRadio, 132, 118, L"Outside"),
    SHAPE_RADIO(Cylinder::kInside, kShapeRadio, 132, 131, L"Inside"),
    SHAPE_RADIO(Cylinder::kInsideAndOutside, kShapeRadio, 132, 144, L"Inside and Outside"),
    SHAPE_HELP,
};

using Circle = CD3DCirclePropertyPage;
// With x 14 the label runs to 96 and the edit box from 98 to 154. The label sits 2 units lower
// than the box, which lines up their texts.
const platform::DialogItemTemplate kCircleItems[] = {
    SHAPE_ROW(Circle::kCircleElementsLabel, Circle::kCircleElements, 14, 14, L"Circle Elements:"),
    SHAPE_HELP,
};

using Cone = CD3DConePropertyPage;
// The check box starts at 166, 12 units to the right of the edit box. The ampersand makes C its
// access key.
const platform::DialogItemTemplate kConeItems[] = {
    SHAPE_ROW(Cone::kCircleElementsLabel, Cone::kCircleElements, 14, 14, L"Circle Elements:"),
    SHAPE_CHECK(Cone::kClosed, 166, 15, L"&Closed"),
    SHAPE_HELP,
};

using Cube = CD3DCubePropertyPage;
// "Corner" stands between "Bottom" and "Center", so "Center" is the third button here but the
// second on the cylinder page; a position in one group does not carry over to the other. "Inside"
// starts out disabled but still takes its place in the order, so "Inside and Outside" remains the
// third button.
const platform::DialogItemTemplate kCubeItems[] = {
    SHAPE_ROW(Cube::kRibLengthLabel, Cube::kRibLength, 14, 14, L"Rib Length:"),
    SHAPE_GROUP(Cube::kOriginGroup, 7, 36, 110, 55, L"Where to place the origin"),
    SHAPE_RADIO(Cube::kBottom, kShapeFirstRadio, 14, 48, L"Bottom"),
    SHAPE_RADIO(Cube::kCorner, kShapeRadio, 14, 61, L"Corner"),
    SHAPE_RADIO(Cube::kCenter, kShapeRadio, 14, 74, L"Center"),
    SHAPE_GROUP(Cube::kSideGroup, 125, 36, 110, 55, L"Show Side"),
    SHAPE_RADIO(Cube::kOutside, kShapeFirstRadio, 132, 48, L"Outside"),
    SHAPE_RADIO(Cube::kInside, kShapeRadio | WS_DISABLED, 132, 61, L"Inside"),
    SHAPE_RADIO(Cube::kInsideAndOutside, kShapeRadio, 132, 74, L"Inside and Outside"),
    SHAPE_HELP,
};

using Sphere = CD3DSpherePropertyPage;
// The same three side choices in the same order as on the cylinder and cube pages, as the only
// group of this page.
const platform::DialogItemTemplate kSphereItems[] = {
    SHAPE_GROUP(Sphere::kSideGroup, 7, 7, 110, 55, L"Show Side"),
    SHAPE_RADIO(Sphere::kOutside, kShapeFirstRadio, 14, 19, L"Outside"),
    SHAPE_RADIO(Sphere::kInside, kShapeRadio, 14, 32, L"Inside"),
    SHAPE_RADIO(Sphere::kInsideAndOutside, kShapeRadio, 14, 45, L"Inside and Outside"),
    SHAPE_HELP,
};

using Spiral = CD3DSpiralPropertyPage;
// The rows end at 154, which leaves room for the origin box at 170 beside them. Tab goes through
// all six edit boxes before it reaches the radios, because the radios come later in the array.
const platform::DialogItemTemplate kSpiralItems[] = {
    SHAPE_ROW(Spiral::kHeightLabel, Spiral::kHeight, 14, 14, L"Height:"),
    SHAPE_ROW(Spiral::kSpiralRadiusLabel, Spiral::kSpiralRadius, 14, 32, L"Spiral Radius:"),
    SHAPE_ROW(Spiral::kTubeRadiusLabel, Spiral::kTubeRadius, 14, 50, L"Tube Radius:"),
    SHAPE_ROW(Spiral::kTurnsLabel, Spiral::kTurns, 14, 68, L"Number of Turns:"),
    SHAPE_ROW(Spiral::kSegmentsLabel, Spiral::kSegments, 14, 86, L"Number of Segments:"),
    SHAPE_ROW(Spiral::kCircleElementsLabel, Spiral::kCircleElements, 14, 104, L"Circle Elements:"),
    SHAPE_GROUP(Spiral::kOriginGroup, 170, 10, 110, 42, L"Where to place the origin"),
    SHAPE_RADIO(Spiral::kBottom, kShapeFirstRadio, 177, 22, L"Bottom"),
    SHAPE_RADIO(Spiral::kCenter, kShapeRadio, 177, 35, L"Center"),
    SHAPE_HELP,
};

using Square = CD3DSquarePropertyPage;
// The first button is "Corner" here, where the cylinder, cube and spiral pages start with
// "Bottom".
const platform::DialogItemTemplate kSquareItems[] = {
    SHAPE_GROUP(Square::kOriginGroup, 7, 7, 110, 42, L"Where to place the origin"),
    SHAPE_RADIO(Square::kCorner, kShapeFirstRadio, 14, 19, L"Corner"),
    SHAPE_RADIO(Square::kCenter, kShapeRadio, 14, 32, L"Center"),
    SHAPE_HELP,
};

using Torus = CTorusPropertyPage;
// Four rows and no radios, so Help's WS_GROUP has no radio group to end here.
const platform::DialogItemTemplate kTorusItems[] = {
    SHAPE_ROW(Torus::kTorusRadiusLabel, Torus::kTorusRadius, 14, 14, L"Torus Radius:"),
    SHAPE_ROW(Torus::kTubeRadiusLabel, Torus::kTubeRadius, 14, 32, L"Tube Radius:"),
    SHAPE_ROW(Torus::kSegmentsLabel, Torus::kSegments, 14, 50, L"Number of Segments:"),
    SHAPE_ROW(Torus::kCircleElementsLabel, Torus::kCircleElements, 14, 68, L"Circle Elements:"),
    SHAPE_HELP,
};

using XFileChild = CD3DXFileChildObjectPropertyPage;
// The frame has 0xFFFF, the usual ID for a control that no code needs to find, while the frames of
// the other pages have IDs of their own.
const platform::DialogItemTemplate kXFileChildItems[] = {
    SHAPE_GROUP(0xFFFF, 7, 7, 110, 32, L"Color"),
    SHAPE_CHECK(XFileChild::kOverrideColor, 14, 20, L"Override Color"),
    SHAPE_HELP,
};

#undef SHAPE_ROW
#undef SHAPE_GROUP
#undef SHAPE_RADIO
#undef SHAPE_CHECK
#undef SHAPE_HELP

// The first argument supplies the dialog's ID and the last its controls, so both must belong to
// the same page. A mix would open one page with the controls of another.
const platform::DialogTemplate kCilinderTemplate =
    SHAPE_TEMPLATE(Cylinder, L"IDD_CILINDER_PAGE", L"Cylinder Properties", kCilinderItems);
const platform::DialogTemplate kCircleTemplate =
    SHAPE_TEMPLATE(Circle, L"IDD_CIRCLE_PROP_PAGE", L"Circle Properties", kCircleItems);
const platform::DialogTemplate kConeTemplate =
    SHAPE_TEMPLATE(Cone, L"IDD_CONE_PROP_PAGE", L"Cone Properties", kConeItems);
const platform::DialogTemplate kCubeTemplate =
    SHAPE_TEMPLATE(Cube, L"IDD_CUBE_PROP_PAGE", L"Cube Properties", kCubeItems);
const platform::DialogTemplate kSphereTemplate =
    SHAPE_TEMPLATE(Sphere, L"IDD_D3D_SPHERE_PROP_PAGE", L"Sphere Properties", kSphereItems);
const platform::DialogTemplate kSpiralTemplate =
    SHAPE_TEMPLATE(Spiral, L"IDD_SPIRAL_PROP_PAGE", L"Spiral Properties", kSpiralItems);
const platform::DialogTemplate kSquareTemplate =
    SHAPE_TEMPLATE(Square, L"IDD_SQUARE_PROP_PAGE", L"Square Properties", kSquareItems);
const platform::DialogTemplate kTorusTemplate =
    SHAPE_TEMPLATE(Torus, L"IDD_TORUS_PROP_PAGE", L"Torus Properties", kTorusItems);
const platform::DialogTemplate kXFileChildTemplate = SHAPE_TEMPLATE(
    XFileChild, L"IDD_D3D_XFILE_CHILD_PROPPAGE1", L"X-File Child Object Properties", kXFileChildItems);
#undef SHAPE_TEMPLATE

// A new template has to be added to this table as well, since defining it above does not put it
// among the module's resources.
const platform::ResourceEntry kShapePageResources[] = {
    PLATFORM_DIALOG(kCilinderTemplate),  PLATFORM_DIALOG(kCircleTemplate),
    PLATFORM_DIALOG(kConeTemplate),      PLATFORM_DIALOG(kCubeTemplate),
    PLATFORM_DIALOG(kSphereTemplate),    PLATFORM_DIALOG(kSpiralTemplate),
    PLATFORM_DIALOG(kSquareTemplate),    PLATFORM_DIALOG(kTorusTemplate),
    PLATFORM_DIALOG(kXFileChildTemplate)};
PLATFORM_MODULE_RESOURCES(kShapePageResources);

} // namespace
