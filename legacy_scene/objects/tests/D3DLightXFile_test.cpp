// Lights and geometry-file objects of the older scene kind: their blocks at
// each version and their elements against reference files, damaged
// sub-object blocks, bound cone values, renaming and the descriptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DGeometryFile.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DLine.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DSphere.h"
#include "legacy_scene/D3DXFile.h"
#include "legacy_scene/D3DXFileChildObject.h"

using legacy_test::BindTree;
using legacy_test::ExpectReference;
using legacy_test::ReadBlock;
using legacy_test::ReadXmlTree;
using legacy_test::TextOfTree;
using legacy_test::TwoRunManager;
using legacy_test::XmlOfTree;

namespace {

MyString Wide(const wchar_t* text) { return MyString(text); }

// World
//   robot.x (three sub-objects, the second with a bound colour)
//   one light of each type 0..4 (the spot's cone bound)
std::unique_ptr<D3DFrame> BuildScene(D3DScene* scene, PlotManager& manager) {
    // The returned pointer owns just the root. The file and the lights are made with a bare new
    // and handed root.get() as parent, which lists them as children in the order they are made and
    // takes them along when it goes. The indexes used later depend on that order: the file is
    // child 0 and the light of type t is child t + 1.
    auto root = std::make_unique<D3DFrame>(scene, nullptr);
    root->Name.AssignWide(L"World");
    D3DXFile* file = new D3DXFile(scene, root.get(), Wide(L"C:\\models\\robot.x"));
    file->NormalizeSize = 0;
    file->AsOneObject = 0;
    const wchar_t* parts[3] = {L"Base", L"Arm", L"Hand"};
    for (int i = 0; i < 3; ++i) {
        D3DXFileChildObject* part = file->AddChildObject(Wide(parts[i]));
        // Red differs per part, 0.1, 0.2 and 0.3, so parts that change places on the way through a
        // file change the written text.
        part->MeshColor.SetValues(0.1f * (i + 1), 0.5f, 1.0f);
        part->OverrideColor = i == 1 ? 1 : 0;
    }
    // Replaces Arm's constant red of 0.2 with a variable. It is the same part that has
    // OverrideColor set, so one sub-object carries both the flag and the binding.
    file->GetChildObject(1)->MeshColor.SetX(new D3DVariable(&manager, Wide(L"c")));
    for (int type = 0; type <= 4; ++type) {
        D3DLight* light = new D3DLight(scene, root.get());
        // The type is set before anything else because SetLightType also gives the light the
        // default name of its type and would replace a name assigned earlier.
        light->SetLightType(type);
        light->LightColor.SetValues(0.2f * type, 0.5f, 0.75f);
    }
    // Child 0 is the file and children 1 to 5 are the lights of type 0 to 4, so child 3 is the
    // light of type 2, the spot. An object added before the lights would shift this index and make
    // the cast or the cone settings hit the wrong object.
    D3DLight* spot = static_cast<D3DLight*>(root->GetChild(3));
    // The C++ literal holds one backslash, so the variable is called a\b. Umbra and penumbra are
    // bound while the linear attenuation is a constant, which puts both kinds of value into the
    // spot's block.
    spot->SetUmbra(new D3DVariable(&manager, Wide(L"a\\b")));
    spot->SetPenumbra(new D3DVariable(&manager, Wide(L"c")));
    spot->SetLinearAttenuation(new D3DValue(0.125f));
    return root;
}

std::string VersionName(double version) {
    std::string text = FormatLegacyFloat(version);
    // The point becomes an underscore so that the version can stand inside a file name: 3.1
    // printed as "3.1" gives "3_1" and the reference lights_file_3_1.txt.
    for (char& c : text)
        if (c == '.') c = '_';
    return text;
}

D3DXFile* FirstFile(D3DBasicObject& root) {
    // Looks at direct children and not below them. The kind is compared before the static_cast,
    // which does no check of its own, and a tree without a file gives null, so callers assert on
    // the result before using it.
    for (int i = 0; i < root.GetChildCount(); ++i)
        if (root.GetChild(i)->GetKind() == kD3DKindXFile) return static_cast<D3DXFile*>(root.GetChild(i));
    return nullptr;
}

std::wstring VariableName(const D3DValue* value) {
    MyString name;
    value->GetVariableName(name);
    // GetString may give null for an empty name, and building a std::wstring from null is
    // undefined, so null becomes an empty string. The return is a copy and stays valid after the
    // local name is gone.
    return name.GetString() ? name.GetString() : L"";
}

}  // namespace

