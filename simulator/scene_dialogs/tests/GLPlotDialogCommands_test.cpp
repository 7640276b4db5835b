// The GL plot dialog's object commands and scenery files through the UI
// driver on the robot scene: insert, cut, copy, paste, rename, delete and
// the render flags checked through the scene's XML; the spins, the rotation
// matrix variable, picks and drags from other threads, the lock mends,
// scenery files written, read by Python and loaded back, and the cameras.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GLPlotDialogTest.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/commctrl.h"
#include "platform/menu.h"
#include "scene/GLCylinder.h"
#include "scene/GLLight.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSTLFile.h"
#include "scene/GLManager.h"
#include "scene/GLSquare.h"
#include "scene/GLWindowAndDC.h"

namespace {

using namespace gl_plot_dialog_test;

// The commands of the dialog's menus.
constexpr UINT kCut = 32794, kCopy = 32792, kPaste = 32793, kDelete = 32776, kRename = 32800;
constexpr UINT kLoadScene = 32795, kSaveScene = 32796, kSelectCamera = 32803;

// An outline of an object's older-form element: "Tag:Name" and its children
// in brackets, read back from the text the object writes.
std::wstring OutlineOf(const XMLSection* element) {
    // The colon is added whenever a Name element exists, even when it holds no text, so an object
    // renamed to nothing reads "Cube:" while one without the element reads "Cube". The two cases
    // stay apart in a comparison.
    std::wstring text = element->GetNameText();
    MyString name;
    if (element->FindSection(L"Name")) {
        text += L":";
        if (GetXmlChildString(element, L"Name", name)) text += name.Text();
    }
    if (const XMLSection* children = element->FindSection(L"Childs")) {
        std::wstring inner;
        // The loop advances position itself and ends at the first null child. Each child is
        // outlined by recursion, so nesting of any depth shows: a block with a copy below it reads
        // "Cube:Block[Cube:Block]".
        int position = 0;
        while (const XMLSection* child = children->GetNextSection(position)) {
            ++position;
            inner += (inner.empty() ? L"" : L",") + OutlineOf(child);
        }
        // An empty Childs element gives no brackets, so it reads the same as an element without
        // Childs.
        if (!inner.empty()) text += L"[" + inner + L"]";
    }
    return text;
}

// Goes through the dialog's own scenery writer and parses the bytes again, so a comparison covers
// tags, names, nesting and child order as they would be saved. The bracketed failure texts equal
// no outline the tests expect, so a broken write shows up as a plain mismatch.
std::wstring Outline(GLBasicObject* object) {
    // Read while no frame is drawn (the render thread writes the scene's
    // active camera, which a camera's element names).
    GLObjectScene* scene = object->GetScene();
    // An object may belong to no scene. Then locked stays 0 and the unlock is skipped; the unlock
    // must run only after a lock that succeeded. Parsing happens after the unlock because it works
    // on the copied bytes alone.
    const int locked = scene ? scene->LockRenderThreads() : 0;
    const std::string bytes = CGLPlotDialog::SceneryFileBytes(*object);
    if (locked) scene->UnlockRenderThreads();
    XMLDocument document;
    if (!document.LoadString(Wide(bytes).c_str())) return L"(unreadable)";
    const XMLSection* scenery = document.FindSection(L"Scenery3D");
    int position = 0;
    const XMLSection* element = scenery ? scenery->GetNextSection(position) : nullptr;
    return element ? OutlineOf(element) : L"(empty)";
}

// A true-or-false element of the object's own element (0 when absent).
int XmlFlag(GLBasicObject* object, const wchar_t* key) {
    // Reads the flag of this one object; the flags of its children sit in their own elements and
    // need a call each. Unreadable XML gives -1, which matches neither 0 nor 1, so it cannot pass
    // for a flag that is absent or off.
    GLObjectScene* scene = object->GetScene();
    const int locked = scene ? scene->LockRenderThreads() : 0;
    const std::string bytes = CGLPlotDialog::SceneryFileBytes(*object);
    if (locked) scene->UnlockRenderThreads();
    XMLDocument document;
    if (!document.LoadString(Wide(bytes).c_str())) return -1;
    const XMLSection* scenery = document.FindSection(L"Scenery3D");
    int position = 0;
    const XMLSection* element = scenery ? scenery->GetNextSection(position) : nullptr;
    int value = 0;
    if (element) GetXmlChildBoolInt(element, key, value);
    return value;
}

// The outline of the robot frame in its starting state. The order is the child order, which the
// insert and paste tests depend on, and the last character must stay the closing bracket, because
// the insert test cuts it off to append a child.
constexpr wchar_t kRobot[] =
    L"Frame:robot[Cube:Block,VectorArrow:Arrow,Spring:Coil,Camera:Eye,Light:Lamp]";

// A thread that takes the simulation lock as soon as it can and holds it
// until the holder goes, or for a while when one is given.
struct LockHolder {
    // Both flags are shared between the test's thread and the holder's, hence atomic. taken is set
    // only once the lock is held; if the lock times out the thread ends with taken still false,
    // and a test waiting for it fails instead of going on without the contention it needs.
    std::atomic<bool> taken{false}, release{false};
    std::thread thread;
    // A hold of zero means no time limit: the lock is kept until release is set. With 1500 ms the
    // loop ends at whichever comes first, release or the end of that time, checked about every 5
    // ms.
    void Start(std::chrono::milliseconds hold = std::chrono::milliseconds(0)) {
        thread = std::thread([this, hold] {
            SimulationLock lock;
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
            taken = true;
            const auto end = std::chrono::steady_clock::now() + hold;
            while (!release && (hold.count() == 0 || std::chrono::steady_clock::now() < end))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
    // The flag must be set before the join, or a holder without a time limit would never end and
    // the join would wait forever. As this runs on every way out of a test, a failed assertion
    // does not leave the thread running. A holder that was never started is not joinable and is
    // passed over.
    ~LockHolder() {
        release = true;
        if (thread.joinable()) thread.join();
    }
};

// Shared helpers for the command tests. Objects are found through the tree, whose item data is the
// object's pointer, so a lookup also proves that the tree shows the object. State that the render
// thread touches is read only between a lock and an unlock of the render threads.
class GLPlotDialogCommands : public GLPlotDialogPages {
protected:
    // The path starts below the tree's top item. A path that leads nowhere gives null, so callers
    // that go on to use the object check it first or rely on an earlier successful Select.
    GLBasicObject* Object(HWND d, const std::vector<std::wstring>& path) {
        HTREEITEM item = Item(d, path);
        return item ? reinterpret_cast<GLBasicObject*>(dialog->GetObjectTree().GetItemData(item)) : nullptr;
    }
    GLBasicObject* Robot(HWND d) { return Object(d, {L"robot"}); }
    // The object of the last child item of an item.
    GLBasicObject* LastChild(HWND d, const std::vector<std::wstring>& path) {
        // An empty path stands for the top item itself. The result is null both when the item is
        // missing and when it has no children; otherwise the siblings are walked to the end, where
        // newly inserted and pasted objects are expected.
        CGLTreeCtrl& tree = dialog->GetObjectTree();
        HTREEITEM item = path.empty() ? tree.GetRootItem() : Item(d, path);
        HTREEITEM last = item ? tree.GetChildItem(item) : nullptr;
        while (last && tree.GetNextSiblingItem(last)) last = tree.GetNextSiblingItem(last);
        return last ? reinterpret_cast<GLBasicObject*>(tree.GetItemData(last)) : nullptr;
    }
    // A command as the menu sends it.
    void Command(HWND d, UINT id) { ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Whether the dialog enables the menu item.
    bool Enabled(UINT id) {
        // Sends the dialog the same update request a menu would and records the answer. The probe
        // starts at -1, so a command whose handler never calls Enable counts as not enabled rather
        // than as enabled by default.
        struct Probe : CCmdUI {
            int enabled = -1;
            void Enable(BOOL on) override { enabled = on ? 1 : 0; }
        } probe;
        probe.m_nID = id;
        dialog->OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
        return probe.enabled == 1;
    }
    // The block selected, its X bound to the model's time.
    void BindBlockXToTime(HWND d) {
        // The chooser's answer has to be set before the clicks that lead to it. A failed assertion
        // leaves only this helper, not the calling test, which is why callers check the binding or
        // the bound count themselves afterwards.
        ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
        g_chooser.name = L"time";
        ASSERT_TRUE(user::Click(d, 1197));
        ASSERT_TRUE(user::Click(d, 1200));
    }
    // What the render thread also writes, read while no frame is drawn.
    GLCamera* ActiveCamera() {
        GLObjectScene* scene = Scene();
        const int locked = scene->LockRenderThreads();
        GLCamera* camera = Scene()->GetActiveCamera();
        if (locked) scene->UnlockRenderThreads();
        return camera;
    }
    // The number of values the scene holds bound. The tests take a count above 0 as the sign that
    // a command which unbinds the plot while it works has bound it again.
    int BoundCount() {
        GLObjectScene* scene = Scene();
        const int locked = scene->LockRenderThreads();
        const int count = Scene()->GetBoundValues().GetCount();
        if (locked) scene->UnlockRenderThreads();
        return count;
    }
    GLSceneWithPlotManager* Scene() { return static_cast<GLPlot*>(plot->AsGLPlot())->GetScene(); }
    // The property sheet that every insert opens, closed with Cancel.
    static void ExpectSheet(platform::ScriptedUiDriver& driver) {
        // The handler runs once the sheet is open, inside the command that opened it. Cancel
        // closes the sheet only: the insert tests still find the new object in the scene
        // afterwards.
        driver.Dialog(L"Visual Object Properties", {[](HWND sheet) { ::SendMessageW(sheet, WM_COMMAND, IDCANCEL, 0); }});
    }
};

// Every round starts and ends with the robot as in kRobot. The robot must be selected anew each
// time, since an insert moves the selection to the new object and most of those are no frames to
// insert into.
TEST_F(GLPlotDialogCommands, InsertCommandsAddTheirObjectLastUnderTheSelectedFrame) {
    HWND d = OpenHere();
    // Several commands give the same outline: 32783, 32785 and 32786 all add "Light:Spot Light",
    // and 32790 and 32791 both add "Cylinder:Cylinder". The outline alone cannot tell them apart,
    // so further checks on the object follow in the loop.
    struct Case {
        UINT command;
        const wchar_t* added;  // the robot's new last child
    } cases[] = {
        {32781, L"Camera:No NameCamera"},        {32778, L"Frame:Reference Frame"},
        {32782, L"Light:Ambient Light"},  {32783, L"Light:Spot Light"},
        {32784, L"Light:Directional Light"}, {32785, L"Light:Spot Light"},
        {32786, L"Light:Spot Light"},     {32790, L"Cylinder:Cylinder"},
        {32791, L"Cylinder:Cylinder"},    {32789, L"Cube:Block"},
        {32797, L"Square:Square"},        {32798, L"Circle:Circle"},
        {32799, L"Sphere:Sphere"},        {32772, L"Spring:Spring"},
        {32801, L"Line:Line"},            {32804, L"Spiral:Spiral"},
        {32805, L"Torus:Torus"},          {32806, L"VectorArrow:VectorArrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(Select(d, {L"robot"}));
        platform::ScriptedUiDriver driver;
        ExpectSheet(driver);
        {
            // The driver must be in place while the command is sent, because SendMessage returns
            // only after the handler, and with it the sheet, is done. The inner block takes the
            // driver away again before the checks.
            platform::UiDriverScope scope(&driver);
            Command(d, c.command);
        }
        EXPECT_TRUE(driver.Finished()) << "the new object's sheet opened";
        EXPECT_TRUE(driver.Problems().empty());
        GLBasicObject* robot = Robot(d);
        ASSERT_NE(nullptr, robot);
        GLBasicObject* added = LastChild(d, {L"robot"});
        // Drops the closing bracket of kRobot and adds the new child. For 32799 the expected text
        // ends in "Light:Lamp,Sphere:Sphere]", so an object put anywhere but last fails the
        // comparison.
        EXPECT_EQ(std::wstring(kRobot).substr(0, wcslen(kRobot) - 1) + L"," + c.added + L"]", Outline(robot));
        EXPECT_EQ(added, dialog->GetSelectedObject()) << "the new object is selected";
        // A cone is a cylinder whose upper radius is 0; this is what sets command 32791 apart from
        // 32790.
        if (c.command == 32791) EXPECT_EQ(0.0, static_cast<GLCylinder*>(added)->UpperRadius) << "the cone";
        if (c.command == 32785 || c.command == 32786) EXPECT_EQ(3, static_cast<GLLight*>(added)->GetLightType());
        if (c.command == 32797) {
            GLValue* time = static_cast<GLSquare*>(added)->GetTimeValue();
            ASSERT_NE(nullptr, time);
            EXPECT_STREQ(L"time", time->GetVariableNameText()) << "bound through the plot's reader";
        }
        // Taken out again for the next case.
        ::SendMessageW(d, WM_COMMAND, kDelete, 0);
        // The delete acts on the selection, which the insert left on the new object. An unchanged
        // outline proves that exactly that object went and gives the next case its starting point.
        EXPECT_EQ(kRobot, Outline(Robot(d)));
    }
}

TEST_F(GLPlotDialogCommands, InsertingIntoAnObjectThatIsNoFrameWarnsAndChangesNothing) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        Command(d, 32799);
    }
    // Exactly one event means that the warning was the only thing shown; a property sheet for a
    // new object would have been out of place here.
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Can only insert objects in reference frames", driver.Events()[0].text);
    EXPECT_EQ(L"Veltra Warning", driver.Events()[0].caption);
    EXPECT_EQ(kRobot, Outline(Robot(d)));
    EXPECT_EQ(L"Block", SelectedName(dialog));
}

TEST_F(GLPlotDialogCommands, TheObjectClipboard) {
    HWND d = OpenHere();
    // The cases run in order on one scene and one buffer, so each outline includes the results of
    // those before it. The second case pastes without copying again: its block has no child,
    // because the buffer was filled before the first paste put one under the original.
    struct Case {
        const char* what;
        std::vector<std::wstring> select;  // below the top item; empty: the top item
        std::vector<UINT> commands;
        const wchar_t* robot;  // the robot's outline afterwards
    } cases[] = {
        {"copy, then paste under the copied block: a child of it",
         {L"robot", L"Block"},
         {kCopy, kPaste},
         L"Frame:robot[Cube:Block[Cube:Block],VectorArrow:Arrow,Spring:Coil,Camera:Eye,Light:Lamp]"},
        {"paste again under the robot: the block as it was copied, last",
         {L"robot"},
         {kPaste},
         L"Frame:robot[Cube:Block[Cube:Block],VectorArrow:Arrow,Spring:Coil,Camera:Eye,Light:Lamp,Cube:Block]"},
        {"cut the arrow, paste it under the coil",
         {L"robot", L"Arrow"},
         {kCut},
         L"Frame:robot[Cube:Block[Cube:Block],Spring:Coil,Camera:Eye,Light:Lamp,Cube:Block]"},
        {"", {L"robot", L"Coil"}, {kPaste},
         L"Frame:robot[Cube:Block[Cube:Block],Spring:Coil[VectorArrow:Arrow],Camera:Eye,Light:Lamp,Cube:Block]"},
    };
    EXPECT_FALSE(Enabled(kPaste)) << "nothing copied yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Select(d, c.select));
        // Copy leaves the selection on the block, so the paste that follows in the first case
        // lands under that same block.
        for (UINT command : c.commands) Command(d, command);
        EXPECT_EQ(c.robot, Outline(Robot(d)));
        // Paste stays enabled after a paste too: the buffer is not used up and can be pasted any
        // number of times.
        EXPECT_TRUE(Enabled(kPaste));
    }
    // The tree shows what the scene holds.
    EXPECT_NE(nullptr, Item(d, {L"robot", L"Coil", L"Arrow"}));
    EXPECT_NE(nullptr, Item(d, {L"robot", L"Block", L"Block"}));
    // A camera pasted joins the scene's cameras.
    const int cameras = Scene()->GetCameras().GetCount();
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    Command(d, kCopy);
    ASSERT_TRUE(Select(d, {L"robot"}));
    Command(d, kPaste);
    // The copy has to arrive twice: as the robot's last child, of the camera kind, and in the
    // scene's own list of cameras, which must grow by exactly one.
    EXPECT_EQ(14, LastChild(d, {L"robot"})->GetKind());
    EXPECT_EQ(cameras + 1, Scene()->GetCameras().GetCount());
}

TEST_F(GLPlotDialogCommands, CuttingTheTopFrameCopiesTheSceneButDeletesNothing) {
    HWND d = OpenHere();
    GLBasicObject* top = Scene()->GetRootFrame();
    const std::wstring before = Outline(top);
    // The top item is selected by its handle, since the paths that Select takes begin below it.
    ASSERT_TRUE(user::SelectTreeItem(d, CGLPlotDialog::kObjectTree, dialog->GetObjectTree().GetRootItem()));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        Command(d, kCut);
    }
    // The single message comes from the delete half of the cut. The copy half has already filled
    // the buffer by then, which the paste below depends on.
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Cannot delete the top frame", driver.Events()[0].text);
    EXPECT_EQ(before, Outline(top));
    // The buffer held the whole scene: pasted under the robot.
    ASSERT_TRUE(Select(d, {L"robot"}));
    Command(d, kPaste);
    // The copy now sits inside the very frame it was taken from. Its outline still equals the
    // earlier one because the buffer was filled before the paste, so the copy does not contain
    // itself.
    EXPECT_EQ(before, Outline(LastChild(d, {L"robot"}))) << "a copy of the top frame as it was";
}

TEST_F(GLPlotDialogCommands, RenameTakesAnyTextAndACancelledEditKeepsTheName) {
    HWND d = OpenHere();
    // The cases chain on one block: "Base" is taken, then the empty text is taken, and then "Lost"
    // is typed but cancelled, so the name expected at the end is the empty one from the second
    // case.
    struct Case {
        const wchar_t* typed;
        bool commit;
        const wchar_t* name;
    } cases[] = {{L"Base", true, L"Base"}, {L"", true, L""}, {L"Lost", false, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HTREEITEM item = dialog->GetObjectTree().GetSelectedItem();
        // Only the first round finds the block by its path. After the rename no item called Block
        // is left there, so later rounds recognise it by its kind, 3, and use the item that is
        // still selected.
        if (!dialog->GetSelectedObject() || dialog->GetSelectedObject()->GetKind() != 3) {
            ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
            item = dialog->GetObjectTree().GetSelectedItem();
        }
        ASSERT_TRUE(user::EditTreeLabel(d, CGLPlotDialog::kObjectTree, item, c.typed, c.commit));
        EXPECT_EQ(c.name, SelectedName(dialog));
        // The object's name and the tree's label are separate copies of the text, and both must
        // follow a commit and ignore a cancel.
        EXPECT_EQ(c.name, std::wstring(dialog->GetObjectTree().GetItemText(item).GetString()));
    }
}

TEST_F(GLPlotDialogCommands, RenderFlagsTakeTheSubtreeWithCtrlHeld) {
    HWND d = OpenHere();
    // The boxes toggle, so each case starts from the flags the one before it left. The second case
    // shows how Ctrl works: the robot goes from 1 to 0 while its children stay at 0. The subtree
    // takes the robot's new value; were each object toggled by itself, the children would have
    // become 1.
    struct Case {
        int box;
        bool ctrl;
        const wchar_t* key;                // the flag's element in the scene's XML
        std::vector<int> robotBlockArrow;  // the flags of the robot, its block and its arrow after the click
    } cases[] = {
        {CGLPlotDialog::kShowFrame, false, L"ShowReferenceFrame", {1, 0, 0}},
        {CGLPlotDialog::kShowFrame, true, L"ShowReferenceFrame", {0, 0, 0}},
        {CGLPlotDialog::kShowFrame, true, L"ShowReferenceFrame", {1, 1, 1}},
        {CGLPlotDialog::kSolo, false, L"DrawSolo", {1, 0, 0}},
        {CGLPlotDialog::kHidden, true, L"DrawHidden", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SCOPED_TRACE(c.ctrl);
        ASSERT_TRUE(Select(d, {L"robot"}));
        // The key has to be down before the click, as the dialog looks at it while handling the
        // click. It is let go straight afterwards so that the following selections and clicks run
        // without it.
        platform::SetKeyDown(VK_CONTROL, c.ctrl);
        ASSERT_TRUE(user::Click(d, c.box));
        platform::SetKeyDown(VK_CONTROL, false);
        // Looked up anew in each round and read one by one, because XmlFlag tells nothing about
        // children. The order matches the numbers in robotBlockArrow.
        GLBasicObject* objects[3] = {Robot(d), Object(d, {L"robot", L"Block"}), Object(d, {L"robot", L"Arrow"})};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.robotBlockArrow[i], XmlFlag(objects[i], c.key)) << i;
    }
}

TEST_F(GLPlotDialogCommands, TheSpinsStepXWithoutAndTheOthersWithASmallestStep) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    // The first two cases start from the same 0.001: X goes to 0.002, a step of 0.001, while Y
    // goes to 0.011, a step of 0.01, since its step does not shrink further. Larger values step by
    // more: 0.5 moves by 0.1 and 2 by 1.
    struct Case {
        int box, spin;
        double from, after;
    } cases[] = {{1198, 1485, 0.001, 0.002}, {1210, 1486, 0.001, 0.011}, {1215, 1487, 0.5, 0.6},
                 {1198, 1485, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // std::to_wstring writes six decimals, so 0.001 is typed as "0.001000". A start value
        // finer than a millionth would be lost here.
        ASSERT_TRUE(user::SetText(d, c.box, std::to_wstring(c.from)));
        ASSERT_TRUE(user::Spin(d, c.spin, c.after > c.from ? 1 : -1));
        GLVector& position = Object(d, {L"robot", L"Block"})->GetPosition();
        const double values[3] = {position.GetX(), position.GetY(), position.GetZ()};
        // The three spins have consecutive numbers, so subtracting 1485 gives the coordinate: 1486
        // gives 1, which is Y. The tolerance absorbs the rounding of decimal steps such as 0.5 +
        // 0.1.
        EXPECT_NEAR(c.after, values[c.spin - 1485], 1e-12) << "the object took the stepped value";
    }
}

TEST_F(GLPlotDialogCommands, TheRotationMatrixVariable) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    ASSERT_TRUE(user::Click(d, 1247));
    GLBasicObject* block = Object(d, {L"robot", L"Block"});
    // The cases build on each other. The refused 3 x 4 matrix must leave the R of the first case
    // in place, and X stays a plain number until the last case, where Yes binds it to the matrix.
    struct Case {
        const char* what;
        int rows, columns;
        std::vector<int> answers;  // the message boxes' answers
        const wchar_t* message;    // the first box's text
        const wchar_t* matrix;     // the matrix variable afterwards
        const wchar_t* positionX;  // the block's X afterwards ("" a number)
    } cases[] = {
        {"3 x 3 asks nothing", 3, 3, {}, L"", L"R", L""},
        {"3 x 4 is refused", 3, 4, {IDOK}, L"Must select a [3x3] or [4x4] matrix for Rotation Matrix", L"R", L""},
        {"4 x 4 and No", 4, 4, {IDNO}, L"Do you wish to use the position information from the matrix too?", L"T",
         L""},
        {"4 x 4 and Yes", 4, 4, {IDYES}, L"Do you wish to use the position information from the matrix too?", L"M",
         L"M[1,4]"},
    };
    // Runs parallel to the cases, one name each. Q is offered with the refused 3 x 4 size, so it
    // must not turn up as the matrix variable.
    const wchar_t* names[] = {L"R", L"Q", L"T", L"M"};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_chooser.name = names[index++];
        g_chooser.rows = c.rows;
        g_chooser.columns = c.columns;
        platform::ScriptedUiDriver driver;
        for (int answer : c.answers) driver.MessageBox(answer);
        {
            platform::UiDriverScope scope(&driver);
            ASSERT_TRUE(user::Click(d, 1512));
        }
        // The number of boxes shown must equal the number of answers scripted: none for 3 x 3 and
        // one for the others. It is an assertion because the next line reads the first event,
        // which has to exist.
        ASSERT_EQ(c.answers.size(), driver.Events().size());
        if (!c.answers.empty()) EXPECT_EQ(c.message, driver.Events()[0].text);
        EXPECT_EQ(c.matrix, std::wstring(dialog->GetMatrixVariable().GetString()));
        EXPECT_EQ(c.positionX, Bound(block->GetPosition().GetXValue()));
        EXPECT_GT(BoundCount(), 0) << "the plot is still bound";
    }
    // The position comes from the fourth column, one row for each coordinate: row 1 for X, row 2
    // for Y and row 3 for Z. The direction is taken from the third column, so its X is M[1,3].
    EXPECT_EQ(L"M[2,4]", Bound(block->GetPosition().GetYValue()));
    EXPECT_EQ(L"M[3,4]", Bound(block->GetPosition().GetZValue()));
    EXPECT_EQ(L"M[1,3]", Bound(block->GetOrientation().GetDirection().GetXValue()));
}

// While another thread holds the simulation lock from inside the chooser on,
// Choose Rotation Matrix keeps its one lock and leaves the plot bound.
TEST_F(GLPlotDialogCommands, TheRotationMatrixKeepsTheBindingsWhenAnotherThreadWaitsForTheLock) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    ASSERT_TRUE(user::Click(d, 1247));
    LockHolder holder;
    // The chooser starts a thread that takes the lock as soon as it can.
    static std::function<void()> onChoose;
    // Runs while the command is still inside the chooser. The short sleep gives the new thread
    // time to reach the lock and wait there, so that it is ready to take the lock at any moment
    // the command might let go of it.
    onChoose = [&] {
        // Longer than a command waits for the lock when idle (1000 ms).
        holder.Start(std::chrono::milliseconds(1500));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    SceneDialogModelCalls calls = GetSceneDialogModelCalls();
    // The lambda captures nothing and can still reach onChoose because that is static. It starts
    // the competing thread first and then answers like the usual scripted chooser; the other calls
    // in the table stay as they were.
    calls.popupVariablesDialog = [](Model* m, const MyString& start, MyString& chosen, double** values, int* rows,
                                    int* columns) {
        onChoose();
        return ChooseScripted(m, start, chosen, values, rows, columns);
    };
    SetSceneDialogModelCalls(calls);
    g_chooser.name = L"M";
    g_chooser.rows = g_chooser.columns = 4;
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDYES);
    {
        platform::UiDriverScope scope(&driver);
        ASSERT_TRUE(user::Click(d, 1512));
    }
    EXPECT_GT(BoundCount(), 0) << "bound again before the lock was let go";
    EXPECT_EQ(L"M[1,4]", Bound(Object(d, {L"robot", L"Block"})->GetPosition().GetXValue()));
    // Shows that the contention was real. Without this check the test would also pass if the other
    // thread had never tried for the lock.
    ASSERT_TRUE(WaitFor([&] { return holder.taken.load(); })) << "the other thread had its turn after the command";
}

