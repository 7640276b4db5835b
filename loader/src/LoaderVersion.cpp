// The loader's version information (the splash window's version text).
#include "platform/resources.h"

namespace {

const platform::VersionString kLoaderVersionStrings[] = {
    {L"CompanyName", L"Veltra"},
    {L"FileDescription", L"Veltra"},
    {L"FileVersion", L"4.6.0.0"},
    {L"ProductName", L"Veltra"},
    {L"ProductVersion", L"4.6"},
};

const platform::VersionResource kLoaderVersion = {
    {4, 6, 0, 0}, {4, 6, 0, 0}, 0x0409, 1200, kLoaderVersionStrings,
    sizeof kLoaderVersionStrings / sizeof kLoaderVersionStrings[0],
};
PLATFORM_MODULE_VERSION(kLoaderVersion);

}  // namespace
