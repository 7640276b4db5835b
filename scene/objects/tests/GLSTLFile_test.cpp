// 3D-file objects: the reader chosen by extension, the file found by relative,
// absolute, backslash and wrong-case names, readers shared through the
// caches (also by eight threads at once), reloads and failures, and both XML
// forms and the keyword text against golden files; the first drawing loads
// the file also with two windows; the view test of STL meshes.
#include "scene/GLSTLFile.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DXFile.h"
#include "legacy_scene/LegacyText.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLCLWOReader.h"
#include "scene/GLCamera.h"
#include "scene/GLDXFReader.h"
#include "scene/GLManager.h"
#include "scene/GLSTL3DReader.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDCWindows.h"
#include "scene/GeometryReaderCache.h"
#include "testing/GlDisplayTest.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

#include "GoldenText.h"

namespace {

using scene_test::ExpectGolden;

// Two facets: a unit square in z = 0 split along its diagonal, its box
// (0, 0, 0)-(2, 1, 0) before preparation.
const char kSquareStl[] =
    "solid square\n"
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 2 0 0\n   vertex 2 1 0\n  endloop\n endfacet\n"
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 2 1 0\n   vertex 0 1 0\n  endloop\n endfacet\n"
    "endsolid square\n";

// The geometry files of the readers' own tests.
std::string ReaderFixture(const char* name) {
    return testing_support::TestDataFile(__FILE__, std::string("../../../files/tests/data/") + name);
}

MyString Wide(const std::string& text) { return MyString(platform::Utf8ToWide(text).c_str()); }

// In the triangle lists or, once drawn, the vertex arrays.
int TriangleCount(const GLMesh& mesh) {
    int count = 0;
    for (int i = 0; i < mesh.GetSurfaceCount(); ++i)
        count += mesh.GetSurface(i)->GetCount() + mesh.GetSurface(i)->ArrayTriangleCount;
    return count;
}

// A scene saved in a folder holding an STL, an LWO and a DXF file, a text
// file and a file of the unsupported X kind.
struct SceneFolder {
    SceneFolder() {
        folder.write("part.stl", kSquareStl);
        folder.write("Wheel.STL", kSquareStl);
        std::filesystem::copy_file(ReaderFixture("lwo_two_surfaces.lwo"), folder.file("model.lwo"));
        std::filesystem::copy_file(ReaderFixture("dxf_faces.dxf"), folder.file("plan.dxf"));
        folder.write("notes.txt", kSquareStl);
        folder.write("ship.x", "xof 0302txt 0032\n");
        scene.SetFilePath(Wide(folder.file("scene.xml")));
    }
    testing_support::TempDir folder;
    GLScene scene;
};

} // namespace

