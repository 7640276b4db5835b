// The settings page of an integration method as the method's container sees
// it. The pages themselves are dialogs of the simulator library; the engine
// knows them only through this interface and makes them through factories
// that the library registers by the methods' key names when it is loaded.
// A page holds plain values: it is filled from its method before its window
// exists and applied back after the run properties were confirmed; it never
// reads or writes the method in between.
#pragma once

#include "platform/export.h"

class IntegrationMethod;

class VELTRA_EXPORT MethodPage {
public:
    virtual ~MethodPage() = default;
    // Copies the method's settings into the page's values.
    virtual void FillFrom(IntegrationMethod& method) = 0;
    // Writes the page's values into the method.
    virtual void ApplyTo(IntegrationMethod& method) = 0;
};

// Makes a new, unfilled page; null when it cannot be made.
using MethodPageFactory = MethodPage* (*)();

// Registers the factory of the pages of the methods with a key name (names
// are compared without case); a null factory removes it. The registry is
// made at first use and guards itself, so registration may run while a
// library is being loaded.
void RegisterMethodPageFactory(const wchar_t* keyName, MethodPageFactory factory);
// The factory registered for a key name; null when there is none.
MethodPageFactory FindMethodPageFactory(const wchar_t* keyName);
