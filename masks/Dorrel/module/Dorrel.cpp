// The exports of Dorrel.so: the mask exports over the shared mask interface
// (texts UTF-8 both ways) and the run-time functions that the generated
// submodel calls while a model runs.
//
// Networks live in a table per calling thread (masks/NetworkTable.h). Every
// model function answers 0 or 1 and leaves no text; no export reads past
// in[nIn - 1] or writes past out[nOut - 1], and nothing throws out of one.

#include <memory>
#include <new>

#include "dorrel/DorrelDescription.h"
#include "dorrel/DorrelEditor.h"
#include "dorrel/DorrelNetwork.h"
#include "dorrel/DorrelTexts.h"
#include "foundation/MyString.h"
#include "masks/GeneratorLibrary.h"
#include "masks/MaskInterface.h"
#include "masks/NetworkTable.h"
#include "platform/export.h"

using dorrel::DorrelDescription;
using dorrel::DorrelNetwork;

namespace {

using Networks = masks::NetworkTable<DorrelNetwork>;

DorrelDescription* g_description = nullptr;
MyString g_returnText;

const char* Return(const MyString& text) {
    g_returnText.Assign(text);
    return g_returnText.ToUtf8();
}

// The library's file name without its extension, which its submodels name.
std::wstring LibraryName() {
    return masks::LibraryBaseName(reinterpret_cast<const void*>(&Return), L"Dorrel");
}

// Closes the editor, deletes the calling thread's networks without saving
// and then the description.
void ReleaseDorrel() {
    masks::CloseEditor();
    Networks::DiscardIfMade();
    delete g_description;
    g_description = nullptr;
}

// The library's application object, named after the library's file:
// registry key "Veltra", profile "version 4.0"; its exit releases the
// library's state.
class CDorrelApp : public masks::GeneratorApp {
public:
    CDorrelApp() : masks::GeneratorApp(AppName(), &ReleaseDorrel) {}

private:
    static const wchar_t* AppName() {
        static const std::wstring name = LibraryName();
        return name.c_str();
    }
};

// The application first, then the description ("DorrelNetwork", 1, 5, 1).
DorrelDescription& Enter() {
    masks::GeneratorAppInstance<CDorrelApp>();
    if (!g_description) g_description = new DorrelDescription(L"DorrelNetwork", 1, 5, 1);
    return *g_description;
}

// The editor on the library's description, opened modeless.
std::unique_ptr<masks::MaskEditor> MakeDorrelEditor() {
    return dorrel::MakeDorrelMaskEditor(&Enter());
}

bool ArraysValid(const double* in, int nIn, const double* out, int nOut) {
    return nIn >= 0 && nOut >= 0 && !(nIn > 0 && !in) && !(nOut > 0 && !out);
}

template <class F> int Guarded(F body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

}  // namespace

extern "C" {

VELTRA_EXPORT const char* GetTarskIconText() {
    return Return(dorrel::BuildIconText(Enter()));
}

VELTRA_EXPORT const char* GetTarskTypeText() {
    return Return(dorrel::BuildTypeText(Enter()));
}

VELTRA_EXPORT const char* GetTarskImplementationText() {
    return Return(dorrel::BuildImplementationText(Enter(), LibraryName().c_str()));
}

VELTRA_EXPORT void SetTarskTypeText(const char* text) {
    DorrelDescription& description = Enter();
    description.typeText.Empty();
    description.typeText.AssignNarrow(text);
}

VELTRA_EXPORT void SetTarskImplementationText(const char* text) {
    MyString wide(text, 1);
    Enter().SetImplementationText(wide.Text());
}

VELTRA_EXPORT int ShowEditor() {
    Enter();
    return masks::ShowEditor(&MakeDorrelEditor);
}

VELTRA_EXPORT void CloseEditor() {
    masks::CloseEditor();
}

VELTRA_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}

// The network vector (see NewNetworkFromVector). out[0]: the network's id.
// 1, with no network kept, for a vector that describes none or one the
// table cannot take (out[0] then -1).
VELTRA_EXPORT int DorrelInit(double* in, int nIn, double* out, int nOut, int) {
    if (!ArraysValid(in, nIn, out, nOut) || nOut < 1) return 1;
    return Guarded([&] {
        out[0] = -1.0;
        DorrelNetwork* network = dorrel::NewNetworkFromVector(in, nIn);
        if (!network) return 1;
        const int index = Networks::Add(network);
        if (index < 0) return 1;
        out[0] = index;
        network->LoadWeights();
        return 0;
    });
}

// Layout A (one network, nIn <= n + m): the n inputs, then the m errors or
// targets. Layout B: in[0] the network index, then the inputs and the second
// block. On a major step the network learns before it evaluates; out[0 ...
// m - 1]: the outputs.
VELTRA_EXPORT int DorrelRead(double* in, int nIn, double* out, int nOut, int major) {
    if (!ArraysValid(in, nIn, out, nOut) || Networks::Networks().GetCount() == 0) return 1;
    DorrelNetwork* network = nullptr;
    bool layoutB = true;
    if (Networks::Networks().GetCount() > 1) {
        if (nIn < 1) return 1;
        network = Networks::OfId(in[0]);
    } else {
        network = Networks::Networks()[0];
        if (network) layoutB = !(network->InputCount() + network->OutputCount() >= nIn);
    }
    if (!network) return 1;
    const int n = network->InputCount(), m = network->OutputCount();
    if (nIn < (layoutB ? 1 : 0) + n + m || nOut < m) return 1;
    const double* x = layoutB ? in + 1 : in;
    return Guarded([&] {
        if (major == 1) network->Learn(x, x + n);
        network->Evaluate(x);
        for (int k = 0; k < m; ++k)
            out[k] = network->Outputs()[k];
        return 0;
    });
}

// Deletes the calling thread's networks without saving.
VELTRA_EXPORT int InitializeRun() {
    Networks::Clear();
    return 0;
}

// Saves the weights of every network of the calling thread when asked, in
// table order, then deletes them.
VELTRA_EXPORT int TerminateRun() {
    return Guarded([] {
        MyArray<DorrelNetwork*>& networks = Networks::Networks();
        for (int i = 0; i < networks.GetCount(); ++i)
            if (networks[i]) networks[i]->SaveWeights();
        Networks::Clear();
        return 0;
    });
}

} // extern "C"
