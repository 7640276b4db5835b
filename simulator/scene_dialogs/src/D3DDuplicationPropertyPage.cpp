// The duplication page of the object property sheet.

#include "scene_dialogs/D3DDuplicationPropertyPage.h"

#include "app/HelpTopics.h"
#include "legacy_scene/D3DBasicObject.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using DuplicationPage = CD3DDuplicationPropertyPage;

constexpr DWORD kDuplicationPageEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// One offset group at the given left and width: the box and its three
// labelled edits.
#define DUPLICATION_PAGE_GROUP(caption, left, width, x, y, z)                                        \
    {0xFFFF, L"", WC_BUTTON, BS_GROUPBOX, 0, left, 66, width, 64, caption},                         \
        {0xFFFF, L"", WC_STATIC, SS_LEFT, 0, left + 8, 82, 14, 8, L"X :"},                          \
        {x, L"", WC_EDIT, kDuplicationPageEdit, 0, left + 24, 80, width - 32, 12, L""},             \
        {0xFFFF, L"", WC_STATIC, SS_LEFT, 0, left + 8, 98, 14, 8, L"Y :"},                          \
        {y, L"", WC_EDIT, kDuplicationPageEdit, 0, left + 24, 96, width - 32, 12, L""},             \
        {0xFFFF, L"", WC_STATIC, SS_LEFT, 0, left + 8, 114, 14, 8, L"Z :"}, {                        \
        z, L"", WC_EDIT, kDuplicationPageEdit, 0, left + 24, 112, width - 32, 12, L""               \
    }

const platform::DialogItemTemplate kDuplicationPageItems[] = {
    {DuplicationPage::kGenerateCheck, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 12, 8, 120, 10,
     L"&Generate Duplicates"},
    {0xFFFF, L"", WC_STATIC, SS_LEFT, 0, 12, 26, 100, 8, L"Number of Duplicates :"},
    {DuplicationPage::kCountBox, L"", WC_EDIT, kDuplicationPageEdit, 0, 116, 24, 50, 12, L""},
    {0xFFFF, L"", WC_STATIC, SS_LEFT, 0, 12, 44, 320, 18,
     L"For every new duplicate the following Offsets will be applied relative to the previous duplicate:"},
    DUPLICATION_PAGE_GROUP(L"Position Offsets", 5, 98, DuplicationPage::kPositionX, DuplicationPage::kPositionY,
                           DuplicationPage::kPositionZ),
    DUPLICATION_PAGE_GROUP(L"Orientation Offsets (Bryant)", 107, 126, DuplicationPage::kOrientationX,
                           DuplicationPage::kOrientationY, DuplicationPage::kOrientationZ),
    DUPLICATION_PAGE_GROUP(L"Scaling Offsets", 237, 96, DuplicationPage::kScaleX, DuplicationPage::kScaleY,
                           DuplicationPage::kScaleZ),
    {DuplicationPage::kHelpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 282, 186, 50, 14, L"Help"},
};
#undef DUPLICATION_PAGE_GROUP

const platform::DialogTemplate kD3DDuplicationPropertyPageTemplate = {CD3DDuplicationPropertyPage::IDD,
                                                                      L"IDD_DUPLICATION_PAGE",
                                                                      WS_CHILD | WS_CAPTION,
                                                                      0,
                                                                      0,
                                                                      0,
                                                                      337,
                                                                      205,
                                                                      L"Duplication Properties",
                                                                      8,
                                                                      L"MS Sans Serif",
                                                                      PLATFORM_ITEMS(kDuplicationPageItems)};
const platform::ResourceEntry kD3DDuplicationPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DDuplicationPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DDuplicationPropertyPageResources);

const int kDuplicationPositionIds[3] = {DuplicationPage::kPositionX, DuplicationPage::kPositionY,
                                        DuplicationPage::kPositionZ};
const int kDuplicationOrientationIds[3] = {DuplicationPage::kOrientationX, DuplicationPage::kOrientationY,
                                           DuplicationPage::kOrientationZ};
const int kDuplicationScaleIds[3] = {DuplicationPage::kScaleX, DuplicationPage::kScaleY,
                                     DuplicationPage::kScaleZ};

// Stores the page's value where it differs; a comparison with NaN counts as
// a difference.
template <class T>
void StoreIfDifferent(T& stored, T value, bool& changed) {
    if (stored == value) return;
    stored = value;
    changed = true;
}

} // namespace