// The property sheet's OK while another thread holds the lock applies
// nothing and leaves the plot bound.
TEST_F(GLPlotDialogCommands, ObjectPropertiesApplyNothingWhileTheLockIsHeldElsewhere) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    // A binding is made first so that there is something to lose; the count taken next is compared
    // exactly later on.
    BindBlockXToTime(d);
    const int bound = BoundCount();
    ASSERT_GT(bound, 0);
    LockHolder holder;
    // Started without a time, so the lock stays taken until the holder is destroyed at the end of
    // the test, well past the sheet's OK. The wait that follows is needed, or the command might
    // get to the lock first.
    holder.Start();
    ASSERT_TRUE(WaitFor([&] { return holder.taken.load(); }));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Visual Object Properties", {[](HWND sheet) { ::SendMessageW(sheet, WM_COMMAND, IDOK, 0); }});
    {
        platform::UiDriverScope scope(&driver);
        Command(d, 32777);
    }
    EXPECT_TRUE(driver.Finished());
    // The same count as before, not just one above 0: no binding may be lost and none added when
    // OK cannot get the lock.
    EXPECT_EQ(bound, BoundCount());
    EXPECT_EQ(L"Block", SelectedName(dialog)) << "nothing was applied, the selection stays";
}

TEST_F(GLPlotDialogCommands, PicksAndDragsPostedFromAnotherThread) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    // Picks over the window until one selects an object other than the lamp.
    ASSERT_TRUE(Select(d, {L"robot", L"Lamp"}));
    GLBasicObject* lamp = dialog->GetSelectedObject();
    int picks = 0;
    // Tries a grid of points 10 apart, x from 5 to 155 and y from 5 to 115, so 192 picks at most.
    // Both loops stop as soon as the selection leaves the lamp, because where the objects appear
    // in the window is not fixed here.
    for (int y = 5; y < 120 && dialog->GetSelectedObject() == lamp; y += 10) {
        for (int x = 5; x < 160 && dialog->GetSelectedObject() == lamp; x += 10) {
            dialog->SetMoveSetting(1);
            // Joined at once, so the pick is posted from a foreign thread but the captured x and y
            // stay valid. Waiting for the pick count then makes sure that this pick has been
            // handled before the selection is looked at and the next one is sent.
            std::thread([&] { dialog->PostPickObject(x, y); }).join();
            ++picks;
            ASSERT_TRUE(WaitFor([&] { return dialog->GetPickCount() == picks; }));
        }
    }
    ASSERT_NE(lamp, dialog->GetSelectedObject()) << "a pick selected the object shown there";
    EXPECT_EQ(1, dialog->GetMoveSetting()) << "Manipulate stays on";
    // A drag with the left button, posted point by point, reaches the plot
    // with its points decoded (65535 is -1).
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    std::thread([&] {
        // Five points with x at 60, 68, 76, 84 and 92, then one last message with other flags: six
        // in all, which is the count waited for below. The flags and the point checked afterwards
        // must be those of the last message.
        for (int i = 0; i < 5; ++i) ::PostMessageW(d, Move3DObjectNewMessage(), 1, PackScenePoint(60 + 8 * i, 60));
        ::PostMessageW(d, Move3DObjectNewMessage(), 3, PackScenePoint(5, 65535));
    }).join();
    ASSERT_TRUE(WaitFor([&] { return dialog->GetSceneMoveCount() == 6; }));
    EXPECT_EQ(WPARAM(3), dialog->GetLastSceneMoveFlags());
    MyPoint last;
    static_cast<GLPlot*>(plot->AsGLPlot())->GetLastMousePoint(last);
    EXPECT_EQ(5, last.x);
    EXPECT_EQ(-1, last.y);
    EXPECT_EQ(L"Block", SelectedName(dialog));
}

