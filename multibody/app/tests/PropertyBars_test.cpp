// The forms of the "Properties" and "3D Representation" bars: the form that
// each selection shows with the element's values, the forms' buttons,
// flags and description, the colour of the shown object and the flags that
// reach the objects below it with Ctrl held, and the re-translation when
// the language changes (never of an element deleted in the meantime).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/DescriptionDialog.h"
#include "multibody/Gen3DPropsPropPage.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Port3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace property_bars_test {

namespace user = platform::user;

// A German language that also names the symbols of the forms, and English
// under the code "UK".
void WriteLanguages(const std::string& path) {
    // The Resource section ties the symbol names to numbers, so a text can be found for a dialog
    // and a control. The same check box has a different German text in each dialog, which shows
    // whether the right context was used. "&amp;amp;" is XML for the "&" before an access key. The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
 <Resource>
  <define IDD_3D_PROPERTIES_VIEW="189" IDD_BODY_PROPERTIES="104" IDC_SHOW_FRAME_CHECK="1081"/>
 </Resource>
 <Language name="English" code="UK">
  <WindowContext name="IDD_BODY_PROPERTIES"><ID name="IDC_SHOW_FRAME_CHECK">Frame (UK)</ID></WindowContext>
 </Language>
 <Language name="German-Deutsch" code="DE">
  <Message name="IDS_NO_BODY_STRING">Kein Koerper</Message>
  <Message name="IDS_NONE_STRING">Keine</Message>
  <WindowContext name="IDD_BODY_PROPERTIES"><ID name="IDC_SHOW_FRAME_CHECK">&amp;Rahmen zeigen</ID></WindowContext>
  <WindowContext name="IDD_3D_PROPERTIES_VIEW"><ID name="IDC_SHOW_FRAME_CHECK">&amp;Rahmen</ID></WindowContext>
 </Language>
</Languages>
)";
}

class PropertyBarsView : public CView {
    DECLARE_DYNCREATE(PropertyBarsView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(PropertyBarsView, CView)

// The main frame with its bars and a document of the editor (not shown in a
// child frame: the bars are handed it directly) holding a body "Arm" with a
// hinge point, a body "Hand" joined to it, an actuator and a sensor port on
// the hand, and a spring between two hinge points.
struct PropertyBars : ::testing::Test {
    // These classes serve the frame's document template. The document that the tests work on is
    // the separate member below, which the template does not create.
    PropertyBars() : windows(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(PropertyBarsView)) {}

    void SetUp() override {
        ASSERT_TRUE(windows.loaded);
        languages = testing_support::TestHome() + "/property_bars.lan";
        WriteLanguages(languages);
        // The tests compare English texts such as "No Selection", so the language is set here and
        // not left to whatever the test before used.
        Select(L"UK", L"English");
        editor = document.GetEditorInterface();
        // A scene is created only if the document has none yet; the model and scene pointers are
        // fetched afterwards, so they refer to what the document really uses.
        if (!editor->GetScene()) editor->CreateScene();
        model = editor->GetModel();
        scene = editor->GetScene();
        // The render threads are kept out while the bodies, ports and spring are put into the
        // scene, and let in again once the whole model stands.
        ASSERT_TRUE(scene->LockRenderThreads());
        arm = AddBody(L"Arm", 0);
        hand = AddBody(L"Hand", 2);
        arm->SetDescription(MyString(L"The upper arm"));
        // The joint gets no name here; the model names it, and the joint case further down expects
        // "HandRotation".
        joint = model->AddJointBetween(arm, hand, kPureRotationJoint);
        ASSERT_NE(joint, nullptr);
        actuator = AddPort(L"Push", hand, -1);
        sensor = AddPort(L"Angle", hand, kOutputJMatrix);
        // Each end point of the spring has its frame below the main object of its own body, while
        // the spring's own frame hangs below the root, belonging to neither body.
        auto* first = new HingePoint3D(model, MyString(L"S1"), MyString(L"S1"), arm, new GLFrame(scene, arm->GetMainGLObject()));
        auto* second =
            new HingePoint3D(model, MyString(L"S2"), MyString(L"S2"), hand, new GLFrame(scene, hand->GetMainGLObject()));
        spring = model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), first, second,
                                  new GLFrame(scene, scene->GetRootFrame()));
        ASSERT_NE(spring, nullptr);
        scene->UnlockRenderThreads();
    }
    void TearDown() override {
        // The bars belong to the windows, which outlive the document: members are destroyed in
        // reverse order of declaration. They are made to let go of the document and its objects
        // here, before it is destroyed.
        windows.frame->GetPropertiesBar().UpdateFromDocument(nullptr, 0);
        windows.frame->GetRepresentationBar().Update(nullptr, 0);
        editor_languages::UseEditorLanguages();
    }

