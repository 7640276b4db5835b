// Element names and IDs: the name rules with their messages, unique names
// in the model's name space, and IDs renumbered after the lists.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ModelTestScene.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/Port3D.h"
#include "testing/TempDir.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// CheckName edits the name it is given: the trimmed text is written back even when the name is
// refused, and blanks inside it stay. The reason for a refusal is left in the model's error text.
TEST(ModelNames, TheNameRulesWithTheirMessages) {
    struct Case {
        const wchar_t* name;
        // Decides how an empty name is judged: with nullptr it passes, with L"Old" it is refused
        // as empty. The last three rows show this, "   " being trimmed to the empty name first.
        const wchar_t* own;
        int valid;
        const wchar_t* trimmed;
        const wchar_t* message;
    };
    // The first character must be a letter; after it digits, '_' and '\\' pass too. White space
    // inside is reported before the first-character and other-character rules have a say, each
    // with its own message form; the one for a single character ends in a line break.
    const Case cases[] = {
        {L"  Arm1 ", nullptr, 1, L"Arm1", L""},
        {L"\tArm1\r\n", L"Old", 1, L"Arm1", L""},
        {L"Arm 1", nullptr, 0, L"Arm 1", L"Illegal name: Arm 1\nWhite space characters are not allowed."},
        {L"Arm\t1", nullptr, 0, L"Arm\t1", L"Illegal name: Arm\t1\nWhite space characters are not allowed."},
        {L"1Arm", nullptr, 0, L"1Arm", L"Illegal name: 1Arm\nFirst character must be in range [a..z] or [A..Z]"},
        {L"_Arm", nullptr, 0, L"_Arm", L"Illegal name: _Arm\nFirst character must be in range [a..z] or [A..Z]"},
        {L"Arm-1", nullptr, 0, L"Arm-1", L"Illegal name: 'Arm-1'\ncharacter '-' is not allowed\n"},
        {L"Arm.x", L"Old", 0, L"Arm.x", L"Illegal name: 'Arm.x'\ncharacter '.' is not allowed\n"},
        {L"Arm\\Link_2", nullptr, 1, L"Arm\\Link_2", L""},
        {L"z9_", nullptr, 1, L"z9_", L""},
        {L"", nullptr, 1, L"", L""},
        {L"   ", nullptr, 1, L"", L""},
        {L"", L"Old", 0, L"", L"The given name is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        // A new model for each row keeps an earlier row's message out of the comparison with
        // GetErrorText().
        BodyEditor model;
        MyString name(c.name);
        EXPECT_EQ(model.CheckName(name, c.own), c.valid);
        EXPECT_EQ(Text(name), c.trimmed);
        EXPECT_EQ(Text(model.GetErrorText()), c.message);
    }
}

// A language file whose German texts are the given messages.
std::wstring NamesLanguageFile(const std::string& messages) {
    const std::string path = testing_support::TestHome() + "/element_names.lan";
    // The stream closes when the function returns, so the whole text is written before the caller
    // hands the path to SetLanguage.
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
           " <Language name=\"English\" code=\"EN\"/>\n"
           " <Language name=\"German-Deutsch\" code=\"DE\">\n"
        << messages << " </Language>\n</Languages>\n";
    return std::wstring(path.begin(), path.end());
}

// In these literals \\n and \\t reach the file as a backslash and a letter. CheckName turns them
// into a real line break or tab, while CheckUniqueName passes its text on with both characters.
TEST(ModelNames, TableMessagesTurnEscapesIntoLineBreaks) {
    const std::wstring file = NamesLanguageFile(
        "  <Message name=\"IDS_FIRST_CHARACTER_NAME_ERROR\">Name %s:\\nBuchstabe zuerst</Message>\n"
        "  <Message name=\"IDS_NAME_CONTAINS_WHITE_SPACE\">Name %s:\\tLeerzeichen</Message>\n"
        "  <Message name=\"IDS_DUPLICATE_NAME_STRING\">Doppelt: %s\\n</Message>\n");
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), file.c_str()));
    Mechanism m;
    // The second argument is the name, so this body is what makes "Arm" a duplicate further down.
    m.AddBody(L"A", L"Arm");
    MyString name(L"9a");
    EXPECT_EQ(m.model.CheckName(name, nullptr), 0);
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Name 9a:\nBuchstabe zuerst");
    name.AssignWide(L"a b");
    EXPECT_EQ(m.model.CheckName(name, nullptr), 0);
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Name a b:\tLeerzeichen");
    // The duplicate message is taken as it stands.
    name.AssignWide(L"Arm");
    EXPECT_EQ(m.model.CheckUniqueName(name, nullptr), 0);
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Doppelt: Arm\\n");
    // The toggle is global: left in German, it would carry these texts into tests that compare the
    // English messages.
    g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L""), file.c_str());
}