TEST(D3DLightXFile, SceneWritesTheReferenceTextAtEachVersionAndReadsBack) {
    // The versions lie on both sides of 3.2, from which sub-objects are stored: 3.1 is below it,
    // 3.3 and 3.6 are above.
    for (double version : {3.1, 3.3, 3.6}) {
        // The manager and the scene are declared before the trees that point to them. Locals are
        // destroyed in reverse order, so both trees go first and do not outlive what they use.
        TwoRunManager runs;
        D3DScene scene;
        std::unique_ptr<D3DFrame> root = BuildScene(&scene, runs.manager);
        std::string text = TextOfTree(*root, version);
        ExpectReference(__FILE__, "lights_file_" + VersionName(version) + ".txt", text);

        // Starts at 0, so a reader that leaves the result alone fails the assertion below, which
        // stops the test before *again is used.
        int result = 0;
        std::unique_ptr<D3DBasicObject> again = ReadBlock(text, version, &scene, &result);
        ASSERT_EQ(1, result) << version;
        // Binds the tree that was read to the same manager as the original before it is written a
        // second time, so the two texts differ just where reading or writing lost something.
        BindTree(*again, runs.manager);
        // Comparing the two texts cannot show a setting that the version does not write at all,
        // since it is absent from both. The counts that follow check what the tree really holds.
        EXPECT_EQ(text, TextOfTree(*again, version)) << version;
        // One geometry file and five lights. The file itself is stored at 3.1 too; just its parts
        // are missing there.
        ASSERT_EQ(6, again->GetChildCount()) << version;
        D3DXFile* file = FirstFile(*again);
        ASSERT_NE(nullptr, file);
        // At 3.1 the three parts are not in the text, so the file comes back with none.
        // Sub-objects are also ordinary children of the file, which is why the next line expects
        // the same number from the other count.
        EXPECT_EQ(version >= 3.2 ? 3 : 0, file->GetChildObjectCount()) << version;
        EXPECT_EQ(version >= 3.2 ? 3 : 0, file->GetChildCount()) << version;
        if (version >= 3.2) {
            // Looking at the last part shows that the three were read to the end and kept their
            // order.
            EXPECT_STREQ(L"Hand", file->GetChildObject(2)->GetName().GetString());
        }
    }
}

TEST(D3DLightXFile, SceneWritesTheReferenceElementsAndReadsBack) {
    TwoRunManager runs;
    D3DScene scene;
    std::unique_ptr<D3DFrame> root = BuildScene(&scene, runs.manager);
    std::string xml = XmlOfTree(*root);
    ExpectReference(__FILE__, "lights_file.xml", xml);
    int result = 0;
    std::unique_ptr<D3DBasicObject> again = ReadXmlTree(xml, &scene, &result);
    ASSERT_EQ(1, result);
    BindTree(*again, runs.manager);
    EXPECT_EQ(xml, XmlOfTree(*again));
    D3DXFile* file = FirstFile(*again);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3, file->GetChildObjectCount());
    // BuildScene turned NormalizeSize off, and a new file has it on, so 0 can come just from the
    // element. ToCenter was left alone and must still have its default of 1.
    EXPECT_EQ(0, file->NormalizeSize);
    EXPECT_EQ(1, file->ToCenter);
    // Sub-object 1 is Arm, the one with the bound red; the binding must come back as a variable
    // with its name and not as a plain number.
    EXPECT_EQ(L"c", VariableName(file->GetChildObject(1)->MeshColor.GetX()));
}