    void Select(const wchar_t* code, const wchar_t* name) {
        // Needs the file that SetUp wrote. This changes only the language table; the forms take
        // over the new texts at their next refresh.
        ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(code, name), platform::Utf8ToWide(languages).c_str()));
    }
    Body3D* AddBody(const wchar_t* name, double x) {
        // The cube hangs below the root frame and is placed before the body is made from it. It
        // becomes the body's main object, so selecting it selects the body.
        auto* block = new GLCube(scene, scene->GetRootFrame());
        block->GetPosition().Set(x, 0, 0);
        return model->AddBody(MyString(name), MyString(name), block, 1);
    }
    // A port on the body; type -1 keeps the default (an actuator).
    Port3D* AddPort(const wchar_t* name, Body3D* body, int type) {
        auto* port = new Port3D(model);
        port->SetName(MyString(name));
        // Any negative type leaves the port as its constructor made it, which the actuator relies
        // on.
        if (type >= 0) port->SetPortType(type);
        // Builds a chain in the scene: the body's block, below it the hinge point's frame, and
        // below that the port's cube. Selecting the frame therefore shows the hinge point form,
        // and selecting the cube shows the port form.
        auto* hinge = new HingePoint3D(model, port, new GLFrame(scene, body->GetMainGLObject()));
        // The point is named after its port, so "Push" gives "PushPoint", the name that the hinge
        // point case expects.
        hinge->SetName(MyString((std::wstring(name) + L"Point").c_str()));
        hinge->SetBody(body);
        port->SetMainGLObject(new GLCube(scene, hinge->GetMainGLObject()), 0);
        port->SetHingePoint(hinge);
        model->AppendPort(port);
        return port;
    }
    void SelectObjects(std::vector<GLBasicObject*> objects) {
        // The old selection is dropped first, and the objects are added in the order of the list.
        // The order matters: with several objects selected, the first decides the form.
        scene->DeselectAll();
        for (GLBasicObject* object : objects) scene->AddToSelection(object, true, 0, 0, false);
    }
    CComponentPropsViewBar& Bar() { return windows.frame->GetPropertiesBar(); }
    C3DRepresentationViewBar& RepresentationBar() { return windows.frame->GetRepresentationBar(); }
    void Refresh() {
        // The bars are handed the document directly, without the main frame's UpdateViews, because
        // this document is not the active one of any child frame.
        Bar().UpdateFromDocument(&document, 0);
        RepresentationBar().Update(&document, 0);
    }
    static std::wstring Text(CWnd& view, int id) {
        CString text;
        // A control that does not exist gives an empty text instead of a crash, so a wrong id
        // shows up as a failed comparison.
        if (CWnd* control = view.GetDlgItem(id)) control->GetWindowText(text);
        return text.GetString();
    }
    static bool Enabled(CWnd& view, int id) {
        CWnd* control = view.GetDlgItem(id);
        // A missing control counts as disabled, so only a true answer proves that the control is
        // there.
        return control && control->IsWindowEnabled();
    }

    // Declared before the document and so destroyed after it; TearDown depends on this order when
    // it detaches the bars.
    frame_test::Windows<> windows;
    std::string languages;
    CBodyEditorApplicationDoc document;
    // This pointer and those below are set in SetUp and refer into the document and its model. The
    // fixture deletes none of them, and a test that removes an element leaves its pointer
    // dangling.
    WindowsBodyEditorInterface* editor = nullptr;
    BodyEditor* model = nullptr;
    GLScene* scene = nullptr;
    Body3D* arm = nullptr;
    Body3D* hand = nullptr;
    Joint3D* joint = nullptr;
    Port3D* actuator = nullptr;
    Port3D* sensor = nullptr;
    KinematicPair3D* spring = nullptr;
};

