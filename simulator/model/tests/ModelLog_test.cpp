// The model log: counting, kept run messages and the posts through the
// library's log ring to the host's notify window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "platform/messages.h"

namespace {

class ModelLog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        InitLogRing();
    }

    // The posts of the log message that reached the notify window.
    std::vector<host::PostedMessage> LogPosts() {
        host.Notify().Pump();
        std::vector<host::PostedMessage> posts;
        for (const auto& m : host.Notify().Messages()) {
            if (m.message == GetVeltraLogMessageId()) posts.push_back(m);
        }
        return posts;
    }

    static std::vector<std::wstring> Texts(const std::vector<MyString>& list) {
        std::vector<std::wstring> texts;
        for (const MyString& s : list) texts.emplace_back(s.GetString() ? s.GetString() : L"");
        return texts;
    }

    host::HostModel host{L"logging"};
    ModelHolder model;
};

TEST_F(ModelLog, ATextEqualToTheLastPostedOneIsCountedButNotPostedAgain) {
    model->GetLog().Log(L"A", kModelLogMessage);
    model->GetLog().Log(L"A", kModelLogError);
    model->GetLog().Log(L"B", kModelLogWarning);
    model->GetLog().Log(L"A", kModelLogInformation);
    auto posts = LogPosts();
    ASSERT_EQ(posts.size(), 3u);
    const wchar_t* texts[] = {L"A", L"B", L"A"};
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].wParam, i);
        EXPECT_EQ(posts[i].text, texts[i]);
    }
    EXPECT_EQ(model->GetLog().GetErrorCount(), 1);
    EXPECT_EQ(model->GetLog().GetWarningCount(), 1);
    EXPECT_EQ(model->GetLog().GetInformationCount(), 1);
    // The host may fetch the slot of the suppressed repeat again.
    EXPECT_STREQ(GetLogMessage(0), L"A");
}

TEST_F(ModelLog, RepeatsAreDroppedOnlyWithinOneModelsOwnLines) {
    // Two models log the same lines in turn (as two runs starting at once
    // do): each posts every line of its own once; the second model's line
    // does not count as a repeat of the first model's.
    host::HostModel other(L"other");
    ASSERT_TRUE(other.Valid());
    ModelHolder second = GetModelFromIndex(other.Index());
    ASSERT_TRUE(second);
    for (const wchar_t* text : {L"Starting Simulation", L"Simulation Running..."}) {
        model->GetLog().Log(text, kModelLogMessage);
        second->GetLog().Log(text, kModelLogMessage);
        model->GetLog().Log(text, kModelLogMessage);  // its own repeat
    }
    other.Notify().Pump();
    const auto texts = [](const std::vector<host::PostedMessage>& posts) {
        std::vector<std::wstring> out;
        for (const auto& m : posts)
            if (m.message == GetVeltraLogMessageId()) out.push_back(m.text);
        return out;
    };
    const std::vector<std::wstring> expected = {L"Starting Simulation", L"Simulation Running..."};
    EXPECT_EQ(texts(LogPosts()), expected);
    EXPECT_EQ(texts(other.Notify().Messages()), expected);
    // A run request forgets the model's last line: its first line is posted
    // even when it repeats it.
    model->GetLog().ForgetLastLogText();
    model->GetLog().Log(L"Simulation Running...", kModelLogMessage);
    EXPECT_EQ(LogPosts().size(), 3u);
}

TEST_F(ModelLog, TheRingWrapsAfterAHundredTextsAndSlotsOutsideItReadEmpty) {
    for (int i = 0; i <= kLogRingSlots; ++i) model->GetLog().Log(std::to_wstring(i).c_str(), kModelLogMessage);
    auto posts = LogPosts();
    ASSERT_EQ(posts.size(), static_cast<size_t>(kLogRingSlots + 1));
    EXPECT_EQ(posts[99].wParam, 99u);
    EXPECT_EQ(posts[100].wParam, 0u);  // the 101st text
    EXPECT_STREQ(GetLogMessage(0), L"100");
    EXPECT_STREQ(GetLogMessage(1), L"1");
    EXPECT_STREQ(GetLogMessage(-1), L"");
    EXPECT_STREQ(GetLogMessage(100), L"");
}

TEST_F(ModelLog, TheParameterCarriesKindAndModelIndex) {
    ASSERT_EQ(model->SetSimulatorAndPlotManager(3, host.Simulator().Index(), model->GetPlotManagerIndex()), 1);
    model->GetLog().Log(L"careful", kModelLogWarning);
    auto posts = LogPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].lParam, 131075);
}

TEST_F(ModelLog, WithoutALiveNotifyWindowNothingIsCountedOrPosted) {
    model->SetNotifyWindow(nullptr);
    EXPECT_EQ(model->GetLog().Log(L"lost", kModelLogError), 0);
    {
        host::NotifyWindow gone;
        model->SetNotifyWindow(gone.Handle());
    }
    EXPECT_EQ(model->GetLog().Log(L"lost too", kModelLogError), 0);
    EXPECT_EQ(model->GetLog().GetErrorCount(), 0);
    EXPECT_STREQ(GetLogMessage(0), L"");
}

TEST_F(ModelLog, DuringACoSimulationStepPlainMessagesAreDropped) {
    model->GetLog().SetCoSimulationStepValue(1);
    model->GetLog().Log(L"plain", kModelLogMessage);
    model->GetLog().Log(L"error", kModelLogError);
    model->GetLog().SetCoSimulationStepValue(0);
    auto posts = LogPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, L"error");
    EXPECT_EQ(posts[0].lParam >> 16, kModelLogError);
    EXPECT_EQ(model->GetLog().GetErrorCount(), 1);
}

TEST_F(ModelLog, KeptRunMessagesDropOnlyConsecutiveRepeats) {
    model->GetLog().Log(L"before", kModelLogError);  // not kept: keeping is off
    model->GetLog().SetKeepRunMessages(1);
    for (const wchar_t* text : {L"x", L"x", L"y", L"x"}) model->GetLog().Log(text, kModelLogError);
    for (const wchar_t* text : {L"w", L"w"}) model->GetLog().Log(text, kModelLogWarning);
    EXPECT_EQ(Texts(model->GetLog().GetRunErrors()), (std::vector<std::wstring>{L"x", L"y", L"x"}));
    EXPECT_EQ(Texts(model->GetLog().GetRunWarnings()), (std::vector<std::wstring>{L"w"}));
    EXPECT_EQ(model->GetLog().GetErrorCount(), 5);
    model->GetLog().ClearRunMessages();
    EXPECT_TRUE(model->GetLog().GetRunErrors().empty());
}

}  // namespace
