// The Windows side of the editing interface: the element operations find
// their elements and do their after-steps around the dialog table (here
// with recording entries in place of the dialogs), the files go through
// the file dialogs and the question, the clipboard carries the selection
// between two documents in the shared format, the keyboard locks the
// drag axes, and the view's window captures the mouse.
#include "multibody/WindowsBodyEditorInterface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/EditorDialogs.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Port3D.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/ole.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLCamera.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace windows_editor_test {

using multibody::EditorDialog;
using multibody::EditorDialogCall;
using shell_test::NameOf;

// Counts each call that reaches the virtual Redraw and then passes it on, so a test can compare an
// exact number of redraws while the editor still behaves as usual. The fixtures here build their
// editor from this type, which is why tests can read f.editor.redraws.
class CountingEditor : public WindowsBodyEditorInterface {
public:
    int Redraw() override {
        ++redraws;
        return WindowsBodyEditorInterface::Redraw();
    }
    int redraws = 0;
};

using Fixture = shell_test::EditorFixtureWith<CountingEditor>;

// The model's bodies by name.
Body3D* BodyNamed(BodyEditor* model, const wchar_t* name) {
    // The first body with the name wins, and null means there is none. Names are compared as
    // wstring contents, since comparing the raw text pointers would only test identity.
    MyArray<Body3D*> bodies;
    model->GetBodies(bodies);
    for (int i = 0; i < bodies.GetCount(); ++i)
        if (std::wstring(bodies[i]->GetName().Text()) == name) return bodies[i];
    return nullptr;
}

int BodyCount(BodyEditor* model) {
    MyArray<Body3D*> bodies;
    model->GetBodies(bodies);
    return bodies.GetCount();
}

// One call an entry received.
struct Seen {
    // The elements are kept by name, so expectations read as text. The object stays a pointer,
    // because the tests only compare its identity.
    EditorDialog dialog;
    std::wstring element, second, third;
    GLBasicObject* object;
    int flag;
};

// Recording entries in place of every dialog, answering as the test says;
// the table is put back afterwards.
struct RecordingEntries {
    // The table is walked by casting 0 to kCount - 1 to EditorDialog, and the same number sizes
    // the arrays below. This relies on the dialogs being numbered from 0 with Count after the last
    // one.
    static constexpr int kCount = static_cast<int>(EditorDialog::Count);
    struct Reply {
        // The order matters, because tests fill a Reply by position: {IDOK, 0, 2.0} is the result,
        // the applied flag and the factor. Members left out keep a cancelled answer that changes
        // neither factor nor object.
        int result = IDCANCEL, applied = 0;
        double factor = 0;
        GLBasicObject* object = nullptr;  // left in the call's object when set
    };

    // Saves every entry and then empties its slot, so a dialog without an Answer has no entry at
    // all and cannot add to seen. Only one object may be alive at a time, because the entries find
    // their recorder through the single static pointer.
    RecordingEntries() {
        for (int i = 0; i < kCount; ++i) {
            kept[i] = multibody::FindEditorDialog(static_cast<EditorDialog>(i));
            multibody::RegisterEditorDialog(static_cast<EditorDialog>(i), nullptr);
        }
        current = this;
    }
    // Puts the saved entries back before clearing current, so no recording entry is still
    // registered once there is no object to receive its call.
    ~RecordingEntries() {
        for (int i = 0; i < kCount; ++i)
            multibody::RegisterEditorDialog(static_cast<EditorDialog>(i), kept[i]);
        current = nullptr;
    }
    // A copy would restore the table a second time when destroyed, and current could point to only
    // one of the two.
    RecordingEntries(const RecordingEntries&) = delete;
    RecordingEntries& operator=(const RecordingEntries&) = delete;

    // Registers the recording entry of a dialog with its reply.
    void Answer(EditorDialog which, Reply reply) {
        // The reply is stored before the entry is registered, under the index from which the entry
        // will read it. A second Answer for the same dialog replaces the reply and keeps what was
        // already seen.
        replies[static_cast<int>(which)] = reply;
        multibody::RegisterEditorDialog(which, Entries()[static_cast<int>(which)]);
    }

