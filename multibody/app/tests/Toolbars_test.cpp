// The main frame's toolbars, menus and accelerators: the seven toolbars and
// their buttons, the toolbar popup, the fixed arrangement, the images over
// the button face, the first paint's pruning and locking, and the keys of
// the two accelerator tables.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "multibody/3DPropertiesView.h"
#include "multibody/BodyTreeView.h"
#include "multibody/MessageLogControl.h"
#include "multibody/ResourceSymbolTable.h"
#include "multibody/ToolbarImages.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// A language file with the toolbars' captions in English and German.
void SelectCaptionLanguage(const wchar_t* code) {
    const std::string path = testing_support::TestHome() + "/toolbar_captions.lan";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                           " <Language name=\"English\" code=\"EN\">\n"
                           "  <Message name=\"IDS_TOOLBAR_STRING\">Toolbar</Message>\n"
                           "  <Message name=\"IDS_EDIT_MODE_STRING\">Edit Mode</Message>\n"
                           "  <Message name=\"IDS_ACTIONS_STRING\">Actions</Message>\n"
                           "  <Message name=\"IDS_VIEW_MODE_STRING\">View Mode</Message>\n"
                           "  <Message name=\"IDS_OBJECT_MOVEMENT_STRING\">Object Movement</Message>\n"
                           "  <Message name=\"IDS_GRID_STRING\">Grid</Message>\n"
                           "  <Message name=\"IDS_GHOST_MODE_STRING\">Ghost Mode</Message>\n"
                           " </Language>\n"
                           " <Language name=\"German-Deutsch\" code=\"DE\">\n"
                           "  <Message name=\"IDS_TOOLBAR_STRING\">Werkzeugleiste</Message>\n"
                           "  <Message name=\"IDS_EDIT_MODE_STRING\">Bearbeitungsmodus</Message>\n"
                           "  <Message name=\"IDS_ACTIONS_STRING\">Aktionen</Message>\n"
                           "  <Message name=\"IDS_VIEW_MODE_STRING\">Ansichtsmodus</Message>\n"
                           "  <Message name=\"IDS_OBJECT_MOVEMENT_STRING\">Objektbewegung</Message>\n"
                           "  <Message name=\"IDS_GRID_STRING\">Gitter</Message>\n"
                           "  <Message name=\"IDS_GHOST_MODE_STRING\">Geistermodus</Message>\n"
                           " </Language>\n</Languages>\n";
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(code, L""), platform::Utf8ToWide(path).c_str()));
}

class ToolbarTestDoc : public CDocument {
    DECLARE_DYNCREATE(ToolbarTestDoc)
};
IMPLEMENT_DYNCREATE(ToolbarTestDoc, CDocument)

// A view that takes the editor's commands and records them.
class ToolbarTestView : public CView {
    DECLARE_DYNCREATE(ToolbarTestView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (code == CN_COMMAND && kTaken.count(id)) {
            if (!handlerInfo) commands.push_back(id);
            return TRUE;
        }
        return CView::OnCmdMsg(id, code, extra, handlerInfo);
    }
    static inline const std::set<UINT> kTaken = {ID_EDIT_REDO, ID_EDIT_UNDO, ID_SELECTION_MODE, ID_RAYTRACE,
                                                 ID_SELECT_ALL, ID_EDIT_COPY};
    static inline std::vector<UINT> commands;
};
IMPLEMENT_DYNCREATE(ToolbarTestView, CView)

struct ToolbarWindows : frame_test::Windows<CMainFrame> {
    ToolbarWindows() : frame_test::Windows<CMainFrame>(RUNTIME_CLASS(ToolbarTestDoc), RUNTIME_CLASS(ToolbarTestView)) {
        ToolbarTestView::commands.clear();
    }
    ToolbarTestView* OpenView() {
        CDocument* document = docs->OpenDocumentFile(nullptr);
        if (!document) return nullptr;
        POSITION p = document->GetFirstViewPosition();
        return dynamic_cast<ToolbarTestView*>(document->GetNextView(p));
    }
    std::vector<UINT> Buttons(int index) {
        std::vector<UINT> ids;
        COXCoolToolBar& bar = frame->GetToolbar(index);
        for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
        return ids;
    }
    void FirstPaint() {
        frame->Invalidate();
        frame->UpdateWindow();
    }
};