TEST_F(PropertyBars, EachSelectionShowsItsFormWithTheElementsValues) {
    struct Case {
        const char* what;
        // The selection and the form are given as functions because they need the running fixture
        // and its bar; they are called inside the loop, one case at a time.
        std::function<std::vector<GLBasicObject*>(PropertyBars&)> selection;
        std::function<CWnd*(CComponentPropsViewBar&)> view;
        // (control, text) pairs the form shows, and controls it enables.
        std::vector<std::pair<int, std::wstring>> texts;
        // Only the controls worth checking are listed; a control that is left out may be in either
        // state.
        std::vector<std::pair<int, bool>> enabled;
    };
    // The captions follow the kind of port: both the port form and the hinge point of a port say
    // "Actuator" or "Sensor". A spring has no form of its own, so it shows the same "No Selection"
    // form as an empty selection.
    const Case cases[] = {
        {"body",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.arm->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetBodyView(); },
         {{CBodyPropertiesView::kName, L"Arm"}, {CElementPropertiesView::kDescriptionText, L"The upper arm"}},
         {{CBodyPropertiesView::kEditButton, true}}},
        {"joint",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.joint->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetJointView(); },
         {{CJointPropertiesView::kName, L"HandRotation"}, {CElementPropertiesView::kDescriptionText, L"No Description"}},
         {}},
        {"hinge point of a port",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.actuator->GetHingePoint()->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetHingePointView(); },
         {{CHingePointPropertiesView::kName, L"PushPoint"}, {CHingePointPropertiesView::kEditJoint, L"Edit &Actuator"}},
         {{CHingePointPropertiesView::kEditBody, true}, {CHingePointPropertiesView::kEditJoint, true}}},
        {"sensor port",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.sensor->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetPortView(); },
         {{CPortPropertiesView::kName, L"Angle"},
          {CPortPropertiesView::kNameCaption, L"Sensor Name:"},
          {CPortPropertiesView::kEditButton, L"Edit &Sensor"}},
         {}},
        {"actuator port",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.actuator->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetPortView(); },
         {{CPortPropertiesView::kNameCaption, L"Actuator Name:"}, {CPortPropertiesView::kEditButton, L"Edit &Actuator"}},
         {}},
        {"spring",
         [](PropertyBars& f) { return std::vector<GLBasicObject*>{f.spring->GetMainGLObject()}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetEmptyView(); },
         {{CEmptyPropertiesView::kNoSelection, L"No Selection"}},
         {}},
        {"nothing", [](PropertyBars&) { return std::vector<GLBasicObject*>{}; },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetEmptyView(); },
         {{CEmptyPropertiesView::kNoSelection, L"No Selection"}},
         {}},
        {"a port first, then a body",
         [](PropertyBars& f) {
             // The sensor is selected first and the arm second, and the port form has to stay: the
             // first object decides, not the last one or the kind.
             return std::vector<GLBasicObject*>{f.sensor->GetMainGLObject(), f.arm->GetMainGLObject()};
         },
         [](CComponentPropsViewBar& b) -> CWnd* { return &b.GetPortView(); },
         {{CPortPropertiesView::kName, L"Angle"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectObjects(c.selection(*this));
        // Selecting does not touch the bar by itself; the form changes with this update.
        Bar().UpdateFromDocument(&document, 0);
        CWnd* expected = c.view(Bar());
        EXPECT_EQ(expected, Bar().GetShownView());
        // GetShownView tells only what the bar believes. Counting the visible windows among the
        // five forms also catches an old form that was left showing under the new one.
        int shown = 0;
        for (CWnd* view : {static_cast<CWnd*>(&Bar().GetBodyView()), static_cast<CWnd*>(&Bar().GetJointView()),
                           static_cast<CWnd*>(&Bar().GetPortView()), static_cast<CWnd*>(&Bar().GetHingePointView()),
                           static_cast<CWnd*>(&Bar().GetEmptyView())})
            shown += view->IsWindowVisible() ? 1 : 0;
        EXPECT_EQ(1, shown) << "one form at a time";
        for (const auto& [id, text] : c.texts) EXPECT_EQ(text, Text(*expected, id)) << id;
        for (const auto& [id, on] : c.enabled) EXPECT_EQ(on, Enabled(*expected, id)) << id;
    }
    // Without a document the empty form shows.
    Bar().UpdateFromDocument(nullptr, 0);
    EXPECT_EQ(&Bar().GetEmptyView(), Bar().GetShownView());
}

TEST_F(PropertyBars, HiddenFormsHoldNoElementAndADeletedOneIsNeverRead) {
    SelectObjects({arm->GetMainGLObject()});
    Bar().UpdateFromDocument(&document, 0);
    ASSERT_EQ(&Bar().GetBodyView(), Bar().GetShownView());
    // Another selection hides the body form, which forgets the body.
    SelectObjects({joint->GetMainGLObject()});
    Bar().UpdateFromDocument(&document, 0);
    // Hiding a form clears its element, so no hidden form can keep a pointer to something that is
    // deleted later.
    EXPECT_EQ(nullptr, Bar().GetBodyView().GetElement());

    // The shown body is deleted with no refresh in between; the language
    // changes; the next refresh translates every form, then shows the empty
    // one. The deleted body is never read (the sanitizer build checks).
    SelectObjects({hand->GetMainGLObject()});
    Bar().UpdateFromDocument(&document, 0);
    ASSERT_EQ(&Bar().GetBodyView(), Bar().GetShownView());
    // Removes the selected hand while the body form still points to it. From here on the member
    // hand is dangling and must not be used in this test.
    editor->RemoveSelection();
    Select(L"DE", L"");
    Bar().UpdateFromDocument(&document, 0);
    EXPECT_EQ(&Bar().GetEmptyView(), Bar().GetShownView());
    EXPECT_EQ(nullptr, Bar().GetBodyView().GetElement());
    // The name field of the hidden form shows the German text for a missing body. The form has
    // thus dropped its element and translated its placeholder as well, not just its captions.
    EXPECT_EQ(L"Kein Koerper", Text(Bar().GetBodyView(), CBodyPropertiesView::kName));
    EXPECT_EQ(L"&Rahmen zeigen", Text(Bar().GetBodyView(), CElementPropertiesView::kShowFrame)) << "hidden forms too";
}

TEST_F(PropertyBars, EnglishCodesWithOneNameAreOneLanguageForTheForms) {
    // From German to English by the code "UK".
    Select(L"DE", L"");
    // The forms are really brought into German first, so that the change to "UK" that follows has
    // something to translate.
    Refresh();
    Select(L"UK", L"English");
    Refresh();
    EXPECT_EQ(L"Frame (UK)", Text(Bar().GetBodyView(), CElementPropertiesView::kShowFrame));
    // A text changed by hand stays unless the forms are translated again.
    Bar().GetBodyView().SetDlgItemText(CElementPropertiesView::kShowFrame, L"by hand");
    // The file lists no language with the code "EN"; only the name "English" agrees with the entry
    // coded "UK". The forms have to see no change of language here, and the text set by hand is
    // the proof, as a new translation would overwrite it.
    Select(L"EN", L"English");
    Refresh();
    EXPECT_EQ(L"by hand", Text(Bar().GetBodyView(), CElementPropertiesView::kShowFrame)) << "not translated again";
    // A real change of language replaces the text set by hand. Both bars are checked, because each
    // translates its forms with the context of its own dialog.
    Select(L"DE", L"");
    Refresh();
    EXPECT_EQ(L"&Rahmen zeigen", Text(Bar().GetBodyView(), CElementPropertiesView::kShowFrame));
    EXPECT_EQ(L"&Rahmen", Text(RepresentationBar().GetView(), C3DPropertiesView::kShowFrame));
}

TEST_F(PropertyBars, TheDescriptionIsEditedInPlaceAndTheEditButtonsOpenTheElementsDialogs) {
    SelectObjects({hand->GetMainGLObject()});
    Bar().UpdateFromDocument(&document, 0);
    CBodyPropertiesView& view = Bar().GetBodyView();
    EXPECT_EQ(L"No Description", Text(view, CElementPropertiesView::kDescriptionText));
    platform::ScriptedUiDriver driver;
    // Starts as "?", so a script that never ran cannot be mistaken for a dialog that offered no
    // text.
    std::wstring offered = L"?";
    // The step runs while the dialog is open: it reads the text offered before it overwrites it,
    // then closes the dialog with OK. It writes to a local of the test by reference, so that local
    // has to outlive the driver's use.
    driver.Dialog(L"", {[&](HWND d) {
        offered = user::Text(d, CDescriptionDialog::kText);
        user::SetText(d, CDescriptionDialog::kText, L"Holds the tool");
        user::Click(d, IDOK);
    }});
    {
        platform::UiDriverScope scope(&driver);
        // The handler opens a modal dialog and returns only after the script has closed it, so the
        // results can be read straight after this block.
        view.OnDescriptionClicked();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(L"", offered) << "the real text, not the placeholder";
    EXPECT_EQ(L"Holds the tool", std::wstring(hand->GetDescription().Text()));
    // The form shows the new text without another refresh, since none is made between the dialog
    // and this check.
    EXPECT_EQ(L"Holds the tool", Text(view, CElementPropertiesView::kDescriptionText));
    // Changing a description is expected to leave the model unmarked, so this edit alone does not
    // count as a modification.
    EXPECT_EQ(0, editor->IsModified());

    // The joint form's button opens the joint's dialog, cancelled here.
    SelectObjects({joint->GetMainGLObject()});
    Bar().UpdateFromDocument(&document, 0);
    platform::ScriptedUiDriver dialogs;
    std::wstring caption;
    dialogs.Dialog(L"", {[&](HWND d) {
        wchar_t text[128] = {};
        ::GetWindowTextW(d, text, 128);
        caption = text;
        // Cancelled, so the joint stays as it was. The test needs only to know that the button
        // opened a dialog with a caption.
        user::Click(d, IDCANCEL);
    }});
    {
        platform::UiDriverScope scope(&dialogs);
        EXPECT_TRUE(user::Click(Bar().GetJointView().GetSafeHwnd(), CJointPropertiesView::kEditButton));
    }
    EXPECT_TRUE(dialogs.Finished());
    EXPECT_FALSE(caption.empty());
}

TEST_F(PropertyBars, FlagsReachTheObjectsBelowOnlyWithCtrl) {
    // A frame below the arm's block, and one below that.
    ASSERT_TRUE(scene->LockRenderThreads());
    auto* child = new GLFrame(scene, arm->GetMainGLObject());
    // Two levels are needed: with one, a flag passed only to the direct children would look the
    // same as one passed to the whole tree.
    auto* grandChild = new GLFrame(scene, child);
    scene->UnlockRenderThreads();
    GLBasicObject* block = arm->GetMainGLObject();
    SelectObjects({block});
    Refresh();
    struct Case {
        const char* what;
        CWnd* view;
        int control;
        bool ctrl;
        std::function<int(GLBasicObject*)> flag;
    };
    // Hidden and solo are tried on both bars, each without Ctrl and with it. The frame flag is
    // tried only without Ctrl, so nothing is settled here about how it spreads.
    const Case cases[] = {
        {"properties, hidden", &Bar().GetBodyView(), CElementPropertiesView::kHidden, false,
         [](GLBasicObject* o) { return o->GetDrawHidden(); }},
        {"properties, hidden with Ctrl", &Bar().GetBodyView(), CElementPropertiesView::kHidden, true,
         [](GLBasicObject* o) { return o->GetDrawHidden(); }},
        {"properties, solo", &Bar().GetBodyView(), CElementPropertiesView::kSolo, false,
         [](GLBasicObject* o) { return o->GetDrawSolo(); }},
        {"properties, solo with Ctrl", &Bar().GetBodyView(), CElementPropertiesView::kSolo, true,
         [](GLBasicObject* o) { return o->GetDrawSolo(); }},
        {"3D, solo", &RepresentationBar().GetView(), C3DPropertiesView::kSolo, false,
         [](GLBasicObject* o) { return o->GetDrawSolo(); }},
        {"3D, solo with Ctrl", &RepresentationBar().GetView(), C3DPropertiesView::kSolo, true,
         [](GLBasicObject* o) { return o->GetDrawSolo(); }},
        {"3D, hidden", &RepresentationBar().GetView(), C3DPropertiesView::kHidden, false,
         [](GLBasicObject* o) { return o->GetDrawHidden(); }},
        {"3D, hidden with Ctrl", &RepresentationBar().GetView(), C3DPropertiesView::kHidden, true,
         [](GLBasicObject* o) { return o->GetDrawHidden(); }},
        {"3D, show frame", &RepresentationBar().GetView(), C3DPropertiesView::kShowFrame, false,
         [](GLBasicObject* o) { return o->GetShowReferenceFrame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything cleared first, then one click on the check box.
        for (GLBasicObject* o : {block, static_cast<GLBasicObject*>(child), static_cast<GLBasicObject*>(grandChild)}) {
            // Each of the three objects is cleared by itself, because a flag that an earlier row
            // passed down would otherwise still stand on the lower ones.
            o->SetDrawHidden(0, false);
            o->SetDrawSolo(0, false);
            o->SetShowReferenceFrame(0, false);
        }
        // Brings the check boxes back in line with the cleared flags. Without it a box could still
        // be ticked from the row before, and the click would take the flag away instead of setting
        // it.
        Refresh();
        platform::SetKeyDown(VK_CONTROL, c.ctrl);
        EXPECT_TRUE(user::Click(c.view->GetSafeHwnd(), c.control));
        // The key state is shared by the whole program, so it is released before anything else can
        // see Ctrl as held.
        platform::SetKeyDown(VK_CONTROL, false);
        // The flags are integers, so any value other than 0 counts as set. The clicked object has
        // the flag in either case; the child and grandchild have it just when Ctrl was down.
        EXPECT_EQ(1, c.flag(block) ? 1 : 0);
        EXPECT_EQ(c.ctrl ? 1 : 0, c.flag(child) ? 1 : 0);
        EXPECT_EQ(c.ctrl ? 1 : 0, c.flag(grandChild) ? 1 : 0);
    }
}

TEST_F(PropertyBars, TheRepresentationFormShowsTheObjectsKindAndColour) {
    auto* block = static_cast<GLMesh*>(arm->GetMainGLObject()->AsMesh());
    ASSERT_NE(block, nullptr);
    // Red, green and blue all differ, so swapped channels would show. The alpha of 0.25 is neither
    // 0 nor 1, so a reset to either is noticed when a colour is picked.
    block->GetColorValue().SetValues(1.0, 0.5, 0.0, 0.25);
    C3DPropertiesView& view = RepresentationBar().GetView();

    // Nothing selected: "None", every control disabled.
    SelectObjects({});
    Refresh();
    EXPECT_EQ(L"None", Text(view, C3DPropertiesView::kKindLabel));
    for (int id : {C3DPropertiesView::kColorButton, C3DPropertiesView::kEdit, C3DPropertiesView::kShowFrame,
                   C3DPropertiesView::kSolo, C3DPropertiesView::kHidden})
        EXPECT_FALSE(Enabled(view, id)) << id;

    SelectObjects({block});
    Refresh();
    EXPECT_EQ(L"Block", Text(view, C3DPropertiesView::kKindLabel));
    EXPECT_EQ(RGB(255, 127, 0), view.GetColorButton().GetColor()) << "0.5 x 255 = 127.5 truncated";
    // The picker's default colour has to be the colour of the shown object, so that choosing the
    // default in the palette gives back what the object had.
    EXPECT_EQ(RGB(255, 127, 0), view.GetColorButton().GetColorPickerCtrl().GetDefaultColor());
    EXPECT_TRUE(Enabled(view, C3DPropertiesView::kColorButton));
    EXPECT_TRUE(Enabled(view, C3DPropertiesView::kEdit));

    // A colour picked from the palette reaches the mesh; its alpha stays.
    platform::ScriptedUiDriver driver;
    // The click on the palette button is made inside the popup, which the click on the colour
    // button below opens. The script must be queued before that.
    driver.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::ColorButtonId(12))); }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_TRUE(user::Click(view.GetSafeHwnd(), C3DPropertiesView::kColorButton));
    }
    EXPECT_TRUE(driver.Finished());
    // The expected colour is read from the palette and not written out, so the test holds when the
    // palette's entries change.
    const COLORREF picked = COXColorPickerCtrl::GetPaletteColor(12);
    double r = 0, g = 0, b = 0, a = 0;
    block->GetColorValue().GetValues(r, g, b, a);
    // The button works with whole channels from 0 to 255 and the mesh with fractions, so each
    // channel is divided by 255 on its way back.
    EXPECT_NEAR(GetRValue(picked) / 255.0, r, 1e-12);
    EXPECT_NEAR(GetGValue(picked) / 255.0, g, 1e-12);
    EXPECT_NEAR(GetBValue(picked) / 255.0, b, 1e-12);
    // A COLORREF carries no alpha, so the value has to be taken over from the mesh and not from
    // the picked colour.
    EXPECT_DOUBLE_EQ(0.25, a);
    EXPECT_EQ(picked, view.GetColorButton().GetColorPickerCtrl().GetDefaultColor());

    // A frame has no mesh: its kind, the flags on, the colour grey and off.
    // (The bar's selection leaves frames out; the form is handed one.)
    view.SetObject(actuator->GetHingePoint()->GetMainGLObject(), editor);
    // The form gets its object directly and not through the bar, so the controls are brought up to
    // date by this call before they are read.
    view.UpdateControls();
    EXPECT_EQ(L"Frame", Text(view, C3DPropertiesView::kKindLabel));
    EXPECT_EQ(RGB(192, 192, 192), view.GetColorButton().GetColor());
    EXPECT_FALSE(Enabled(view, C3DPropertiesView::kColorButton));
    EXPECT_FALSE(Enabled(view, C3DPropertiesView::kEdit));
    // The flags belong to every scene object, while colour and editing need a mesh, so only those
    // two are switched off for a frame.
    EXPECT_TRUE(Enabled(view, C3DPropertiesView::kSolo));

    // The document closes: the form is given no object and shows "None".
    RepresentationBar().Update(nullptr, 0);
    // The pointer has to go along with the label; a form that still held the object could reach it
    // after the document had deleted it.
    EXPECT_EQ(nullptr, view.GetObject());
    EXPECT_EQ(L"None", Text(view, C3DPropertiesView::kKindLabel));
}

