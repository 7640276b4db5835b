// Steps of a scripted wizard run (platform::ScriptedUiDriver), as a person
// takes them on a property sheet in wizard mode, and the checks that every
// run of a wizard table makes: the message boxes it showed and what it left
// to the driver.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"

namespace wizard_steps {

using Step = platform::ScriptedUiDriver::Step;
using Steps = std::vector<Step>;

// The caption the sheet shows (its active page's).
inline std::wstring SheetCaption(HWND sheet) {
    wchar_t text[128] = {};
    GetWindowTextW(sheet, text, 128);
    return text;
}

inline Step Press(int id) {
    return [id](HWND sheet) { EXPECT_TRUE(platform::user::Click(sheet, id)) << "control " << id; };
}
inline Step Next() { return Press(ID_WIZNEXT); }
inline Step Back() { return Press(ID_WIZBACK); }
inline Step Finish() { return Press(ID_WIZFINISH); }
inline Step Cancel() { return Press(IDCANCEL); }
inline Step Uncheck(int id) {
    return [id](HWND sheet) { EXPECT_TRUE(platform::user::SetCheck(sheet, id, BST_UNCHECKED)) << id; };
}
inline Step SelectItem(int combo, int index) {
    return [combo, index](HWND sheet) { EXPECT_TRUE(platform::user::SelectComboItem(sheet, combo, index)) << combo; };
}
inline Step TypeInto(int id, std::wstring text) {
    return [id, text](HWND sheet) { EXPECT_TRUE(platform::user::SetText(sheet, id, text)) << id; };
}
inline Step Focus(int id) {
    return [id](HWND sheet) { EXPECT_TRUE(platform::user::Focus(sheet, id)) << id; };
}
inline Step OnPage(std::wstring caption) {
    return [caption](HWND sheet) { EXPECT_EQ(SheetCaption(sheet), caption); };
}
inline Step ShowsText(int id, std::wstring text) {
    return [id, text](HWND sheet) { EXPECT_EQ(platform::user::Text(sheet, id), text) << id; };
}
inline Step Checked(int id, int state) {
    return [id, state](HWND sheet) { EXPECT_EQ(platform::user::Checked(sheet, id), state) << id; };
}
inline Step Enabled(int id, bool enabled) {
    return [id, enabled](HWND sheet) { EXPECT_EQ(platform::user::IsEnabled(sheet, id), enabled) << id; };
}
// Of the controls `ids`, exactly those in `shown` are visible.
inline Step Visible(std::vector<int> ids, std::vector<int> shown) {
    return [ids, shown](HWND sheet) {
        for (int id : ids)
            EXPECT_EQ(platform::user::IsVisible(sheet, id), std::find(shown.begin(), shown.end(), id) != shown.end())
                << id;
    };
}
// Renders the sheet with its active page and compares it with the reference
// image at `path` (at most 400 pixels may differ).
inline Step Renders(std::string path) {
    return [path](HWND sheet) {
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(sheet, &image));
        EXPECT_TRUE(image_compare::MatchesReference(image, path, 400));
    };
}

// A message box a run shows, answered with OK; an empty caption is not
// compared.
struct Box {
    std::wstring caption;
    std::wstring text;
};

// Expects the driver to have used its script without problems and to have
// seen exactly these boxes.
inline void ExpectRunSeen(const platform::ScriptedUiDriver& driver, const std::vector<Box>& expected) {
    EXPECT_TRUE(driver.Finished());
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    std::vector<Box> boxes;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back({event.caption, event.text});
    ASSERT_EQ(boxes.size(), expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected[i].text);
        if (!expected[i].caption.empty()) EXPECT_EQ(boxes[i].caption, expected[i].caption);
    }
}

// The open requests the driver took (the files they name), each with the
// verb "open".
inline std::vector<std::wstring> OpenRequests(const platform::ScriptedUiDriver& driver) {
    std::vector<std::wstring> files;
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind != platform::UiEvent::Kind::ShellOpen) continue;
        EXPECT_EQ(event.caption, L"open");
        files.push_back(event.text);
    }
    return files;
}

// Takes the messages that reached a notify window (host::NotifyWindow) and
// counts them, each expected to be `message` with its parameters.
template <class NotifyWindow>
size_t TakeReadyMessages(NotifyWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    window.Pump();
    size_t count = 0;
    for (const auto& posted : window.Messages()) {
        EXPECT_EQ(posted.message, message);
        EXPECT_EQ(posted.wParam, wParam);
        EXPECT_EQ(posted.lParam, lParam);
        ++count;
    }
    window.ClearMessages();
    return count;
}

}  // namespace wizard_steps
