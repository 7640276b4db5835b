// The motor mask library's application object and its language.
//
// The application object is made by the first export that needs it (opening
// the editor, self-registration) and ends when the library is unloaded: it is
// the library's profile (torvane::TorvaneProfile, the current user's registry
// key Software\Veltra\version 4.6, which the library only reads: "path" of
// "tools\system", the database key), and its exit closes an editor window
// still open. The library always uses its own object, never the process's
// first one.
//
// The language service is the library's one LanguageToggle. Its file is
// Torvane.lan beside Torvane.so; every opening of the editor selects English
// from it, and the options dialog switches the open editor only. Nothing of
// the choice is written anywhere.
#pragma once

#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/app.h"
#include "platform/export.h"

class CWnd;

class CTorvaneApp : public CWinApp {
public:
    CTorvaneApp();
    ~CTorvaneApp() override;

    // Registry key "Veltra", profile "version " and the product version.
    BOOL InitInstance() override;
    // Closes the editor, then the framework's exit handling.
    int ExitInstance() override;

    // The product's installation folder ("path" of "tools\system"); empty
    // when none is set.
    std::wstring InstallationFolder() const;
};

namespace torvane {

// The library's one application object, made on first use.
CTorvaneApp& TorvaneApp();
// The library's language service.
LanguageToggle& TorvaneLanguage();
// The module of the library's resources.
HINSTANCE TorvaneResourceModule();

// The language file of a module file: its ".so" extension becomes ".lan"
// (folder names are left alone); a name without it gets ".lan" appended.
std::wstring LanguageFileOfModule(const std::wstring& modulePath);
// The language file of this library.
std::wstring TorvaneLanguageFile();

// The language at an opening of the editor: English from the language file,
// then the editor window (id 1000) translated. A failure is reported in a
// message box and leaves the window as it is. 1 when English was selected.
int SelectOpeningLanguage(CWnd* editor);

}  // namespace torvane

// Self-registration: the library registers no type library and no class
// factories, so registering and unregistering succeed (0) without writing
// anything, unloading is always allowed and no class object is available.
VELTRA_C_EXPORT int32_t DllCanUnloadNow();
VELTRA_C_EXPORT int32_t DllGetClassObject(const void* classId, const void* interfaceId, void** object);
VELTRA_C_EXPORT int32_t DllRegisterServer();
VELTRA_C_EXPORT int32_t DllUnregisterServer();