TEST(D3DLightXFile, ConeValuesReadBackBoundFromTextAndXml) {
    D3DScene scene;
    // In the text form a bound value is a line with the word variable, the quoted name and the
    // last value, and a constant is a line with the word value. The same light is given below as
    // XML, with a bound range of 3 and a constant umbra of 0.25 in both.
    const std::string text =
        "D3DLight\nLightType\t2\nLightRange\nvariable\t\"a\\b\"\t3\nLightUmbra\nvalue\t0.25\nLightEnd\n"
        "ObjectName\t\"s\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    const std::string xml =
        "<Light><LightType>2</LightType><Range><VariableName>a\\b</VariableName><Value>3</Value></Range>"
        "<Umbra><Value>0.25</Value></Umbra><Name>s</Name></Light>";
    std::unique_ptr<D3DBasicObject> fromText = ReadBlock(text, 3.2, &scene);
    std::unique_ptr<D3DBasicObject> fromXml = ReadXmlTree(xml, &scene);
    for (D3DBasicObject* object : {fromText.get(), fromXml.get()}) {
        ASSERT_NE(nullptr, object);
        D3DLight* light = static_cast<D3DLight*>(object);
        EXPECT_EQ(2, light->GetLightType());
        EXPECT_STREQ(L"s", light->GetName().GetString());
        EXPECT_EQ(1, light->GetRange()->IsVariable());
        EXPECT_EQ(L"a\\b", VariableName(light->GetRange()));
        // Nothing has bound the variable to a manager here, so the 3 stored beside its name is the
        // value it gives.
        EXPECT_FLOAT_EQ(3.0f, light->GetRange()->GetValue());
        EXPECT_EQ(0, light->GetUmbra()->IsVariable());
        EXPECT_FLOAT_EQ(0.25f, light->GetUmbra()->GetValue());
        D3DValueList values;
        D3DObjectList objects;
        // The range is the one bound value of this light. The constant umbra is not listed, so a
        // single entry is expected although two values were read.
        EXPECT_EQ(1, light->CollectVariables(values, objects));
        EXPECT_EQ(1, values.GetCount());
    }
}