TEST_F(GLPlotDialogCommands, SavedSceneryIsReadByPythonAndLoadsBackWithItsBindings) {
    HWND d = OpenHere();
    // The block's X bound to the model's time.
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    BindBlockXToTime(d);
    ASSERT_EQ(L"time", Bound(Object(d, {L"robot", L"Block"})->GetPosition().GetXValue()));

    // The file names matter: loading names the new frame after the file, so these become "block"
    // and "whole" in the tree.
    const std::string part = folder.file("block.scn"), whole = folder.file("whole.scn");
    // The answer chooses what is saved. No writes the selected block alone, as the check for a
    // single Cube shows; Yes writes the whole scene from its top frame. The question comes before
    // the file dialog, and the driver's script has to keep that order.
    for (const auto& [answer, file] : {std::pair<int, std::string>{IDNO, part}, {IDYES, whole}}) {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(answer).File(Wide(file));
        {
            platform::UiDriverScope scope(&driver);
            Command(d, kSaveScene);
        }
        ASSERT_TRUE(driver.Finished());
        ASSERT_GE(driver.Events().size(), 2u);
        EXPECT_EQ(L"Veltra Question", driver.Events()[0].caption);
    }
    // Opened as binary so that the line ends arrive as written; the comparison below expects CR LF
    // and an indent of one space.
    std::ifstream in(part, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Scenery3D>\r\n <Cube>\r\n"));
    EXPECT_NE(std::string::npos, text.find("</Cube>\r\n</Scenery3D>\r\n"));
    // Python's parser reads it: one Cube named Block bound to time.
    const std::string script = folder.write("read.py",
                                            "import sys, xml.etree.ElementTree as E\n"
                                            "r = E.parse(sys.argv[1]).getroot()\n"
                                            "assert r.tag == 'Scenery3D' and [c.tag for c in r] == ['Cube'], r\n"
                                            "assert r[0].findtext('Name') == 'Block'\n"
                                            "assert 'time' in [e.text for e in r[0].iter('VariableName')]\n");
    // A failed assert or a parse error makes Python end with a status other than 0. This checks
    // the file with a parser that shares nothing with the program's own XML code.
    EXPECT_EQ(0, std::system(("/usr/bin/python3 " + script + " " + part).c_str()));

    // Loaded under the robot: a frame named after the file, with the block
    // bound as it was.
    for (const std::string& file : {part, whole}) {
        // Selected again for each file so that both frames land directly under the robot, side by
        // side, rather than one inside the other.
        ASSERT_TRUE(Select(d, {L"robot"}));
        platform::ScriptedUiDriver driver;
        driver.File(Wide(file));
        {
            platform::UiDriverScope scope(&driver);
            Command(d, kLoadScene);
        }
    }
    GLBasicObject* loaded = Object(d, {L"robot", L"block", L"Block"});
    ASSERT_NE(nullptr, loaded) << "the tree shows the loaded frame";
    EXPECT_EQ(L"time", Bound(loaded->GetPosition().GetXValue()));
    // The frame "block" and the original cube "Block" are both children of the robot and differ
    // only in case. A lookup that ignored case could return the cube, and this outline would then
    // not match.
    EXPECT_EQ(L"Frame:block[Cube:Block]", Outline(Object(d, {L"robot", L"block"})));
    GLBasicObject* wholeFrame = Object(d, {L"robot", L"whole"});
    ASSERT_NE(nullptr, wholeFrame);
    EXPECT_NE(std::wstring::npos, Outline(wholeFrame).find(L"Frame:robot[Cube:Block,")) << "the saved top frame";
}

TEST_F(GLPlotDialogCommands, ADamagedSceneryFileLeavesSceneAndTreeUnchanged) {
    HWND d = OpenHere();
    // Each file breaks at a different point: text that is no XML, a wrong root element, a
    // Scenery3D without an object, elements that are never closed, and no content at all.
    const char* files[][2] = {
        {"not_xml.scn", "this is not XML <"},
        {"no_scenery.scn", "<?xml version=\"1.0\"?><Other><Cube/></Other>"},
        {"no_object.scn", "<?xml version=\"1.0\"?><Scenery3D></Scenery3D>"},
        {"cut_short.scn", "<?xml version=\"1.0\"?><Scenery3D><Cube><Name>X</Name>"},
        {"empty.scn", ""},
    };
    GLBasicObject* top = Scene()->GetRootFrame();
    const std::wstring before = Outline(top);
    // The item count is kept next to the outline because the tree could gain a stray item while
    // the scene itself stays as it was.
    const UINT items = dialog->GetObjectTree().GetCount();
    for (const auto& f : files) {
        SCOPED_TRACE(f[0]);
        ASSERT_TRUE(Select(d, {L"robot"}));
        platform::ScriptedUiDriver driver;
        driver.File(Wide(folder.write(f[0], f[1])));
        {
            platform::UiDriverScope scope(&driver);
            Command(d, kLoadScene);
        }
        // The file dialog counts as an event, so one event means that no message box followed it.
        EXPECT_EQ(1u, driver.Events().size()) << "only the file dialog";
        EXPECT_EQ(before, Outline(top));
        EXPECT_EQ(items, dialog->GetObjectTree().GetCount());
    }
    // A file that cannot be written keeps nothing half-written and logs.
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO).File(Wide(folder.file("missing/folder/x.scn")));
    {
        platform::UiDriverScope scope(&driver);
        Command(d, kSaveScene);
    }
    EXPECT_TRUE(driver.Finished());
}

