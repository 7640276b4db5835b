// The application object: its profile and its message boxes.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

TEST(App, ProfileAndMessageBoxesUseTheApplication) {
    CWinApp app(L"Sample Application");
    // Comes before the first profile call, since it decides where the profile is kept.
    app.SetRegistryKey(L"Test Maker");
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_TRUE(app.WriteProfileInt(L"DialogProps", L"SampleXLeft", 2500));
    EXPECT_EQ(2500u, app.GetProfileInt(L"DialogProps", L"SampleXLeft", 0));
    // An entry that was never written gives the caller's default.
    EXPECT_EQ(7u, app.GetProfileInt(L"DialogProps", L"Missing", 7));
    app.WriteProfileString(L"Paths", L"Last", L"/tmp/x");
    CString last = app.GetProfileString(L"Paths", L"Last");
    EXPECT_EQ(L"/tmp/x", last);
    platform::ScriptedUiDriver driver;
    // The answer is set up before the box is asked for; DoMessageBox then returns it without a
    // user.
    driver.MessageBox(IDYES);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDYES, app.DoMessageBox(L"Save changes?", MB_YESNOCANCEL, 0));
    ASSERT_EQ(1u, driver.Events().size());
    // The call passes no caption, so the box takes the application's name.
    EXPECT_EQ(L"Sample Application", driver.Events()[0].caption);
    EXPECT_EQ((std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}), driver.Events()[0].buttons);
}

// ---- Dialog keys of a modeless dialog owned by a thread with a message loop ----

#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/sync.h"

namespace {

enum { IDD_KEYS = 7600, IDC_KEYS_EDIT = 7601 };

// OK is the default button, which is what Enter presses while the edit box has the focus.
const platform::DialogItemTemplate kKeyItems[] = {
    {IDC_KEYS_EDIT, L"IDC_KEYS_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 60, 14, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 30, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 60, 30, 50, 14, L"Cancel"},
};
// With WS_VISIBLE a modeless dialog shows as soon as it is created, without a ShowWindow call.
const platform::DialogTemplate kKeys = {IDD_KEYS, L"IDD_KEYS", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                        0, 0, 0, 120, 60, L"Keys", 8, L"MS Sans Serif", PLATFORM_ITEMS(kKeyItems)};
const platform::ResourceEntry kKeyResources[] = {PLATFORM_DIALOG(kKeys)};
PLATFORM_MODULE_RESOURCES(kKeyResources);

// A modeless dialog that notes the keys offered to it and its buttons.
class KeyDialog : public CDialog {
public:
    explicit KeyDialog(HANDLE buttonEvent) : CDialog(IDD_KEYS), buttonEvent_(buttonEvent) {}
    std::vector<WPARAM> keys;       // the dialog's thread writes, the test reads after the thread ended
    std::vector<std::wstring> buttons;
    // The key is noted before the base class sees it, because the base class may turn it into a
    // button press and consume the message.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) keys.push_back(msg->wParam);
        return CDialog::PreTranslateMessage(msg);
    }
    // Neither handler calls the base class, which would end the dialog; it has to stay for the
    // next key.
    void OnOK() override { Pressed(L"OK"); }
    void OnCancel() override { Pressed(L"Cancel"); }

private:
    void Pressed(const wchar_t* button) {
        buttons.push_back(button);
        SetEvent(buttonEvent_);
    }
    // Borrowed from the thread object, which creates and closes it.
    HANDLE buttonEvent_;
};

// A model-like thread: its own message loop owns the dialog.
class DialogThread : public CWinThread {
public:
    // Manual reset: once the dialog is ready, it stays signalled.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Auto reset: each wait uses up one press, so the wait for Escape cannot be met by the press
    // that Enter caused.
    HANDLE button = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWND edit = nullptr;
    std::unique_ptr<KeyDialog> dialog;
    ~DialogThread() override {
        CloseHandle(ready);
        CloseHandle(button);
    }
    // Runs on the new thread, so the dialog's window belongs to it and posted keys arrive in its
    // message loop. The event is set even if creation failed; the test then finds a null edit box
    // instead of waiting for the timeout.
    BOOL InitInstance() override {
        dialog = std::make_unique<KeyDialog>(button);
        BOOL created = dialog->Create(IDD_KEYS);
        if (created) edit = ::GetDlgItem(dialog->m_hWnd, IDC_KEYS_EDIT);
        SetEvent(ready);
        return created;
    }
    // A window can only be destroyed by the thread that created it, so this happens here. The
    // dialog object stays, with its notes for the test to read.
    int ExitInstance() override {
        dialog->DestroyWindow();
        return CWinThread::ExitInstance();
    }
};

}  // namespace

