// The plot dialog requests of a model: posted to the model thread with
// their arguments while the model is idle, refused with the running error
// while a run holds it; the curve order dialog run modally.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/RunHoldingTheLock.h"
#include "host/HostModel.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/messages.h"
#include "platform/uidriver.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "properties/OrderCurves.h"
#include "testing/ScriptedUiDriver.h"
#include "views/ModelViews.h"

namespace {

// One message as the model thread saw it. The two parameters travel with the message, while
// chooseVariable is state that the handler reads from the model.
struct Request {
    ModelMessage message;
    WPARAM wParam;
    LPARAM lParam;
    int chooseVariable;
    // Compares all four fields, so a whole batch can be checked with one EXPECT_EQ on vectors. The
    // plot is compared as the pointer value held in wParam.
    bool operator==(const Request&) const = default;
};

// A model whose thread records the dialog requests it receives; a start
// message marks the end of a batch.
class DialogRequestModel : public Model {
public:
    // The choose-variable setting is read here, on the model thread at handling time, not when the
    // request was posted. A test that posts two plot specs requests with different settings
    // therefore has to settle between them.
    void OnPlotSpecs(WPARAM w, LPARAM l) { Record({ModelMessage::PlotSpecsDialog, w, l, Plots().GetPlotSpecsChooseVariable()}); }
    void OnGLPlotSpecs(WPARAM w, LPARAM l) { Record({ModelMessage::GLPlotSpecsDialog, w, l, 0}); }
    void OnD3DPlotSpecs(WPARAM w, LPARAM l) { Record({ModelMessage::D3DPlotSpecsDialog, w, l, 0}); }
    // The start message serves as the mark. Its entry in this class's message map is found before
    // any in Model's, so a mark is recorded here and starts no run.
    void OnMark(WPARAM w, LPARAM l) { Record({ModelMessage::StartSimulation, w, l, 0}); }

    // Returns a copy made under the lock, so the test thread can walk the list while the model
    // thread goes on appending.
    std::vector<Request> Received() {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
    // Posts a mark and waits until the thread has handled it, so every
    // request posted before it has been handled too.
    // Waits for the mark itself: a request posted before it may arrive first.
    bool Settle() {
        // Counts the marks handled so far. Marks stay in the list, so a repeated Settle has to
        // look for an increase rather than for the presence of one.
        auto marks = [this] {
            size_t n = 0;
            for (const Request& r : Received()) n += r.message == ModelMessage::StartSimulation;
            return n;
        };
        // Counted before posting: the thread may handle the new mark at once, and a later count
        // would already include it and leave the loop waiting for one more.
        const size_t before = marks();
        // Posting fails when the thread can't take messages, for instance because it has ended;
        // there is then nothing to wait for.
        if (!PostThreadMessage(ModelMessageId(ModelMessage::StartSimulation), 0, 0)) return false;
        // Up to 500 polls with 10 ms between them, so a stuck thread makes Settle return false
        // after about five seconds instead of hanging the test.
        for (int i = 0; i < 500; ++i) {
            if (marks() > before) return true;
            ::Sleep(10);
        }
        return false;
    }
    // The requests received, without the marks.
    std::vector<Request> Requests() {
        std::vector<Request> out;
        for (const Request& r : Received())
            if (r.message != ModelMessage::StartSimulation) out.push_back(r);
        return out;
    }

    DECLARE_THREAD_MESSAGE_MAP()

private:
    void Record(const Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(request);
    }
    std::mutex mutex;  // guards received
    std::vector<Request> received;
};

// Naming Model as the base lets messages without an entry here go on to Model's own map.
BEGIN_THREAD_MESSAGE_MAP(DialogRequestModel, Model)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::PlotSpecsDialog), &DialogRequestModel::OnPlotSpecs)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLPlotSpecsDialog), &DialogRequestModel::OnGLPlotSpecs)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::D3DPlotSpecsDialog), &DialogRequestModel::OnD3DPlotSpecs)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartSimulation), &DialogRequestModel::OnMark)
END_THREAD_MESSAGE_MAP()

struct RunningModel {
    std::shared_ptr<DialogRequestModel> model;
    // Leaves model empty when the thread can't be started, which is why the tests assert m.model
    // before using it.
    RunningModel() {
        CWinThread* thread = AfxBeginThread<DialogRequestModel>();
        if (!thread) return;
        model.reset(static_cast<DialogRequestModel*>(thread));
        model->KeepAliveWhileRunning(model);
        // The curve order dialog opens from the model's views.
        model->SetWindows(std::make_shared<ModelViews>(*model));
    }
    ~RunningModel() {
        if (!model) return;
        // The handle is taken before the thread is told to end, so the wait below doesn't have to
        // read it from the model afterwards.
        HANDLE thread = model->m_hThread;
        // Waits only if KillThread reports 1, and for at most ten seconds.
        if (model->KillThread() == 1) ::WaitForSingleObject(thread, 10000);
    }
};