// The form's Edit button opens the representation sheet; a kind chosen
// there replaces the object shown (the old one is deleted), and the form then
// shows the selection as it is, never the object that went.
TEST_F(PropertyBars, AKindChosenInTheSheetLeavesTheFormOnTheSelection) {
    // Once the sheet has replaced the object, this pointer may only be compared and never
    // followed, because the object it names is deleted by then.
    GLBasicObject* block = arm->GetMainGLObject();
    ASSERT_NE(block->AsMesh(), nullptr);
    C3DPropertiesView& view = RepresentationBar().GetView();
    SelectObjects({block});
    Refresh();
    ASSERT_EQ(block, view.GetObject());
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND sheet) {
        HWND page = nullptr;
        // The pages are child windows of the sheet, so the one wanted is found by the control it
        // contains and not by its position. The loop ends at the first match or when no child is
        // left.
        for (HWND child = ::GetWindow(sheet, GW_CHILD); child && !page; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::GetDlgItem(child, CGen3DPropsPropPage::kKindCombo)) page = child;
        // Inside the lambda a failed assertion leaves only this step. The sheet would then not be
        // closed by the OK below.
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(user::SelectComboItem(page, CGen3DPropsPropPage::kKindCombo, 1));  // Sphere
        EXPECT_TRUE(user::Click(sheet, IDOK));
    }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_TRUE(user::Click(view.GetSafeHwnd(), C3DPropertiesView::kEdit));
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // Asked for again, since the arm now has a new main object in place of the one held in block.
    GLBasicObject* now = arm->GetMainGLObject();
    ASSERT_NE(now, block) << "the sheet made a sphere in the block's place";
    EXPECT_EQ(GLBasicObject::kSphere, now->GetKind());
    GLBasicObject* shown = view.GetObject();
    EXPECT_NE(shown, block);
    // The form must agree with the editor's own answer, whatever that is. The selection may be
    // empty after the exchange, so the label is compared with "None" when no object is shown.
    EXPECT_EQ(shown, editor->GetFirstSelectedObject(1));
    EXPECT_EQ(shown ? std::wstring(shown->GetKindName()) : std::wstring(L"None"),
              Text(view, C3DPropertiesView::kKindLabel));
}