    // The table's entries from before construction, null ones included, indexed by dialog number.
    std::array<multibody::EditorDialogEntry, kCount> kept{};
    std::array<Reply, kCount> replies{};
    std::vector<Seen> seen;

private:
    // Records the call first and writes the reply into it afterwards, so seen holds what the
    // editor passed in and not what the reply put there.
    int Handle(EditorDialog which, EditorDialogCall& call) {
        const Reply& reply = replies[static_cast<int>(which)];
        seen.push_back({which, NameOf(call.element), NameOf(call.second), NameOf(call.third), call.object, call.flag});
        // Written even when 0, unlike the factor and the object: for those, 0 and null mean that
        // the value the editor supplied stays as it is.
        call.applied = reply.applied;
        if (reply.factor) call.factor = reply.factor;
        if (reply.object) call.object = reply.object;
        return reply.result;
    }
    // An entry is a plain function that receives only the call, so it cannot tell which dialog it
    // stands for. One function per index compiles that number in, and current supplies the object.
    template <size_t I> static int Entry(EditorDialogCall& call) {
        return current->Handle(static_cast<EditorDialog>(I), call);
    }
    template <size_t... I> static std::array<multibody::EditorDialogEntry, kCount> Make(std::index_sequence<I...>) {
        return {&Entry<I>...};
    }
    static const std::array<multibody::EditorDialogEntry, kCount>& Entries() {
        static const auto entries = Make(std::make_index_sequence<kCount>());
        return entries;
    }
    // Set by the constructor and cleared by the destructor; an entry called outside that span
    // would dereference null.
    static inline RecordingEntries* current = nullptr;
};

// A pendulum: a fixed body and an arm, each on a block, and the joint
// between them with a block of its own.
struct Pendulum : Fixture {
    Pendulum() {
        base = AddBody(L"Base");
        // The fixed base gives the model its anchor. The connection test takes this away again to
        // get a model that fails the hierarchy check.
        base->SetIsFixedWorld(1);
        arm = AddBody(L"Arm", 0, 0, -1);
        joint = model->AddJointBetween(base, arm, kPureRotationJoint);
        jointBlock = joint->CreateDefaultRepresentation();
    }
    Body3D* base = nullptr;
    Body3D* arm = nullptr;
    Joint3D* joint = nullptr;
    GLBasicObject* jointBlock = nullptr;
};

// With a null argument the operations look for their element in the selection; with an element
// given, they use it only if it has the right type.
TEST(WindowsBodyEditorDialogs, OperationsFindTheirElementsFromTheSelection) {
    Pendulum f;
    RecordingEntries entries;
    // All four dialogs get an entry, so a 0 with nothing recorded means that no element was found,
    // not that a dialog was missing.
    for (EditorDialog d : {EditorDialog::BodyProperties, EditorDialog::JointProperties, EditorDialog::SpringProperties,
                           EditorDialog::PortProperties})
        entries.Answer(d, {IDCANCEL});

    EXPECT_EQ(0, f.editor.EditJointProperties(nullptr)) << "nothing selected";
    EXPECT_EQ(0, f.editor.EditBodyProperties(nullptr));
    EXPECT_EQ(0, f.editor.CanEditJointProperties());
    EXPECT_EQ(0, f.editor.CanEditBodyProperties());
    EXPECT_TRUE(entries.seen.empty());

    f.Select({f.jointBlock});
    EXPECT_EQ(1, f.editor.CanEditJointProperties());
    EXPECT_EQ(1, f.editor.EditJointProperties(nullptr)) << "shown, so 1 also after Cancel";
    EXPECT_EQ(0, f.editor.EditSpringProperties(nullptr)) << "the joint's parts hold no spring";
    EXPECT_EQ(0, f.editor.EditPortProperties(nullptr));
    ASSERT_EQ(1u, entries.seen.size());
    EXPECT_EQ(EditorDialog::JointProperties, entries.seen[0].dialog);
    EXPECT_EQ(NameOf(f.joint), entries.seen[0].element);

    // Unlike the joint operation, which answers 1 once its dialog was shown, the body operation
    // answers 0 after Cancel although the call was recorded.
    f.Select({f.arm->GetMainGLObject()});
    EXPECT_EQ(1, f.editor.CanEditBodyProperties());
    EXPECT_EQ(0, f.editor.EditBodyProperties(nullptr)) << "cancelled";
    ASSERT_EQ(2u, entries.seen.size());
    EXPECT_EQ(L"Arm", entries.seen[1].element);
    EXPECT_EQ(0, f.editor.EditJointProperties(f.arm)) << "a body is no joint";
    EXPECT_EQ(2u, entries.seen.size());
    EXPECT_EQ(0, f.editor.IsModified());
}