// Bodies Arm (with a free hinge point H1) and Base, a joint J between them.
struct NamedModel : Mechanism {
    // The name cases rely on what is taken here: Arm, Base, Arm\H1, J, and J\H2, which comes with
    // the joint. The bodies come first because the hinge point and the joint are built on their
    // pointers.
    NamedModel() {
        arm = AddBody(L"B1", L"Arm");
        base = AddBody(L"B2", L"Base");
        AddHinge(arm, L"H1");
        joint = AddJoint(arm, base, L"J");
    }
    Body3D* arm;
    Body3D* base;
    Joint3D* joint;
};

TEST(ModelNames, UniquenessOverTheNameSpace) {
    struct Case {
        const wchar_t* name;
        // A match with this name does not count as a duplicate: " Arm " passes with own name Arm
        // after trimming, but "Arm" with own name Other is refused.
        const wchar_t* own;
        int unique;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"Arm", nullptr, 0, L"Error: Duplicate Name Found: \"Arm\""},
        {L" Arm ", L"Arm", 1, L""},
        {L"Arm", L"Other", 0, L"Error: Duplicate Name Found: \"Arm\""},
        // A hinge point counts by its qualified name only.
        {L"H1", nullptr, 1, L""},
        {L"Arm\\H1", nullptr, 0, L"Error: Duplicate Name Found: \"Arm\\H1\""},
        {L"J\\H2", nullptr, 0, L"Error: Duplicate Name Found: \"J\\H2\""},
        // A joint's hinge points leave their body's name space.
        {L"Base\\H2", nullptr, 1, L""},
        {L"J", nullptr, 0, L"Error: Duplicate Name Found: \"J\""},
        {L"Arm2", nullptr, 1, L""},
        {L"", L"Arm", 0, L"The given name is empty"},
        {L"", nullptr, 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        NamedModel m;
        MyString name(c.name);
        EXPECT_EQ(m.model.CheckUniqueName(name, c.own), c.unique);
        EXPECT_EQ(Text(m.model.GetErrorText()), c.message);
    }
}

// With an empty name and no own name, CheckUniqueName compares the model's elements with each
// other. NamedModel alone passes that check, so the duplicates have to be added here.
TEST(ModelNames, AnEmptyNameFindsTheFirstDuplicateOfTheModel) {
    NamedModel m;
    Port3D* port = new Port3D(&m.model);
    // Bodies and ports share one name space, so this port pairs with the body Base and gives the
    // model a second duplicate.
    port->SetName(MyString(L"Base"));
    m.model.AppendPort(port);
    m.AddBody(L"B3", L"Arm");
    MyString name;
    EXPECT_EQ(m.model.CheckUniqueName(name, nullptr), 0);
    // Arm (first body) and Arm (third body) pair up before Base and the port.
    EXPECT_EQ(Text(m.model.GetErrorText()), L"Error: Duplicate Name Found: \"Arm\"");
}

