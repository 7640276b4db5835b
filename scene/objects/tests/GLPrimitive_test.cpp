// The primitives' common rules: the surface built on the first draw and kept
// until a rebuild request, requests from another thread, the bound on counts
// read from files, and the key tables of the XML forms.
#include "scene/GLPrimitive.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneXml.h"
#include "platform/log.h"
#include "scene/GLShapeBuilders.h"

namespace {

// A primitive that builds a disc of Segments segments, front and back.
class DiscPrimitive : public GLPrimitive {
public:
    // Borrows the circle's kind, as the base class needs one. The last argument is the name that
    // GetName returns for a new object.
    DiscPrimitive() : GLPrimitive(kCircle, nullptr, nullptr, L"TestDisc") {}
    // Two sides give two triangles per segment, so 8 segments make 16 and 20 make 40. The segment
    // count and the 2 must agree with the call in BuildShapeTriangles, or the predicted and the
    // built counts drift apart.
    long long GetShapeTriangleCount() const override { return DiscTriangleCount(Segments, 2); }
    int GetBoundingBox(double box[6]) override {
        // Smallest corner first, then the largest; the disc is flat, so both z values are 0.
        const double b[6] = {-1, -1, 0, 1, 1, 0};
        for (int i = 0; i < 6; ++i)
            box[i] = b[i];
        return 1;
    }
    int Segments = 8;
    double Radius = 1.0;
    int Flag = 1;

