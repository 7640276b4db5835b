// The line: its segment, the cylinder transformation, drawing, box, scaling,
// variables and the cylinders that stand in for it in a ray trace.
#include "scene/GLLine.h"

#include <GL/gl.h>

#include <cmath>

#include "scene/GLCylinder.h"
#include "scene/GLCylinderGeometry.h"
#include "scene/GLObjectScene.h"

GLLine::GLLine(GLObjectScene* scene, GLBasicObject* parent) : GLMesh(kLine, scene, parent) {
    name.AssignWide(L"Line");
    endPosition.Set(0, 0, 1);
    rayCylinders.SetGrowBy(1);
}

GLLine::~GLLine() {
    // Cylinders a trace left are children: they go with the children.
    rayCylinders.RemoveAll();
}

void GLLine::GetSegment(double d[3]) const {
    d[0] = endPosition.GetX() - position.GetX();
    d[1] = endPosition.GetY() - position.GetY();
    d[2] = endPosition.GetZ() - position.GetZ();
}

long long GLLine::CylinderFormTriangleCount() const {
    return CylinderTriangleCount(1.0, circleElements, 1, lowerClosed, closed, 0);
}

int GLLine::EndsCoincide() const {
    double d[3];
    GetSegment(d);
    return d[0] == 0 && d[1] == 0 && d[2] == 0 ? 1 : 0;
}

void GLLine::SetUseCylinder(int on) {
    useCylinder = on;
    if (on) return;
    MeshScale.GetZValue()->SetValue(1.0);
    MeshScale.GetXValue()->SetValue(1.0);
    MeshScale.GetYValue()->SetValue(1.0);
    orientation.SetOrientationType(1);
    orientation.GetAngles().Set(0, 0, 0);
    orientation.ComputeMatrix();
}

void GLLine::UpdateCylinderTransform() {
    if (!useCylinder) {
        SetUseCylinder(0);
        return;
    }
    double d[3];
    GetSegment(d);
    // The length goes through single precision.
    const double length =
        static_cast<double>(static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
    MeshScale.GetZValue()->SetValue(length);
    MeshScale.GetXValue()->SetValue(cylinderThickness);
    MeshScale.GetYValue()->SetValue(cylinderThickness);
    orientation.SetOrientationType(0);
    GLVector& direction = orientation.GetDirection();
    GLVector& up = orientation.GetUp();
    direction.Set(d[0], d[1], d[2]);
    // An up vector across the direction (a NaN counts as nonzero).
    if (!(d[2] == 0)) {
        up.Set(0, 1, -d[1] / d[2]);
    } else if (!(d[1] == 0)) {
        up.GetXValue()->SetValue(0);
        up.GetZValue()->SetValue(1);
        up.GetYValue()->SetValue(-d[2] / d[1]);
    } else if (!(d[0] == 0)) {
        up.GetZValue()->SetValue(0);
        up.GetYValue()->SetValue(1);
        up.GetXValue()->SetValue(-d[1] / d[0]);
    } else {
        up.Set(0, 0, 1);
    }
    direction.Normalize();
    up.Normalize();
    // Coinciding ends give no direction: the vectors stay as set and the
    // matrix as it was (the line draws nothing then).
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) return;
    orientation.UpdateMatrix(1);
}

bool GLLine::Render(bool applyTransformation, int mode) {
    UpdateCylinderTransform();
    return GLMesh::Render(applyTransformation, mode);
}

int GLLine::DrawShape() {
    if (EndsCoincide()) return 1;
    if (!useCylinder) {
        double d[3];
        GetSegment(d);
        glLineWidth(static_cast<float>(lineThickness));
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3d(d[0], d[1], d[2]);
        glEnd();
    } else if (GetEffectiveRenderQuality()) {
        DrawWireCylinder(0.5, 0.5, circleElements, 1.0, 0);
    } else {
        DrawCylinderDirectly(0.5, 0.5, circleElements, 1, 1.0, lowerClosed, closed, 0, 0);
    }
    return 1;
}

int GLLine::GetBoundingBox(double box[6]) {
    if (useCylinder) {
        const double b[6] = {-0.5, -0.5, 0, 0.5, 0.5, 1};
        for (int i = 0; i < 6; ++i) box[i] = b[i];
        return 1;
    }
    double d[3];
    GetSegment(d);
    for (int i = 0; i < 3; ++i) {
        box[i] = 0;
        box[i + 3] = d[i];
    }
    return 1;
}

void GLLine::ScaleBy(double factor) {
    if (useCylinder) cylinderThickness *= factor;
    for (GLVector* v : {static_cast<GLVector*>(&position), static_cast<GLVector*>(&endPosition)}) {
        v->GetXValue()->MultiplyValue(factor);
        v->GetYValue()->MultiplyValue(factor);
        v->GetZValue()->MultiplyValue(factor);
    }
}

bool GLLine::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool found = GLBasicObject::CollectVariableValues(values, objects);
    if (endPosition.CollectVariableValues(values)) found = true;
    return found;
}

void GLLine::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    GLMesh::RenameVariables(oldPath, newPath);
    for (GLValue* v : {endPosition.GetXValue(), endPosition.GetYValue(), endPosition.GetZValue()})
        v->RenameVariable(oldPath, newPath);
}

void GLLine::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    if (!EndsCoincide()) {
        auto* cylinder = new GLCylinder(scene, this);
        rayCylinder = cylinder;
        rayCylinders.Add(cylinder);
        // A stand-in for the trace: not shown in the tree, never saved.
        cylinder->SetListed(0);
        cylinder->SetSaved(0, false);
        if (meshes) {
            bool listed = false;
            for (int i = 0; i < meshes->GetCount() && !listed; ++i) listed = (*meshes)[i] == this;
            if (listed) meshes->Add(cylinder);
        }
        cylinder->LowerRadius = cylinder->UpperRadius = 0.5;
        cylinder->Height = 1.0;
        cylinder->CenterInOrigin = 0;
        cylinder->SideMode = 0;
        if (useCylinder) {
            cylinder->Accuracy = circleElements;
            cylinder->LowerClosed = lowerClosed;
            cylinder->UpperClosed = closed;
            // The ends as they are now, not as the last drawing found them.
            UpdateCylinderTransform();
            CopyPropertiesTo(cylinder);
        } else {
            cylinder->Accuracy = 15;
            cylinder->LowerClosed = cylinder->UpperClosed = 1;
            const double radius = lineThickness * 0.01 * (scene ? scene->GetRefFramesSize() : 1.0);
            cylinder->LowerRadius = cylinder->UpperRadius = radius;
            useCylinder = 1;
            UpdateCylinderTransform();
            CopyPropertiesTo(cylinder);
            // The line goes back to its unturned frame: the cylinder takes
            // the direction itself, so that it still lies along the segment.
            cylinder->GetOrientation().Copy(orientation);
            useCylinder = 0;
            UpdateCylinderTransform();
        }
        cylinder->RequestRebuild();
        PoseChanging();  // the line turned to its segment or back
    }
    GLMesh::CollectRayPrimitives(meshes);
}

void GLLine::FreeRayTriangles() {
    GLMesh::FreeRayTriangles();
    for (int i = rayCylinders.GetCount() - 1; i >= 0; --i) delete rayCylinders[i];
    rayCylinders.RemoveAll();
    rayCylinder = nullptr;
}

bool GLLine::IntersectOwnRay(RayTraceRay*, RayHitCell*, double& distance) const {
    distance = -1.0;
    return true;
}

void GLLine::GetRayHit(const RayTraceRay*, RayHitRecord*, const RayHitCell*) const {}
