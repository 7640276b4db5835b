// The basic types of component registration: class and interface
// identifiers and the result codes that self-registering libraries answer.
// The system has no component objects; libraries keep the four standard
// registration exports and answer them with these codes.
#pragma once

#include <cstdint>

#include "platform/types.h"

typedef LONG HRESULT;

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID CLSID;
typedef GUID IID;
typedef const GUID& REFCLSID;
typedef const GUID& REFIID;

#ifndef S_OK
#define S_OK 0
#endif
#define S_FALSE 1
#define CLASS_E_CLASSNOTAVAILABLE static_cast<HRESULT>(0x80040111L)
#define SELFREG_E_TYPELIB static_cast<HRESULT>(0x80040200L)
#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)