    int ReadCounts(const XMLSection* section) {
        // The guard has to be made before the keys are read, since it keeps the old count to put
        // back. It covers just the members listed here: if Segments is refused, a Radius from the
        // same element stays.
        CountGuard guard(*this, {&Segments});
        // Rows and table are static, so they are set up on the first call and then shared by all
        // discs. They refer to members and not to a particular object, which is passed to ReadXml.
        static const SettingRow rows[] = {PrimitiveKeyRow<&DiscPrimitive::Segments>(L"Segments"),
                                          PrimitiveKeyRow<&DiscPrimitive::Radius>(L"Radius")};
        static const SettingsTable<DiscPrimitive> keys(rows);
        keys.ReadXml(*this, section);
        // Must come after the read. It gives 1 when the new count is accepted, and 0 when it is
        // refused and the old one restored.
        return guard.Check();
    }

protected:
    int BuildShapeTriangles(GLSurface& surface) override {
        return BuildDisc(0, 6.283185307179586, Radius, Radius, Segments, 2, &surface);
    }
};

// Tests that draw use this fixture for its GL context; the reading and writing tests further down
// do without one.
class GLPrimitiveDrawTest : public scene_test::GlContextTest {};

TEST_F(GLPrimitiveDrawTest, BuildsOnFirstDrawAndKeepsTheSurfaceUntilARebuildRequest) {
    DiscPrimitive disc;
    MyString name;
    disc.GetName(name);
    EXPECT_EQ(std::wstring(L"TestDisc"), name.GetString());
    // Constructing the object builds nothing; the surface first appears with DrawShape.
    EXPECT_EQ(0, disc.GetSurfaceCount());
    EXPECT_EQ(0, disc.IsMeshBuilt());

    EXPECT_EQ(1, disc.DrawShape());
    EXPECT_EQ(1, disc.GetBuildCount());
    EXPECT_EQ(16, disc.GetBuiltTriangleCount());

    // Animated values and a parameter member changed without a request keep
    // the surface.
    disc.GetMeshScale().Set(2, 3, 4);
    disc.GetColorValue().GetRed()->SetValue(0.25);
    disc.Segments = 20;
    disc.DrawShape();
    EXPECT_EQ(1, disc.GetBuildCount());
    EXPECT_EQ(16, disc.GetBuiltTriangleCount());

    // The request drops the built mark but does not build, so the build count stays at 1 until the
    // next draw. That draw picks up the 20 segments set earlier and makes 40 triangles in a single
    // surface, replacing the old one.
    disc.ReleaseGLResources();
    EXPECT_EQ(0, disc.IsMeshBuilt());
    EXPECT_EQ(1, disc.GetBuildCount());
    disc.DrawShape();
    EXPECT_EQ(2, disc.GetBuildCount());
    EXPECT_EQ(40, disc.GetBuiltTriangleCount());
    EXPECT_EQ(1, disc.GetSurfaceCount());
}

TEST_F(GLPrimitiveDrawTest, ARequestFromAnotherThreadIsBuiltAtTheNextDrawOnTheDrawingThread) {
    DiscPrimitive disc;
    disc.DrawShape();
    for (int round = 0; round < 20; ++round) {
        // The second thread does nothing but make the request. Building stays with DrawShape,
        // which runs on the thread of the test.
        std::thread dialog([&disc] { disc.ReleaseGLResources(); });
        // Draws while the request may arrive; after the join the mark must
        // be gone so that the next draw builds again.
        disc.DrawShape();
        dialog.join();
        const long long before = disc.GetBuildCount();
        disc.DrawShape();
        // The request may land before, during or after the first draw of the round, so this draw
        // may or may not build again. The test can therefore only ask that the count does not fall
        // and that a surface exists afterwards.
        EXPECT_GE(disc.GetBuildCount(), before);
        EXPECT_EQ(1, disc.IsMeshBuilt());
    }
    // Without a request nothing more is built.
    const long long settled = disc.GetBuildCount();
    disc.DrawShape();
    EXPECT_EQ(settled, disc.GetBuildCount());
}

TEST(GLPrimitiveTest, ACountPastTheTriangleLimitIsRefusedAndTheOldCountStays) {
    std::wstring logged;
    // The sink refers to the local string, so the previous sink has to be put back before the
    // string goes away. Collecting the text lets each row check whether the refusal was logged.
    platform::LogSink previous =
        platform::SetLogSink([&logged](platform::LogLevel, std::wstring_view text) { logged += text; });
    // One disc serves all rows, so each row starts from what the one before left behind, and
    // changing their order changes the expected values.
    DiscPrimitive disc;
    struct Case {
        const wchar_t* xml;
        int accepted;
        int segments;
        double radius;
    };
    // The second row keeps the 100 segments of the first but takes its own radius of 3. Exactly
    // 10000000 triangles are still accepted, and so is a negative count. The last number is too
    // large for a 32-bit int and is refused like any other count past the limit, leaving -7.
    const Case cases[] = {
        {L"<D><Segments>100</Segments><Radius>2</Radius></D>", 1, 100, 2},
        // 2 x 5000001 triangles: one past the limit.
        {L"<D><Segments>5000001</Segments><Radius>3</Radius></D>", 0, 100, 3},
        {L"<D><Segments>5000000</Segments></D>", 1, 5000000, 3},
        {L"<D><Segments>-7</Segments></D>", 1, -7, 3},
        {L"<D><Segments>99999999999</Segments></D>", 0, -7, 3},
    };
    for (const Case& c : cases) {
        logged.clear();
        scene_test::ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        EXPECT_EQ(c.accepted, disc.ReadCounts(xml.Root())) << c.xml;
        EXPECT_EQ(c.segments, disc.Segments) << c.xml;
        EXPECT_DOUBLE_EQ(c.radius, disc.Radius) << c.xml;
        EXPECT_EQ(c.accepted == 0, logged.find(L"at most 10000000") != std::wstring::npos) << c.xml;
    }
    platform::SetLogSink(previous);
}

// The members of the key-row test.
struct KeyHolder {
    int count = 0;
    int on = 0;
    // The two flags start out as the opposite of what the test writes, so each must actually be
    // changed by the read.
    int off = 1;
    double exact = 0;
    double shortened = 0;
    int other = 0;
    int missing = 42;
};

TEST(GLPrimitiveTest, KeyTablesWriteInOrderAndReadBack) {
    static const SettingRow written[] = {
        PrimitiveKeyRow<&KeyHolder::count>(L"Count"),
        PrimitiveKeyRow<&KeyHolder::on>(L"On", SettingKind::Flag),
        PrimitiveKeyRow<&KeyHolder::off>(L"Off", SettingKind::Flag),
        PrimitiveKeyRow<&KeyHolder::exact>(L"Exact"),
        PrimitiveKeyRow<&KeyHolder::shortened>(L"Short", SettingKind::Value, kShortRealFormat),
    };
    // The reader has two rows more than the writer: Other, which the test adds to the text by
    // hand, and Missing, which has no key at all. Short needs no format here, as the number is
    // read as it stands.
    static const SettingRow read[] = {
        PrimitiveKeyRow<&KeyHolder::count>(L"Count"),
        PrimitiveKeyRow<&KeyHolder::on>(L"On", SettingKind::Flag),
        PrimitiveKeyRow<&KeyHolder::off>(L"Off", SettingKind::Flag),
        PrimitiveKeyRow<&KeyHolder::exact>(L"Exact"),
        PrimitiveKeyRow<&KeyHolder::shortened>(L"Short"),
        PrimitiveKeyRow<&KeyHolder::other>(L"Other", SettingKind::Flag),
        PrimitiveKeyRow<&KeyHolder::missing>(L"Missing"),
    };
    const SettingsTable<KeyHolder> writer(written), reader(read);
    KeyHolder source;
    source.count = -3;
    source.on = 1;
    source.off = 0;
    // Written with 17 significant digits, which is enough to get the identical double back; hence
    // the exact comparison further down. The shortened member returns as 0.123457 instead.
    source.exact = 0.123456789012345678;
    source.shortened = 0.123456789;
    MyString out;
    writer.WriteXml(source, out, 1);
    EXPECT_EQ(std::wstring(L"<Count>-3</Count><On>true</On><Off>false</Off><Exact>0.12345678901234568</Exact>"
                           L"<Short>0.123457</Short>"),
              scene_test::Squeeze(out.GetString()));

    // The upper-case TRUE checks that flags are recognised whatever their case, although the
    // writer uses lower case.
    scene_test::ParsedXml xml(L"<E>" + std::wstring(out.GetString()) + L"<Other>TRUE</Other></E>");
    ASSERT_TRUE(xml.Loaded());
    KeyHolder back;
    reader.ReadXml(back, xml.Root());
    EXPECT_EQ(-3, back.count);
    EXPECT_EQ(1, back.on);
    EXPECT_EQ(0, back.off);
    EXPECT_EQ(1, back.other);
    EXPECT_EQ(42, back.missing);
    EXPECT_EQ(0.123456789012345678, back.exact);
    EXPECT_DOUBLE_EQ(0.123457, back.shortened);
    // A null element leaves the members as they are; nothing is reset.
    reader.ReadXml(back, nullptr);
    EXPECT_EQ(-3, back.count);
}

TEST(GLPrimitiveTest, SideModesTravelAsTwoFlags) {
    struct Case {
        const wchar_t* xml;
        int mode;
    };
    // A missing flag counts as true and a word other than true as false, so "yes" hides the inner
    // side. The inner flag is decided first: once it is false the mode is 0, even if the outer
    // flag is false as well.
    const Case read[] = {
        {L"<E/>", 2},
        {L"<E><ShowInnerSide>false</ShowInnerSide><ShowOuterSide>false</ShowOuterSide></E>", 0},
        {L"<E><ShowInnerSide>false</ShowInnerSide></E>", 0},
        {L"<E><ShowInnerSide>true</ShowInnerSide><ShowOuterSide>false</ShowOuterSide></E>", 1},
        {L"<E><ShowOuterSide>true</ShowOuterSide></E>", 2},
        {L"<E><ShowInnerSide>yes</ShowInnerSide></E>", 0},
    };
    for (const Case& c : read) {
        scene_test::ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        EXPECT_EQ(c.mode, ReadSideModeKeys(xml.Root())) << c.xml;
    }
    // Each of the three modes must survive being written as two flags and read again, so no two
    // modes may share the same pair.
    for (int mode = 0; mode <= 2; ++mode) {
        MyString out;
        WriteSideModeKeys(out, 1, mode);
        scene_test::ParsedXml xml(L"<E>" + std::wstring(out.GetString()) + L"</E>");
        EXPECT_EQ(mode, ReadSideModeKeys(xml.Root())) << mode;
    }
    MyString out;
    WriteSideModeKeys(out, 1, 1);
    EXPECT_EQ(std::wstring(L"<ShowInnerSide>true</ShowInnerSide><ShowOuterSide>false</ShowOuterSide>"),
              scene_test::Squeeze(out.GetString()));
}

}  // namespace
