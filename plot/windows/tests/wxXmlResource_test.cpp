// The built-in images: every name of the document loads with its size from
// the test program's own resources, a doubled name gives its first
// (24-pixel) image, names are matched exactly, and loading the document
// again changes nothing.
#include <gtest/gtest.h>

#include "plot/wxXmlResource.h"
#include "testing/LogCapture.h"

TEST(wxXmlResource, EveryImageLoadsWithItsSize) {
    InitXmlResource();
    struct Case {
        const wchar_t* name;
        int size;
    };
    const Case cases[] = {
        // Named twice (24 and 32 pixels): the first wins.
        {L"Video-play.png", 24}, {L"Video-to begin.png", 24}, {L"3DAnimation.png", 24}, {L"Camera.png", 24},
        {L"Loop3DAnimation.png", 24}, {L"Video-fast rewind.png", 24}, {L"Video-fastforward.png", 24},
        {L"Video-multiple run.png", 24}, {L"Video-pauze.png", 24}, {L"Video-step-back.png", 24},
        {L"Video-step-forward.png", 24}, {L"Video-stop.png", 24}, {L"Video-to end.png", 24},
        {L"Plot.png", 16}, {L"Window.png", 16}, {L"3Dplot.png", 16}, {L"PlotCurve.png", 16}, {L"Copy.png", 16},
        {L"Numerical values.png", 16}, {L"Plot properties.png", 16}, {L"Print.png", 16},
        {L"Simulation-play.png", 16}, {L"Simulation-stop.png", 16}, {L"Simulation-to begin.png", 16},
        {L"Zoom.png", 16}, {L"Camera16.png", 16}, {L"Video-fast rewind16.png", 16},
        {L"Video-fastforward16.png", 16}, {L"Video-multiple run16.png", 16}, {L"Video-pauze16.png", 16},
        {L"Video-play16.png", 16}, {L"Video-step-back16.png", 16}, {L"Video-step-forward16.png", 16},
        {L"Video-stop16.png", 16}, {L"Video-to begin16.png", 16}, {L"Video-to end16.png", 16},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        platform::Image image = wxXmlResource::Get()->LoadBitmap(c.name);
        ASSERT_TRUE(image.IsValid()) << platform::WideToUtf8(c.name);
        EXPECT_EQ(c.size, image.Width());
        EXPECT_EQ(c.size, image.Height());
        EXPECT_TRUE(image.HasTransparency());  // drawn on a clear ground
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(36, wxXmlResource::Get()->GetBitmapCount());
}

TEST(wxXmlResource, UnknownNamesGiveANullImageAndALogLine) {
    InitXmlResource();
    testing_support::LogCapture log;
    for (const wchar_t* name : {L"video-play.png", L"Video-play", L"", L"Video-play.png "}) {
        EXPECT_FALSE(wxXmlResource::Get()->LoadBitmap(name).IsValid());
    }
    EXPECT_FALSE(wxXmlResource::Get()->LoadBitmap(nullptr).IsValid());
    EXPECT_EQ(5u, log.lines().size());
}

TEST(wxXmlResource, ASecondInitialisationChangesNothing) {
    InitXmlResource();
    int count = wxXmlResource::Get()->GetBitmapCount();
    InitXmlResource();
    EXPECT_EQ(count, wxXmlResource::Get()->GetBitmapCount());
    EXPECT_EQ(24, wxXmlResource::Get()->LoadBitmap(L"Video-play.png").Width());
    // Nor does another module.
    wxXmlResource::Get()->Load(nullptr);
    EXPECT_EQ(count, wxXmlResource::Get()->GetBitmapCount());
}