// Presses a key with the modifiers held, at `window`.
void PressKeys(HWND window, std::initializer_list<int> modifiers, UINT key) {
    for (int m : modifiers) platform::SetKeyDown(m, true);
    platform::user::PressKey(window, key);
    for (int m : modifiers) platform::SetKeyDown(m, false);
}

std::vector<std::wstring> Texts(const std::vector<platform::MenuItemInfo>& items) {
    std::vector<std::wstring> texts;
    for (const auto& item : items) texts.push_back(item.flags & MF_SEPARATOR ? L"-" : item.text);
    return texts;
}

std::vector<UINT> Ids(const std::vector<platform::MenuItemInfo>& items) {
    std::vector<UINT> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

constexpr UINT S = ID_SEPARATOR;

TEST(Toolbars, TheSevenToolbarsHoldTheirButtonsIdsCaptionsAndVisibility) {
    editor_languages::EditorLanguagesAfterwards restore;
    multibody::InstallResourceSymbolTable();
    SelectCaptionLanguage(L"EN");
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    struct Expected {
        UINT id;
        const wchar_t* caption;
        bool shown;
        std::vector<UINT> buttons;
    };
    const Expected expected[CMainFrame::kToolbarCount] = {
        {59392, L"Toolbar", true,
         {ID_FILE_NEW, S, ID_FILE_OPEN, ID_FILE_SAVE, S, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, S, ID_EDIT_UNDO,
          ID_EDIT_REDO}},
        {59403, L"Edit Mode", true, {ID_TRANSLATION_MODE, ID_CONNECTION_MODE, ID_ROTATION_MODE, ID_SELECTION_MODE}},
        {59404, L"Actions", true, {ID_REMOVE_BODY, ID_SHOW_REFERENCE_FRAMES, ID_ACTION_ANALYSIS, ID_GENERATE_CODE}},
        {59405, L"View Mode", true,
         {ID_VIEW_3D_VIEW, ID_VIEW_XY_PLANE, ID_VIEW_XZ_PLANE, ID_VIEW_YZ_PLANE, ID_VIEW_FOUR_VIEWS}},
        {59406, L"Object Movement", false,
         {ID_OBJECT_MOVE_ABSOLUTE, ID_OBJECT_MOVE_PARENT, ID_OBJECT_MOVE_OBJECT, ID_OBJECT_MOVE_CAMERA}},
        {59407, L"Grid", false, {ID_XY_PLANE, ID_YZ_PLANE, ID_XZ_PLANE}},
        {59408, L"Ghost Mode", true, {ID_BODIES_GHOST_MODE, ID_JOINTS_GHOST_MODE, ID_PORTS_GHOST_MODE}},
    };
    for (int i = 0; i < CMainFrame::kToolbarCount; ++i) {
        SCOPED_TRACE(i);
        COXCoolToolBar& bar = w.frame->GetToolbar(i);
        EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(expected[i].id));
        EXPECT_EQ(w.frame->GetControlBar(expected[i].id), &bar);
        EXPECT_EQ(w.Buttons(i), expected[i].buttons);
        CString caption;
        bar.GetWindowText(caption);
        EXPECT_EQ(std::wstring(caption.GetString()), expected[i].caption);
        EXPECT_EQ(bar.IsVisible() != FALSE, expected[i].shown);
        EXPECT_EQ(bar.GetImageSize(), CSize(24, 24));
        EXPECT_EQ(bar.GetButtonSize(), CSize(31, 30));
        EXPECT_EQ(bar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
                  CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        // One image per button.
        CImageList* images = bar.GetToolBarCtrl().GetImageList();
        ASSERT_NE(images, nullptr);
        int buttons = 0;
        for (UINT id : expected[i].buttons) buttons += id != S;
        EXPECT_EQ(images->GetImageCount(), buttons);
    }
    // The buttons' names resolve through the resource symbol table to the
    // buttons' ids (null: a separator).
    const std::vector<std::vector<const wchar_t*>> names = {
        {L"ID_FILE_NEW", nullptr, L"ID_FILE_OPEN", L"ID_FILE_SAVE", nullptr, L"ID_EDIT_CUT", L"ID_EDIT_COPY",
         L"ID_EDIT_PASTE", nullptr, L"ID_EDIT_UNDO", L"ID_EDIT_REDO"},
        {L"ID_TRANSLATION_MODE", L"ID_CONNECTION_MODE", L"ID_ROTATION_MODE", L"ID_SELECTION_MODE"},
        {L"ID_REMOVE_BODY", L"ID_SHOW_REFERENCE_FRAMES", L"ID_ACTION_ANALYSIS", L"ID_GENERATE_CODE"},
        {L"ID_VIEW_3D_VIEW", L"ID_VIEW_XY_PLANE", L"ID_VIEW_XZ_PLANE", L"ID_VIEW_YZ_PLANE", L"ID_VIEW_FOUR_VIEWS"},
        {L"ID_OBJECT_MOVE_ABSOLUTE", L"ID_OBJECT_MOVE_PARENT", L"ID_OBJECT_MOVE_OBJECT", L"ID_OBJECT_MOVE_CAMERA"},
        {L"ID_XY_PLANE", L"ID_YZ_PLANE", L"ID_XZ_PLANE"},
        {L"ID_BODIES_GHOST_MODE", L"ID_JOINTS_GHOST_MODE", L"ID_PORTS_GHOST_MODE"},
    };
    for (int i = 0; i < CMainFrame::kToolbarCount; ++i) {
        std::vector<UINT> resolved;
        for (const wchar_t* name : names[static_cast<size_t>(i)])
            resolved.push_back(name ? static_cast<UINT>(g_languageToggle.GetDefineValue(name)) : S);
        EXPECT_EQ(resolved, w.Buttons(i)) << i;
    }
    // The toolbar commands toggle their bars; the menu bar's id does not.
    w.frame->SendMessage(WM_COMMAND, 59407, 0);
    EXPECT_TRUE(w.frame->GetToolbar(5).IsVisible());
    w.frame->SendMessage(WM_COMMAND, 59407, 0);
    EXPECT_FALSE(w.frame->GetToolbar(5).IsVisible());
    w.frame->SendMessage(WM_COMMAND, w.frame->GetMenuBar().GetDlgCtrlID(), 0);
    EXPECT_TRUE(w.frame->GetMenuBar().IsVisible());
}

TEST(Toolbars, ThePopupListsTheSevenToolbarsInTheirCreationLanguage) {
    editor_languages::EditorLanguagesAfterwards restore;
    SelectCaptionLanguage(L"DE");
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    // Captions are set once: a later language change leaves them.
    SelectCaptionLanguage(L"EN");
    platform::ScriptedUiDriver driver;
    driver.Menu(59407);
    {
        platform::UiDriverScope scope(&driver);
        w.frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.frame->GetSafeHwnd()), MAKELPARAM(100, 100));
    }
    ASSERT_EQ(driver.Events().size(), 1u);
    const std::vector<platform::MenuItemInfo> menu = driver.Events()[0].menu;
    EXPECT_EQ(Texts(menu), (std::vector<std::wstring>{L"Werkzeugleiste", L"Bearbeitungsmodus", L"Aktionen",
                                                      L"Ansichtsmodus", L"Objektbewegung", L"Gitter",
                                                      L"Geistermodus"}));
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{59392, 59403, 59404, 59405, 59406, 59407, 59408}));
    std::vector<bool> checked;
    for (const auto& item : menu) checked.push_back((item.flags & MF_CHECKED) != 0);
    EXPECT_EQ(checked, (std::vector<bool>{true, true, true, true, false, false, true}));
    // The chosen toolbar is shown at once and arranged into the right group.
    COXCoolToolBar& grid = w.frame->GetToolbar(5);
    EXPECT_TRUE(grid.IsVisible());
    EXPECT_FALSE(grid.IsFloating());
    CRect gridRect, ghostRect, frameRect;
    grid.GetWindowRect(&gridRect);
    w.frame->GetToolbar(6).GetWindowRect(&ghostRect);
    EXPECT_EQ(gridRect.left, ghostRect.left);
    EXPECT_EQ(gridRect.bottom, ghostRect.top);  // Grid comes before Ghost Mode
}

