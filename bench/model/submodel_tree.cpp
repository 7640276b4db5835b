// Timing of the parameters editor and the variable chooser opening on a
// model of n submodels side by side (each holding one parameter) and on a
// chain of n submodels, for doubling n: the time from DoModal to the
// dialog's first scripted step, as a person waits for the window. Prints the
// seconds of each and the growth from the previous n (about 2 is linear, 4
// quadratic).
//
//   veltra-bench-submodel-tree [largest n]   (default 16000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ModelDlg.h"
#include "dialogs/ParInitsDlg.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/TModel.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The seconds until the dialog of the caption shows, closed then at once.
template <class Dialog>
double Open(Dialog& dialog, const wchar_t* caption) {
    double seconds = -1;
    Clock::time_point start;
    platform::ScriptedUiDriver driver;
    driver.Dialog(caption, {[&](HWND d) {
                      seconds = Seconds(start);
                      platform::user::Click(d, IDCANCEL);
                  }});
    platform::UiDriverScope scope(&driver);
    start = Clock::now();
    dialog.DoModal();
    if (seconds < 0) std::exit(1);
    return seconds;
}

struct Times {
    double editor = 0, chooser = 0;
};

// n parameters named by the pattern's submodels: side by side or a chain.
Times Measure(int n, bool chain) {
    host::HostModel host(L"bench");
    if (!host.Valid()) std::exit(1);
    std::vector<double> values(static_cast<size_t>(n), 1.0);
    std::wstring path;
    for (int i = 0; i < n; ++i) {
        const std::wstring part = L"s" + std::to_wstring(i) + L"\\";
        const std::wstring name = chain ? (path += part) + L"p" : part + L"p";
        if (!host.Declare(name.c_str(), 'P', &values[static_cast<size_t>(i)])) std::exit(1);
    }
    ModelHolder model = GetModelFromIndex(host.Index());
    Times times;
    {
        std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(0, 1));
        CParInitsDlg editor(model.get(), tree.get(), 0);
        times.editor = Open(editor, L"Parameter/Initial Values Editor");
    }
    {
        std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(1, 1));
        CModelDlg chooser(model.get(), tree.get());
        times.chooser = Open(chooser, L"Variable Chooser");
    }
    return times;
}

void Row(const char* what, int n, const Times& now, const Times& last) {
    std::printf("%-6s n %6d: editor %8.3f s", what, n, now.editor);
    if (last.editor > 0) std::printf(" x%.1f", now.editor / last.editor);
    std::printf("    chooser %8.3f s", now.chooser);
    if (last.chooser > 0) std::printf(" x%.1f", now.chooser / last.chooser);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 16000;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Times lastWide, lastChain;
    for (int n = 1000; n <= largest; n *= 2) {
        const Times wide = Measure(n, false);
        Row("wide", n, wide, lastWide);
        lastWide = wide;
    }
    // A chain deeper than a few thousand levels is beyond what a model holds
    // by name (each level repeats the whole path).
    for (int n = 250; n <= 2000; n *= 2) {
        const Times chain = Measure(n, true);
        Row("chain", n, chain, lastChain);
        lastChain = chain;
    }
    return 0;
}
