// The 3D view in its document's child frame, on the display fixture: the
// window attached to the document's editing interface at creation, the
// command table with its enabling and marks (tables of commands and what
// they leave in the interface), the Ctrl shortcut to the block game, drops
// of document text and of files, full screen, and the double pendulum
// rendered into the view's window.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BlockGame.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/Joint3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/ole.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace view_test {

using ViewTest = testing_support::GlDisplayTest;

// The enabling and mark a command's update handlers give.
struct CommandState : CCmdUI {
    void Enable(BOOL on) override {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { checked = check; }
    bool enabled = false;
    int checked = 0;
};

struct ViewWindows : frame_test::Windows<> {
    ViewWindows()
        : Windows(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(CBodyEditorApplicationView)) {}
    // A new document with its view; null when either is missing.
    CBodyEditorApplicationView* NewView() {
        app.OnFileNew();
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CBodyEditorApplicationView*>(child->GetActiveView()) : nullptr;
    }
    CommandState State(UINT id) {
        CommandState state;
        state.m_nID = id;
        state.DoUpdate(frame, TRUE);
        return state;
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
};

// A body's object: an unscaled frame under the scene's root at a position
// (children of it keep their own size), shown by a block of the given rib
// lengths.
GLBasicObject* Block(GLScene* scene, double x, double y, double z, double sx, double sy, double sz) {
    auto* frame = new GLFrame(scene, scene->GetRootFrame());
    frame->GetPosition().Set(x, y, z);
    auto* block = new GLCube(scene, frame);
    block->GetScale().Set(sx, sy, sz);
    return frame;
}

// A body's object that is a block itself, selectable as the body.
GLCube* Cube(GLScene* scene, double x) {
    auto* cube = new GLCube(scene, scene->GetRootFrame());
    cube->GetPosition().Set(x, 0, 0);
    return cube;
}

// A fixed base and two links hanging from it, each turning about its joint.
void BuildDoublePendulum(WindowsBodyEditorInterface* editor) {
    GLScene* scene = editor->GetScene();
    BodyEditor* model = editor->GetModel();
    ASSERT_TRUE(scene->LockRenderThreads());
    // Above the grid, seen from the perspective camera on the x axis: the
    // plate on top, the upper link hanging down, the lower one sideways.
    Body3D* base = model->AddBody(MyString(L"Base"), MyString(L"Base"), Block(scene, 0, 0, 4.1, 2, 2, 0.2), 1);
    base->SetIsFixedWorld(1);
    Body3D* upper = model->AddBody(MyString(L"Upper"), MyString(L"Upper"), Block(scene, 0, 0, 3, 0.3, 0.3, 2), 1);
    Body3D* lower = model->AddBody(MyString(L"Lower"), MyString(L"Lower"), Block(scene, 0, 1, 2, 0.3, 2, 0.3), 1);
    model->AddJointBetween(base, upper, kPureRotationJoint);
    model->AddJointBetween(upper, lower, kPureRotationJoint);
    model->SetReferenceBody(base);
    model->CreateHierarchy(0);
    scene->UnlockRenderThreads();
    // The state undo goes back to, as loading a document records it.
    editor->RecordUndo(L"IDS_INITIAL_LOAD_STRING");
}

// A "CFBodyEditor" data source with the bytes given.
COleDataSource* DocumentData(const std::string& bytes, bool withFormat = true) {
    auto* source = new COleDataSource;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    const UINT format = withFormat ? WindowsBodyEditorInterface::ClipboardFormat() : RegisterClipboardFormatW(L"OtherFormat");
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
    return source;
}

// The document text of a model with one body named `name`.
std::wstring OneBodyDocument(const wchar_t* name) {
    WindowsBodyEditorInterface source;
    source.CreateScene();
    source.GetModel()->AddBody(MyString(name), MyString(name), Cube(source.GetScene(), 0), 1);
    MyString text;
    source.WriteDocumentText(text);
    return text.Text();
}

int BodyCount(WindowsBodyEditorInterface* editor) { return editor->GetModel()->Bodies.GetCount(); }

bool HasBody(WindowsBodyEditorInterface* editor, const wchar_t* name) {
    const auto& bodies = editor->GetModel()->Bodies;
    for (int i = 0; i < bodies.GetCount(); ++i)
        if (bodies[i] && std::wstring(bodies[i]->GetName().Text()) == name) return true;
    return false;
}

TEST_F(ViewTest, CreationAttachesTheDocumentsInterfaceToTheWindow) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetViewWindow(), view->GetSafeHwnd());
    EXPECT_EQ(editor->GetOwnerWindow(), view);
    ASSERT_NE(editor->GetWindow(), nullptr);
    EXPECT_NE(editor->GetScene(), nullptr);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(editor->GetWindowRect().right, client.Width());
    EXPECT_EQ(editor->GetWindowRect().bottom, client.Height());
    // The activated document window's view has the focus, the bars its document.
    EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
    EXPECT_EQ(w.frame->GetWorkspaceBar().GetDocument(), view->GetDocument());
    // Taking the focus again refreshes the bars with the view's document.
    w.frame->GetWorkspaceBar().Update(nullptr, 0, 0, 0);
    ::SetFocus(w.frame->GetSafeHwnd());
    view->SetFocus();
    EXPECT_EQ(w.frame->GetWorkspaceBar().GetDocument(), view->GetDocument());
    // A resize reaches the interface.
    view->MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(editor->GetWindowRect().right, 300);
    EXPECT_EQ(editor->GetWindowRect().bottom, 200);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(ViewTest, CommandsSetTheInterfacesStateAndMarkTheirItems) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    struct Row {
        UINT command;
        int (WindowsBodyEditorInterface::*read)();
        int value;
    };
    const Row rows[] = {
        {ID_VIEW_XY_PLANE, &WindowsBodyEditorInterface::GetViewType, 1},
        {ID_VIEW_XZ_PLANE, &WindowsBodyEditorInterface::GetViewType, 2},
        {ID_VIEW_YZ_PLANE, &WindowsBodyEditorInterface::GetViewType, 3},
        {ID_VIEW_FOUR_VIEWS, &WindowsBodyEditorInterface::GetViewType, 4},
        {ID_VIEW_3D_VIEW, &WindowsBodyEditorInterface::GetViewType, 0},
        {ID_OBJECT_MOVE_PARENT, &WindowsBodyEditorInterface::GetMoveConstraint, 1},
        {ID_OBJECT_MOVE_OBJECT, &WindowsBodyEditorInterface::GetMoveConstraint, 2},
        {ID_OBJECT_MOVE_CAMERA, &WindowsBodyEditorInterface::GetMoveConstraint, 3},
        {ID_OBJECT_MOVE_ABSOLUTE, &WindowsBodyEditorInterface::GetMoveConstraint, 0},
        {ID_XY_PLANE, &WindowsBodyEditorInterface::GetGridType, 2},
        {ID_XZ_PLANE, &WindowsBodyEditorInterface::GetGridType, 1},
        {ID_YZ_PLANE, &WindowsBodyEditorInterface::GetGridType, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        w.Command(row.command);
        EXPECT_EQ((editor->*row.read)(), row.value);
        CommandState state = w.State(row.command);
        EXPECT_TRUE(state.enabled);
        EXPECT_EQ(state.checked, 1);
        // Every other command of the group is unmarked.
        for (const Row& other : rows) {
            if (other.read == row.read && other.command != row.command) {
                EXPECT_EQ(w.State(other.command).checked, 0) << other.command;
            }
        }
    }
    // Enabling follows the interface: nothing to undo, cut or copy yet;
    // select all, ray trace and the language always.
    struct Enabled {
        UINT command;
        bool enabled;
    };
    const Enabled enabling[] = {
        {ID_EDIT_UNDO, false},  {ID_EDIT_REDO, false},  {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},  {ID_SELECT_ALL, true},  {ID_RAYTRACE, true},
        {ID_SET_LANGUAGE, true}, {ID_FULL_SCREEN, true},
        // Printing and a second window of the document are not offered.
        {ID_FILE_PRINT, false}, {ID_FILE_PRINT_SETUP, false}, {ID_FILE_PRINT_PREVIEW, false},
        {ID_WINDOW_NEW, false},
    };
    for (const Enabled& e : enabling) EXPECT_EQ(w.State(e.command).enabled, e.enabled) << e.command;
    // A change made through the view enables undo and marks the document.
    ASSERT_TRUE(editor->GetScene()->LockRenderThreads());
    editor->GetModel()->AddBody(MyString(L"Box"), MyString(L"Box"), Cube(editor->GetScene(), 0), 1);
    editor->GetModel()->AddBody(MyString(L"Other"), MyString(L"Other"), Cube(editor->GetScene(), 2), 1);
    editor->GetScene()->UnlockRenderThreads();
    editor->RecordUndo(L"IDS_INITIAL_LOAD_STRING");
    w.Command(ID_SELECT_ALL);
    EXPECT_TRUE(w.State(ID_EDIT_COPY).enabled);
    EXPECT_TRUE(w.State(ID_EDIT_CUT).enabled);
    w.Command(ID_EDIT_CUT);
    EXPECT_EQ(BodyCount(editor), 0);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_TRUE(w.State(ID_EDIT_UNDO).enabled);
    w.Command(ID_EDIT_UNDO);
    EXPECT_TRUE(HasBody(editor, L"Box"));
    EXPECT_TRUE(HasBody(editor, L"Other"));
    EXPECT_TRUE(w.State(ID_EDIT_REDO).enabled);
}

TEST_F(ViewTest, FourViewsWithCtrlStartsTheGameAndKeepsTheViewType) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    w.Command(ID_VIEW_XZ_PLANE);
    const int games = multibody::BlockGameStarts();
    platform::SetKeyDown(VK_CONTROL, true);
    w.Command(ID_VIEW_FOUR_VIEWS);
    platform::SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(multibody::BlockGameStarts(), games + 1);
    EXPECT_EQ(editor->GetViewType(), 2);
    w.Command(ID_VIEW_FOUR_VIEWS);
    EXPECT_EQ(multibody::BlockGameStarts(), games + 1);
    EXPECT_EQ(editor->GetViewType(), 4);
}

