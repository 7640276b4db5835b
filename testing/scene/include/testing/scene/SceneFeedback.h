// What a drawing sends to OpenGL, read back through the feedback buffer: the
// points, lines and polygons with their corners in object units and their
// colour. The drawing runs under an orthographic view of the cube [-8, 8]^3
// mapped onto a viewport of 1600 x 1600 pixels, with the model-view matrix
// set to the identity first.
#pragma once

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace scene_test {

struct FeedbackPrimitive {
    enum Kind { kPoint = 1, kLine = 2, kPolygon = 3 };
    int kind;
    std::vector<std::array<double, 3>> corners;
    // The colour of the first corner.
    std::array<double, 4> colour;
};

// With overflowOk a drawing that fills the buffer gives what fitted.
inline std::vector<FeedbackPrimitive> ReadFeedback(const std::function<void()>& draw, size_t room = 1 << 20,
                                                   bool overflowOk = false) {
    glViewport(0, 0, 1600, 1600);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-8, 8, -8, 8, -8, 8);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(room);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    std::vector<FeedbackPrimitive> out;
    if (!overflowOk) {
        EXPECT_GE(used, 0) << "feedback buffer too small";
    }
    const bool overflowed = used < 0;
    if (overflowed) used = static_cast<GLint>(room);
    // Corners of 3 coordinates and 4 colour values.
    auto corner = [&](GLint at, FeedbackPrimitive& primitive) {
        primitive.corners.push_back({buffer[at] / 100.0 - 8.0, buffer[at + 1] / 100.0 - 8.0,
                                     -(buffer[at + 2] * 2.0 - 1.0) * 8.0});
        if (primitive.corners.size() == 1)
            primitive.colour = {buffer[at + 3], buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    };
    for (GLint i = 0; i < used;) {
        const int token = static_cast<int>(buffer[i++]);
        FeedbackPrimitive primitive{};
        int count = 0;
        if (token == GL_POINT_TOKEN) {
            primitive.kind = FeedbackPrimitive::kPoint;
            count = 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            primitive.kind = FeedbackPrimitive::kLine;
            count = 2;
        } else if (token == GL_POLYGON_TOKEN) {
            primitive.kind = FeedbackPrimitive::kPolygon;
            count = static_cast<int>(buffer[i++]);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else {
            if (!overflowed) ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        if (i + count * 7 > used) break;
        for (int k = 0; k < count; ++k, i += 7)
            corner(i, primitive);
        out.push_back(primitive);
    }
    return out;
}

}  // namespace scene_test