TEST(Toolbars, TheTopGroupRunsUnderTheMenuBarAndTheRightGroupBelowIt) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    w.frame->MoveWindow(0, 0, 1000, 700);
    w.frame->ArrangeToolbars();
    CRect menu, standard, actions, viewMode, editMode, ghost;
    w.frame->GetMenuBar().GetWindowRect(&menu);
    w.frame->GetToolbar(0).GetWindowRect(&standard);
    w.frame->GetToolbar(2).GetWindowRect(&actions);
    w.frame->GetToolbar(3).GetWindowRect(&viewMode);
    w.frame->GetToolbar(1).GetWindowRect(&editMode);
    w.frame->GetToolbar(6).GetWindowRect(&ghost);
    EXPECT_EQ(standard.top, menu.bottom);
    EXPECT_EQ(actions.left, standard.right);
    EXPECT_EQ(viewMode.left, actions.right);
    EXPECT_EQ(actions.top, standard.top);
    EXPECT_EQ(editMode.top, standard.bottom);
    EXPECT_EQ(ghost.top, editMode.bottom);
    EXPECT_EQ(ghost.left, editMode.left);
    CRect frame;
    w.frame->GetWindowRect(&frame);
    EXPECT_LE(editMode.right, frame.right);
    EXPECT_GT(editMode.left, frame.left + frame.Width() / 2);

    // With the whole top group hidden the right group starts under the menu bar.
    for (int index : {0, 2, 3}) w.frame->ShowControlBar(&w.frame->GetToolbar(index), FALSE, FALSE);
    w.frame->ArrangeToolbars();
    w.frame->GetMenuBar().GetWindowRect(&menu);
    w.frame->GetToolbar(1).GetWindowRect(&editMode);
    EXPECT_EQ(editMode.top, menu.bottom);
}