TEST_F(ViewTest, PrintCommandsSayTheyAreNotImplementedAndRayTraceAsksFirst) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK).MessageBox(IDCANCEL);
    platform::UiDriverScope scope(&driver);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    view->SendMessage(WM_COMMAND, ID_RAYTRACE, 0);  // Cancel: no ray trace
    auto events = driver.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, L"Not Implemented Yet");
    EXPECT_EQ(events[0].caption, L"Gyrant Editor");
    EXPECT_EQ(events[1].text, L"Antialias?");
    EXPECT_EQ(events[1].caption, L"Question");
    EXPECT_EQ(events[1].buttons, (std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}));
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(ViewTest, DroppedDocumentTextIsInsertedAndOtherDataRefused) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    const std::string text = platform::WideToUtf16LE(OneBodyDocument(L"Dropped"));
    struct Row {
        const char* what;
        std::string bytes;
        bool withFormat;
        DROPEFFECT effect;
        int bodies;  // after the drop
    };
    const Row rows[] = {
        {"other data is refused", text, false, DROPEFFECT_NONE, 0},
        {"text with its NUL", text + std::string(2, '\0'), true, DROPEFFECT_COPY, 1},
        {"a block without NUL: its whole text", text, true, DROPEFFECT_COPY, 2},
        {"nothing beyond the NUL", text + std::string(2, '\0') + "<Scene>garbage", true, DROPEFFECT_COPY, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        COleDataSource* data = DocumentData(row.bytes, row.withFormat);
        view->GetDocument()->SetModifiedFlag(FALSE);
        EXPECT_EQ(platform::user::DropData(view->GetSafeHwnd(), POINT{120, 80}, data), row.effect);
        data->Release();
        EXPECT_EQ(BodyCount(editor), row.bodies);
        EXPECT_EQ(view->GetLastDragPoint(), CPoint(120, 80));
        EXPECT_EQ(view->GetDocument()->IsModified() != FALSE, row.effect != DROPEFFECT_NONE);
    }
}

