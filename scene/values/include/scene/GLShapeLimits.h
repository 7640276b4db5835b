// The bound on the work of one generated shape: every shape that computes its
// geometry from a few numbers (springs, spirals and tori, squares with waves,
// spheres, cylinders, blocks, discs, lines drawn as cylinders) states the
// work its numbers ask for and checks it here before it allocates or draws
// anything. A shape past the bound is refused with a logged message and
// keeps the shape it had; stored counts that ask for it are not taken.
//
// Work is counted in two measures, each with its own limit:
// - triangles: the triangles a build puts into its surface or a draw
//   issues; a triangle that a square's waves move at every draw counts once
//   per wave;
// - points: the points a shape computes and keeps for one build or draw
//   apart from its triangles (a spring's centre-line points with their
//   frames and its ring, the ring grid of a spiral or torus).
//
// This is the limit of one shape; what a whole scene may hold is the scene's
// own limit on top of it.
#pragma once

#include "foundation/MyString.h"
#include "scene/GLSurface.h"

// The most triangles one shape may build or draw (the surface limit).
constexpr long long kMaxShapeTriangles = kMaxSurfaceTriangles;
// The most points one shape may compute and keep for a build or draw.
constexpr long long kMaxShapePoints = 1000000;
// The most squares the scene's grid plane draws along one side; a stored
// count above it is taken as this.
constexpr int kMaxGridSquares = 1000;

struct GLShapeWork {
    long long triangles = 0;
    long long points = 0;
};

// 1 when a shape of that work may be generated (negative measures count as
// none); else 0 with the error text for the user: "The shape would have N
// triangles; at most 10000000 can be built." or "The shape would have N
// points; at most 1000000 can be computed."
int CheckShapeWork(const GLShapeWork& work, MyString& error);

// CheckShapeWork; a refusal is logged as an error "<object>: <error>
// <consequence>" (the consequence says what the object does instead, for
// example "The subdivision is refused.").
int AcceptShapeWork(const GLShapeWork& work, const wchar_t* objectName, const wchar_t* consequence);