TEST(Toolbars, ARightGroupReachingTheBottomStartsANewColumnToTheLeft) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    for (int index : {4, 5}) w.frame->ShowControlBar(&w.frame->GetToolbar(index), TRUE, FALSE);
    w.frame->MoveWindow(0, 0, 1000, 700);
    w.frame->ArrangeToolbars();
    CRect editMode, objectMovement;
    w.frame->GetToolbar(1).GetWindowRect(&editMode);
    w.frame->GetToolbar(4).GetWindowRect(&objectMovement);
    // Low enough that Object Movement no longer fits below Edit Mode.
    CRect frame;
    w.frame->GetWindowRect(&frame);
    const int height = editMode.bottom - frame.top + objectMovement.Height() / 2;
    w.frame->MoveWindow(0, 0, 1000, height);
    w.frame->ArrangeToolbars();
    w.frame->GetToolbar(1).GetWindowRect(&editMode);
    w.frame->GetToolbar(4).GetWindowRect(&objectMovement);
    EXPECT_GT(objectMovement.Width(), 0);
    EXPECT_EQ(objectMovement.right, editMode.left);
    EXPECT_EQ(objectMovement.top, editMode.top);
}

TEST(Toolbars, ImagesAreBlendedOverTheButtonFaceByTheirAlpha) {
    platform::Image image;
    ASSERT_TRUE(image.Create(3, 1));
    image.SetPixel(0, 0, RGB(255, 0, 0), 128);
    image.SetPixel(1, 0, RGB(10, 20, 30), 0);
    image.SetPixel(2, 0, RGB(10, 20, 30), 255);
    const platform::Image blended = multibody::BlendOnFace(image, RGB(240, 240, 240));
    EXPECT_EQ(blended.GetPixel(0, 0), RGB(247, 120, 120));
    EXPECT_EQ(blended.GetPixel(1, 0), RGB(240, 240, 240));
    EXPECT_EQ(blended.GetPixel(2, 0), RGB(10, 20, 30));
    EXPECT_EQ(blended.GetAlpha(0, 0), 255);
    // The strips are program resources; a missing one leaves the list empty.
    platform::Image strip;
    ASSERT_EQ(multibody::LoadPngResource(154, strip), 1);
    EXPECT_EQ(strip.Width(), 8 * 24);
    EXPECT_EQ(strip.Height(), 24);
    EXPECT_EQ(multibody::LoadPngResource(4711, strip), 0);
    CToolBar bar;
    CImageList list;
    multibody::LoadToolbarImages(bar, list, 4711, 24, 24, 3);
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(Toolbars, TheFirstPaintPrunesTheMenuAndLocksTheBars) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    ToolbarTestView* view = w.OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(w.frame->GetMenu()->GetMenuItemCount(), 7);  // the document menu
    // Before the first paint a press beside the buttons floats a bar.
    COXCoolToolBar& ghost = w.frame->GetToolbar(6);
    CRect client;
    ghost.GetClientRect(&client);
    const LPARAM beside = MAKELPARAM(client.right - 2, client.bottom - 2);
    ghost.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, beside);
    EXPECT_TRUE(ghost.IsFloating());
    w.frame->DockControlBar(&ghost, AFX_IDW_DOCKBAR_RIGHT);

    w.FirstPaint();
    EXPECT_EQ(w.frame->IsFirstPaintDone(), 1);
    const auto menu = platform::DescribeMenu(w.frame->GetMenu()->m_hMenu);
    EXPECT_EQ(Texts(menu[0].submenu),
              (std::vector<std::wstring>{L"&New\tCtrl+N", L"&Open...\tCtrl+O", L"&Close", L"&Save\tCtrl+S",
                                         L"Save &As...", L"Save Selec&tion", L"-", L"Recent File", L"-", L"E&xit"}));
    for (const auto& item : menu[2].submenu) EXPECT_NE(item.id, static_cast<UINT>(ID_VIEW_CUSTOMIZE));
    EXPECT_EQ(Ids(menu[4].submenu).front(), static_cast<UINT>(ID_ACTION_ANALYSIS));
    // A second refresh leaves the pruned menu as it is.
    w.frame->UpdateViews(0, 0, 0);
    EXPECT_EQ(w.frame->GetMenu()->GetSubMenu(0)->GetMenuItemCount(), 10);

    // The bars have no grippers, and presses beside buttons are ignored.
    EXPECT_EQ(ghost.GetBarStyle() & CBRS_GRIPPER, 0u);
    EXPECT_FALSE(ghost.IsBarDraggingEnabled());
    ghost.GetClientRect(&client);
    ghost.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 2, client.bottom - 2));
    ghost.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.right - 2, client.bottom - 2));
    EXPECT_FALSE(ghost.IsFloating());
    EXPECT_FALSE(w.frame->GetMenuBar().IsBarDraggingEnabled());

    // The ray trace is still there by its keys.
    PressKeys(view->GetSafeHwnd(), {VK_CONTROL, VK_SHIFT, VK_MENU}, 'R');
    EXPECT_EQ(ToolbarTestView::commands, std::vector<UINT>{ID_RAYTRACE});

    // A reset lets the next paint prune and arrange again.
    w.frame->ResetFirstPaintSetup();
    w.FirstPaint();
    EXPECT_EQ(w.frame->IsFirstPaintDone(), 1);
}