// Runs one operation per row on a fresh pendulum and checks its return value, the modified flag,
// new undo entries and redraws. The applied flag stands for edits made while the dialog was open:
// "joint Cancel after a live edit" returns 1 and leaves the model modified, with no undo entry and
// no redraw.
TEST(WindowsBodyEditorDialogs, AfterStepsFollowTheAnswerAndTheLiveEdits) {
    struct Case {
        const char* what;
        EditorDialog dialog;
        // What the dialog reports back: the button, and whether it already changed the model
        // before closing.
        int answer, applied;
        // What the editor must show afterwards. Undo entries and redraws are differences from the
        // state just before the operation, not totals.
        int result, modified, undoEntries, redraws;
    } cases[] = {
        {"body OK", EditorDialog::BodyProperties, IDOK, 0, 1, 1, 0, 2},  // the check redraws too
        {"body Cancel", EditorDialog::BodyProperties, IDCANCEL, 0, 0, 0, 0, 1},
        {"joint OK", EditorDialog::JointProperties, IDOK, 1, 1, 1, 0, 1},
        {"joint Cancel", EditorDialog::JointProperties, IDCANCEL, 0, 1, 0, 0, 0},
        {"joint Cancel after a live edit", EditorDialog::JointProperties, IDCANCEL, 1, 1, 1, 0, 0},
        {"port OK", EditorDialog::PortProperties, IDOK, 1, 1, 1, 0, 0},
        {"port OK without change", EditorDialog::PortProperties, IDOK, 0, 1, 0, 0, 0},
        {"port Cancel after a live edit", EditorDialog::PortProperties, IDCANCEL, 1, 1, 1, 0, 0},
        {"model settings OK", EditorDialog::ModelSettings, IDOK, 0, 1, 1, 1, 1},
        {"model settings Cancel", EditorDialog::ModelSettings, IDCANCEL, 0, 0, 0, 0, 1},
        {"joint editor OK", EditorDialog::JointEditor, IDOK, 0, 1, 1, 0, 1},
        {"joint editor Cancel", EditorDialog::JointEditor, IDCANCEL, 0, 0, 0, 0, 1},
        {"additional code OK", EditorDialog::AdditionalCode, IDOK, 1, 1, 1, 0, 0},
        {"additional code Cancel", EditorDialog::AdditionalCode, IDCANCEL, 0, 0, 0, 0, 0},
        {"camera Close", EditorDialog::CameraSettings, IDOK, 0, 1, 1, 0, 1},
        {"camera Escape", EditorDialog::CameraSettings, IDCANCEL, 0, 0, 0, 0, 1},
        {"representation OK", EditorDialog::Representation, IDOK, 0, 1, 1, 0, 1},
        {"representation Cancel", EditorDialog::Representation, IDCANCEL, 0, 0, 0, 0, 1},
        {"representation Cancel after an Apply", EditorDialog::Representation, IDCANCEL, 1, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum f;
        RecordingEntries entries;
        entries.Answer(c.dialog, {c.answer, c.applied});
        // The joint's block serves both operations that get a null argument below, the joint
        // properties and the representation.
        f.Select({f.jointBlock});
        const int undoBefore = f.editor.GetUndoCount();
        // Reset after the setup, so redraws caused by building the model or selecting do not
        // count.
        f.editor.redraws = 0;
        // No row expects -1, so a dialog without a case in the switch fails the result check.
        int result = -1;
        switch (c.dialog) {
        case EditorDialog::BodyProperties: result = f.editor.EditBodyProperties(f.arm); break;
        case EditorDialog::JointProperties: result = f.editor.EditJointProperties(nullptr); break;
        case EditorDialog::PortProperties: {
            // The pendulum has no port, so one is added here, after the counters were taken. The
            // port rows still expect 0 undo entries and 0 redraws, so appending a port must cause
            // neither.
            auto* port = new Port3D(f.model);
            port->SetName(MyString(L"P1"));
            f.model->AppendPort(port);
            result = f.editor.EditPortProperties(port);
            break;
        }
        case EditorDialog::ModelSettings: result = f.editor.EditModelSettings(); break;
        case EditorDialog::JointEditor: result = f.editor.EditJoints(); break;
        case EditorDialog::AdditionalCode: result = f.editor.EditAdditionalCode(); break;
        case EditorDialog::CameraSettings: result = f.editor.EditCameraSettings(); break;
        case EditorDialog::Representation: result = f.editor.EditRepresentation(nullptr, 1); break;
        default: break;
        }
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.modified, f.editor.IsModified());
        EXPECT_EQ(c.undoEntries, f.editor.GetUndoCount() - undoBefore);
        EXPECT_EQ(c.redraws, f.editor.redraws);
        ASSERT_EQ(1u, entries.seen.size());
        EXPECT_EQ(c.dialog, entries.seen[0].dialog);
        if (c.dialog == EditorDialog::CameraSettings) EXPECT_EQ(f.scene->GetActiveCamera(), entries.seen[0].object);
        // The null argument must have been replaced by the selected block before the dialog was
        // called.
        if (c.dialog == EditorDialog::Representation) {
            EXPECT_EQ(f.jointBlock, entries.seen[0].object);
            EXPECT_EQ(1, entries.seen[0].flag);
        }
    }
}

