// The version information of the support library, which it writes as the
// build of the model files it saves.
#include "platform/resources.h"

namespace {

const platform::VersionString kSupportVersionStrings[] = {
    {L"CompanyName", L"Veltra"},
    {L"FileDescription", L"Veltra support library"},
    {L"FileVersion", L"4.6.0.0"},
    {L"ProductName", L"Veltra"},
    {L"ProductVersion", L"4.6"},
};

const platform::VersionResource kSupportVersion = {
    {4, 6, 0, 0}, {4, 6, 0, 0}, 0x0409, 1200, kSupportVersionStrings,
    sizeof kSupportVersionStrings / sizeof kSupportVersionStrings[0],
};
PLATFORM_MODULE_VERSION(kSupportVersion);

}  // namespace