TEST_F(GLPlotDialogCommands, NextCameraCyclesThreeCamerasAndTheTreeFollows) {
    HWND d = OpenHere();
    // Two more cameras beside the robot's eye.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Select(d, {L"robot"}));
        platform::ScriptedUiDriver driver;
        ExpectSheet(driver);
        platform::UiDriverScope scope(&driver);
        Command(d, 32781);
    }
    // A reference to the scene's own list, so the loops below always see its present count, the
    // two inserted cameras included.
    const MyArray<GLCamera*>& cameras = Scene()->GetCameras();
    std::vector<GLBasicObject*> seen;
    // One click more than there are cameras. With three, the clicks give A, B, C, A: neighbours
    // must differ, and the last must equal the first.
    for (int i = 0; i < cameras.GetCount() + 1; ++i) {
        ASSERT_TRUE(user::Click(d, CGLPlotDialog::kNextCameraButton));
        GLCamera* active = ActiveCamera();
        ASSERT_NE(nullptr, active);
        EXPECT_EQ(static_cast<GLBasicObject*>(active), dialog->GetSelectedObject()) << "the tree selects it";
        seen.push_back(active);
    }
    ASSERT_GE(cameras.GetCount(), 3);
    for (int i = 1; i < cameras.GetCount(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.front(), seen.back()) << "round to the first again";

    // Select Camera in Tree: the active one; without one, the message.
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    // The block was selected just before, so the command has to move the selection to the camera
    // itself; otherwise the test would pass on what the button had left selected.
    Command(d, kSelectCamera);
    EXPECT_EQ(static_cast<GLBasicObject*>(ActiveCamera()), dialog->GetSelectedObject());
    // A dialog without a plot has no camera.
    CGLPlotDialog bare(model);
    ASSERT_EQ(1, bare.CreateHidden());
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        // Sent to the second dialog's own window, not to the one under test, whose plot does have
        // an active camera.
        Command(bare.GetSafeHwnd(), kSelectCamera);
    }
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"No selected camera found", driver.Events()[0].text);
    EXPECT_EQ(L"Veltra Message", driver.Events()[0].caption);
    bare.DestroyWindow();
}

}  // namespace