// Three operations share one dialog, and the call's flag tells it which form to show. After OK the
// operation's result comes from the hierarchy check, not from the button alone.
TEST(WindowsBodyEditorDialogs, ConnectionEditorFormsAndTheCheckDecideTheResult) {
    Pendulum f;
    RecordingEntries entries;
    HingePoint3D* point = f.joint->GetHingePointList()[0];
    entries.Answer(EditorDialog::ConnectionEditor, {IDOK});
    EXPECT_EQ(1, f.editor.EditConnectionToPrimitive(f.arm, f.base, nullptr));
    EXPECT_EQ(1, f.editor.EditConnection(f.arm, f.joint, point));
    EXPECT_EQ(1, f.editor.EditConnectionFromPrimitive(f.base, f.joint, nullptr));
    ASSERT_EQ(3u, entries.seen.size());
    // The flags follow the order of the calls above: 0 for body to body, 1 for body to joint, 2
    // for the connection that starts from the primitive.
    for (int form = 0; form < 3; ++form)
        EXPECT_EQ(form, entries.seen[form].flag);
    EXPECT_EQ(L"Base", entries.seen[0].second);
    EXPECT_EQ(NameOf(point), entries.seen[1].third);
    EXPECT_EQ(1, f.editor.IsModified());

    entries.Answer(EditorDialog::ConnectionEditor, {IDCANCEL});
    EXPECT_EQ(0, f.editor.EditConnection(f.arm, f.joint, nullptr));

    // A model whose hierarchy cannot be built: accepted, yet refused.
    entries.Answer(EditorDialog::ConnectionEditor, {IDOK});
    f.base->SetIsFixedWorld(0);
    f.AddBody(L"Loose", 5, 0, 0);
    // The expected value is taken from the check itself on the same model, so the test pins that
    // the operation passes the check's answer on.
    const int checked = f.editor.GetModel()->CreateHierarchy(0);
    EXPECT_EQ(checked, f.editor.EditConnection(f.arm, f.joint, nullptr));
}

TEST(WindowsBodyEditorDialogs, RepresentationsTakeTheFactorAndTheObjectFromTheirDialogs) {
    Pendulum f;
    RecordingEntries entries;
    f.Select({f.arm->GetMainGLObject()});

    EXPECT_EQ(0, f.editor.ResizeRepresentation(3.0)) << "no dialog: cancelled";
    EXPECT_EQ(0, f.editor.GetUndoCount());
    // The reply carries a factor although it is cancelled. Nothing may be resized then, which
    // shows as an unchanged undo count.
    entries.Answer(EditorDialog::ResizeRepresentation, {IDCANCEL, 0, 2.0});
    EXPECT_EQ(0, f.editor.ResizeRepresentation(3.0));
    EXPECT_EQ(0, f.editor.GetUndoCount());
    entries.Answer(EditorDialog::ResizeRepresentation, {IDOK, 0, 2.0});
    EXPECT_EQ(1, f.editor.ResizeRepresentation(3.0));
    EXPECT_EQ(1, f.editor.GetUndoCount());

    entries.Answer(EditorDialog::Representation, {IDCANCEL});
    // Cancelling the sheet does not take back the new representation: the result is still 1, and
    // the new object is the selected one.
    EXPECT_EQ(1, f.editor.AddRepresentation());
    // Two resize calls and one representation call. The very first resize had no entry, so it left
    // no record.
    ASSERT_EQ(3u, entries.seen.size());
    EXPECT_EQ(EditorDialog::Representation, entries.seen[2].dialog);
    EXPECT_EQ(f.editor.GetFirstSelectedObject(1), entries.seen[2].object) << "the sheet opens on the new one";
    EXPECT_NE(f.arm->GetMainGLObject(), entries.seen[2].object);
}

