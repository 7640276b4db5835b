// A flat rectangle in the object's x-y plane, subdivided into a grid, that
// can carry waves: sums of cosine waves lifting the grid points along z as
// functions of position and simulation time, recomputed at every draw, so
// that a square can show a moving water surface.
//
// The time is a value bound to the variable "time" through the value reader
// installed while the square is made or read (GLValueReader::BindValue);
// without a reader it stays null and the waves stand still at t = 0. Wave
// lengths and amplitudes are measured after the mesh scale.
//
// The grid is built once (its cell count from Accuracy, or, with a bound
// time, from the waves' lengths, 4 to 100 cells per edge) and kept as
// triangles in the surface's list; the waves move those triangles' corners
// and normals at every draw without rebuilding them.
#pragma once

#include "foundation/MyArray.h"
#include "scene/GLPrimitive.h"

// One wave: z += Amplitude cos(kx x + ky y - Omega t).
struct WaveSquare {
    double Omega = 0.6283185307179586;  // 2 pi / 10 radians per time unit
    double Amplitude = 1.0;
    double LengthX = 10.0;  // wave length along x; 0 or less: none along x
    double LengthY = 10.0;
    // Working values of the last draw: the wave numbers after scaling.
    double WaveNumberX = 0.0;
    double WaveNumberY = 0.0;
};

class GLSquare : public GLPrimitive {
public:
    GLSquare(GLObjectScene* scene, GLBasicObject* parent);
    ~GLSquare() override;

    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    void UpdateOrientation(bool force) override;
    // The ray tracer sees the flat square of two triangles; the surface has
    // Accuracy cells afterwards (the waves move it again at the next draw).
    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;
    // The outline in wireframe quality; else the grid, built when needed,
    // moved by the waves and drawn.
    int DrawShape() override;
    int GetBoundingBox(double box[6]) override;
    // The larger of the grid a draw builds and the grid of Accuracy cells
    // the ray tracer's collection builds.
    long long GetShapeTriangleCount() const override;
    // The triangles of GetShapeTriangleCount, those of the drawn grid once
    // per wave (each wave moves every one at every draw).
    GLShapeWork GetShapeWork() const override;
    int IsClosedSurface() const override { return 0; }
    // The rectangle's outline as one line loop. 1.
    virtual int DrawOutline();

    // The cell count the next build uses (see the class comment).
    int GridCells() const;
    // Rebuilds the surface with n x n cells (no vertex arrays: the waves move
    // the triangles of the list).
    void BuildSquare(int n);
    // Moves the grid points of the first surface by the waves at the current
    // time; nothing without a surface.
    void ApplyWaves();
    // Appends a wave (the square owns it); 0 when the list cannot grow or
    // one more wave would pass the work bound (the refusal logged): the wave
    // is deleted then.
    int AddWave(WaveSquare* wave);
    int GetWaveCount() const { return Waves.GetCount(); }
    WaveSquare* GetWave(int i) const { return Waves[i]; }
    GLValue* GetTimeValue() const { return TimeValue; }

    double XLength = 1.0;
    double YLength = 1.0;
    int BothSides = 1;
    int CornerInOrigin = 0;
    int Accuracy = 4;

protected:
    int BuildShapeTriangles(GLSurface& surface) override;
    void GetTextureCentre(double centre[3]) const override;
    int GetDrawTwoSided() const override { return BothSides; }

private:
    // Deletes the time value and the waves, sets the defaults and binds
    // "time" again (Accuracy 20 when that gives a value).
    void ResetSquareBeforeRead();
    void BindTime();
    void DeleteWaves();

    MyDeepDeleteArray<WaveSquare*> Waves;
    // The cell count of the next build; -1: GridCells().
    int BuildCells = -1;
    GLValue* TimeValue = nullptr;
};