// MakeUniqueName keeps a valid, free name in its trimmed form. Otherwise it appends the first free
// number, counting from 2, to the base; a refused base gives 0 and leaves the name empty.
TEST(ModelNames, UniqueNamesFromTheBase) {
    struct Case {
        const wchar_t* name;
        const wchar_t* base;
        int result;
        const wchar_t* made;
    };
    // With Body2 and Arm2 added below, base Body gives Body3 and base Arm gives Arm3, while Base
    // gives Base2. The name 1x is refused, so its row falls back to Part2.
    const Case cases[] = {
        {L"", L"Body", 1, L"Body3"},
        {L"Free", L"Body", 1, L"Free"},
        {L" Free ", L"Body", 1, L"Free"},
        {L"Arm", L"Arm", 1, L"Arm3"},
        {L"Arm", L"Base", 1, L"Base2"},
        {L"1x", L"Part", 1, L"Part2"},
        {L"", L"1x", 0, L""},
        {L"", L"", 0, L""},
        {L"Arm\\H1", L"Arm\\ConnectionPoint", 1, L"Arm\\ConnectionPoint2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name) + " / " + platform::WideToUtf8(c.base));
        NamedModel m;
        m.AddBody(L"B3", L"Body2");
        m.AddBody(L"B4", L"Arm2");
        MyString name(c.name);
        EXPECT_EQ(m.model.MakeUniqueName(name, c.base), c.result);
        EXPECT_EQ(Text(name), c.made);
    }
    // The base itself is never taken, even when it is free.
    BodyEditor empty;
    MyString name;
    EXPECT_EQ(empty.MakeUniqueName(name, L"Body"), 1);
    EXPECT_EQ(Text(name), L"Body2");
}

// Among many elements named alike, the first free number is found as one
// look at the name space each would give, with the same message left: the
// duplicate found last ("" when none was, the name or base refused first).
TEST(ModelNames, UniqueNamesAmongManyAlikeLeaveTheLastDuplicatesMessage) {
    struct Case {
        const wchar_t* name;
        const wchar_t* base;
        int result;
        const wchar_t* made;
        const wchar_t* message;
    };
    // For base Body the numbers 2 to 16 are taken, so the last duplicate met is Body16. That
    // message replaces the refusal of 1x, which survives with base Lone because Lone2 is free at
    // once. Base Arm leaves no message although a body Arm exists, since the bare base is not
    // looked up.
    const Case cases[] = {
        {L"", L"Body", 1, L"Body17", L"Error: Duplicate Name Found: \"Body16\""},
        {L"Body5", L"Body", 1, L"Body17", L"Error: Duplicate Name Found: \"Body16\""},
        {L"Body17", L"Body", 1, L"Body17", L""},
        {L"Free", L"Body", 1, L"Free", L""},
        {L"", L"Arm", 1, L"Arm2", L""},
        {L"", L"Arm\\H", 1, L"Arm\\H3", L"Error: Duplicate Name Found: \"Arm\\H2\""},
        {L"1x", L"Body", 1, L"Body17", L"Error: Duplicate Name Found: \"Body16\""},
        {L"1x", L"Lone", 1, L"Lone2", L"Illegal name: 1x\nFirst character must be in range [a..z] or [A..Z]"},
        {L"", L"Link", 1, L"Link1202", L"Error: Duplicate Name Found: \"Link1201\""},
    };
    // One model serves all rows: MakeUniqueName proposes a name without adding an element, so
    // Body17 stays free from row to row.
    NamedModel m;
    for (int i = 2; i <= 40; ++i)
        if (i != 17) m.AddBody((L"N" + std::to_wstring(i)).c_str(), (L"Body" + std::to_wstring(i)).c_str());
    // Takes number 2 under Arm\H, which moves that row's answer to Arm\H3.
    m.AddHinge(m.arm, L"H2");
    for (int i = 2; i <= 1201; ++i)
        m.AddBody((L"L" + std::to_wstring(i)).c_str(), (L"Link" + std::to_wstring(i)).c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name) + " / " + platform::WideToUtf8(c.base));
        // The shared model would otherwise carry the previous row's message into rows that expect
        // none.
        m.model.SetErrorText(L"");
        MyString name(c.name);
        EXPECT_EQ(m.model.MakeUniqueName(name, c.base), c.result);
        EXPECT_EQ(Text(name), c.made);
        EXPECT_EQ(Text(m.model.GetErrorText()), c.message);
    }
}

