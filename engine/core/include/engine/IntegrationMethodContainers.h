// Containers of the integration methods. Each method object of a simulator
// is held by a container of its class; the engine's method table holds the
// containers. A container creates its method for a simulator and deletes it
// with itself. The run-properties pages plug in here later: a container then
// also holds its method's settings page.
#pragma once

#include "engine/IntegrationMethod.h"

class Simulator;

class IntMethodContainer {
public:
    virtual ~IntMethodContainer() = default;
    IntMethodContainer(const IntMethodContainer&) = delete;
    IntMethodContainer& operator=(const IntMethodContainer&) = delete;

    IntegrationMethod* GetIntegrationMethod() const { return method; }

protected:
    IntMethodContainer() = default;
    IntegrationMethod* method = nullptr; // the typed subclass owns it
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
