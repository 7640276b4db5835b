// The default contents of a drawing.
#include "scene/Drawing.h"

#include "scene/Figure.h"
#include "scene/GLOrientation.h"

void Drawing::CreateDefaultContents() {
    // A root frame that already exists is kept with whatever hangs under it, so the figures are
    // added to the present contents instead of replacing them.
    if (!GetRootFrame()) Clear();
    new RectangleFigure(this, MyRect(150, 150, 300, 250), nullptr);
    auto* red = new RectangleFigure(this, MyRect(100, 100, 200, 200), nullptr);
    red->SetFillColor(GLColor(1.0, 0.0, 0.0, 1.0));
    auto* ellipse = new EllipseFigure(this, MyRect(30, 30, 250, 150), nullptr);
    ellipse->SetFillColor(GLColor(1.0, 1.0, 0.0, 0.75));
    GLOrientation& orientation = ellipse->GetOrientation();
    orientation.SetOrientationType(1);
    orientation.GetAngles().Set(0.0, 0.0, 1.0);
    // The matrix is computed last, once the type and angles it depends on are set.
    orientation.ComputeMatrix();
}
