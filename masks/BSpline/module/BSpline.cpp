// The exports of BSpline.so: the mask exports over the shared mask interface
// (texts UTF-8 both ways) and the run-time functions that a B-spline
// submodel's "dll" calls call while a model runs.
//
// Networks live in a table per calling thread (masks/NetworkTable.h): two
// models simulating at once never empty, share or renumber each other's
// networks. Within one thread a network's id is its index in the table, 0,
// 1, 2 ... in the order of BSplineInit since the table was last emptied;
// networks left in a thread's table are deleted, unsaved, when the thread
// ends.
//
// Every model function answers 0 or 1 and leaves no text; no export reads
// past in[nIn - 1] or writes past out[nOut - 1], and nothing throws out of
// one.

#include <memory>
#include <new>
#include <string>

#include "bspline/BSplineDescription.h"
#include "bspline/BSplineEditor.h"
#include "bspline/BSplineNetwork.h"
#include "bspline/BSplineTexts.h"
#include "engine/ModelCall.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "masks/GeneratorLibrary.h"
#include "masks/MaskInterface.h"
#include "masks/NetworkTable.h"
#include "platform/export.h"

using bspline::CBSplineDescription;
using bspline::CBSplineNetwork;

namespace {

using Networks = masks::NetworkTable<CBSplineNetwork>;

CBSplineDescription* g_description = nullptr;
MyString g_returnText;

const char* Return(const MyString& text) {
    g_returnText.Assign(text);
    return g_returnText.ToUtf8();
}

// The library's file name without its extension, which its submodels name.
std::wstring LibraryName() {
    return masks::LibraryBaseName(reinterpret_cast<const void*>(&Return), L"BSpline");
}

// Closes the editor, deletes the description, then the calling thread's
// networks (each saving its weights when asked).
void ReleaseBSpline() {
    masks::CloseEditor();
    delete g_description;
    g_description = nullptr;
    Networks::ClearIfMade();
}

// The library's application object, named after the library's file:
// registry key "Veltra", profile "version 4.6"; its exit releases the
// library's state.
class CBSplineApp : public masks::GeneratorApp {
public:
    CBSplineApp() : masks::GeneratorApp(AppName(), &ReleaseBSpline, L"4.6") {}

private:
    static const wchar_t* AppName() {
        static const std::wstring name = LibraryName();
        return name.c_str();
    }
};

// The application first, then the description ("BSplineNetwork", order 1,
// one input).
CBSplineDescription& Enter() {
    masks::GeneratorAppInstance<CBSplineApp>();
    if (!g_description) g_description = new CBSplineDescription(L"BSplineNetwork", 1, 1);
    return *g_description;
}

// The editor on the library's description, opened modeless.
std::unique_ptr<masks::MaskEditor> MakeBSplineEditor() {
    return bspline::MakeBSplineMaskEditor(&Enter());
}

bool ArraysValid(const double* in, int nIn, const double* out, int nOut) {
    return nIn >= 0 && nOut >= 0 && !(nIn > 0 && !in) && !(nOut > 0 && !out);
}

// Runs an export's body; a failed allocation answers 1.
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
    return Return(bspline::BuildIconText(Enter()));
}

VELTRA_EXPORT const char* GetTarskTypeText() {
    return Return(bspline::BuildTypeText(Enter()));
}

VELTRA_EXPORT void SetTarskTypeText(const char* text) {
    CBSplineDescription& description = Enter();
    description.typeText.Empty();
    description.typeText.AssignNarrow(text);
}

VELTRA_EXPORT const char* GetTarskImplementationText() {
    return Return(bspline::BuildImplementationText(Enter(), LibraryName().c_str()));
}

// A null text changes nothing.
VELTRA_EXPORT void SetTarskImplementationText(const char* text) {
    CBSplineDescription& description = Enter();
    if (!text) return;
    description.implementationText.Empty();
    description.implementationText.AssignNarrow(text);
    description.ReadDescription(text);
}

VELTRA_EXPORT int ShowEditor() {
    Enter();
    return masks::ShowEditor(&MakeBSplineEditor);
}

VELTRA_EXPORT void CloseEditor() {
    masks::CloseEditor();
}

