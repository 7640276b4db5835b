// The scene's defaults in the application profile, section "D3DPlot".
#include <climits>
#include <cmath>
#include <string>

#include "legacy_scene/D3DScene.h"
#include "platform/app.h"

namespace {

const wchar_t kSection[] = L"D3DPlot";
// The order matters: SaveDefaults takes ObjectMovement itself as the index, while LoadDefaults
// compares the stored name with entries 0 and 1 and treats everything else as entry 2.
const wchar_t* const kMovementNames[3] = {L"Absolute", L"RelativeToParent", L"RelativeToCamera"};

// The profile call returns an unsigned number, so the value goes back to int before the division
// to regain its sign: 4294966296 becomes -1000 and then -1.0.
float Thousandths(UINT value) { return static_cast<float>(static_cast<int>(value)) / 1000.0f; }

// Truncated to an int; a value past the int's range is held at its end (a
// fog end of 3e6 would otherwise wrap to a negative default), and one that
// is no number stores 0.
int TimesThousand(float value) {
    // Widened to double because 2147483647 has no exact float; the limits below can then be
    // compared exactly.
    const double scaled = static_cast<double>(value * 1000.0f);
    if (std::isnan(scaled)) return 0;
    // Both limits are tested before the cast, since casting a double outside the int's range is
    // undefined. Infinities end here too.
    if (scaled >= 2147483647.0) return INT_MAX;
    if (scaled <= -2147483648.0) return INT_MIN;
    return static_cast<int>(scaled);
}

}  // namespace

// Without an application object the members keep the values they already have. Otherwise each key
// that is missing from the profile gives the default named in its call.
void D3DScene::LoadDefaults() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    RenderQuality = app->GetProfileInt(kSection, L"RenderQuality", 137);
    BackgroundColor = app->GetProfileInt(kSection, L"BackGroundColor", static_cast<int>(0xFF000032u));
    TextureQuality = app->GetProfileInt(kSection, L"TextureQuality", 1) ? 1 : 0;
    ApplyBackgroundImage = static_cast<int>(app->GetProfileInt(kSection, L"ApplyBackGroundImage", 0));
    BackgroundImageName.AssignWide(app->GetProfileString(kSection, L"BackGroundImageFileName", L"").c_str());
    EnableFogging = static_cast<int>(app->GetProfileInt(kSection, L"EnableFogging", 0));
    FoggingColor = app->GetProfileInt(kSection, L"FoggingColor", static_cast<int>(0xFFFFFFFFu));
    FogParamStart = Thousandths(app->GetProfileInt(kSection, L"FogParamStart", 1000));
    FogParamEnd = Thousandths(app->GetProfileInt(kSection, L"FogParamEnd", 100000));
    FrameScale = Thousandths(app->GetProfileInt(kSection, L"FrameScale", 1000));
    float transition = Thousandths(app->GetProfileInt(kSection, L"CameraTransitionTime", 1500));
    // The profile can hold a number outside the range, so it is clamped here: 12000 is 12 seconds
    // and becomes 10, and -1000 becomes 0.
    CameraTransitionTime = transition > 10.0f ? 10.0f : (transition < 0.0f ? 0.0f : transition);
    std::wstring movement = app->GetProfileString(kSection, L"ObjectMovement", L"RelativeToCamera");
    ObjectMovement = movement == kMovementNames[0] ? kMoveAbsolute
                     : movement == kMovementNames[1] ? kMoveRelativeToParent
                                                      : kMoveRelativeToCamera;
}

// Counterpart of LoadDefaults: key names and the factor of 1000 must agree in both, or a saved
// value comes back as the default or at the wrong scale.
void D3DScene::SaveDefaults() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileInt(kSection, L"RenderQuality", static_cast<int>(RenderQuality));
    app->WriteProfileInt(kSection, L"TextureQuality", TextureQuality ? 1 : 0);
    app->WriteProfileInt(kSection, L"BackGroundColor", static_cast<int>(BackgroundColor));
    app->WriteProfileInt(kSection, L"ApplyBackGroundImage", ApplyBackgroundImage);
    app->WriteProfileString(kSection, L"BackGroundImageFileName",
                            BackgroundImageName.GetString() ? BackgroundImageName.GetString() : L"");
    app->WriteProfileInt(kSection, L"EnableFogging", EnableFogging);
    app->WriteProfileInt(kSection, L"FoggingColor", static_cast<int>(FoggingColor));
    app->WriteProfileInt(kSection, L"FogParamStart", TimesThousand(FogParamStart));
    app->WriteProfileInt(kSection, L"FogParamEnd", TimesThousand(FogParamEnd));
    app->WriteProfileInt(kSection, L"FrameScale", TimesThousand(FrameScale));
    app->WriteProfileInt(kSection, L"CameraTransitionTime", TimesThousand(CameraTransitionTime));
    // Guards the array index. With a value outside 0 to 2 the name stored earlier stays in the
    // profile.
    if (ObjectMovement >= 0 && ObjectMovement <= 2)
        app->WriteProfileString(kSection, L"ObjectMovement", kMovementNames[ObjectMovement]);
}
