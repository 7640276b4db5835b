// Where the program, the installation and the configuration files are;
// loading libraries and finding their exports; built-in XML texts; the text
// of the last system error.
//
// "The program folder" is the folder of the module that carries this code
// (the deliverable itself, whatever program hosts it). When that folder's
// last name is exactly "bin", its parent is the installation folder.
// Folders are returned without a trailing separator.
#pragma once

#include "foundation/MyString.h"
#include "platform/types.h"

class wxString;

// Defaults of the user configuration's folders (maker, product, version).
#define CONFIG_DEFAULT_MAKER L"Brantwell Products B.V."
#define CONFIG_DEFAULT_PRODUCT L"Veltra"
#define CONFIG_DEFAULT_VERSION L"4.6"
#define CONFIG_FILE_NAME L"config.xml"

// 1 and the program folder; 0 (out unchanged) when the module path has no
// separator.
int GetExecutableDirectory(MyString& out);
int GetExecutableDirectoryWx(wxString& out);

// 1 and the installation folder; 0 (out unchanged) when the program folder
// does not end in a folder named "bin".
int GetInstallationDirectory(MyString& out);
int GetInstallationDirectoryWx(wxString& out);

// The installation folder of a given program folder: 1 and the folder
// without its last "/bin" or "\\bin" (compared exactly); else 0.
int InstallationDirectoryOf(const wchar_t* programFolder, MyString& out);

// The file name of the module that carries this code (the text after its
// last separator). Always 1.
int GetExecutableFileName(wxString& out);
int GetExecutableFileName(MyString& out);

// There is no Windows folder here: always 0, out unchanged.
int GetWindowsDirectoryText(MyString& out);

// The two configuration files: the system one in the program folder (empty
// when that cannot be found) and the user one in the configuration folder
// under maker/product/version (empty when there is no configuration
// folder). An empty maker selects the three defaults. Always 1.
int GetConfigFileNames(MyString& userFile, MyString& systemFile, const MyString& maker, const MyString& product,
                       const MyString& version);

// Loads a library by its path; its own dependencies are found through its
// run path. The working folder is never changed. The module or null (the
// error is left for GetLastErrorText).
HMODULE LoadLibraryInItsDirectory(const wchar_t* path);

// The export under its name, else under "_" + its name (the name cut to 254
// characters); null when neither exists.
void* GetProcAddressUnderscored(HMODULE module, const char* name);

// The built-in XML text with the given number (resource type "XML_DATA" of
// the module that carries this code), decoded with out's narrow encoding.
// 0 (out unchanged) when there is none.
int LoadXmlDataResource(int number, MyString& out);

// The text of the calling thread's last error when one is known (the
// loader's text for module errors); out is left unchanged otherwise. Always
// 1.
int GetLastErrorText(MyString& out);