TEST_F(ViewTest, DroppedFilesAreInsertedAtTheLastDragPoint) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    testing_support::TempDir dir;
    const std::string a = dir.write("a.gyx", platform::WideToUtf8(OneBodyDocument(L"First")));
    const std::string b = dir.write("b.gyx", platform::WideToUtf8(OneBodyDocument(L"Second")));
    HGLOBAL drop = platform::MakeDropFiles({platform::Utf8ToWide(a), platform::Utf8ToWide(b)});
    ASSERT_NE(drop, nullptr);
    view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    GlobalFree(drop);
    EXPECT_EQ(BodyCount(editor), 2);
    EXPECT_TRUE(view->GetDocument()->IsModified());
}

// A dropped file that does not insert, or one whose values do not all read,
// is told in the output log; the others are inserted all the same.
TEST_F(ViewTest, ADroppedFileThatDoesNotInsertSaysWhyInTheOutputLog) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    testing_support::TempDir dir;
    const std::string damaged = dir.write("damaged.gyx", "<Scene>\n <Version>4.6.3.7733</Version>\n <Scene>\n  <Show");
    std::string unread = platform::WideToUtf8(OneBodyDocument(L"Second"));
    const size_t mass = unread.find("<Mass>1</Mass>");
    ASSERT_NE(mass, std::string::npos);
    unread.replace(mass, 14, "<Mass>abc</Mass>");
    const std::string partly = dir.write("partly.gyx", unread);
    const std::string good = dir.write("good.gyx", platform::WideToUtf8(OneBodyDocument(L"First")));
    HGLOBAL drop = platform::MakeDropFiles(
        {platform::Utf8ToWide(damaged), platform::Utf8ToWide(partly), platform::Utf8ToWide(good)});
    ASSERT_NE(drop, nullptr);
    w.frame->ClearOutput();
    view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    GlobalFree(drop);
    EXPECT_EQ(BodyCount(editor), 2);
    CListBox& list = w.frame->GetOutputBar().GetMessageLog().GetList();
    std::vector<std::wstring> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString line;
        list.GetText(i, line);
        lines.push_back(line.GetString());
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(platform::Utf8ToWide(damaged) + L": XML Parse Error", 0), 0u) << platform::WideToUtf8(lines[0]);
    EXPECT_EQ(lines[1], L"Cannot read \"abc\" as the value of Body \"Second\"/Inertia/Mass");
}

