// The connection editor ("Create Connection"): completes a connection drawn
// in the scene by attaching one free connection point of a kinematic pair
// or of a port to a body, at a pose in body coordinates, and, for a
// rotation or screw joint, sets the joint's initial value. Three forms:
// element (body or port) and pair, port and pair, port and body.
//
// Every connection point of the pair (or port) gets a working position and
// orientation of its own, found through the list item's data, so what is
// shown and applied for a point is always that point's. While the dialog is
// open it offers display aids in the scene (reference frames, the element's
// and pair's meshes at alpha 0.25); OK and Cancel both put every frame and
// alpha back as they were, except that the pair's frame keeps the state of
// its box on OK. Only OK changes the model.
//
// Threads: the editor's user-interface thread; scene writes hold the
// scene's render threads.
#pragma once

#include <string>

#include "foundation/MyArray.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/oxstatic.h"

class BodyEditorInterface;
class GLBasicObject;
class GLOrientation;
class GLPosition;
class HingePoint3D;
class KinematicPair3D;
class Port3D;
class Primitive3DObject;

class CConnectionEditorDialog : public CDialog {
public:
    enum { IDD = 11000 };
    static constexpr int kConnectOnBodyLabel = 11006;
    static constexpr int kElementName = 1184;
    static constexpr int kFreePointsLabel = 11005;
    static constexpr int kPairName = 11001;
    static constexpr int kPointList = 11004;
    static constexpr int kPoseGroup = 11014;
    static constexpr int kPosition = 11119;
    static constexpr int kPositionText = 11114;
    static constexpr int kOrientation = 11120;
    static constexpr int kOrientationText = 11115;
    static constexpr int kUseCurrent = 11013;
    static constexpr int kInitialGroup = 11015;
    static constexpr int kInitialLabel = 11016;
    static constexpr int kInitialValue = 11087;
    static constexpr int kUnit = 11026;
    static constexpr int kHelpGroup = 11116;
    static constexpr int kBodyFrame = 11010;
    static constexpr int kJointFrame = 11009;
    static constexpr int kPointFrame = 11011;
    static constexpr int kTransparentBody = 11007;
    static constexpr int kTransparentJoint = 11008;
    // The alpha of the meshes made transparent.
    static constexpr double kTransparentAlpha = 0.25;

    // The forms, numbered as the dialog table's call carries them.
    enum Form {
        // A port's connection point to a body: first the port, second the
        // body.
        kPortAndBody = 0,
        // A port's connection point to a pair's: first the port, second the
        // pair.
        kPortAndPair = 1,
        // A body or port to a pair: first the element, second the pair.
        kElementAndPair = 2,
    };

    // The elements are read by their kinds: one that is not of the kind its
    // place in the form asks for counts as none.
    CConnectionEditorDialog(Form form, Primitive3DObject* first, Primitive3DObject* second,
                            BodyEditorInterface* editor, CWnd* parent = nullptr);
    ~CConnectionEditorDialog() override;

    CConnectionEditorDialog(const CConnectionEditorDialog&) = delete;
    CConnectionEditorDialog& operator=(const CConnectionEditorDialog&) = delete;

    // Refreshes the controls that depend on the selected point: 0 when the
    // controls do not read, else 1.
    int UpdateSelection();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Puts every saved frame and alpha back; the model stays as it was.
    void OnCancel() override;

    // Exchanged with the controls.
    std::wstring elementName, pairName, orientationText, positionText;
    int showBodyFrame = 0;
    int showPointFrame = 0;
    int showJointFrame = 0;
    int transparentBody = 0;
    int transparentJoint = 0;
    double initialValue = 0.0;
    std::wstring unitText;

protected:
    void OnSelChangeConnectionPoints();
    void OnPosition();
    void OnOrientation();
    void OnUseCurrent();
    void OnShowBodyFrame();
    void OnShowJointFrame();
    void OnShowConnectionPointFrame();
    void OnTransparentBody();
    void OnTransparentJoint();
    DECLARE_MESSAGE_MAP()

private:
    // Saves the display state and makes the working values.
    void InitWorkingState();
    // The working values from the placement of each point's scene object
    // relative to the element's, six digits.
    void ComputeWorkingValues();
    // The frames and alphas back as saved; the pair's frame as its box.
    void RestoreViewState();
    // The scene object of the pair, or of the port without a pair.
    GLBasicObject* PairObject() const;
    // The element's scene objects, then the pair's (or port's); their meshes'
    // alpha values are what the transparency aids change.
    void CollectMeshAlphaObjects(Primitive3DObject* owner, MyArray<GLBasicObject*>& meshes) const;
    void CollectAllMeshes(MyArray<GLBasicObject*>& meshes) const;
    void SetAlpha(Primitive3DObject* owner, double alpha);
    // The point of the selected item and its place among the points; null
    // and -1 without a selection.
    HingePoint3D* SelectedPoint(int* index = nullptr) const;
    int AngleUnitOfModel() const;
    void Redraw();

    Primitive3DObject* element = nullptr;
    Port3D* port = nullptr;
    KinematicPair3D* pair = nullptr;
    BodyEditorInterface* editor = nullptr;
    int angleUnit = 1;
    int elementFrameShown = 0;
    int pairFrameShown = 0;
    // The connection points of the pair, then those of the port not listed
    // yet; each has its saved frame (-1 without a scene object) and its
    // working values at the same index.
    MyArray<HingePoint3D*> points;
    MyArray<int> savedPointFrames;
    MyArray<double> savedAlphas;
    COXStatic elementLabel;
    COXStatic pairLabel;
    CListBox pointList;
    MyArray<GLPosition*> workingPositions;
    MyArray<GLOrientation*> workingOrientations;
};
