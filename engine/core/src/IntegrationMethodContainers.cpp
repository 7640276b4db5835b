// The containers' settings page.

#include "engine/IntegrationMethodContainers.h"

#include "engine/MethodPage.h"

// Lets a container own at most one settings page, which CreatePage fills from the method and
// ApplyPage writes back to it and then deletes.
IntMethodContainer::~IntMethodContainer() { delete page; }

MethodPage* IntMethodContainer::CreatePage() {
    delete page;
    // Cleared at once, because the early returns below would otherwise leave a deleted page for
    // the destructor.
    page = nullptr;
    if (!method) return nullptr;
    MethodPageFactory factory = FindMethodPageFactory(method->GetKeyName());
    if (!factory) return nullptr;
    page = factory();
    if (page) page->FillFrom(*method);
    return page;
}

void IntMethodContainer::ApplyPage() {
    if (!page) return;
    if (method) page->ApplyTo(*method);
    delete page;
    page = nullptr;
}