TEST_F(PropertyBars, TheFormsFillTheirBarDockedFloatingAndResized) {
    CMainFrame* frame = windows.frame;
    // The actions run one after another, each starting from where the last one left the bar, so
    // the forms are also tested on the way from docked to floating and back.
    const struct {
        const char* what;
        std::function<void(COXSizeControlBar&)> act;
    } actions[] = {
        {"docked left", [frame](COXSizeControlBar& bar) { frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT); }},
        {"resized", [](COXSizeControlBar& bar) { bar.SetDockedSize(90, 310); }},
        {"floating", [frame](COXSizeControlBar& bar) { frame->FloatControlBar(&bar, CPoint(300, 200)); }},
        {"docked at the bottom", [frame](COXSizeControlBar& bar) { frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        for (COXSizeControlBar* bar : {static_cast<COXSizeControlBar*>(&RepresentationBar()),
                                       static_cast<COXSizeControlBar*>(&Bar())}) {
            action.act(*bar);
            CRect client, view;
            bar->GetClientRect(&client);
            // The representation bar has a single form, while the properties bar has several and
            // only the shown one has to fill it. The test makes no refresh of its own, so a form
            // must already be shown before one.
            CWnd* hosted = bar == &Bar() ? Bar().GetShownView() : static_cast<CWnd*>(&RepresentationBar().GetView());
            ASSERT_NE(hosted, nullptr);
            hosted->GetWindowRect(&view);
            // The form's rectangle comes in screen coordinates and is moved into those of the bar,
            // so that a form of the right size at the wrong place fails too.
            bar->ScreenToClient(&view);
            EXPECT_EQ(client, view);
            // Guards against a bar that collapsed to nothing, where the two rectangles could agree
            // without any form to see.
            EXPECT_GT(client.Width(), 0);
        }
    }
}

TEST(RepresentationColor, ChannelsTruncateAndComeBackDividedBy255) {
    // Channels are cut and not rounded: 0.999 x 255 = 254.745 gives 254, and 0.001 x 255 = 0.255
    // gives 0. Values outside the range are held at its ends, so -0.5 gives 0 and 1.5 gives 255
    // instead of wrapping round in the byte.
    const struct {
        double r, g, b;
        COLORREF expected;
    } cases[] = {{1.0, 0.5, 0.0, RGB(255, 127, 0)},
                 {0.2, 0.4, 0.6, RGB(51, 102, 153)},
                 {0.999, 0.001, 1.0, RGB(254, 0, 255)},
                 {-0.5, 1.5, 0.0, RGB(0, 255, 0)}};
    // Both conversions are called without a form, so this test needs neither the fixture nor any
    // window.
    for (const auto& c : cases) EXPECT_EQ(c.expected, C3DPropertiesView::ToButtonColor(c.r, c.g, c.b));
    double r = 0, g = 0, b = 0;
    C3DPropertiesView::FromButtonColor(RGB(255, 127, 0), &r, &g, &b);
    EXPECT_DOUBLE_EQ(1.0, r);
    // The way back does not restore what the cut took away: 0.5 became 127, and 127 / 255 is about
    // 0.498. A colour that is only shown should therefore not be written back to the mesh.
    EXPECT_DOUBLE_EQ(127 / 255.0, g);
    EXPECT_DOUBLE_EQ(0.0, b);
}

}  // namespace property_bars_test