VELTRA_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}

// The network vector (see SetUpFromVector). out[0]: the new network's id,
// -1 when the table cannot take it. 1 when the vector does not describe a
// network: the network stays in the table, not set up, and evaluates to 0.
VELTRA_EXPORT int BSplineInit(double* in, int nIn, double* out, int nOut, int) {
    if (!ArraysValid(in, nIn, out, nOut) || nOut < 1) return 1;
    return Guarded([&] {
        auto* network = new CBSplineNetwork;
        const int index = Networks::Add(network);
        if (index < 0) {
            out[0] = -1.0;
            return 1;
        }
        out[0] = index;
        return bspline::SetUpFromVector(*network, in, nIn) ? 0 : 1;
    });
}

// in[0]: the network id (with two networks or more; else network 0), in[1]:
// the name as a text slot.
VELTRA_EXPORT int SetBSplineName(double* in, int nIn, double* out, int nOut, int) {
    if (!ArraysValid(in, nIn, out, nOut) || nIn < 2 || Networks::Networks().GetCount() == 0) return 1;
    CBSplineNetwork* network = Networks::Networks().GetCount() >= 2 ? Networks::OfId(in[0]) : Networks::Networks()[0];
    if (!network) return 1;
    return Guarded([&] {
        network->SetName(TextOfSlot(in + 1));
        return 0;
    });
}

// in[0]: the network id; its evaluations learn on the select values.
VELTRA_EXPORT int BSplineSetInputSelectsUpdate(double* in, int nIn, double* out, int nOut, int) {
    if (!ArraysValid(in, nIn, out, nOut) || nIn < 1) return 1;
    CBSplineNetwork* network = Networks::OfId(in[0]);
    if (!network) return 1;
    network->SetLearnSelect(1);
    return 0;
}

// With an id: in[0] the id, in[1] the time, in[2] the error, in[3] ... the d
// input values, then in learn-select mode the d select values. Without (one
// network only, and a vector that is not d + 3 long, d + 4 in learn-select
// mode): in[0] the time, in[1] the error, in[2] ... the values. out[0]: the
// network's output; further outputs are left as they are.
VELTRA_EXPORT int BSplineRead(double* in, int nIn, double* out, int nOut, int major) {
    if (!ArraysValid(in, nIn, out, nOut) || Networks::Networks().GetCount() == 0) return 1;
    CBSplineNetwork* network = nullptr;
    bool withId = Networks::Networks().GetCount() >= 2;
    if (!withId) {
        network = Networks::Networks()[0];
        if (!network) return 1;
        const int d = network->GetNrOfInputs();
        withId = nIn == d + (network->GetLearnSelect() ? 4 : 3);
    }
    if (withId) {
        if (nIn < 1) return 1;
        network = Networks::OfId(in[0]);
    }
    if (!network) return 1;
    const int d = network->GetNrOfInputs();
    const bool selected = withId && network->GetLearnSelect();
    const long long needed = (withId ? 3LL : 2LL) + d + (selected ? d : 0);
    if (nIn < needed) return 1;
    const double* at = withId ? in + 1 : in;
    network->SetTime(at[0]);
    if (nOut < 1) return 0;
    return Guarded([&] {
        out[0] = selected ? network->ReadSelected(at[1], at + 2, at + 2 + d, major) : network->Read(at[1], at + 2, major);
        return 0;
    });
}

// Both empty the calling thread's table; networks not finished save their
// weights when asked.
VELTRA_EXPORT int Initialize() {
    return Guarded([] {
        Networks::Clear();
        return 0;
    });
}

VELTRA_EXPORT int InitializeRun() {
    return Initialize();
}

// Finishes every network of the calling thread's table in table order
// (saving the weights when asked), then deletes them and empties the table.
VELTRA_EXPORT int Terminate() {
    return Guarded([] {
        MyArray<CBSplineNetwork*>& networks = Networks::Networks();
        for (int i = 0; i < networks.GetCount(); ++i)
            if (networks[i]) networks[i]->Finish();
        Networks::Clear();
        return 0;
    });
}

VELTRA_EXPORT int TerminateRun() {
    return Terminate();
}

} // extern "C"