// Covers what depends on the light's type: default name, keys written and the two flags. The light
// object is reused and its state carries over from step to step, so the order of the blocks
// matters.
TEST(D3DLightXFile, LightTypesKeysAndFlags) {
    D3DScene scene;
    D3DLight light(&scene, nullptr);
    EXPECT_STREQ(L"Ambient Light", light.GetName().GetString());
    std::string ambient = TextOfTree(light, 3.2);
    // A new light has type 0, ambient, and neither form writes its attenuation. This holds for
    // writing alone: the table of blocks further down shows that an ambient light still reads an
    // attenuation key.
    EXPECT_EQ(std::string::npos, ambient.find("Attenuation"));
    EXPECT_EQ(std::string::npos, legacy_test::XmlOfTree(light).find("<Attenuation>"));

    light.SetLightType(1);
    std::string point = TextOfTree(light, 3.2);
    EXPECT_NE(std::string::npos, point.find("LightQuadraticAttenuation"));
    // A point light adds the attenuation keys but no range. The spot light below goes further and
    // also writes its cone.
    EXPECT_EQ(std::string::npos, point.find("LightRange"));
    // The assigned name is there to be lost: the next call sets the type to 2 and replaces "Mine"
    // with the type's default name.
    light.Name.AssignWide(L"Mine");
    light.SetLightType(2);
    EXPECT_STREQ(L"Spot Light", light.GetName().GetString());
    EXPECT_NE(std::string::npos, TextOfTree(light, 3.2).find("LightPenumbra"));

    // Type 7 stands for a number outside the known range, which counts as movable and rotatable.
    // It must stay the last row, because the checks after the loop use the light with type 7 and
    // the name left by type 4.
    struct Case {
        int type;
        int movable, rotatable;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}, {4, 1, 0}, {7, 1, 1}};
    for (const Case& c : cases) {
        light.SetLightType(c.type);
        EXPECT_EQ(c.movable, light.IsMovable()) << c.type;
        EXPECT_EQ(c.rotatable, light.IsRotatable()) << c.type;
        EXPECT_EQ(0, light.IsScalable()) << c.type;
    }
    // Setting type 7 gave the light no new name, so the one from type 4, the row before it, is
    // still there.
    EXPECT_STREQ(L"Parallel Point Light", light.GetName().GetString());
    // A type outside 0..4 writes its number in a record that reads; the
    // reader keeps the type it had for such a number.
    std::string odd = TextOfTree(light, 3.2);
    EXPECT_EQ(0u, odd.find("D3DLight\r\nLightType\t7\r\n"));
    int oddResult = 0;
    std::unique_ptr<D3DBasicObject> oddAgain = ReadBlock(odd, 3.2, &scene, &oddResult);
    EXPECT_EQ(1, oddResult);
    ASSERT_NE(nullptr, oddAgain);
    // The block says type 7, which the reader does not take over, so the new light stays at type
    // 0. The name comes from the ObjectName line instead, and so an ambient light ends up called
    // "Parallel Point Light".
    EXPECT_EQ(0, static_cast<D3DLight*>(oddAgain.get())->GetLightType());
    EXPECT_STREQ(L"Parallel Point Light", oddAgain->GetName().GetString());

    // One row per line under test, with the type, name, constant attenuation and range flag
    // expected afterwards. Values a row does not set must show the defaults: type 0, attenuation 1
    // and flag 1.
    struct Read {
        const char* name;
        std::string text;
        int type;
        const wchar_t* lightName;
        float constant;
        int range;
    } reads[] = {
        {"type 2 keeps the name", "LightType\t2\n", 2, L"s", 1.0f, 1},
        {"type 7 keeps the type", "LightType\t7\n", 0, L"s", 1.0f, 1},
        {"ambient reads attenuation", "LightConstantAttenuation\nvalue\t4\n", 0, L"s", 4.0f, 1},
        {"range flag", "LightColorRange\t0\n", 0, L"s", 1.0f, 0},
        {"a value that does not read keeps the flag, the keys after it read",
         "LightColorRange\tx\nLightType\t3\n", 3, L"s", 1.0f, 1},
    };
    for (const Read& r : reads) {
        // ObjectName comes after the light's own keys. A LightType line that gives the light its
        // default name is therefore followed by the stored name, and "s" stands in the end.
        std::string block = "D3DLight\n" + r.text + "LightEnd\nObjectName\t\"s\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
        std::unique_ptr<D3DBasicObject> object = ReadBlock(block, 3.2, &scene);
        ASSERT_NE(nullptr, object) << r.name;
        D3DLight* read = static_cast<D3DLight*>(object.get());
        EXPECT_EQ(r.type, read->GetLightType()) << r.name;
        EXPECT_STREQ(r.lightName, read->GetName().GetString()) << r.name;
        EXPECT_FLOAT_EQ(r.constant, read->GetConstantAttenuation()->GetValue()) << r.name;
        EXPECT_EQ(r.range, read->LightColorRange) << r.name;
    }

    // As in the text form, type 7 is not taken over. The colour flag is a word and not a number:
    // TRUE in capitals gives 1, while the text "1" is not accepted as true and gives 0, although
    // the flag was 1 before reading.
    struct Xml {
        const char* xml;
        int type;
        int range;
    } xmls[] = {
        {"<Light><LightType>7</LightType></Light>", 0, 1},
        {"<Light><LightType>3</LightType><LightColor><D3DColorRange>TRUE</D3DColorRange></LightColor></Light>", 3, 1},
        {"<Light><LightColor><D3DColorRange>1</D3DColorRange></LightColor></Light>", 0, 0},
    };
    for (const Xml& x : xmls) {
        std::unique_ptr<D3DBasicObject> object = ReadXmlTree(x.xml, &scene);
        ASSERT_NE(nullptr, object) << x.xml;
        EXPECT_EQ(x.type, static_cast<D3DLight*>(object.get())->GetLightType()) << x.xml;
        EXPECT_EQ(x.range, static_cast<D3DLight*>(object.get())->LightColorRange) << x.xml;
    }
}

