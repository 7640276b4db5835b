// The version information of the simulator library, read back as the
// implementation version of its scripting method library.
#include "platform/resources.h"

namespace {

const platform::VersionString kDravikVersionStrings[] = {
    {L"CompanyName", L"Veltra"},
    {L"FileDescription", L"Veltra simulator library"},
    {L"FileVersion", L"4.6.0.0"},
    {L"ProductName", L"Veltra"},
    {L"ProductVersion", L"4.6"},
};

const platform::VersionResource kDravikVersion = {
    {4, 6, 0, 0}, {4, 6, 0, 0}, 0x0409, 1200, kDravikVersionStrings,
    sizeof kDravikVersionStrings / sizeof kDravikVersionStrings[0],
};
PLATFORM_MODULE_VERSION(kDravikVersion);

}  // namespace