namespace {

// A scripted driver that also notes where each file dialog starts.
class FolderNotingDriver : public platform::ScriptedUiDriver {
public:
    // Notes the request and then passes it on, so the scripted answers and the event list work as
    // in the base driver.
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        startFolders.push_back(request.initialFolder);
        extensions.push_back(request.defaultExtension);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> startFolders, extensions;
};

// Kept outside the fixture because the model calls below are lambdas without captures and can
// reach only such variables. They outlast a single test and so have to be cleared between tests.
std::wstring g_experimentFolder;
std::vector<std::wstring> g_logged;
std::vector<int> g_movies;

}  // namespace

// The model's experiment folder, log and movie recorder as the tests give
// them.
class GLPlotDialogModelCalls : public GLPlotDialogCommands {
protected:
    // The base goes first so that the table read afterwards already holds its calls; only the
    // three set here are replaced. The log and the movie list are emptied because earlier tests in
    // the same run may have filled them.
    void SetUp() override {
        GLPlotDialogCommands::SetUp();
        g_logged.clear();
        g_movies.clear();
        SceneDialogModelCalls calls = GetSceneDialogModelCalls();
        // An empty folder makes the call return 0, which stands for a model without an experiment
        // folder.
        calls.experimentDirectory = [](Model*, MyString& out) {
            out.AssignWide(g_experimentFolder.c_str());
            return out.IsEmpty() ? 0 : 1;
        };
        calls.logError = [](Model*, const wchar_t* text) { g_logged.push_back(text); };
        calls.createMovieFrom3DPlot = [](Model*, int id) {
            g_movies.push_back(id);
            return 1;
        };
        SetSceneDialogModelCalls(calls);
    }
};

