// The support library's frame: its application object, the state that its
// exports share, and its life-cycle exports.
//
// Every export is a plain C function taking NUL-terminated wide texts. A text
// result is owned by the library and stays valid until the next call of the
// same export, or of an export sharing its buffer; 1 is success, 0 failure,
// -1 an index that cannot be made. The library finds its resources through
// its own module handle (SupportResourceModule) and its settings through its
// own application object (SupportApp), never the process's first one.
#pragma once

#include <string>

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "platform/app.h"
#include "platform/export.h"

// The library's application object: made when the library is loaded, with
// the registry key "Veltra" and the profile name "version 4.6".
class CSupportApp : public CWinApp {
public:
    CSupportApp();
    ~CSupportApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The target of a shortcut (a symbolic link, followed to its final
    // target); any other path, and a link that leads nowhere, comes back
    // unchanged.
    std::wstring ResolveShortcut(const std::wstring& path) const;
};

// The library's one application object.
CSupportApp& SupportApp();

// The module of this library's resources.
HINSTANCE SupportResourceModule();

// The library's language service for menu captions and dialog titles. The
// library never loads or selects a language in it, so it has no current
// language and the texts of the resources are shown.
LanguageToggle& SupportLanguage();

// The one library-owned text in which the text input dialog, the file
// dialogs, the folder choice, the temporary folder, the font name, the PNG
// icon text and the configuration string exports return their results: a
// pointer returned by one of them is valid until the next call of any.
MyString& SupportResultText();

// The library's temporary folder (the pictures of documentation images);
// empty until one is made. Kept with the frame, so that the release step
// that removes the folder at unload still finds its name.
std::wstring& SupportTemporaryFolderName();

// Whether the library's warning boxes may show (initially 1).
int SupportMessageBoxesAllowed();
void SetSupportMessageBoxesAllowed(int allowed);

// The release steps of SupportTerminate, in their order; the areas of the
// library that own such state register their step when the library is
// loaded (several areas may share a step: its calls run in the order they
// were registered). The same steps run when the library is unloaded.
enum class SupportReleaseStep {
    TokenParser = 1,     // the token parser of the background images
    TemporaryFolder = 2, // the background images' temporary folder
    PrintDialog = 3,     // the print dialog kept across print jobs
    ImagesAndFonts = 4,  // the image table and the installed-font list
};
void RegisterSupportReleaseStep(SupportReleaseStep step, void (*release)());
// Forgets a call registered for a step.
void UnregisterSupportReleaseStep(SupportReleaseStep step, void (*release)());

// Always 1; nothing needs to be initialised.
VELTRA_C_EXPORT int SupportInitialize();
// Runs the release steps in order; always 1. The library stays usable.
VELTRA_C_EXPORT int SupportTerminate();
// Does nothing.
VELTRA_C_EXPORT void OpenWelcomeScreen();

// Self-registration: the library has no class factories and registers
// nothing, so registering and unregistering succeed (0) and no class
// object is available.
VELTRA_C_EXPORT int32_t DllGetClassObject(const void* classId, const void* interfaceId, void** object);
VELTRA_C_EXPORT int32_t DllCanUnloadNow();
VELTRA_C_EXPORT int32_t DllRegisterServer();
VELTRA_C_EXPORT int32_t DllUnregisterServer();