TEST(GLSTLFileTest, ReaderByExtensionAndFileFoundByEveryFormOfItsName) {
    SceneFolder f;
    const std::string absolute = f.folder.file("part.stl");
    std::string backslashed = absolute;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    struct Case {
        std::string name;
        int kind;
        int triangles; // -1: some
    } cases[] = {
        {"part.stl", GLSTLFile::kSTL, 2},
        {absolute, GLSTLFile::kSTL, 2},
        {"C:" + backslashed, GLSTLFile::kSTL, 2},
        {"D:\\old\\models\\PART.stl", GLSTLFile::kSTL, 2},
        {"wheel.stl", GLSTLFile::kSTL, 2}, // upper-case extension on disk
        {"model.lwo", GLSTLFile::kLWO, -1},
        {"PLAN.DXF", GLSTLFile::kDXF, -1},
        {"notes.txt", GLSTLFile::kNothing, 0},
        {"ship.x", GLSTLFile::kNothing, 0},
        {"", GLSTLFile::kNothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLSTLFile object(&f.scene, nullptr);
        object.SetFileName(Wide(c.name));
        object.LoadFile(0);
        EXPECT_EQ(c.kind, object.GetLoadedFileKind());
        if (c.triangles >= 0)
            EXPECT_EQ(c.triangles, TriangleCount(object));
        else
            EXPECT_GT(TriangleCount(object), 0);
        EXPECT_EQ(c.kind == GLSTLFile::kSTL, object.GetSTLReader() != nullptr);
        EXPECT_EQ(c.kind == GLSTLFile::kLWO, object.GetLWOReader() != nullptr);
        EXPECT_EQ(c.kind == GLSTLFile::kDXF, object.GetDXFReader() != nullptr);
    }
}

TEST(GLSTLFileTest, StlFacetsBecomeOneSurfaceWithThePreparedBox) {
    SceneFolder f;
    struct Case {
        int normalise, centre;
        double box[6];
    } cases[] = {
        {1, 0, {0, 0, 0, 1, 0.5, 0}},
        {1, 1, {-0.5, -0.25, 0, 0.5, 0.25, 0}},
        {0, 0, {0, 0, 0, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalise * 10 + c.centre);
        GLSTLFile object(&f.scene, nullptr);
        object.SetFileName(MyString(L"part.stl"));
        object.NormalizeMesh = c.normalise;
        object.ToCenter = c.centre;
        object.LoadFile(0);
        ASSERT_EQ(1, object.GetSurfaceCount());
        const GLSurface& surface = *object.GetSurface(0);
        ASSERT_EQ(2, surface.GetCount());
        double box[6];
        ASSERT_EQ(1, object.GetBoundingBox(box));
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(c.box[i], box[i]) << i;
        // The second facet: corners 3, 4, 5 with the facet's normal at each.
        const GLTriangle& t = surface[1];
        EXPECT_DOUBLE_EQ(c.box[3], t.Vertices[1][0]);
        EXPECT_DOUBLE_EQ(c.box[4], t.Vertices[1][1]);
        EXPECT_DOUBLE_EQ(c.box[0], t.Vertices[2][0]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(1.0, t.Normals[k][2]);
            EXPECT_EQ(0.0, t.TexCoords[k][0]);
        }
    }
}

TEST(GLSTLFileTest, ObjectsShareReadersByPathAndFlags) {
    SceneFolder f;
    auto& cache = STLReaderCache();
    const int before = cache.GetCount();
    auto* first = new GLSTLFile(&f.scene, nullptr);
    auto* second = new GLSTLFile(&f.scene, nullptr);
    auto* other = new GLSTLFile(&f.scene, nullptr);
    for (GLSTLFile* o : {first, second, other}) {
        o->SetFileName(MyString(L"part.stl"));
        if (o == other) o->NormalizeMesh = 0;
        o->LoadFile(0);
    }
    GLSTL3DReader* shared = first->GetSTLReader();
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, second->GetSTLReader());
    EXPECT_EQ(2, cache.GetReferenceCount(shared));
    // Other flags, other geometry: an entry of its own.
    ASSERT_NE(nullptr, other->GetSTLReader());
    EXPECT_NE(shared, other->GetSTLReader());
    EXPECT_EQ(before + 2, cache.GetCount());
    double a[6], b[6];
    first->GetBoundingBox(a);
    other->GetBoundingBox(b);
    EXPECT_EQ(1.0, a[3]);
    EXPECT_EQ(2.0, b[3]);

    // A loaded object does not load again; a reload of the same file with the
    // same flags keeps one shared reader.
    first->LoadFile(0);
    EXPECT_EQ(2, cache.GetReferenceCount(shared));
    first->ReleaseGLResources();
    EXPECT_EQ(first->GetSTLReader(), second->GetSTLReader());
    EXPECT_EQ(2, cache.GetReferenceCount(second->GetSTLReader()));

    // Reloading as an LWO file leaves the STL reader without this holder.
    GLSTL3DReader* stl = second->GetSTLReader();
    second->SetFileName(MyString(L"model.lwo"));
    second->ReleaseGLResources();
    EXPECT_EQ(GLSTLFile::kLWO, second->GetLoadedFileKind());
    EXPECT_EQ(nullptr, second->GetSTLReader());
    EXPECT_EQ(1, cache.GetReferenceCount(stl));

    delete first;
    EXPECT_EQ(0, cache.GetReferenceCount(stl));
    delete other;
    EXPECT_EQ(before, cache.GetCount());
    const int lwo = LWOReaderCache().GetCount();
    delete second;
    EXPECT_EQ(lwo - 1, LWOReaderCache().GetCount());
}

TEST(GLSTLFileTest, MissingFilesAndOtherKinds) {
    SceneFolder f;
    // A missing STL file keeps no reader and is looked for at every load, so
    // a file that appears later is found.
    GLSTLFile late(&f.scene, nullptr);
    late.SetFileName(MyString(L"late.stl"));
    const int stlEntries = STLReaderCache().GetCount();
    late.LoadFile(0);
    EXPECT_EQ(GLSTLFile::kNothing, late.GetLoadedFileKind());
    EXPECT_EQ(stlEntries, STLReaderCache().GetCount());
    f.folder.write("late.stl", kSquareStl);
    late.LoadFile(0);
    EXPECT_EQ(GLSTLFile::kSTL, late.GetLoadedFileKind());
    EXPECT_EQ(2, TriangleCount(late));

    // A missing LWO or DXF file is kept as an empty reader: nothing drawn and
    // nothing read again until a reload. The reader's error is logged and
    // shown once, by the load that made the entry.
    testing_support::LogCapture log;
    for (const wchar_t* name : {L"gone.lwo", L"gone.dxf", L"gone.dxf"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        GLSTLFile object(&f.scene, nullptr);
        GLSTLFile sharing(&f.scene, nullptr);
        for (GLSTLFile* o : {&object, &sharing}) {
            o->SetFileName(MyString(name));
            o->LoadFile(0);
            EXPECT_NE(GLSTLFile::kNothing, o->GetLoadedFileKind());
            EXPECT_EQ(0, TriangleCount(*o));
        }
    }
    ASSERT_EQ(3u, log.texts().size());
    EXPECT_NE(std::wstring::npos, log.texts()[0].find(L"gone.lwo"));
    EXPECT_NE(std::wstring::npos, std::wstring(f.scene.GetMessageText().GetString()).find(L"gone.dxf"));
}

// An STL file that cannot be read draws nothing and says so: logged as an
// error and shown as the scene's message once, however often the drawings
// look for it again, and again once a name that read fails.
TEST(GLSTLFileTest, AnSTLFileThatCannotBeReadIsToldOnce) {
    SceneFolder f;
    auto binary = [](unsigned count, int facets) {
        std::string bytes(80, '\0');
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
        bytes.append(static_cast<size_t>(facets) * 50, '\0');
        return bytes;
    };
    std::string cut = binary(4, 4);
    cut.resize(cut.size() - 20);
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;  // empty: no such file
    } cases[] = {
        {"missing", "absent.stl", ""},
        {"binary, cut short", "cut.stl", cut},
        {"binary, a count past the file", "huge.stl", binary(0xFFFFFFF0u, 4)},
        {"text, its only facet broken off", "broken.stl",
         "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) f.folder.write(c.name, c.bytes);
        testing_support::LogCapture log;
        f.scene.ShowMessage(MyString(L""));
        GLSTLFile object(&f.scene, nullptr);
        object.SetFileName(MyString(platform::Utf8ToWide(c.name).c_str()));
        for (int load = 0; load < 3; ++load)
            object.LoadFile(0);
        EXPECT_EQ(GLSTLFile::kNothing, object.GetLoadedFileKind());
        EXPECT_EQ(0, TriangleCount(object));
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_EQ(platform::LogLevel::Error, log.lines()[0].level);
        const std::wstring told = log.texts()[0];
        EXPECT_NE(std::wstring::npos, told.find(L"The STL file cannot be read: "));
        EXPECT_NE(std::wstring::npos, told.find(platform::Utf8ToWide(c.name)));
        EXPECT_EQ(told, f.scene.GetMessageText().GetString());

        // Mended, it reads; broken again, it is told again.
        f.folder.write(c.name, kSquareStl);
        object.ReleaseGLResources();
        EXPECT_EQ(GLSTLFile::kSTL, object.GetLoadedFileKind());
        EXPECT_EQ(2, TriangleCount(object));
        std::filesystem::remove(f.folder.file(c.name));
        object.ReleaseGLResources();
        object.LoadFile(0);
        EXPECT_EQ(2u, log.lines().size());
    }
}

// A file whose extension is none of the kinds read (an STL file named
// .txt, a name without extension, one that does not exist) loads nothing
// and is told once, as an unreadable STL file is; a name that reads in
// between lets the same name be told again.
TEST(GLSTLFileTest, AFileOfNoKindReadIsToldOnce) {
    SceneFolder f;
    for (const char* name : {"notes.txt", "ship.x", "part", "absent.obj"}) {
        SCOPED_TRACE(name);
        testing_support::LogCapture log;
        f.scene.ShowMessage(MyString(L""));
        GLSTLFile object(&f.scene, nullptr);
        object.SetFileName(MyString(platform::Utf8ToWide(name).c_str()));
        for (int load = 0; load < 3; ++load)
            object.LoadFile(0);
        EXPECT_EQ(GLSTLFile::kNothing, object.GetLoadedFileKind());
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_EQ(platform::LogLevel::Error, log.lines()[0].level);
        const std::wstring told = log.texts()[0];
        EXPECT_EQ(0u, told.find(L"The 3D file is of no kind that can be read (STL, DXF or LWO): ")) << told;
        EXPECT_NE(std::wstring::npos, told.find(platform::Utf8ToWide(name)));
        EXPECT_EQ(told, f.scene.GetMessageText().GetString());

        for (const char* good : {"model.lwo", "plan.dxf", "part.stl"}) {
            object.SetFileName(MyString(platform::Utf8ToWide(good).c_str()));
            object.LoadFile(1);
            EXPECT_NE(GLSTLFile::kNothing, object.GetLoadedFileKind()) << good;
            object.SetFileName(MyString(platform::Utf8ToWide(name).c_str()));
            object.LoadFile(1);
        }
        EXPECT_EQ(4u, log.lines().size());
    }
}

TEST(GLSTLFileTest, EightThreadsLoadingAndReleasingShareOneReaderPerFileAndFlags) {
    SceneFolder f;
    const MyString path = Wide(f.folder.file("part.stl"));
    const int stlEntries = STLReaderCache().GetCount();
    const int lwoEntries = LWOReaderCache().GetCount();
    constexpr int kThreads = 8;
    constexpr int kRounds = 20;
    // Each round every thread loads the file (flags by the thread's parity)
    // and holds it until all have loaded; then all let go.
    std::barrier loaded(kThreads), released(kThreads);
    std::vector<const void*> readers(static_cast<size_t>(kThreads) * kRounds);
    std::vector<int> counts(readers.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Objects of no scene, as plots of their own would have.
                auto* object = new GLSTLFile(nullptr, nullptr);
                object->SetFileName(path);
                object->NormalizeMesh = t % 2;
                object->LoadFile(0);
                auto* lwo = new GLSTLFile(nullptr, nullptr);
                lwo->SetFileName(Wide(ReaderFixture("lwo_two_surfaces.lwo")));
                lwo->LoadFile(0);
                const size_t at = static_cast<size_t>(round) * kThreads + t;
                readers[at] = object->GetSTLReader();
                counts[at] = TriangleCount(*object) + 10 * TriangleCount(*lwo);
                loaded.arrive_and_wait();
                delete object;
                delete lwo;
                released.arrive_and_wait();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int round = 0; round < kRounds; ++round) {
        for (int t = 0; t < kThreads; ++t) {
            const size_t at = static_cast<size_t>(round) * kThreads + t;
            ASSERT_NE(nullptr, readers[at]);
            // One reader for each parity in a round, two in all.
            EXPECT_EQ(readers[static_cast<size_t>(round) * kThreads + t % 2], readers[at]);
            EXPECT_EQ(counts[0], counts[at]);
        }
        EXPECT_NE(readers[static_cast<size_t>(round) * kThreads], readers[static_cast<size_t>(round) * kThreads + 1]);
    }
    EXPECT_EQ(32, counts[0]);
    EXPECT_EQ(stlEntries, STLReaderCache().GetCount());
    EXPECT_EQ(lwoEntries, LWOReaderCache().GetCount());
}

TEST(GLSTLFileXmlTest, NamesAreWrittenRelativeToTheSceneOrTheFilesFolder) {
    SceneFolder f;
    testing_support::TempDir elsewhere;
    elsewhere.write("far.stl", kSquareStl);
    struct Case {
        std::string stored;
        std::string written;
    } cases[] = {
        {"part.stl", "part.stl"},
        {f.folder.file("part.stl"), "part.stl"},
        {"C:\\models\\PART.STL", "part.stl"},
        {elsewhere.file("far.stl"), elsewhere.file("far.stl")},
        // Found nowhere: kept as stored, folder and all.
        {"C:\\gone\\lost.stl", "C:\\gone\\lost.stl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GLSTLFile object(&f.scene, nullptr);
        object.SetFileName(Wide(c.stored));
        const std::wstring current =
            scene_test::ElementText(L"STLFile3D", [&](MyString& t, int& d) { object.WriteXML(t, d); });
        const std::wstring older =
            scene_test::ElementText(L"File", [&](MyString& t, int& d) { object.WriteXMLOld(t, d); });
        const std::wstring cdata = L"<![CDATA[" + platform::Utf8ToWide(c.written) + L"]]>";
        EXPECT_NE(std::wstring::npos, current.find(L"<FileName>" + cdata)) << platform::WideToUtf8(current);
        EXPECT_NE(std::wstring::npos, older.find(L"<Filename>" + cdata)) << platform::WideToUtf8(older);
        // The stored name stays as it was.
        EXPECT_EQ(platform::Utf8ToWide(c.stored), object.GetFileName().GetString());
    }
}

TEST(GLSTLFileXmlTest, BothFormsAndTheKeywordTextMatchTheirGoldenFilesAndReadBack) {
    GLSTLFile object(nullptr, nullptr);
    object.SetFileName(MyString(L"C:\\models\\wheel & axle.stl"));
    object.NormalizeMesh = 0;
    object.ToCenter = 1;
    object.SmoothNormals = 1;
    object.ShowInnerSide = 0;
    object.Tesselate = 1;
    object.GetColorValue().SetValues(0.25, 0.5, 0.75, 1);
    const std::wstring current =
        scene_test::ElementText(L"STLFile3D", [&](MyString& t, int& d) { object.WriteXML(t, d); });
    const std::wstring older = scene_test::ElementText(L"File", [&](MyString& t, int& d) { object.WriteXMLOld(t, d); });
    ExpectGolden("stlfile_current.xml", current);
    ExpectGolden("stlfile_older.xml", older);
    MyString text;
    GLObjectList list;
    object.WriteD3DText(text, MyString(L""), 1, &list, nullptr);
    ExpectGolden("stlfile_legacy.txt", text.GetString());
    // The older scene kind reads the block back.
    LegacyTextReader in(platform::WideToUtf8(text.GetString()));
    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    auto* file = dynamic_cast<D3DXFile*>(holder.ReadChildFromText(in, 3.2));
    ASSERT_NE(nullptr, file);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_STREQ(L"C:\\models\\wheel & axle.stl", file->XFileName.GetString());
    EXPECT_EQ(0, file->NormalizeSize);
    EXPECT_EQ(1, file->ToCenter);
    EXPECT_STREQ(L"3D-File", file->GetName().GetString());

    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "older form" : "current form");
        scene_test::ParsedXml xml(old ? older : current);
        ASSERT_TRUE(xml.Loaded());
        GLSTLFile back(nullptr, nullptr);
        ASSERT_EQ(1, old ? back.ReadXMLOld(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root()));
        EXPECT_STREQ(L"C:\\models\\wheel & axle.stl", back.GetFileName().GetString());
        EXPECT_EQ(0, back.NormalizeMesh);
        EXPECT_EQ(1, back.ToCenter);
        EXPECT_EQ(1, back.SmoothNormals);
        EXPECT_EQ(0, back.ShowInnerSide);
        EXPECT_EQ(1, back.Tesselate);
        EXPECT_EQ(0.5, back.GetColorValue().GetGreen()->GetValue());
        const std::wstring again =
            old ? scene_test::ElementText(L"File", [&](MyString& t, int& d) { back.WriteXMLOld(t, d); })
                : scene_test::ElementText(L"STLFile3D", [&](MyString& t, int& d) { back.WriteXML(t, d); });
        EXPECT_EQ(old ? older : current, again);
    }
    GLSTLFile none(nullptr, nullptr);
    EXPECT_EQ(0, none.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, none.ReadXMLOld(nullptr, nullptr));
    EXPECT_STREQ(L"3D-File", none.GetNameText().GetString());
}

TEST(GLSTLFileXmlTest, ToCenterOfOlderVersionsAndKeysMissingFromOlderFiles) {
    // ToCenter stored as true with NormalizeMesh false.
    struct Case {
        const wchar_t* version;
        bool old;
        int toCenter;
    } cases[] = {
        {L"4.3.1", false, 0}, {L"4.2.5", false, 1}, {L"4.4.0", false, 1}, {L"", false, 1},
        {L"4.3.1", true, 0},  {L"4.2.5", true, 0},  {L"4.3.2", true, 1},  {L"", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.version) + (c.old ? " older" : " current"));
        GLScene scene;
        scene.SetVersionText(c.version);
        const std::wstring xml =
            c.old ? L"<File><Filename>a.stl</Filename><NormalizeSize>false</NormalizeSize>"
                    L"<ToCenter>true</ToCenter></File>"
                  : L"<STLFile3D><FileName>a.stl</FileName><NormalizeMesh>false</NormalizeMesh>"
                    L"<ToCenter>true</ToCenter></STLFile3D>";
        scene_test::ParsedXml parsed(xml);
        ASSERT_TRUE(parsed.Loaded());
        GLSTLFile object(&scene, nullptr);
        object.SmoothNormals = 0;
        object.ShowInnerSide = 0;
        ASSERT_EQ(1, c.old ? object.ReadXMLOld(nullptr, parsed.Root()) : object.ReadXML(nullptr, parsed.Root()));
        EXPECT_EQ(c.toCenter, object.ToCenter);
        EXPECT_EQ(0, object.NormalizeMesh);
        // Older files without the keys show the inner side with smooth
        // normals; the current form keeps the values.
        EXPECT_EQ(c.old ? 1 : 0, object.SmoothNormals);
        EXPECT_EQ(c.old ? 1 : 0, object.ShowInnerSide);
    }
}