// ---- Files ----

std::vector<platform::UiEvent> Boxes(const platform::ScriptedUiDriver& driver) {
    // The driver logs other events too, such as file dialogs, so the message boxes are picked out,
    // in the order they appeared.
    std::vector<platform::UiEvent> boxes;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e);
    return boxes;
}

// Each row scripts one answer to the question and, for Yes, one to the save dialog. Only Cancel
// returns 0; a cancelled save dialog returns 1 and leaves the model modified and unsaved.
TEST(WindowsBodyEditorFiles, TheQuestionFollowsTheAnswers) {
    testing_support::TempDir dir;
    const std::wstring path = platform::Utf8ToWide(dir.file("saved.gyx"));
    struct Case {
        const char* what;
        int yesNoOnly;
        int answer;
        bool saveChosen;  // Yes: the file chosen in the save dialog, else it is cancelled
        int result;
        bool saved;
    } cases[] = {
        {"Cancel stops", 0, IDCANCEL, false, 0, false},
        {"No goes on", 0, IDNO, false, 1, false},
        {"Yes and a cancelled save dialog still goes on", 0, IDYES, false, 1, false},
        {"Yes saves", 0, IDYES, true, 1, true},
        {"yes-no only", 1, IDNO, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum f;
        EXPECT_EQ(1, f.editor.AskSaveCurrentModel(c.yesNoOnly)) << "an unmodified model asks nothing";
        f.editor.SetModified();
        platform::ScriptedUiDriver driver;
        driver.MessageBox(c.answer);
        // A file dialog is scripted only for Yes. The casts to void discard the results of both
        // branches, since only the scripting matters.
        if (c.answer == IDYES) c.saveChosen ? (void)driver.File(path) : (void)driver.CancelFile();
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(c.result, f.editor.AskSaveCurrentModel(c.yesNoOnly));
        }
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<platform::UiEvent> boxes = Boxes(driver);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(L"Do you want to save the current model first?", boxes[0].text);
        EXPECT_EQ(L"Gyrant Question", boxes[0].caption);
        // Yes-no only drops the Cancel button, leaving two buttons instead of three.
        EXPECT_EQ(c.yesNoOnly ? 2u : 3u, boxes[0].buttons.size());
        EXPECT_EQ(c.saved, std::ifstream(platform::WideToUtf8(path)).good());
        EXPECT_EQ(c.saved ? 0 : 1, f.editor.IsModified());
        if (c.saved) EXPECT_EQ(path, std::wstring(WindowsBodyEditorInterface::GetLastDocumentPath().Text()));
        // All rows share one path, so a file left by "Yes saves" would make the next row's check
        // for a missing file fail. In the other rows there is nothing to remove, and the result is
        // ignored.
        std::remove(platform::WideToUtf8(path).c_str());
    }
}