TEST(Toolbars, TheMenuWithoutDocumentsLosesCustomizeOnly) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    w.FirstPaint();
    const auto menu = platform::DescribeMenu(w.frame->GetMenu()->m_hMenu);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(Texts(menu[0].submenu), (std::vector<std::wstring>{L"&New\tCtrl+N", L"&Open...\tCtrl+O", L"-",
                                                                 L"P&rint Setup...", L"-", L"Recent File", L"-",
                                                                 L"E&xit"}));
    EXPECT_EQ(Ids(menu[1].submenu), (std::vector<UINT>{ID_VIEW_STATUS_BAR, 0, ID_VIEW_WORKSPACE, ID_VIEW_PROPERTIES,
                                                        ID_VIEW_3D_REPR_PROPERTIES, ID_VIEW_OUTPUT}));
    // The menu bar shows the frame's menu; closing the last document window
    // brings menu 128 back.
    EXPECT_EQ(w.frame->GetMenuBar().GetItemTexts(), (std::vector<std::wstring>{L"&File", L"&View", L"&Help"}));
    ASSERT_NE(w.OpenView(), nullptr);
    EXPECT_EQ(w.frame->GetMenuBar().GetItemTexts().size(), 7u);
    w.app.CloseAllDocuments(FALSE);
    EXPECT_EQ(w.frame->GetMenuBar().GetItemTexts(), (std::vector<std::wstring>{L"&File", L"&View", L"&Help"}));
}