BEGIN_MESSAGE_MAP(CD3DDuplicationPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DDuplicationPropertyPage::kGenerateCheck, &CD3DDuplicationPropertyPage::OnEdited)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kCountBox, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kPositionX, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kPositionY, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kPositionZ, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kOrientationX, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kOrientationY, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kOrientationZ, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kScaleX, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kScaleY, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_EN_KILLFOCUS(CD3DDuplicationPropertyPage::kScaleZ, &CD3DDuplicationPropertyPage::OnBoxLeft)
ON_BN_CLICKED(CD3DDuplicationPropertyPage::kHelpButton, &CD3DDuplicationPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DDuplicationPropertyPage::CD3DDuplicationPropertyPage() : CD3DObjectPage(IDD) {}

void CD3DDuplicationPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Check(dx, kGenerateCheck, m_generate);
    DDX_Text(dx, kCountBox, m_count);
    for (int i = 0; i < 3; ++i) {
        DDX_Text(dx, kDuplicationPositionIds[i], m_position[i]);
        DDX_Text(dx, kDuplicationOrientationIds[i], m_orientation[i]);
        DDX_Text(dx, kDuplicationScaleIds[i], m_scale[i]);
    }
}

void CD3DDuplicationPropertyPage::ReadSettings() {
    if (d3dObject) {
        m_generate = d3dObject->HasDuplicates;
        m_count = d3dObject->NrDuplicates;
        for (int i = 0; i < 3; ++i) {
            m_position[i] = d3dObject->DuplicatePositionOffset[i];
            m_orientation[i] = d3dObject->DuplicateOrientationOffset[i];
            m_scale[i] = d3dObject->DuplicateScaleOffset[i];
        }
    } else if (glObject) {
        m_generate = glObject->GetHasDuplicates();
        m_count = glObject->GetNrDuplicates();
        for (int i = 0; i < 3; ++i) {
            m_position[i] = glObject->GetDuplicatePositionOffset()[i];
            m_orientation[i] = glObject->GetDuplicateOrientationOffset()[i];
            m_scale[i] = glObject->GetDuplicateScaleOffset()[i];
        }
    }
}

BOOL CD3DDuplicationPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    if (objectSheet && (d3dObject || glObject)) objectSheet->ReadObject(SheetLock::kSimulation, [this] {
        ReadSettings();
    });
    return UpdateData(FALSE);
}

bool CD3DDuplicationPropertyPage::StoreLegacy(bool& wasOff) {
    D3DBasicObject* object = d3dObject;
    bool changed = false;
    wasOff = object->HasDuplicates == 0;
    StoreIfDifferent(object->HasDuplicates, m_generate, changed);
    StoreIfDifferent(object->NrDuplicates, m_count, changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(object->DuplicatePositionOffset[i], static_cast<float>(m_position[i]), changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(object->DuplicateOrientationOffset[i], static_cast<float>(m_orientation[i]), changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(object->DuplicateScaleOffset[i], static_cast<float>(m_scale[i]), changed);
    return changed;
}

bool CD3DDuplicationPropertyPage::StoreGL(bool& wasOff) {
    GLBasicObject* object = glObject;
    bool changed = false;
    int has = object->GetHasDuplicates();
    int count = object->GetNrDuplicates();
    double position[3], orientation[3], scale[3];
    for (int i = 0; i < 3; ++i) {
        position[i] = object->GetDuplicatePositionOffset()[i];
        orientation[i] = object->GetDuplicateOrientationOffset()[i];
        scale[i] = object->GetDuplicateScaleOffset()[i];
    }
    wasOff = has == 0;
    StoreIfDifferent(has, m_generate, changed);
    StoreIfDifferent(count, m_count, changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(position[i], m_position[i], changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(orientation[i], m_orientation[i], changed);
    for (int i = 0; i < 3; ++i)
        StoreIfDifferent(scale[i], m_scale[i], changed);
    // The object cuts the count to its largest.
    if (changed) object->SetDuplicates(has, count, position, orientation, scale);
    return changed;
}

void CD3DDuplicationPropertyPage::ApplyToObject(int notify) {
    if (!objectSheet || (!d3dObject && !glObject)) return;
    // A box that holds no valid number has shown its message: nothing is
    // stored.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    bool changed = false, stayedOff = false;
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        bool wasOff = false;
        if (d3dObject) {
            changed = StoreLegacy(wasOff);
            stayedOff = wasOff && d3dObject->HasDuplicates == 0;
            if (!stayedOff && notify && changed) d3dObject->UpdateObject();
        } else if (glObject) {
            changed = StoreGL(wasOff);
            stayedOff = wasOff && glObject->GetHasDuplicates() == 0;
            if (!stayedOff && notify && changed) glObject->ReleaseGLResources();
        }
    });
    if (written && notify && changed && !stayedOff) objectSheet->ApplyChanges();
}

void CD3DDuplicationPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationDuplicationProperties.htm", 2);
}

void CD3DDuplicationPropertyPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