TEST(WindowsBodyEditorFiles, OpenReplacesOrInsertsAndSaveSelectionTrimsItsPath) {
    testing_support::TempDir dir;
    const std::wstring model = platform::Utf8ToWide(dir.file("pendulum.gyx"));
    const std::wstring part = platform::Utf8ToWide(dir.file("part.gyx"));
    {
        Pendulum source;
        ASSERT_EQ(1, source.editor.SaveDocument(model.c_str()));
        source.Select({source.arm->GetMainGLObject()});
        // The blanks and the tab around the path must be trimmed, because the file is later opened
        // under its plain name.
        EXPECT_EQ(1, source.editor.SaveSelection((L"  " + part + L"\t").c_str()));
    }
    Fixture f;
    // The replies are used up in order: the model for the first open, the part for the insert, No
    // and a cancelled dialog for the third open, and a cancelled dialog for the save with a blank
    // path.
    platform::ScriptedUiDriver driver;
    // The insert modified the model: the next open asks first.
    driver.File(model).File(part).MessageBox(IDNO).CancelFile().CancelFile();
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(1, f.editor.OpenDocument(0));
    EXPECT_EQ(model, std::wstring(WindowsBodyEditorInterface::GetLastDocumentPath().Text()));
    EXPECT_NE(nullptr, BodyNamed(f.model, L"Arm"));
    EXPECT_EQ(0, f.editor.OpenDocument(1)) << "an insert answers 0 also when it worked";
    EXPECT_EQ(part, std::wstring(WindowsBodyEditorInterface::GetLastDocumentPath().Text()));
    // The pendulum alone has two bodies, so more than two shows that the part was added and did
    // not replace the model.
    EXPECT_GT(BodyCount(f.model), 2);
    EXPECT_EQ(0, f.editor.OpenDocument(0)) << "cancelled";
    EXPECT_EQ(0, f.editor.SaveSelection(L"   ")) << "an empty path asks, and the dialog was cancelled";
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(WindowsBodyEditorInterface::DocumentFilter(), events[0].text);
}

// ---- Clipboard ----

// Puts bytes on the clipboard in the editor's format, as another editor
// would.
void OfferBlock(const std::string& bytes) {
    // Clipboard blocks must be movable, so the bytes are copied in through a lock that is released
    // before the block is handed over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Neither the source nor the block is released here: as in MFC, the data source takes over the
    // block and the clipboard takes over the data source.
    auto* source = new COleDataSource();
    source->CacheGlobalData(static_cast<CLIPFORMAT>(WindowsBodyEditorInterface::ClipboardFormat()), block);
    ASSERT_TRUE(source->SetClipboard());
}

TEST(WindowsBodyEditorClipboard, CopyInOneDocumentPastesInAnother) {
    Pendulum from;
    Fixture to;
    from.Select({from.arm->GetMainGLObject()});
    ASSERT_EQ(1, from.editor.Copy());
    EXPECT_EQ(1, to.editor.CanPaste());
    EXPECT_EQ(RegisterClipboardFormatW(L"cfbodyeditor"), WindowsBodyEditorInterface::ClipboardFormat())
        << "registered by name, the same in every editor";

    // The block: the selection text as UTF-16LE without a terminating NUL,
    // in whole steps of 4096 bytes.
    HGLOBAL block = platform::CopyClipboardBlock(WindowsBodyEditorInterface::ClipboardFormat());
    ASSERT_NE(nullptr, block);
    const std::string expected = platform::WideToUtf16LE(from.editor.GetSelectionText().Text());
    // Only a lower bound and the step are checked, as the block is usually longer than the text.
    // For example, 1000 UTF-16 units are 2000 bytes and still need a full 4096.
    const SIZE_T size = GlobalSize(block);
    EXPECT_EQ(0u, size % 4096);
    EXPECT_GE(size, expected.size());
    EXPECT_EQ(0, std::memcmp(GlobalLock(block), expected.data(), expected.size()));
    GlobalUnlock(block);
    // The block is the caller's own copy, so it is freed here, and the clipboard can still serve
    // the Paste below.
    GlobalFree(block);

    ASSERT_EQ(1, to.editor.Paste());
    ASSERT_NE(nullptr, BodyNamed(to.model, L"Arm"));
    // Paste selects what it inserted, so both editors now give the same selection text.
    EXPECT_EQ(from.editor.GetSelectionText().Text(), std::wstring(to.editor.GetSelectionText().Text()));
}

