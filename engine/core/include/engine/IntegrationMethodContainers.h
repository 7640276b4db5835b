// Containers of the integration methods. Each method object of a simulator
// is held by a container of its class; the engine's method table holds the
// containers. A container creates its method for a simulator and deletes it
// with itself. While the run properties are shown, a container also holds
// its method's settings page (MethodPage.h): it makes the page filled from
// the method, writes the page back into the method when the properties are
// confirmed, and deletes it. The page comes from the factory registered for
// the method's key name; the engine knows no page of its own.
#pragma once

#include "engine/IntegrationMethod.h"
#include "platform/export.h"

class MethodPage;
class Simulator;

class VELTRA_EXPORT IntMethodContainer {
public:
    // Deletes the page still held (the subclass has deleted the method).
    virtual ~IntMethodContainer();
    IntMethodContainer(const IntMethodContainer&) = delete;
    IntMethodContainer& operator=(const IntMethodContainer&) = delete;

    IntegrationMethod* GetIntegrationMethod() const { return method; }

    // Deletes the page held, if any, makes a new one of the method's kind,
    // fills it from the method and holds it. Null (and no page held) when
    // no factory is registered for the method or the page cannot be made.
    virtual MethodPage* CreatePage();
    // With a page held: writes its values into the method and deletes it.
    // Without one: nothing.
    virtual void ApplyPage();
    // The page held; null when none.
    MethodPage* GetPage() const { return page; }

protected:
    IntMethodContainer() = default;
    IntegrationMethod* method = nullptr; // the typed subclass owns it

private:
    MethodPage* page = nullptr; // owned
};

// The container of one method class: the method under its own class.
template <class Method> class MethodContainer : public IntMethodContainer {
public:
    explicit MethodContainer(Simulator* simulator) : typed(new Method(simulator)) { method = typed; }
    ~MethodContainer() override { delete typed; }

    Method* GetMethod() const { return typed; }

private:
    Method* typed;
};
