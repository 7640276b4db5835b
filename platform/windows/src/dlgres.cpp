// Dialog templates, menus and accelerator tables found among module resources.
#include "platform/dlgres.h"

#include <atomic>

namespace {

std::atomic<HINSTANCE> g_resourceModule{nullptr};

template <class T>
const T* FindIn(HINSTANCE module, LPCWSTR type, UINT id) {
    HRSRC r = FindResourceW(module, MAKEINTRESOURCE(id), type);
    if (!r) return nullptr;
    if (SizeofResource(module, r) != sizeof(T)) return nullptr;
    return static_cast<const T*>(LockResource(LoadResource(module, r)));
}

template <class T>
const T* FindResourceData(HINSTANCE module, LPCWSTR type, UINT id) {
    if (module) return FindIn<T>(module, type, id);
    if (HINSTANCE m = g_resourceModule.load())
        if (const T* t = FindIn<T>(m, type, id)) return t;
    return FindIn<T>(nullptr, type, id);
}

}  // namespace

namespace platform {

const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id) { return FindResourceData<DialogTemplate>(module, RT_DIALOG, id); }

const MenuTemplate* FindMenuTemplate(HINSTANCE module, UINT id) { return FindResourceData<MenuTemplate>(module, RT_MENU, id); }

const AcceleratorTemplate* FindAcceleratorTemplate(HINSTANCE module, UINT id) {
    return FindResourceData<AcceleratorTemplate>(module, RT_ACCELERATOR, id);
}

const ToolBarTemplate* FindToolBarTemplate(HINSTANCE module, UINT id) {
    return FindResourceData<ToolBarTemplate>(module, RT_TOOLBAR, id);
}

void SetResourceModule(HINSTANCE module) { g_resourceModule.store(module); }

HINSTANCE GetResourceModule() { return g_resourceModule.load(); }

}  // namespace platform