TEST(ElementIDs, RenumberingFollowsTheLists) {
    Mechanism m;
    // The starting IDs x, y and z differ from the expected ones, so a renumbering that did nothing
    // would show.
    Body3D* a = m.AddBody(L"x", L"A");
    Body3D* b = m.AddBody(L"y", L"B");
    Joint3D* joint = m.AddJoint(a, b, L"z");
    // Second in B's list, after the joint's hinge point.
    HingePoint3D* free = m.AddHinge(b, L"F");
    GLBasicObject* loose = m.Frame(L"loose");
    GLBasicObject* inner = m.Frame(L"inner", a->GetMainGLObject());
    m.model.RenumberElementIDs();
    EXPECT_EQ(Text(a->GetIDText()), L"Body0");
    EXPECT_EQ(Text(b->GetIDText()), L"Body1");
    EXPECT_EQ(Text(joint->GetIDText()), L"KP0");
    EXPECT_EQ(Text(joint->GetHingePointList()[0]->GetIDText()), L"KP0\\Hinge0");
    EXPECT_EQ(Text(joint->GetHingePointList()[1]->GetIDText()), L"KP0\\Hinge1");
    // The joint's hinge point holds place 0 in B's list even though its ID comes from KP0, so the
    // free one gets 1 and no Body1\Hinge0 arises.
    EXPECT_EQ(Text(free->GetIDText()), L"Body1\\Hinge1");
    // The elements' scene objects carry the new IDs; the others are
    // numbered depth first from the root.
    EXPECT_EQ(Text(a->GetMainGLObject()->GetIDText()), L"Body0");
    EXPECT_EQ(Text(free->GetMainGLObject()->GetIDText()), L"Body1\\Hinge1");
    EXPECT_EQ(Text(joint->GetMainGLObject()->GetIDText()), L"KP0");
    // Scene objects of elements use up no number here: the root is 0, then inner, found beneath
    // A's object, is 1, and loose is 2 although it was created first.
    EXPECT_EQ(Text(m.Root()->GetIDText()), L"0");
    EXPECT_EQ(Text(inner->GetIDText()), L"1");
    EXPECT_EQ(Text(loose->GetIDText()), L"2");

    m.model.ClearElementIDs();
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // bodies, joints and hinge points.
    for (const Primitive3DObject* e : {static_cast<Primitive3DObject*>(a), static_cast<Primitive3DObject*>(joint),
                                       static_cast<Primitive3DObject*>(free),
                                       static_cast<Primitive3DObject*>(joint->GetHingePointList()[1])}) {
        EXPECT_TRUE(e->GetIDText().IsEmpty());
        EXPECT_TRUE(e->GetMainGLObject()->GetIDText().IsEmpty());
    }
    EXPECT_TRUE(loose->GetIDText().IsEmpty());
    EXPECT_TRUE(m.Root()->GetIDText().IsEmpty());
}

TEST(ElementIDs, APortsHingePointTakesThePortsForm) {
    Mechanism m;
    Body3D* a = m.AddBody(L"x", L"A");
    HingePoint3D* hinge = m.AddHinge(a, L"P");
    Port3D* port = new Port3D(&m.model);
    // This link changes the hinge point's ID: it still belongs to body A, but is numbered under
    // Port0 and not as Body0\Hinge0.
    port->SetHingePoint(hinge);
    m.model.AppendPort(port);
    m.model.RenumberElementIDs();
    EXPECT_EQ(Text(port->GetIDText()), L"Port0");
    EXPECT_EQ(Text(hinge->GetIDText()), L"Port0\\Hinge0");
}

} // namespace
