// The library's application object: registry key "Veltra", profile
// "version " + the product's version. Setting it up selects the user's
// language ("language" and "LanguageName" of the profile's "tools\general";
// English when none is set) with the library's built-in language table, and
// installs the library's resource-name table for the language service.
#pragma once

#include <string>

#include "platform/app.h"

namespace lumbrel {

class CLumbrelApp : public CWinApp {
public:
    CLumbrelApp();
    ~CLumbrelApp() override;
    BOOL InitInstance() override;

private:
    std::wstring profileName_;
};

// The application object, set up by the first export called (not while the
// library is loaded: a program sets its environment after that).
CLumbrelApp& TheApp();

}  // namespace lumbrel