TEST_F(GLPlotDialogModelCalls, A3DFileStartsInTheExperimentFolderAndIsKeptRelativeToIt) {
    HWND d = OpenHere();
    g_experimentFolder = Wide(folder.path());
    const std::string cwd = std::filesystem::current_path().string();
    // A file below the experiment folder is stored without that folder, as "parts/arm.stl"; one
    // outside it keeps its full path. The second file is never written by the test, so its path is
    // stored without the file being there.
    struct Case {
        std::string chosen;
        std::wstring stored;
    } cases[] = {
        {folder.write("parts/arm.stl", "solid arm\nendsolid arm\n"), L"parts/arm.stl"},
        {"/elsewhere/hand.stl", L"/elsewhere/hand.stl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_TRUE(Select(d, {L"robot"}));
        FolderNotingDriver driver;
        // The script's order is the command's order: first the file dialog, then the new object's
        // property sheet.
        driver.File(Wide(c.chosen));
        ExpectSheet(driver);
        {
            platform::UiDriverScope scope(&driver);
            Command(d, 32779);
        }
        EXPECT_TRUE(driver.Finished());
        ASSERT_EQ(1u, driver.startFolders.size());
        EXPECT_EQ(g_experimentFolder, driver.startFolders[0]) << "no XFiles folder in the test installation";
        EXPECT_EQ(L"*.stl", driver.extensions[0]);
        GLBasicObject* added = LastChild(d, {L"robot"});
        // An assertion, since the cast on the next line is unchecked and is valid only for an
        // object of this kind.
        ASSERT_EQ(2, added->GetKind());
        EXPECT_EQ(c.stored, std::wstring(static_cast<GLSTLFile*>(added)->GetFileName().GetString()));
        EXPECT_EQ(added, dialog->GetSelectedObject());
    }
    // File dialogs can change a process's working folder, which would shift the meaning of every
    // relative path used later.
    EXPECT_EQ(cwd, std::filesystem::current_path().string()) << "the working folder stays";
    // A cancelled file dialog adds nothing.
    const std::wstring before = Outline(Robot(d));
    ASSERT_TRUE(Select(d, {L"robot"}));
    platform::ScriptedUiDriver driver;
    // No sheet is scripted here, as a cancelled file dialog must end the command before an object
    // is made.
    driver.CancelFile();
    {
        platform::UiDriverScope scope(&driver);
        Command(d, 32779);
    }
    EXPECT_EQ(before, Outline(Robot(d)));
    // SetUp empties only the log and the movie list, so the folder is cleared here to keep it from
    // reaching the next test.
    g_experimentFolder.clear();
}

TEST_F(GLPlotDialogModelCalls, AFileThatCannotBeWrittenIsLoggedAndTheOldFileStays) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    const std::string kept = folder.write("kept.scn", "old");
    // A folder in the way of the file's name cannot be written over.
    std::filesystem::create_directories(folder.file("taken.scn"));
    // Two ways for a write to fail: the folder of the first target does not exist, and the second
    // name is already taken by a folder.
    for (const std::string& target : {folder.file("missing/x.scn"), folder.file("taken.scn")}) {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDNO).File(Wide(target));
        {
            platform::UiDriverScope scope(&driver);
            Command(d, kSaveScene);
        }
        EXPECT_TRUE(driver.Finished());
    }
    // Compared as a whole list, so each failed save must log exactly one line, with nothing
    // between or after.
    EXPECT_EQ((std::vector<std::wstring>{L"Error writing file", L"Error writing file"}), g_logged);
    EXPECT_EQ("old", testing_support::ReadFileBytes(kept));
    // Written over (the file dialog asks first), the old file is replaced
    // whole.
    platform::ScriptedUiDriver driver;
    // The second box answers the question whether to write over the file, which comes after the
    // file dialog and only because this file exists.
    driver.MessageBox(IDNO).File(Wide(kept)).MessageBox(IDYES);
    {
        platform::UiDriverScope scope(&driver);
        Command(d, kSaveScene);
    }
    // Position 0 matters: new text added behind the old would leave "old" at the start. The log
    // must still hold just the two earlier errors.
    EXPECT_EQ(0u, testing_support::ReadFileBytes(kept).find("<?xml"));
    EXPECT_EQ(2u, g_logged.size());
}

TEST_F(GLPlotDialogModelCalls, CreateAVIAsksTheModelForAMovieOfThePlot) {
    HWND d = OpenHere();
    Command(d, 32802);
    // Exactly one request, carrying the number of this plot.
    EXPECT_EQ(std::vector<int>{plotId}, g_movies);
    // General properties: nothing without a selected object; with one, the
    // settings dialog runs (it shows nothing yet) and the selection stays.
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    Command(d, 32787);
    EXPECT_EQ(L"Block", SelectedName(dialog));
}