// What is collected depends on the type as well: both values are bound, but for an ambient light
// the constant attenuation is listed and the range is not. It is listed even though this type does
// not write it.
TEST(D3DLightXFile, AmbientLightWithBoundAttenuationIsAnimated) {
    TwoRunManager runs;
    D3DScene scene;
    D3DLight light(&scene, nullptr);
    light.SetConstantAttenuation(new D3DVariable(&runs.manager, Wide(L"c")));
    light.SetRange(new D3DVariable(&runs.manager, Wide(L"c")));
    D3DValueList values;
    D3DObjectList objects;
    EXPECT_EQ(1, light.CollectVariables(values, objects));
    ASSERT_EQ(1, values.GetCount());
    // Compares pointers: the list refers to the light's own value object and not to a copy, so
    // whoever updates the list entry updates the light.
    EXPECT_EQ(light.GetConstantAttenuation(), values[0]);
}

TEST(D3DLightXFile, DamagedSubObjectBlocksGiveZeroAndChangeNothingOrReadThoseHeld) {
    // One complete sub-object block without a keyword of its own, ending with its own
    // BasicObjectEnd. The tail holds the lines that close the file object around it.
    std::string sub = "ScaleValue\nvalue\t1\nvalue\t1\nvalue\t1\nMeshEnd\nObjectName\t\"p\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    std::string tail = "XFileEnd\nMeshEnd\nObjectName\t\"f\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    // A wrong count is harmless as long as the closing lines are there, while lines that run out
    // give 0. In "block cut short" the second block keeps 20 characters: the ScaleValue line with
    // 11, one value line with 8 and the first letter of the next. The first block is whole, yet
    // the result is 0 and its sub-object is not kept.
    struct Case {
        const char* name;
        std::string text;
        int result;
        int subObjects;
    } cases[] = {
        {"two announced, two held", "D3DXFile\nXFileChildObjectNumber\t2\n" + sub + sub + tail, 1, 2},
        // A count beyond the blocks present or one that does not read: the
        // blocks present are read.
        {"more announced than held", "D3DXFile\nXFileChildObjectNumber\t3\n" + sub + sub + tail, 1, 2},
        {"huge count", "D3DXFile\nXFileChildObjectNumber\t2147483647\n" + sub + tail, 1, 1},
        {"negative count", "D3DXFile\nXFileChildObjectNumber\t-2\n" + sub + tail, 1, 1},
        {"huge count and the end of the lines", "D3DXFile\nXFileChildObjectNumber\t2147483647\n" + sub, 0, 0},
        {"block cut short", "D3DXFile\nXFileChildObjectNumber\t2\n" + sub + sub.substr(0, 20), 0, 0},
        {"end of the file missing", "D3DXFile\nXFileChildObjectNumber\t1\n" + sub + "XFileEnd\nMeshEnd\n", 0, 0},
        {"a value that does not read keeps the sub-objects after it",
         "D3DXFile\nFromDisk\tx\nXFileChildObjectNumber\t1\n" + sub + tail, 1, 1},
    };
    for (const Case& c : cases) {
        // A new scene and parent for each row, with one file already present, so that leftovers of
        // a failed read show up as a count above 1.
        D3DScene scene;
        D3DFrame parent(&scene, nullptr);
        D3DXFile* existing = new D3DXFile(&scene, &parent, Wide(L"old.x"));
        existing->AddChildObject(Wide(L"Kept"));
        LegacyTextReader in(c.text);
        D3DBasicObject* child = parent.ReadChildFromText(in, 3.2);
        EXPECT_EQ(c.result == 1, child != nullptr) << c.name;
        // Success adds one object beside the existing one. After a failure the parent holds just
        // what it had before, so the partly read object is gone.
        EXPECT_EQ(c.result ? 2 : 1, parent.GetChildCount()) << c.name;
        if (child) {
            EXPECT_EQ(c.subObjects, static_cast<D3DXFile*>(child)->GetChildObjectCount()) << c.name;
        }

        // Into the existing object: its sub-object stays, none is added.
        LegacyTextReader again(c.text);
        std::string keyword;
        // ReadText begins behind the object's keyword. ReadChildFromText consumes that line itself
        // to choose the kind, so the direct call here must read past it first.
        again.ReadLine(keyword);
        EXPECT_EQ(c.result, existing->ReadText(again, 3.2)) << c.name;
        // Reading into an object that has sub-objects adds to them and does not replace them: with
        // two in the text the count goes from 1 to 3. A failed read takes back those it had
        // already added and leaves 1.
        EXPECT_EQ(c.result ? 1 + c.subObjects : 1, existing->GetChildObjectCount()) << c.name;
        EXPECT_EQ(existing->GetChildObjectCount(), existing->GetChildCount()) << c.name;
        EXPECT_STREQ(L"Kept", existing->GetChildObject(0)->GetName().GetString()) << c.name;
    }
}

