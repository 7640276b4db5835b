// A spring drawn between two frames: its own frame (the object's position
// and orientation) and an end frame given by EndPosition and EndOrientation,
// animated values normally bound to simulation variables. At every draw a
// centre line runs from the start to the end frame (straight, a cubic curve
// or a screw motion), a frame is placed at each of its points, the frames
// are optionally wound into a coil whose radius shrinks as the spring
// stretches, and a small circle swept along them draws the tube with
// immediate OpenGL calls (GLSpringGeometry.h has the mathematics). The
// spring builds no surface: any change of its values shows at the next draw.
//
// Degenerate springs draw nothing: a centre line without length (the end
// frame on the start frame), a wire radius that is not positive, fewer than
// one path interval or ring point, or a centre-line type outside 0..2.
//
// Sizes: the path and ring arrays follow SpringAccuracy and CircleElements;
// stored settings whose tube would pass the work bound of a shape (its
// triangles, or its path and ring points, GLShapeLimits.h) are refused
// before anything is allocated (the settings read before stay), as are such
// values given to the setters.
#pragma once


#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLMesh.h"
#include "scene/GLPrimitive.h"
#include "scene/GLShapeLimits.h"
#include "scene/GLOrientation.h"
#include "scene/GLVectorMath.h"

class GLSpring : public GLMesh {
public:
    GLSpring(GLObjectScene* scene, GLBasicObject* parent);
    ~GLSpring() override;

    // The spring follows its two frames only: it cannot be moved, turned or
    // scaled with the mouse.
    bool IsMovable(bool checkPermission) override;
    bool IsRotatable(bool checkPermission) override;
    bool IsScalable(bool checkPermission) override;
    // Multiplies the position and EndPosition values; MeshScale stays.
    void ScaleBy(double factor) override;
    // The basic object's values (not the mesh's) and the end frame's.
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    bool Render(bool applyTransformation, int mode) override;
    void RenameVariables(const MyString& oldPath, const MyString& newPath) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    // The mesh lines only: the keyword/tab text has no spring block.
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;
    int DrawShape() override;
    // From (0, 0, 0) to EndPosition - position, component by component.
    int GetBoundingBox(double box[6]) override;

    // Sizes PathPoints and Frames to SpringAccuracy + 1 and the ring to
    // CircleElements (when forced or when their sizes differ); counts below
    // 1 leave the arrays empty, and so does a tube the scene's triangle
    // budget cannot take (logged).
    void PrepareSpringArrays(int force);
    // Store the setting and size the arrays; 0 (nothing changes) for a count
    // whose tube would pass the triangle limit or the scene's budget.
    int SetSpringAccuracy(int value);
    int SetCircleElements(int value);
    void SetWireRadius(double value);
    int GetSpringAccuracy() const { return SpringAccuracy; }
    int GetCircleElements() const { return CircleElements; }
    double GetWireRadius() const { return WireRadius; }

    // Steps 1 to 4 of a draw: the end frame in the spring's frame, the
    // centre line, the frames and the coil. 0 when the spring draws nothing.
    int ComputeSpringGeometry();
    // The tube from the frames: the two end fans, then two triangles per
    // ring point between consecutive rings.
    void DrawSpringTube();
    // The triangles a draw issues for the settings (the fans counted as
    // CircleElements - 2 triangles each).
    static long long SpringTriangleCount(int springAccuracy, int circleElements);
    // The triangles a draw issues and the points the arrays keep (path
    // points, each with its frame, and the ring).
    static GLShapeWork SpringShapeWork(int springAccuracy, int circleElements);

    GLPosition& GetEndPosition() { return EndPosition; }
    GLOrientation& GetEndOrientation() { return EndOrientation; }
    const MyArray<GLVECTOR>& GetPathPoints() const { return PathPoints; }
    const MyArray<GLMATRIX>& GetFrames() const { return Frames; }
    // The coil radius and pitch angle (radians) of the last computation.
    double GetCoilRadius() const { return CoilRadius; }
    double GetPitchAngle() const { return PitchAngle; }

    // Names of 4x4 matrix variables for the two frames, used when writing.
    MyString StartMatrixVariable;
    MyString EndMatrixVariable;
    double Thickness = 0.1;
    int Closed = 1;
    int ClosedCopy = 1;
    int SpringType = 1;
    int SpringRepresentation = 1;
    int DynamicSizing = 1;
    int NrTurns = 5;
    double RestRadius = 0.5;

private:
    // 1 when a tube of that work may be drawn, by itself and in the scene's
    // budget; else 0 with the refusal logged.
    int AcceptSpringWork(const GLShapeWork& work) const;
    // What the spring holds of the scene's budget (its triangles and points).
    long long chargedSceneWork = 0;
    void WriteEndFrame(MyString& out, int& depth);
    // The keys after the end frame (GLSpringXml.cpp).
    static const SettingsTable<GLSpring>& SpringKeys();
    int ReadSpring(GLReadContext context, const XMLSection* section);

    MyArray<GLVECTOR> PathPoints;
    MyArray<GLMATRIX> Frames;
    MyArray<GLVECTOR> RingPoints;
    MyArray<GLVECTOR> RingNormals;
    GLPosition EndPosition;
    GLOrientation EndOrientation;
    int SpringAccuracy = 100;
    int CircleElements = 15;
    double WireRadius = 0.05;
    double CoilRadius = 0;
    double PitchAngle = 0;
};