TEST(Toolbars, AcceleratorsRouteTheirCommandsThroughBothTables) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    // Without a document window only table 128 applies: C is no key there.
    PressKeys(w.frame->GetSafeHwnd(), {}, 'C');
    EXPECT_TRUE(ToolbarTestView::commands.empty());
    ToolbarTestView* view = w.OpenView();
    ASSERT_NE(view, nullptr);
    const HWND at = view->GetSafeHwnd();
    struct Key {
        std::initializer_list<int> modifiers;
        UINT key;
        UINT command;
    };
    const Key keys[] = {
        {{VK_CONTROL}, 'Y', ID_EDIT_REDO},          // table 128 only
        {{VK_CONTROL}, 'Z', ID_EDIT_UNDO},          {{VK_MENU}, VK_BACK, ID_EDIT_UNDO},
        {{VK_CONTROL}, VK_INSERT, ID_EDIT_COPY},    {{VK_CONTROL}, 'A', ID_SELECT_ALL},
        {{}, 'C', ID_SELECTION_MODE},               {{VK_CONTROL, VK_SHIFT, VK_MENU}, 'R', ID_RAYTRACE},
    };
    std::vector<UINT> expected;
    for (const Key& k : keys) {
        PressKeys(at, k.modifiers, k.key);
        expected.push_back(k.command);
    }
    EXPECT_EQ(ToolbarTestView::commands, expected);
    // Space is no accelerator; R with Ctrl alone is none either.
    PressKeys(at, {}, VK_SPACE);
    PressKeys(at, {VK_CONTROL}, 'R');
    EXPECT_EQ(ToolbarTestView::commands, expected);
}

// With the focus in a docked form's control (the model tree, the 3D
// representation form, the message log) the frame's keys act as they do in
// the 3D view, and the form keeps its own keys.
TEST(Toolbars, AcceleratorsActWithTheFocusInADockedForm) {
    ToolbarWindows w;
    ASSERT_TRUE(w.loaded);
    CWnd& tree = w.frame->GetWorkspaceBar().GetModelPage().GetTreeControl();
    tree.SetFocus();
    ASSERT_EQ(::GetFocus(), tree.GetSafeHwnd());
    PressKeys(tree.GetSafeHwnd(), {VK_CONTROL}, 'N');
    ASSERT_EQ(w.Documents().size(), 1u);

    C3DPropertiesView& form = w.frame->GetRepresentationBar().GetView();
    CWnd& log = w.frame->GetOutputBar().GetMessageLog().GetList();
    CWnd* showFrame = form.GetDlgItem(C3DPropertiesView::kShowFrame);
    ASSERT_NE(showFrame, nullptr);
    // The form's check boxes, as they are with an object shown.
    for (int id : {C3DPropertiesView::kShowFrame, C3DPropertiesView::kSolo, C3DPropertiesView::kHidden})
        form.GetDlgItem(id)->EnableWindow(TRUE);
    struct Key {
        CWnd* at;
        std::initializer_list<int> modifiers;
        UINT key;
        UINT command;
    };
    const Key keys[] = {
        {&tree, {VK_CONTROL}, 'Z', ID_EDIT_UNDO},      {&tree, {VK_CONTROL}, 'Y', ID_EDIT_REDO},
        {showFrame, {VK_CONTROL}, 'Z', ID_EDIT_UNDO},  {showFrame, {VK_CONTROL}, 'A', ID_SELECT_ALL},
        {&log, {VK_CONTROL}, VK_INSERT, ID_EDIT_COPY}, {&log, {VK_MENU}, VK_BACK, ID_EDIT_UNDO},
    };
    std::vector<UINT> expected;
    for (const Key& k : keys) {
        k.at->SetFocus();
        ASSERT_EQ(::GetFocus(), k.at->GetSafeHwnd());
        PressKeys(k.at->GetSafeHwnd(), k.modifiers, k.key);
        expected.push_back(k.command);
    }
    EXPECT_EQ(ToolbarTestView::commands, expected);
    PressKeys(log.GetSafeHwnd(), {VK_CONTROL}, 'N');
    EXPECT_EQ(w.Documents().size(), 2u);

    // Tab still goes from control to control within the 3D form.
    showFrame->SetFocus();
    PressKeys(showFrame->GetSafeHwnd(), {}, VK_TAB);
    HWND next = ::GetFocus();
    EXPECT_NE(next, showFrame->GetSafeHwnd());
    EXPECT_TRUE(::IsChild(form.GetSafeHwnd(), next));
    EXPECT_EQ(ToolbarTestView::commands, expected);
}

}  // namespace