TEST(D3DLightXFile, FileOptionsNamesAndSubObjects) {
    D3DScene scene;
    // Three places in this XML could stand for a sub-object, but the list ends up with two: an
    // unnamed one at index 0 and "n" at index 1.
    std::unique_ptr<D3DBasicObject> fromXml =
        ReadXmlTree("<File><Filename>a.x</Filename><ChildObject/><ChildObject><FileChild><Name>n</Name>"
                    "<OverrideColor>true</OverrideColor></FileChild></ChildObject><Childs><FileChild/></Childs></File>",
                    &scene);
    ASSERT_NE(nullptr, fromXml);
    D3DXFile* file = static_cast<D3DXFile*>(fromXml.get());
    // None of these options has an element in the XML, so the three ones are the defaults of a new
    // file.
    EXPECT_EQ(1, file->NormalizeSize);
    EXPECT_EQ(1, file->ToCenter);
    EXPECT_EQ(1, file->FromDisk);
    ASSERT_EQ(2, file->GetChildObjectCount());
    EXPECT_EQ(0, file->GetChildObject(0)->OverrideColor);
    EXPECT_STREQ(L"n", file->GetChildObject(1)->GetName().GetString());
    EXPECT_EQ(1, file->GetChildObject(1)->OverrideColor);

    // A sub-object keeps its name; deleting one leaves the list.
    file->GetChildObject(0)->SetName(Wide(L"other"));
    // The unnamed sub-object is still unnamed after SetName, so the call leaves the name as it
    // was.
    EXPECT_TRUE(file->GetChildObject(0)->GetName().IsEmpty());
    // Deleting through the general child list must also drop the entry in the sub-object list, or
    // that list would keep a pointer to a freed object. "n" then moves from index 1 to index 0.
    file->DeleteChild(file->GetChildObject(0));
    EXPECT_EQ(1, file->GetChildObjectCount());
    EXPECT_EQ(1, file->GetChildObject(0)->UpdateObject());

    // XML stores the option as a word, and 2 does not count as true although it is not zero.
    file->NormalizeSize = 2;
    EXPECT_NE(std::string::npos, XmlOfTree(*file).find("<NormalizeSize>false</NormalizeSize>"));
    std::string at30 = TextOfTree(*file, 3.0);
    // Version 3.0 stores the name and FromDisk and goes straight to XFileEnd. The sub-object still
    // in the file is not mentioned there.
    EXPECT_EQ(0u, at30.find("D3DXFile\r\nXFileName\t\"a.x\"\r\nFromDisk\t1\r\nXFileEnd\r\n"));

    D3DFileNameList names;
    file->CollectFileNames(names);
    ASSERT_EQ(1, names.GetCount());
    EXPECT_STREQ(L"a.x", names[0]->GetString());
    // The list holds pointers to strings that the caller has to free, and DeleteAll does that. It
    // also empties the list, so the 0 below comes from the second call: a file with FromDisk off
    // reports no name.
    names.DeleteAll();
    file->FromDisk = 0;
    file->CollectFileNames(names);
    EXPECT_EQ(0, names.GetCount());
}

