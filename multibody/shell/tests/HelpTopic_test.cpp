// The editor's help topics reach the desktop as one open request naming
// the help file beside the program's folder and the flattened page.
#include "multibody/HelpTopic.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// Runs each topic and kind through OpenHelpTopic under a scripted driver, then reads the recorded
// request and compares only the end of its path, as the start depends on the program's folder.
TEST(EditorHelp, TopicsBecomePagesOfTheHelpFiles) {
    const struct {
        // Slash, backslash, hyphen and space each become one underscore, while the dot stays:
        // a\b-c d gives a_b_c_d.
        const wchar_t* topic;
        // Kind 1 picks GettingStarted.chm; 0 and 7 both give veltra.chm.
        int kind;
        const wchar_t* ending;
    } cases[] = {
        {L"Toolboxes/Gyrant_Editor/Editor/editor.htm", 0, L"/../Help/veltra.chm::/Toolboxes_Gyrant_Editor_Editor_editor.htm"},
        {L"a\\b-c d", 0, L"/../Help/veltra.chm::/a_b_c_d"},
        {L"Start/first.htm", 1, L"/../Help/GettingStarted.chm::/Start_first.htm"},
        {L"Start/first.htm", 7, L"/../Help/veltra.chm::/Start_first.htm"},
    };
    for (const auto& c : cases) {
        // A fresh driver for each case keeps the count of one event below from including earlier
        // cases.
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(OpenHelpTopic(c.topic, c.kind), 1);
        const auto events = driver.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, platform::UiEvent::Kind::ShellOpen);
        EXPECT_EQ(events[0].caption, L"open");
        const std::wstring& file = events[0].text;
        // A shorter text would wrap the unsigned start below, and substr would throw.
        ASSERT_GE(file.size(), std::wstring(c.ending).size());
        EXPECT_EQ(file.substr(file.size() - std::wstring(c.ending).size()), c.ending) << std::string(file.begin(), file.end());
    }
}

}  // namespace
