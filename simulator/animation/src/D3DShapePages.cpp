// The shape pages of the object property sheet.

#include "animation/D3DShapePages.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Holds the dialog templates and constructors of nine property pages, eight for shapes and one for
// X-file child objects. Each page has three parts here that must agree: a template with the
// class's IDD, a row for it in kShapePageResources, and a constructor that passes the same IDD to
// CD3DObjectPage. The id ties the page object to its dialog description. Apart from id, resource
// name and caption the templates are alike, 337 by 205 with no control listed.
const platform::DialogTemplate kCilinderPropertyPageTemplate = {CCilinderPropertyPage::IDD,
                                                                L"IDD_CILINDER_PAGE",
                                                                WS_CHILD | WS_CAPTION,
                                                                0,
                                                                0,
                                                                0,
                                                                337,
                                                                205,
                                                                L"Cylinder Properties",
                                                                8,
                                                                L"MS Sans Serif",
                                                                nullptr,
                                                                0};
// The fields are filled by position, so a value added or left out shifts those after it. The id
// comes first, the resource name second and the caption ninth.
const platform::DialogTemplate kD3DCirclePropertyPageTemplate = {CD3DCirclePropertyPage::IDD,
                                                                 L"IDD_CIRCLE_PROP_PAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 337,
                                                                 205,
                                                                 L"Circle Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 nullptr,
                                                                 0};
// WS_CHILD makes the page a window inside a parent, as a property sheet needs. The GL plot dialog
// uses WS_POPUP instead and stands on its own; Windows does not allow the two styles together.
const platform::DialogTemplate kD3DConePropertyPageTemplate = {CD3DConePropertyPage::IDD,
                                                               L"IDD_CONE_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Cone Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// Win32 dialog templates measure in dialog units, which follow the font. The 8 point MS Sans Serif
// and the 337 by 205 size therefore belong together: another font changes the page's size in
// pixels.
const platform::DialogTemplate kD3DCubePropertyPageTemplate = {CD3DCubePropertyPage::IDD,
                                                               L"IDD_CUBE_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Cube Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// The resource name has a D3D part that the circle, cone and cube names lack, so a search by name
// needs this exact form. The constructor relies on the id constant and not on this text.
const platform::DialogTemplate kD3DSpherePropertyPageTemplate = {CD3DSpherePropertyPage::IDD,
                                                                 L"IDD_D3D_SPHERE_PROP_PAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 337,
                                                                 205,
                                                                 L"Sphere Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 nullptr,
                                                                 0};
// The id is taken from the class and not typed as a number, so a changed constant reaches the
// template and the constructor together.
const platform::DialogTemplate kD3DSpiralPropertyPageTemplate = {CD3DSpiralPropertyPage::IDD,
                                                                 L"IDD_SPIRAL_PROP_PAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 337,
                                                                 205,
                                                                 L"Spiral Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 nullptr,
                                                                 0};
// A Win32 property sheet takes its size from its largest page, so enlarging one of these templates
// would enlarge the sheet around its neighbours too.
const platform::DialogTemplate kD3DSquarePropertyPageTemplate = {CD3DSquarePropertyPage::IDD,
                                                                 L"IDD_SQUARE_PROP_PAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 337,
                                                                 205,
                                                                 L"Square Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 nullptr,
                                                                 0};
// Torus and cylinder are the two shape classes here without D3D in their names; they still build
// on the same base page as the rest.
const platform::DialogTemplate kTorusPropertyPageTemplate = {CTorusPropertyPage::IDD,
                                                             L"IDD_TORUS_PROP_PAGE",
                                                             WS_CHILD | WS_CAPTION,
                                                             0,
                                                             0,
                                                             0,
                                                             337,
                                                             205,
                                                             L"Torus Properties",
                                                             8,
                                                             L"MS Sans Serif",
                                                             nullptr,
                                                             0};
// The layout of the initialiser differs, but the fields keep the order used above. The resource
// name ends in PROPPAGE1, so it cannot be worked out from the pattern of the other names.
const platform::DialogTemplate kD3DXFileChildObjectPropertyPageTemplate = {
    CD3DXFileChildObjectPropertyPage::IDD,
    L"IDD_D3D_XFILE_CHILD_PROPPAGE1",
    WS_CHILD | WS_CAPTION,
    0,
    0,
    0,
    337,
    205,
    L"X-File Child Object Properties",
    8,
    L"MS Sans Serif",
    nullptr,
    0};
// One row per template. A template without a row still compiles but is not handed to the resource
// macro below, so a new page needs a row here as well as its template and constructor. The table
// follows the templates because a name must be declared before it is used.
const platform::ResourceEntry kShapePageResources[] = {
    PLATFORM_DIALOG(kCilinderPropertyPageTemplate),
    PLATFORM_DIALOG(kD3DCirclePropertyPageTemplate),
    PLATFORM_DIALOG(kD3DConePropertyPageTemplate),
    PLATFORM_DIALOG(kD3DCubePropertyPageTemplate),
    PLATFORM_DIALOG(kD3DSpherePropertyPageTemplate),
    PLATFORM_DIALOG(kD3DSpiralPropertyPageTemplate),
    PLATFORM_DIALOG(kD3DSquarePropertyPageTemplate),
    PLATFORM_DIALOG(kTorusPropertyPageTemplate),
    PLATFORM_DIALOG(kD3DXFileChildObjectPropertyPageTemplate)};
// Takes the whole array, so a row added above needs no change here.
PLATFORM_MODULE_RESOURCES(kShapePageResources);

} // namespace

// IDD is looked up in the page's own class first. Were that class to lose its constant, one of the
// same name in a base would be taken without a compile error, and the page would ask for another
// dialog.
CCilinderPropertyPage::CCilinderPropertyPage() : CD3DObjectPage(IDD) {}
CD3DCirclePropertyPage::CD3DCirclePropertyPage() : CD3DObjectPage(IDD) {}
CD3DConePropertyPage::CD3DConePropertyPage() : CD3DObjectPage(IDD) {}
CD3DCubePropertyPage::CD3DCubePropertyPage() : CD3DObjectPage(IDD) {}
CD3DSpherePropertyPage::CD3DSpherePropertyPage() : CD3DObjectPage(IDD) {}
CD3DSpiralPropertyPage::CD3DSpiralPropertyPage() : CD3DObjectPage(IDD) {}
CD3DSquarePropertyPage::CD3DSquarePropertyPage() : CD3DObjectPage(IDD) {}
CTorusPropertyPage::CTorusPropertyPage() : CD3DObjectPage(IDD) {}
// No object is bound at construction: as with the other pages here, the base gets just the dialog
// id.
CD3DXFileChildObjectPropertyPage::CD3DXFileChildObjectPropertyPage() : CD3DObjectPage(IDD) {}
