// The loader's splash window of the second stage: the picture with the
// loader's version.
#include "loader/Splash.h"

#include <string>

#include "foundation/DLLVersion.h"
#include "loader/LoaderStart.h"
#include "loader/SplashScreenEx.h"
#include "platform/format.h"
#include "platform/text.h"

namespace loader {

void ShowSplashScreen() {
    auto* splash = new CSplashScreenEx;
    if (!splash->CreateSplashWindow(CWnd::GetDesktopWindow(), nullptr, 3000,
                                    CSS_FADEIN | CSS_FADEOUT | CSS_CENTERSCREEN)) {
        // Without a window nothing deletes the object on its own.
        delete splash;
        return;
    }
    splash->LoadSplashPicture(L"ABOUTBOXPNG", L"RC_DATA");
    splash->SetTextFont(L"Arial", 90, 0);
    splash->SetTextRect(CRect(10, 155, 167, 175));
    splash->SetTextColor(RGB(255, 255, 255));
    splash->SetTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    splash->ShowSplash();
    CDLLVersion version(platform::Utf8ToWide(LoaderPath()).c_str());
    splash->SetText(platform::FormatW(L"%d.%d.%d  build:%d", static_cast<int>(version.major),
                                      static_cast<int>(version.minor), static_cast<int>(version.build),
                                      static_cast<int>(version.revision))
                        .c_str());
}

}  // namespace loader
