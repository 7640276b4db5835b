// Helpers of the object property pages' tests over the sheet fixture
// (animation/tests/ObjectSheetFixture.h): steps on the shown page, typing as
// a person does, the message boxes and help requests a run showed, and a
// legacy plot read back from its text and XML forms into a second plot of
// the model.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "foundation/XMLFunctions.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace object_page_test {

namespace user = platform::user;

// Steps on the sheet's shown page, which must be a `PageT`; each action is
// given the page.
template <class PageT>
std::vector<platform::ScriptedUiDriver::Step> OnShownPage(CD3DObjectPropertySheet& sheet,
                                                         std::vector<std::function<void(HWND, PageT&)>> actions) {
    std::vector<platform::ScriptedUiDriver::Step> steps;
    for (auto& action : actions)
        steps.push_back([&sheet, action](HWND s) {
            auto* page = dynamic_cast<PageT*>(sheet.GetActivePage());
            ASSERT_NE(nullptr, page) << "the page is shown";
            action(s, *page);
        });
    return steps;
}

// While it lives, the model's idle lock is refused as during a busy run
// (the lock that waits for a run stays as it is).
class BusyRun {
public:
    BusyRun() : saved(GetSceneDialogModelCalls()) {
        SceneDialogModelCalls calls = saved;
        calls.lockSimulationWhenIdle = [](Model*, const char*, int) -> SimulationLock* { return nullptr; };
        SetSceneDialogModelCalls(calls);
    }
    ~BusyRun() { SetSceneDialogModelCalls(saved); }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

private:
    SceneDialogModelCalls saved;
};

// Types into a box and moves on: the write happens when the focus enters
// the next box.
inline void Type(HWND s, int box, const std::wstring& text, int next) {
    EXPECT_TRUE(user::SetText(s, box, text));
    EXPECT_TRUE(user::Focus(s, next));
}

inline std::vector<std::wstring> MessageTexts(const std::vector<platform::UiEvent>& events) {
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
    return texts;
}

// The help requests whose text names the topic.
inline int HelpRequests(const std::vector<platform::UiEvent>& events, const std::wstring& topic) {
    int count = 0;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen && event.text.find(topic) != std::wstring::npos) ++count;
    return count;
}

// A new legacy plot of the model holding what the plot's text form (at the
// version) or XML form gives; null when it does not read.
inline D3DPlot* CopyOfLegacyPlot(int handle, D3DPlot* plot, bool xml, double version = 3.6) {
    D3DPlot* copy = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, PlotManagerCreateD3DPlot(handle)));
    if (!copy) return nullptr;
    if (!xml) {
        std::ostringstream out;
        if (!plot->WriteSettingsText(out, version)) return nullptr;
        std::istringstream in(out.str());
        return copy->ReadSettingsText(in, version) ? copy : nullptr;
    }
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"Plot", depth);
    plot->WriteXML(out, depth);
    AppendXmlEndTag(out, L"Plot", depth);
    XMLDocument document;
    if (!document.LoadString(out.GetString())) return nullptr;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    return root && copy->ReadXML(root, kPlotXmlVersion) ? copy : nullptr;
}

} // namespace object_page_test
