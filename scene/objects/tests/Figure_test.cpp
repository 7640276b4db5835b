// The flat figures of a drawing: resizing by each corner handle (directly
// and by the scene's 2D drag of a selected handle), what a figure sends to
// OpenGL (fill, outline, handles; nothing for an ellipse without width or
// height), class names, and handles going with their figure.
#include "scene/Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "testing/scene/SceneFeedback.h"
#include "testing/scene/SceneGlContext.h"

namespace {

using scene_test::FeedbackPrimitive;

// A 2D scene with its root frame.
struct FlatScene {
    FlatScene() { scene.Clear(); }
    GLScene scene{nullptr, 0};
};

void ExpectFigureRect(const Figure& figure, const MyRect& expected) {
    MyRect rect;
    figure.GetRect(rect);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
}

TEST(FigureHandles, EachCornerResizesItsTwoEdges) {
    const struct {
        int handle;
        MyRect expected;
    } cases[] = {
        {0, MyRect(5, 5, 10, 10)},
        {1, MyRect(0, 5, 15, 10)},
        {2, MyRect(0, 0, 15, 15)},
        {3, MyRect(5, 0, 10, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        FlatScene s;
        auto* figure = new RectangleFigure(&s.scene, MyRect(0, 0, 10, 10), nullptr);
        ASSERT_EQ(figure->GetHandleCount(), 4);
        EXPECT_EQ(figure->GetParent(), s.scene.GetRootFrame());
        EXPECT_TRUE(figure->GetHandle(2)->GetPosition().GetX() == 10 && figure->GetHandle(2)->GetPosition().GetY() == 10);
        EXPECT_TRUE(figure->GetHandle(c.handle)->MoveBy(0, 5, 5, 0));
        ExpectFigureRect(*figure, c.expected);
        // The handles sit on the new corners, relative to the figure.
        const double w = c.expected.right - c.expected.left, h = c.expected.bottom - c.expected.top;
        const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) {
            GLPosition& at = figure->GetHandle(i)->GetPosition();
            EXPECT_EQ(at.GetX(), corners[i][0]) << i;
            EXPECT_EQ(at.GetY(), corners[i][1]) << i;
            EXPECT_EQ(at.GetZ(), 0) << i;
        }
    }
}

TEST(FigureHandles, TheScenesDragOfASelectedHandleResizesTheFigure) {
    FlatScene s;
    auto* figure = new EllipseFigure(&s.scene, MyRect(0, 0, 10, 10), nullptr);
    FigureHandle* handle = figure->GetHandle(2);
    EXPECT_TRUE(handle->IsHandle());
    EXPECT_FALSE(figure->IsHandle());
    s.scene.AddToSelection(handle, false, 0, 0, false);
    GLMouseEvent event;
    s.scene.HandleMouse(nullptr, &event, MyPoint(0, 0), 5, 5, 0, 0, nullptr, nullptr);
    ExpectFigureRect(*figure, MyRect(0, 0, 15, 15));
    EXPECT_EQ(handle->GetPosition().GetX(), 15);
    EXPECT_EQ(handle->GetPosition().GetY(), 15);
    // A selected figure moves as a whole.
    s.scene.AddToSelection(figure, false, 0, 0, false);
    s.scene.HandleMouse(nullptr, &event, MyPoint(0, 0), 3, 4, 0, 0, nullptr, nullptr);
    ExpectFigureRect(*figure, MyRect(0, 0, 15, 15));
    EXPECT_EQ(figure->GetPosition().GetX(), 3);
    EXPECT_EQ(figure->GetPosition().GetY(), 4);
}

TEST(FigureHandles, NamesKindAndLifetime) {
    FlatScene s;
    auto* rectangle = new RectangleFigure(&s.scene, MyRect(0, 0, 4, 2), nullptr);
    auto* ellipse = new EllipseFigure(&s.scene, MyRect(0, 0, 4, 2), rectangle);
    const struct {
        Figure* figure;
        const wchar_t* name;
    } cases[] = {{rectangle, L"RectangleFigure"}, {ellipse, L"EllipseFigure"}, {rectangle->GetHandle(0), L"Handle"}};
    for (const auto& c : cases) {
        MyString name(L"<");
        c.figure->GetClassName(name);
        EXPECT_EQ(name.Text(), std::wstring(L"<") + c.name);
        EXPECT_EQ(c.figure->GetKind(), GLBasicObject::kFigure);
    }
    EXPECT_EQ(ellipse->GetParent(), rectangle);
    EXPECT_EQ(rectangle->GetHandle(1)->GetFigure(), rectangle);
    // A handle deleted on its own leaves its figure's list; the figure no
    // longer places the rest.
    delete rectangle->GetHandle(1);
    EXPECT_EQ(rectangle->GetHandleCount(), 3);
    rectangle->SetRect(MyRect(0, 0, 8, 8));
    EXPECT_EQ(rectangle->GetHandle(2)->GetPosition().GetX(), 0);  // the old handle 3, not moved
    // The figure goes with its handles and the ellipse below it.
    const int children = s.scene.GetRootFrame()->GetChildCount();
    delete rectangle;
    EXPECT_EQ(s.scene.GetRootFrame()->GetChildCount(), children - 1);
}

using FigureDrawing = scene_test::GlContextTest;

std::vector<FeedbackPrimitive> FigureFeedback(Figure& figure) {
    return scene_test::ReadFeedback([&] { figure.Render(true, 0); });
}

int CountFeedback(const std::vector<FeedbackPrimitive>& primitives, int kind) {
    int count = 0;
    for (const auto& p : primitives) count += p.kind == kind ? 1 : 0;
    return count;
}

bool SameFigureColour(const std::array<double, 4>& a, const GLColor& b) {
    return std::fabs(a[0] - b.red) < 1e-3 && std::fabs(a[1] - b.green) < 1e-3 && std::fabs(a[2] - b.blue) < 1e-3;
}

// The polygons (OpenGL may split a filled shape) of one colour: how many, and
// the box around their corners.
struct FigurePolygons {
    int count = 0;
    double box[4] = {99, 99, -99, -99};  // min x, min y, max x, max y
};

FigurePolygons PolygonsOfColour(const std::vector<FeedbackPrimitive>& primitives, const GLColor& colour) {
    FigurePolygons out;
    for (const auto& p : primitives) {
        if (p.kind != FeedbackPrimitive::kPolygon || !SameFigureColour(p.colour, colour)) continue;
        ++out.count;
        for (const auto& corner : p.corners) {
            out.box[0] = std::min(out.box[0], corner[0]);
            out.box[1] = std::min(out.box[1], corner[1]);
            out.box[2] = std::max(out.box[2], corner[0]);
            out.box[3] = std::max(out.box[3], corner[1]);
        }
    }
    return out;
}

TEST_F(FigureDrawing, FillOutlineAndHandles) {
    FlatScene s;
    auto* figure = new RectangleFigure(&s.scene, MyRect(1, 1, 5, 3), nullptr);
    const GLColor fill(0.5, 0.25, 1.0, 1.0);
    figure->SetFillColor(fill);
    std::vector<FeedbackPrimitive> drawn = FigureFeedback(*figure);
    const FigurePolygons filled = PolygonsOfColour(drawn, fill);
    ASSERT_GT(filled.count, 0);
    EXPECT_NEAR(filled.box[0], 1, 0.02);
    EXPECT_NEAR(filled.box[1], 1, 0.02);
    EXPECT_NEAR(filled.box[2], 5, 0.02);
    EXPECT_NEAR(filled.box[3], 3, 0.02);
    // The outline, and the handles in their colours, each centred on its
    // corner (the 10 x 10 squares are cut at the view's edge, 8).
    EXPECT_EQ(CountFeedback(drawn, FeedbackPrimitive::kLine), 4);
    const struct {
        GLColor colour;
        double x, y;
    } handles[] = {{GLColor(1, 0, 0), 1, 1}, {GLColor(0, 1, 0), 5, 1}, {GLColor(0, 0, 1), 5, 3}, {GLColor(0, 0, 0), 1, 3}};
    for (const auto& h : handles) {
        const FigurePolygons square = PolygonsOfColour(drawn, h.colour);
        ASSERT_GT(square.count, 0) << h.x << " " << h.y;
        EXPECT_NEAR(square.box[0], h.x - 5, 0.02);
        EXPECT_NEAR(square.box[1], h.y - 5, 0.02);
        EXPECT_NEAR(square.box[2], std::min(h.x + 5, 8.0), 0.02);
    }

    // No line width, no outline.
    figure->SetLineWidth(0);
    drawn = FigureFeedback(*figure);
    EXPECT_EQ(CountFeedback(drawn, FeedbackPrimitive::kLine), 0);
    EXPECT_GT(PolygonsOfColour(drawn, fill).count, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(FigureDrawing, AnEllipseWithoutWidthOrHeightDrawsNothing) {
    const struct {
        MyRect rect;
        bool drawn;
    } cases[] = {
        {MyRect(2, 1, 2, 4), false},
        {MyRect(1, 2, 4, 2), false},
        {MyRect(0, 0, 0, 0), false},
        {MyRect(1, 1, 4, 3), true},
        {MyRect(1, 1, 1.4, 1.4), true},  // |rx| + |ry| below 1: steps of 1 radian
    };
    const GLColor yellow(1, 1, 0);
    for (const auto& c : cases) {
        FlatScene s;
        auto* ellipse = new EllipseFigure(&s.scene, c.rect, nullptr);
        ellipse->SetFillColor(yellow);
        EXPECT_TRUE(ellipse->Render(true, 0));
        std::vector<FeedbackPrimitive> drawn = FigureFeedback(*ellipse);
        if (!c.drawn) {
            EXPECT_TRUE(drawn.empty()) << drawn.size();
            continue;
        }
        // The ellipse inside its rectangle, its outline and the handles.
        const FigurePolygons filled = PolygonsOfColour(drawn, yellow);
        ASSERT_GT(filled.count, 0);
        EXPECT_GE(filled.box[0], c.rect.left - 0.02);
        EXPECT_LE(filled.box[2], c.rect.right + 0.02);
        EXPECT_GE(CountFeedback(drawn, FeedbackPrimitive::kLine), 4);
        EXPECT_GT(PolygonsOfColour(drawn, GLColor(1, 0, 0)).count, 0);
    }
}

}  // namespace