// A graph plot of a manager of the library's table, with one curve per
// name (the plot classes are reached through the table and their virtual
// operations, as the host reaches them).
struct CurvesPlot {
    int handle;
    GraphPlot* plot = nullptr;
    std::vector<std::pair<int, std::wstring>> curveNames;  // curve id, name
    // The handle is declared first and so is set before the body needs it. If no plot comes back,
    // plot stays null and curveNames empty. Otherwise each name is registered with the manager and
    // then set as the Y variable of a new curve, whose id is kept.
    explicit CurvesPlot(std::initializer_list<const wchar_t*> names) : handle(CreatePlotManager()) {
        plot = PlotManagerGetGraphPlot(handle, PlotManagerCreateGraphPlot(handle));
        if (!plot) return;
        for (const wchar_t* name : names) {
            PlotManagerRegisterVariable(handle, name, nullptr, 1.0);
            const int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            curveNames.emplace_back(id, name);
        }
    }
    ~CurvesPlot() { ClearPlotManager(handle); }
    // Reads the plot's present order by looking up the id at each position. Ids are used because a
    // reordering changes the positions; the names come from the pairs stored at construction.
    std::vector<std::wstring> Order() {
        std::vector<std::wstring> names;
        for (int i = 0; i < plot->GetCurves().GetCount(); ++i)
            for (const auto& [id, name] : curveNames)
                if (plot->GetCurve(i)->GetId() == id) names.push_back(name);
        return names;
    }
};

TEST(ModelPlotDialogs, IdleRequestsArePostedWithTheirArguments) {
    RunningModel m;
    ASSERT_TRUE(m.model);
    CurvesPlot p({L"a"});
    ASSERT_NE(p.plot, nullptr);
    const WPARAM plot = reinterpret_cast<WPARAM>(p.plot);
    EXPECT_EQ(m.model->Plots().PostPlotSpecsDialog(p.plot, 2, 1), 1);
    // Lets the handler read the setting 1 of the first request before the next post brings 0.
    ASSERT_TRUE(m.model->Settle());
    EXPECT_EQ(m.model->Plots().PostPlotSpecsDialog(p.plot, -1, 0), 1);
    ASSERT_TRUE(m.model->Settle());
    EXPECT_EQ(m.model->Plots().PostGLPlotSpecsDialog(p.plot), 1);
    EXPECT_EQ(m.model->Plots().PostD3DPlotSpecsDialog(p.plot), 1);
    // A null plot is refused with 0. It adds no entry to the expected list and, as the last check
    // shows, no error to the log.
    EXPECT_EQ(m.model->Plots().PostPlotSpecsDialog(nullptr, -1, 0), 0);
    EXPECT_EQ(m.model->Plots().PostGLPlotSpecsDialog(nullptr), 0);
    ASSERT_TRUE(m.model->Settle());
    const std::vector<Request> expected = {
        {ModelMessage::PlotSpecsDialog, plot, 2, 1},
        {ModelMessage::PlotSpecsDialog, plot, -1, 0},
        {ModelMessage::GLPlotSpecsDialog, plot, 0, 0},
        {ModelMessage::D3DPlotSpecsDialog, plot, 0, 0},
    };
    EXPECT_EQ(m.model->Requests(), expected);
    EXPECT_EQ(m.model->GetLog().GetErrorCount(), 0);
}

TEST(ModelPlotDialogs, ARunningModelRefusesEveryRequestWithTheRunningError) {
    RunningModel m;
    ASSERT_TRUE(m.model);
    CurvesPlot p({L"a", L"b"});
    host::NotifyWindow notify;
    m.model->SetNotifyWindow(notify.Handle());
    InitLogRing();
    platform::ScriptedUiDriver driver;  // expects no dialog
    platform::UiDriverScope scope(&driver);
    {
        // The run holds the lock until the end of this block, so all four requests meet a running
        // model.
        RunHoldingTheLock run;
        EXPECT_EQ(m.model->Plots().PostPlotSpecsDialog(p.plot, -1, 1), 0);
        EXPECT_EQ(m.model->Plots().PostGLPlotSpecsDialog(p.plot), 0);
        EXPECT_EQ(m.model->Plots().PostD3DPlotSpecsDialog(p.plot), 0);
        EXPECT_EQ(ViewsOf(*m.model)->ReOrderCurves(p.plot), 0);
    }
    // A request posted in spite of the refusal would be queued ahead of this mark, so once the
    // mark is handled an empty list proves that none was sent.
    ASSERT_TRUE(m.model->Settle());
    EXPECT_TRUE(m.model->Requests().empty()) << "nothing reached the model thread";
    // All four refusals are counted, but they share one text and the log doesn't post a repeat of
    // its last line. That is why the wait below asks for just one message.
    EXPECT_EQ(m.model->GetLog().GetErrorCount(), 4);
    ASSERT_TRUE(notify.WaitForMessages(1, 5000));
    for (const host::PostedMessage& message : notify.Messages())
        EXPECT_EQ(message.text, L"Simulation Still running: Stop simulation first.");
    EXPECT_TRUE(driver.Events().empty()) << "no dialog opened";
    EXPECT_EQ(m.model->Experiment().GetChanged(), 0);
    EXPECT_EQ(p.Order(), (std::vector<std::wstring>{L"a", L"b"}));
    // Detaches the window while it still exists: notify is declared after m and is destroyed
    // before the model.
    m.model->SetNotifyWindow(nullptr);
}

