// The version information of the shared GUI library.
#include "platform/resources.h"

namespace {

const platform::VersionString kFaskelVersionStrings[] = {
    {L"CompanyName", L"Veltra"},
    {L"FileDescription", L"Veltra shared GUI library"},
    {L"FileVersion", L"4.6.0.0"},
    {L"ProductName", L"Veltra"},
    {L"ProductVersion", L"4.6"},
};

const platform::VersionResource kFaskelVersion = {
    {4, 6, 0, 0}, {4, 6, 0, 0}, 0x0409, 1200, kFaskelVersionStrings,
    sizeof kFaskelVersionStrings / sizeof kFaskelVersionStrings[0],
};
PLATFORM_MODULE_VERSION(kFaskelVersion);

}  // namespace
