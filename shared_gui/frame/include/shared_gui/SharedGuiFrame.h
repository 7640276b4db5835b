// The shared GUI library's frame: the values it holds for the whole process
// (the product's identity, the logo, the language table, the result text of
// the configuration-path exports), the configuration file it reads, and the
// calls its upper areas register with it when the library is loaded.
#pragma once

#include <memory>
#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/export.h"
#include "platform/image.h"

class xrlConfiguration;

// What the program that loads the library says about its product. The
// folder names are the three folder levels of the configuration files; the
// product name is the key of the update check in the product information
// file and the title of its progress dialog; the application name (else the
// short name) is the about box's caption.
struct ProductIdentity {
    std::wstring companyFolder;
    std::wstring productName;
    std::wstring shortName;
    std::wstring versionFolder;
    std::wstring applicationName;
    // The product's version; a major number of 0 means none is known.
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The identity at load: the configuration's default folder levels, short and
// application name "Veltra", no version (so 4.6.3).
ProductIdentity DefaultProductIdentity();
// Replaces the identity; a program calls it during its start-up, before it
// uses the update check or the about box. Safe from any thread.
VELTRA_EXPORT void SetProductIdentity(const ProductIdentity& identity);
ProductIdentity GetProductIdentity();
// The current version as "%d.%d.%d"; "4.6.3" when no major number is known.
std::wstring CurrentVersionText();

// The configuration chain of "config.xml" below the identity's three folder
// levels: the default file beside the library, the system file and the
// user's file. Loading it reads the files; it is usable (IsOk) only when the
// default file was read.
std::unique_ptr<xrlConfiguration> LoadSharedGuiConfiguration();
// Where LoadSharedGuiConfiguration looks: the folder of the default file, the
// system and the user configuration folders. Empty texts restore the
// installation's folders. For programs and tests that keep their
// configuration elsewhere.
VELTRA_EXPORT void SetSharedGuiConfigurationFolders(const std::wstring& programFolder,
                                                    const std::wstring& systemFolder,
                                                    const std::wstring& userFolder);

// The library's own language table. It never loads or selects a language by
// itself, so the built-in English texts are shown until a program selects one.
LanguageToggle& SharedGuiLanguage();
// A built-in text through the language table: the language's text when it has
// one, else the English text.
std::wstring SharedGuiText(const wchar_t* key, const wchar_t* english);

// The logo that a program hands over (function30): a copy of it, false when
// none was set. The dialogs show it in place of their own.
bool SharedGuiLogo(platform::Image* copy);

// Whether `address` is an http:// or https:// address with a host: the only
// addresses the library hands to the desktop's browser.
bool IsWebAddress(const std::wstring& address);
// Asks the desktop to open a web address (the open request of shellapi.h,
// the address as one argument); anything but a web address is not opened.
// True when the request was taken.
bool OpenWebAddress(const std::wstring& address);

// Calls the upper areas register as the library loads: the first logo
// starts the automatic update check (the programs hand over their logo once,
// at their start-up), and unloading stops it with a bound.
void SetSharedGuiStartUpCall(void (*startUp)());
void SetSharedGuiUnloadCall(void (*unload)());