TEST(WindowsBodyEditorClipboard, ABlockIsReadToItsFirstNulOrItsEnd) {
    Pendulum from;
    from.Select({from.arm->GetMainGLObject()});
    ASSERT_EQ(1, from.editor.Copy());
    std::wstring text = from.editor.GetSelectionText().Text();
    // 4096 bytes hold 2048 UTF-16 units. The check also guards the subtraction below, which is
    // unsigned and would wrap for a longer text.
    ASSERT_LT(text.size(), 2048u);
    // Padded with line ends to exactly 4096 bytes: no NUL at all.
    std::wstring padded = text + std::wstring(2048 - text.size(), L'\n');
    // The NUL row puts one two-byte zero between the text and "<junk"; reading past it would bring
    // the junk into the selection text.
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring read;
    } cases[] = {
        {"exactly 4096 bytes", platform::WideToUtf16LE(padded), padded},
        {"a NUL ends it", platform::WideToUtf16LE(text) + std::string(2, '\0') + platform::WideToUtf16LE(L"<junk"),
         text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture to;
        OfferBlock(c.bytes);
        EXPECT_EQ(1, to.editor.Paste());
        // For the padded row this includes the added line ends, so the selection text after Paste
        // is the text as it was read.
        EXPECT_EQ(c.read, std::wstring(to.editor.GetSelectionText().Text()));
        EXPECT_NE(nullptr, BodyNamed(to.model, L"Arm"));
    }
    OfferBlock(std::string());
    // With plain text on the clipboard the editor's own format is not on offer, so Paste must
    // refuse and add no body.
    platform::SetClipboardText(L"plain text");
    Fixture empty;
    EXPECT_EQ(0, empty.editor.CanPaste());
    EXPECT_EQ(0, empty.editor.Paste());
    EXPECT_EQ(0, BodyCount(empty.model));
}

// ---- Mouse ----

TEST(WindowsBodyEditorMouse, KeysHeldLockAxesAndModifyTheMove) {
    struct Case {
        std::vector<int> keys;
        // An axis of -1 means no lock, and 0, 1 and 2 are X, Y and Z. When two keys are held the
        // lower axis wins, so X with Z gives 0; C locks the same axis as Y. The noShift flag is
        // inverted: 1 while Shift is up.
        int axis, noShift, control, forceNavigation;
    } cases[] = {
        {{}, -1, 1, 0, 0},
        {{'X', 'Z'}, 0, 1, 0, 0},
        {{'Y', 'Z'}, 1, 1, 0, 0},
        {{'C'}, 1, 1, 0, 0},
        {{'Z'}, 2, 1, 0, 0},
        {{VK_SHIFT}, -1, 0, 0, 0},
        {{VK_CONTROL, 'V'}, -1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (int key : c.keys)
            platform::SetKeyDown(key, true);
        f.editor.HandleMouseMove(MyPoint(10, 20));
        // The key state outlives the fixture, so the keys are released before the first assertion.
        // A failing ASSERT returns at once and would otherwise leave them held for later tests.
        for (int key : c.keys)
            platform::SetKeyDown(key, false);
        ASSERT_EQ(1u, f.window->events.size());
        const GLMouseEvent& e = f.window->events[0];
        EXPECT_EQ(c.axis, e.axis);
        EXPECT_EQ(c.noShift, e.noShift);
        EXPECT_EQ(c.control, e.control);
        EXPECT_EQ(c.forceNavigation, e.forceNavigation);
        EXPECT_EQ(10, e.point.x);
        EXPECT_EQ(20, e.point.y);
    }
}

TEST(WindowsBodyEditorMouse, TheViewWindowBecomesTheEditorsWindowAndHoldsTheMouse) {
    Fixture f;
    // Any real window handle will do for capturing the mouse, so a plain STATIC window is used and
    // never shown.
    HWND view = CreateWindowExW(0, L"STATIC", L"view", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(nullptr, view);
    const int index = f.editor.AttachWindow(view);
    EXPECT_GE(index, 0);
    EXPECT_EQ(index, f.editor.GetWindowIndex());
    EXPECT_EQ(view, f.editor.GetViewWindow());
    // The index returned by AttachWindow must be the one under which the GL manager knows the
    // editor's window.
    EXPECT_EQ(index, f.editor.GetGLManager()->FindWindow(f.editor.GetWindow()));
    // Pressing the button captures the mouse for the view, so a drag keeps reporting when it
    // leaves the window; releasing it must give the capture back.
    f.editor.OnLeftButtonDown(MyPoint(5, 5), 0, 0);
    EXPECT_EQ(view, GetCapture());
    int created = 0;
    f.editor.OnLeftButtonUp(MyPoint(5, 5), 0, 0, &created);
    EXPECT_EQ(nullptr, GetCapture());
    // The editor closes its window while the view's handle still exists; only then is the view
    // destroyed.
    f.editor.CloseWindow();
    DestroyWindow(view);
}

}  // namespace windows_editor_test