TEST_F(ViewTest, FullScreenCoversTheDesktopAndEscapeGoesBack) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    CWnd* frame = view->GetParent();
    w.Command(ID_FULL_SCREEN);
    EXPECT_EQ(view->IsFullScreen(), 1);
    EXPECT_EQ(w.State(ID_FULL_SCREEN).checked, 1);
    EXPECT_NE(view->GetParent(), frame);
    CRect desktop, shown;
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    view->GetWindowRect(&shown);
    EXPECT_EQ(shown, desktop);
    // A double click while full screen does not reach the model.
    BuildDoublePendulum(view->GetEditorInterface());
    const int undos = view->GetEditorInterface()->GetUndoCount();
    view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetEditorInterface()->GetUndoCount(), undos);
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(view->IsFullScreen(), 0);
    EXPECT_EQ(view->GetParent(), frame);
    CRect client, placed;
    frame->GetClientRect(&client);
    view->GetWindowRect(&placed);
    EXPECT_EQ(placed.Width(), client.Width());
    EXPECT_EQ(placed.Height(), client.Height());
    // Escape when not full screen changes nothing.
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(view->IsFullScreen(), 0);
}

TEST_F(ViewTest, SpaceTogglesConnectionModeAndDeleteRemovesTheSelection) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    ASSERT_EQ(editor->GetEditMode(), 2);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(editor->IsConnectionMode(), 1);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(editor->IsConnectionMode(), 0);
    ASSERT_TRUE(editor->GetScene()->LockRenderThreads());
    editor->GetModel()->AddBody(MyString(L"Box"), MyString(L"Box"), Cube(editor->GetScene(), 0), 1);
    editor->GetScene()->UnlockRenderThreads();
    w.Command(ID_SELECT_ALL);
    view->GetDocument()->SetModifiedFlag(FALSE);
    view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_FALSE(HasBody(editor, L"Box"));
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // The language chooser cancelled: the language stays.
    LanguageId before, after;
    g_languageToggle.GetCurrentLanguageId(before);
    w.Command(ID_SET_LANGUAGE);
    g_languageToggle.GetCurrentLanguageId(after);
    EXPECT_TRUE(after.IsSame(before));
}

TEST_F(ViewTest, TheViewRendersTheDoublePendulum) {
    ViewWindows w;
    ASSERT_TRUE(w.loaded);
    CBodyEditorApplicationView* view = w.NewView();
    ASSERT_NE(view, nullptr);
    // The frame is sized so that its client, which the view fills, is
    // 320 x 240: a view larger than its frame's client would be cut by the
    // frame's edges.
    // The first child frame opens maximised, and a maximised child takes
    // what the main frame's bars leave at each layout (the main frame's
    // first paint arranges its toolbars): the main frame gets room, paints,
    // and the child is restored before it is sized.
    CFrameWnd* childFrame = view->GetParentFrame();
    w.frame->MoveWindow(0, 0, 1280, 960);
    w.frame->UpdateWindow();
    childFrame->ShowWindow(SW_RESTORE);
    CRect outer, inner;
    childFrame->GetWindowRect(&outer);
    childFrame->GetClientRect(&inner);
    childFrame->MoveWindow(0, 0, 320 + outer.Width() - inner.Width(), 240 + outer.Height() - inner.Height());
    CRect client;
    view->GetClientRect(&client);
    ASSERT_EQ(client.Size(), CSize(320, 240));
    WindowsBodyEditorInterface* editor = view->GetEditorInterface();
    BuildDoublePendulum(editor);
    view->Invalidate();
    view->UpdateWindow();
    // The frame asked for is drawn once the render thread is idle again.
    auto* window = dynamic_cast<GLWindowAndDCWindows*>(editor->GetWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->WaitUntilIdle(10000));
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(view->GetSafeHwnd(), &picture));
    EXPECT_EQ(picture.GetSize(), CSize(320, 240));
    EXPECT_TRUE(image_compare::MatchesReference(
        picture, testing_support::TestDataFile(__FILE__, "double_pendulum_view.png"), 300));
}

}  // namespace view_test