TEST(App, ThreadLoopsOfferWindowKeysToModelessDialogs) {
    DialogThread thread;
    // The object lives on the test's stack and is read after the thread ended, so it must not
    // delete itself.
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.ready, 10000));
    ASSERT_NE(nullptr, thread.edit);

    // Another thread posts keys to the dialog's edit box: they reach the
    // dialog's PreTranslateMessage, which turns Enter into the default button
    // and Escape into Cancel.
    ASSERT_TRUE(PostMessageW(thread.edit, WM_KEYDOWN, VK_RETURN, 0));
    // Waiting before Escape is posted keeps the presses apart: two signals in a row on this event
    // could merge into one.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.button, 10000));
    ASSERT_TRUE(PostMessageW(thread.edit, WM_KEYDOWN, VK_ESCAPE, 0));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.button, 10000));

    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    // The lists have no lock; the end of the thread is what makes reading them below possible.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.m_hThread, 10000));
    EXPECT_EQ((std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}), thread.dialog->keys);
    EXPECT_EQ((std::vector<std::wstring>{L"OK", L"Cancel"}), thread.dialog->buttons);
}

// ---- The recent-file list ----

#include "platform/docview.h"

TEST(App, TheRecentFileListKeepsTheLastPathsSetMostRecentFirst) {
    CWinApp app(L"Recent Files Application");
    app.SetRegistryKey(L"Test Maker");
    // The profile outlives the test: the list holds only what is stored here.
    app.WriteProfileString(L"Recent File List", nullptr, nullptr);
    app.WriteProfileString(L"Recent File List", L"File1", L"/tmp/stored.gyx");
    CDocument document;
    document.SetPathName(L"/tmp/before.gyx");
    EXPECT_TRUE(app.GetRecentFileList().empty()) << "no list before it is loaded";

    app.LoadStdProfileSettings(3);
    EXPECT_EQ((std::vector<std::wstring>{L"/tmp/stored.gyx"}), app.GetRecentFileList());
    // The list holds three paths. After a, b and c it reads c, b, a and the stored path has
    // dropped out. The doubled slash names the same file as a, so a moves to the front, giving a,
    // c, b, and is not listed twice.
    for (const wchar_t* path : {L"/tmp/a.gyx", L"/tmp/b.gyx", L"/tmp/c.gyx", L"/tmp//a.gyx"})
        document.SetPathName(path);
    // FALSE keeps the path out of the list.
    document.SetPathName(L"/tmp/not-listed.gyx", FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"/tmp/a.gyx", L"/tmp/c.gyx", L"/tmp/b.gyx"}), app.GetRecentFileList());
    EXPECT_EQ(L"/tmp/a.gyx", app.GetProfileString(L"Recent File List", L"File1"));
    EXPECT_EQ(L"/tmp/b.gyx", app.GetProfileString(L"Recent File List", L"File3"));

    // A second application object with the same name and key reads the same profile. Its limit of
    // 2 takes the first two of the three stored paths.
    CWinApp again(L"Recent Files Application", CWinApp::LibraryObject{});
    again.SetRegistryKey(L"Test Maker");
    again.LoadStdProfileSettings(2);
    EXPECT_EQ((std::vector<std::wstring>{L"/tmp/a.gyx", L"/tmp/c.gyx"}), again.GetRecentFileList());
}