TEST(GLSTLFileTest, CollectsItsFileNameBeforeTheMeshsAndIsMadeByTheKindTable) {
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    ASSERT_NE(nullptr, root);
    scene_test::ParsedXml parsed(L"<STLFile3D><FileName>a.stl</FileName></STLFile3D>");
    ASSERT_TRUE(parsed.Loaded());
    ASSERT_EQ(1, root->CreateChildFromElement(nullptr, parsed.Root()));
    ASSERT_EQ(1, root->GetChildCount());
    auto* object = dynamic_cast<GLSTLFile*>(root->GetChildObject(0));
    ASSERT_NE(nullptr, object);
    GLBasicObject* old = root->CreateChildByOldKindName(L"File");
    EXPECT_NE(nullptr, dynamic_cast<GLSTLFile*>(old));

    object->Textured = 1;
    object->TextureFile.AssignWide(L"wood.jpg");
    MyArray<MyString*> names;
    object->CollectFileNames(names);
    ASSERT_EQ(2, names.GetCount());
    EXPECT_STREQ(L"a.stl", names[0]->GetString());
    EXPECT_STREQ(L"wood.jpg", names[1]->GetString());
    for (int i = 0; i < names.GetCount(); ++i)
        delete names[i];
}

namespace {

using GLSTLFileWindowsTest = testing_support::GlDisplayTest;

// A host window on the test display for a window with a render thread.
struct StlHostWindow {
    StlHostWindow() {
        handle = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ~StlHostWindow() { DestroyWindow(handle); }
    HWND handle;
};

} // namespace

// With two windows, the render thread that draws the object first loads the
// file (it cannot take the other window's lock, and needs none); a reload
// from another thread takes the locks of both, and deleting the object
// there gives its texture back on the render thread.
TEST_F(GLSTLFileWindowsTest, TheFirstDrawingLoadsTheFileWhateverTheNumberOfWindows) {
    // A render thread's first drawing makes its context and loads the file
    // and its texture: under ThreadSanitizer on a loaded machine that can
    // take longer than the callers' 10 s; the test times nothing.
    struct LongCommands {
        LongCommands() { GLWindowAndDCWindows::SetCommandTimeout(120000); }
        ~LongCommands() { GLWindowAndDCWindows::SetCommandTimeout(10000); }
    } longCommands;
    StlHostWindow hostA, hostB;
    testing_support::TempDir folder;
    folder.write("part.stl", kSquareStl);
    GLManager manager;
    auto* scene = new GLScene(&manager);
    ASSERT_EQ(0, manager.AddScene(scene));
    scene->Clear();
    scene->SetFilePath(Wide(folder.file("scene.xml")));
    auto* camera = new GLCamera(scene, nullptr);
    camera->GetPosition().Set(10, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    auto* object = new GLSTLFile(scene, nullptr);
    object->SetFileName(MyString(L"part.stl"));
    object->Textured = 1;
    object->TextureFile.AssignWide(
        platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "tex_cosine.png")).c_str());
    new GLWindowAndDCWindows(&manager, hostA.handle);
    new GLWindowAndDCWindows(&manager, hostB.handle);
    const MyRect area(0, 0, 64, 48);
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(1, manager.InitializeWindow(w));
        manager.SetWindowRect(w, &area);
    }
    ASSERT_EQ(1, manager.AssignSceneCamerasToWindow(0, 0));

    platform::Image image;
    ASSERT_EQ(1, manager.RenderWindow(0, 0, &image));
    EXPECT_EQ(GLSTLFile::kSTL, object->GetLoadedFileKind());
    EXPECT_EQ(2, TriangleCount(*object));

    object->NormalizeMesh = 0;
    object->ReleaseGLResources();
    EXPECT_EQ(GLSTLFile::kSTL, object->GetLoadedFileKind());
    double box[6];
    object->GetBoundingBox(box);
    EXPECT_EQ(2.0, box[3]);
    ASSERT_EQ(1, manager.RenderWindow(0, 0, &image));

    // The texture was made on the render thread; deleting the object here
    // gives its count back there, and the record goes with it.
    const int texture = object->TextureIndex;
    ASSERT_GE(texture, 0);
    ASSERT_NE(nullptr, scene->GetTextureList().Get(texture));
    EXPECT_NE(TextureData::kNoGLName, scene->GetTextureList().Get(texture)->GetGLName());
    scene->GetRootFrame()->DeleteChildObject(object);
    EXPECT_EQ(nullptr, scene->GetTextureList().Get(texture));
    ASSERT_EQ(1, manager.RenderWindow(0, 0, &image));
}