TEST(D3DLightXFile, GeometryRecordsAreSharedAndCounted) {
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    D3DXFile* a = new D3DXFile(&scene, &root, Wide(L"robot.x"));
    D3DXFile* b = new D3DXFile(&scene, &root, Wide(L"robot.x"));
    D3DGeometryFile* shared = a->GetGeometryFile();
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, b->GetGeometryFile());
    EXPECT_EQ(shared, a->GetGeometryFile());
    // The count follows the objects and not the calls: a asked twice and b once, which makes 2.
    EXPECT_EQ(2, shared->GetUseCount());
    EXPECT_EQ(1, scene.GetGeometryFileCount());
    // Changing the name gives up b's share at once, while a record for "other.x" is not made
    // before someone asks for it. That is why the scene holds no record at all once a is deleted
    // below.
    b->SetFileName(Wide(L"other.x"));
    EXPECT_EQ(1, shared->GetUseCount());
    root.DeleteChild(a);
    // a was the last user, so deleting it removed the record from the scene. From here on shared
    // must not be used.
    EXPECT_EQ(0, scene.GetGeometryFileCount());
    // This record was never handed out by the scene and lives on the stack. Releasing it must
    // leave it alone: its count does not drop below 0, and deleting it would be an error.
    D3DGeometryFile stranger(Wide(L"x"));
    scene.ReleaseGeometryFile(&stranger, 1);
    EXPECT_EQ(0, stranger.GetUseCount());
}

TEST(D3DLightXFile, RenamingReachesEveryBoundValue) {
    TwoRunManager runs;
    D3DScene scene;
    // No manager is given, since renaming works on names and needs no data behind them.
    auto bound = [&](const wchar_t* name) { return new D3DVariable(nullptr, Wide(name)); };
    // build makes an object under the given parent, and names reads its variables back in the same
    // order as expected. A new bound value has to be added at the same position in all three.
    struct Case {
        const char* name;
        std::function<D3DBasicObject*(D3DBasicObject*)> build;
        std::function<std::vector<std::wstring>(D3DBasicObject*)> names;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"light",
         [&](D3DBasicObject* parent) {
             D3DLight* light = new D3DLight(&scene, parent);
             light->SetLightType(2);
             light->LightColor.SetX(bound(L"m\\r"));
             light->LightColorMultipliers.SetY(bound(L"m\\g"));
             // "mm" begins with the old name but is a different one. The rename compares the whole
             // part before the backslash, so m\r becomes n\r and a bare m becomes n, while mm\b
             // stays.
             light->LightColorOffsets.SetZ(bound(L"mm\\b"));
             light->SetConstantAttenuation(bound(L"m\\k"));
             light->SetQuadraticAttenuation(bound(L"m"));
             light->SetRange(bound(L"m\\range"));
             light->SetPenumbra(bound(L"m\\p"));
             light->Position.SetX(bound(L"m\\x"));
             return light;
         },
         [](D3DBasicObject* o) {
             D3DLight* l = static_cast<D3DLight*>(o);
             return std::vector<std::wstring>{VariableName(l->LightColor.GetX()),
                                              VariableName(l->LightColorMultipliers.GetY()),
                                              VariableName(l->LightColorOffsets.GetZ()),
                                              VariableName(l->GetConstantAttenuation()),
                                              VariableName(l->GetQuadraticAttenuation()),
                                              VariableName(l->GetRange()),
                                              VariableName(l->GetPenumbra()),
                                              VariableName(l->Position.GetX())};
         },
         {L"n\\r", L"n\\g", L"mm\\b", L"n\\k", L"n", L"n\\range", L"n\\p", L"n\\x"}},
        {"frame",
         [&](D3DBasicObject* parent) {
             D3DFrame* frame = new D3DFrame(&scene, parent);
             frame->ScaleValue().SetZ(bound(L"m\\s"));
             return frame;
         },
         [](D3DBasicObject* o) {
             return std::vector<std::wstring>{VariableName(static_cast<D3DFrame*>(o)->ScaleValue().GetZ())};
         },
         {L"n\\s"}},
        {"mesh",
         [&](D3DBasicObject* parent) {
             D3DLine* line = new D3DLine(&scene, parent);
             line->ScaleValue.SetX(bound(L"m\\sx"));
             line->MeshColor.SetY(bound(L"m\\cy"));
             line->TextureTransparentColor.SetZ(bound(L"m\\t"));
             line->MaterialEmissiveColor.SetX(bound(L"m\\e"));
             line->EndPosition.SetZ(bound(L"m\\end"));
             return line;
         },
         [](D3DBasicObject* o) {
             D3DLine* l = static_cast<D3DLine*>(o);
             return std::vector<std::wstring>{VariableName(l->ScaleValue.GetX()), VariableName(l->MeshColor.GetY()),
                                              VariableName(l->TextureTransparentColor.GetZ()),
                                              VariableName(l->MaterialEmissiveColor.GetX()),
                                              VariableName(l->EndPosition.GetZ())};
         },
         {L"n\\sx", L"n\\cy", L"n\\t", L"n\\e", L"n\\end"}},
    };
    for (const Case& c : cases) {
        D3DFrame root(&scene, nullptr);
        D3DBasicObject* object = c.build(&root);
        // Called on the root and not on the object, so the row also shows that renaming goes down
        // to the children.
        root.RenameVariables(Wide(L"m"), Wide(L"n"));
        EXPECT_EQ(c.expected, c.names(object)) << c.name;
    }
}