TEST(ModelPlotDialogs, TheCurveOrderDialogMovesTheCurvesOfThePlot) {
    RunningModel m;
    ASSERT_TRUE(m.model);
    CurvesPlot p({L"A", L"B", L"C", L"D"});
    namespace user = platform::user;
    std::vector<std::wstring> shown;
    platform::ScriptedUiDriver driver;
    // The steps act on A B C D. Row 2 is C, and two Up clicks give A C B D, then C A B D; the
    // third finds C on row 0. After the list is read, Down on row 3 leaves D in place, and Down on
    // row 1 moves A below B, giving C B A D.
    driver.Dialog(L"Order Curves",
                  {[](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, COrderCurves::kCurveList, 2)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, COrderCurves::kUpButton)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, COrderCurves::kUpButton)); },
                   // Up on the first row changes nothing.
                   [](HWND d) { EXPECT_TRUE(user::Click(d, COrderCurves::kUpButton)); },
                   [&](HWND d) {
                       HWND list = user::Control(d, COrderCurves::kCurveList);
                       for (int i = 0; i < 4; ++i) {
                           // LB_GETTEXT is given no buffer size, so the array must hold the
                           // longest row and its terminator; the names here are one letter long.
                           wchar_t text[16] = {};
                           ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                           shown.emplace_back(text);
                       }
                       EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "the moved curve stays selected";
                   },
                   [](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, COrderCurves::kCurveList, 3)); },
                   // Down on the last row changes nothing.
                   [](HWND d) { EXPECT_TRUE(user::Click(d, COrderCurves::kDownButton)); },
                   [](HWND d) { EXPECT_TRUE(user::SelectListBoxItem(d, COrderCurves::kCurveList, 1)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, COrderCurves::kDownButton)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ViewsOf(*m.model)->ReOrderCurves(p.plot), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // The rows as they stood midway, before A was moved down.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"C", L"A", L"B", L"D"}));
    EXPECT_EQ(p.Order(), (std::vector<std::wstring>{L"C", L"B", L"A", L"D"}));
    // An accepted reordering marks the experiment as changed; the refused one in the test above
    // leaves this at 0.
    EXPECT_EQ(m.model->Experiment().GetChanged(), 1);
}

TEST(ModelPlotDialogs, TheCurveOrderDialogKeepsToItsEdgesWhenResized) {
    CurvesPlot p({L"x"});
    namespace user = platform::user;
    RECT list{}, close{}, down{}, client{};
    RECT smallest{};
    platform::ScriptedUiDriver driver;
    // Gives a control's rectangle in the dialog's client coordinates. A RECT is passed as two
    // points, its top left and bottom right corners, hence the count of 2.
    auto rectOf = [](HWND d, int id) {
        RECT r{};
        ::GetWindowRect(user::Control(d, id), &r);
        ::MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    driver.Dialog(L"Order Curves", {[&](HWND d) {
                                        // The controls are measured at this size, before the
                                        // second resize moves them again.
                                        EXPECT_TRUE(user::Resize(d, 500, 400));
                                        ::GetClientRect(d, &client);
                                        list = rectOf(d, COrderCurves::kCurveList);
                                        close = rectOf(d, IDOK);
                                        down = rectOf(d, COrderCurves::kDownButton);
                                        // Asks for less than the dialog allows, to find the size
                                        // at which it stops shrinking.
                                        user::Resize(d, 100, 100);
                                        ::GetWindowRect(d, &smallest);
                                    },
                                    [](HWND d) { user::PressKey(d, VK_ESCAPE); }});
    platform::UiDriverScope scope(&driver);
    COrderCurves dialog(p.plot);
    dialog.DoModal();
    // The layout is checked against the measured client area, since the frame's share of the 500
    // by 400 window isn't fixed. Buttons and list keep 10 pixels from the edges and from each
    // other.
    EXPECT_EQ(close.bottom, client.bottom - 10);
    EXPECT_EQ(close.right, list.right);
    EXPECT_EQ(down.right, client.right - 10);
    EXPECT_EQ(list.right, down.left - 10);
    EXPECT_EQ(list.bottom, close.top - 10);
    EXPECT_EQ(list.left, 10);
    // These are window sizes, frame included, unlike the client coordinates above: the request for
    // 100 by 100 ends at 300 by 200.
    EXPECT_EQ(smallest.right - smallest.left, 300);
    EXPECT_EQ(smallest.bottom - smallest.top, 200);
}

}  // namespace