namespace {

using GLSTLFileDrawTest = scene_test::GlContextTest;

// The vertices a drawing of the object emits (GL feedback).
int EmittedValues(GLSTLFile& object) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    EXPECT_EQ(1, object.DrawShape());
    return glRenderMode(GL_RENDER);
}

} // namespace

// A loaded STL object is drawn only when the active camera sees its bounding
// sphere (mesh scale applied); without an active camera it is always drawn.
TEST_F(GLSTLFileDrawTest, StlMeshesOutsideTheActiveCamerasViewAreNotDrawn) {
    testing_support::TempDir folder;
    GLScene scene;
    scene.Clear();
    scene.SetFilePath(Wide(folder.file("scene.xml")));
    folder.write("part.stl", kSquareStl);
    auto* camera = new GLCamera(&scene, nullptr);
    camera->AutoFrontBack = 0;
    camera->GetPosition().Set(10, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    camera->UpdateCullingPlanes(1.0);
    // A point on the camera's axis between its near and far planes.
    GLMATRIX w;
    camera->GetMatrixRelativeTo(nullptr, &w, false);
    const double depth = (camera->Front + camera->Back) / 2;
    const double seen[3] = {w.m[12] + depth * w.m[8], w.m[13] + depth * w.m[9], w.m[14] + depth * w.m[10]};

    auto* object = new GLSTLFile(&scene, nullptr);
    object->SetFileName(MyString(L"part.stl"));
    // The first drawing loads the file (no view test yet).
    EXPECT_GT(EmittedValues(*object), 0);
    ASSERT_EQ(GLSTLFile::kSTL, object->GetLoadedFileKind());
    struct Case {
        double offset;     // from the seen point, along the world's y axis
        double meshScale;  // y
        bool drawn;
        bool activeCamera;
    } cases[] = {
        {0, 1, true, true},
        {1e7, 1, false, true},
        // The scaled box (y from 0 to 2e7) reaches back into the view.
        {-1e7, 4e7, true, true},
        {1e7, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " scale " + std::to_string(c.meshScale));
        scene.SetActiveCamera(c.activeCamera ? camera : nullptr);
        object->GetPosition().Set(seen[0], seen[1] + c.offset, seen[2]);
        object->GetMeshScale().Set(1, c.meshScale, 1);
        EXPECT_EQ(c.drawn, EmittedValues(*object) > 0);
    }
}