TEST(D3DLightXFile, DescriptionsEqualTheirTexts) {
    TwoRunManager runs;
    D3DScene scene;
    D3DLight spot(&scene, nullptr);
    spot.SetLightType(2);
    spot.SetUmbra(new D3DVariable(&runs.manager, Wide(L"c")));
    spot.GetUmbra()->UpdateToLastPoint();
    // Filled beforehand to show that GetDescription replaces the text and does not append to it.
    MyString text(L"old");
    spot.GetDescription(text);
    // A bound value is shown with its variable's name before the number, as in the umbra line; the
    // constant penumbra shows its number alone.
    EXPECT_STREQ(L"Light\r\nLight Type :Spot\r\nColor :\r\n\tRed : \t0.6\r\n\tGreen : \t0.6\r\n\tBlue : \t0.6"
                 L"\r\n\r\nAttenuation :\r\n\tConstant : \t1\r\n\tLinear : \t\t0\r\n\tQuadratic : \t0\r\n\r\n"
                 L"\r\nRange : \t\t256\r\nUmbra : c\t\t0.5\r\nPenumbra : \t0.5",
                 text.GetString());
    D3DLight ambient(&scene, nullptr);
    ambient.GetDescription(text);
    // For an ambient light the description ends after the colour, without attenuation, range or
    // cone.
    EXPECT_STREQ(L"Light\r\nLight Type :Ambient\r\nColor :\r\n\tRed : \t0.6\r\n\tGreen : \t0.6\r\n\tBlue : \t0.6\r\n\r\n",
                 text.GetString());

    D3DXFile file(&scene, nullptr, Wide(L"robot.x"));
    D3DXFileChildObject* part = file.AddChildObject(Wide(L"Arm"));
    file.GetDescription(text);
    // A find result of 0 means the description starts with this text; what follows is not
    // compared.
    EXPECT_EQ(0u, std::wstring(text.GetString()).find(L"X-File: robot.x\r\nObject Name: 3D File\r\n\r\n\r\nColor :"));
    part->GetDescription(text);
    EXPECT_EQ(0u, std::wstring(text.GetString()).find(L"X-File SubObject: Arm\r\nObject Name: Arm\r\n\r\n\r\nColor :"));
}
