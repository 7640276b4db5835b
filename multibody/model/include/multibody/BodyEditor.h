// The mechanical model of one editor document: it owns the bodies,
// kinematic pairs (joints, springs, dampers, flexible beams), ports and
// additional ports, holds the model-wide settings, the lists the hierarchy
// building, the start-configuration optimisation and the equation
// generation work on, and the text of the last failure (GetLastError).
//
// Operations that fail return 0 (or null) and leave the message, looked up
// by its "IDS_" key with the English text as default, in the error text; a
// later message replaces an earlier one.
//
// Threads: the editor's user-interface thread only; the model takes no lock.
// Whoever shows the scene holds GLScene::LockRenderThreads around calls
// that edit its tree.
//
// The interface between the model and the equation generator, with the
// other names the operations go by:
//
//   name here                      also called
//   GenerateModel                  GenerateSubmodel, GenerateCode
//   GenerateSubmodelText           GenerateModelEquations
//   CreateSumOfTerms               BuildSum
//   AddHingePortEquations          AddWrenchTerm
//   GetBodyByIndex                 FindBodyByIndex
//   Body3D::GetStateOffset         GetCoordinateOffset
//   Body3D::GetCOMAbsHNode         GetCOMHNode
//   GenerateMotionAxisEquations    GenerateAdjXEquations
//   GenerateFreeRateEquations      GenerateBkEquations
//   GetRateVectorNode              GetBkNode
//   FillAncestorMatrix             BuildAncestryMatrix
//   ClearGenerationData            ResetGenerationState
//   CreateAbsHNode                 CreateHNode (GetHNode reads AbsHNode)
//   GetJointEffortNode             GetForceTorqueNode
//   GetJointFlowNode               GetJointVelocityNode
//   RemoveSelected*                DeleteSelected*
//   MoveMechanismToPose            MoveElementTo
//   GenerationList1                jacobianList (the bodies' Jacobians)
//   GenerationList3                the generalised-force terms
//   GenerationList4                the gravity wrenches
//   GenerationList5                twistList (the bodies' twists)
//
// The lists of the generator hold one entry per moving body, at the body's
// hierarchy index minus 1; the reference body has a negative position.
// Members whose work the generator, the hierarchy building, the element
// management and the optimisation bring answer 0 or null until they do.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLBasicObject.h"
#include "scene/GLVector.h"

class Body3D;
class EquationTree;
class ExpressionNode;
class ExternalPort;
class GLBasicObject;
class GLScene;
class HingePoint3D;
class Joint3D;
class KinematicPair3D;
class MyMatrix;
class BaseVariableNode;
class VariableNode;
class ParameterNode;
class Port3D;
class PortNode;
class Primitive3DObject;
class XMLDocument;
class XMLSection;
namespace generator {
struct GeneratorRun;
}

// The text of an angle unit (0 radians, 1 degrees, 2 grads, anything else
// degrees): appended to out, or with braces replacing it as "{text}".
void AppendAngleUnitText(int angleType, MyString& out, int braces);

class BodyEditor {
public:
    BodyEditor();
    ~BodyEditor();
    BodyEditor(const BodyEditor&) = delete;
    BodyEditor& operator=(const BodyEditor&) = delete;

    // Deletes ports, kinematic pairs and bodies (each last to first), the
    // port nodes and additional ports, and empties the additional code; with
    // resetScene the scene gets its default contents again.
    void Clear(int resetScene);

    // The text of the last failure.
    void GetLastError(MyString& out) const { out.Assign(ErrorText); }
    const MyString& GetErrorText() const { return ErrorText; }
    void SetErrorText(const wchar_t* text) { ErrorText.AssignWide(text ? text : L""); }

    // Settings of constraint joints.
    void SetGenerateSpringDampersForConstraintJoints(int value) { GenerateSpringDampersForConstraintJoints = value; }
    int GetGenerateSpringDampersForConstraintJoints() const { return GenerateSpringDampersForConstraintJoints; }
    void SetConstraintSpringDamperValues(double rotSpring, double rotDamper, double transSpring, double transDamper);
    void GetConstraintSpringDamperValues(double& rotSpring, double& rotDamper, double& transSpring,
                                         double& transDamper) const;
    // Only a value greater than 0 is taken (not 0, negatives or NaN).
    void SetConstraintSolverAccuracy(double value);
    double GetConstraintSolverAccuracy() const { return ConstraintSolverAccuracy; }
    void SetHierarchyForGeneration(int value) { HierarchyForGeneration = value; }
    int IsHierarchyForGeneration() const { return HierarchyForGeneration; }

    // Elements.
    Body3D* GetReferenceBody() const { return ReferenceBody; }
    // A body of the model becomes the reference body, null clears it: 1. Any
    // other body: 0 with IDS_GIVEN_BODY_ERROR.
    int SetReferenceBody(Body3D* body);
    // The array becomes an exact copy of the model's list; 1.
    int GetBodies(MyArray<Body3D*>& out) const;
    int GetPorts(MyArray<Port3D*>& out) const;
    // Appends the joints (pair kind 0), respectively the pairs of pair kind
    // 1 (springs).
    int CollectJoints(MyArray<Joint3D*>& out) const;
    int CollectSprings(MyArray<KinematicPair3D*>& out) const;
    // Appends an element to its list; the model owns it from then on.
    void AppendBody(Body3D* body);
    void AppendKinematicPair(KinematicPair3D* pair);
    void AppendPort(Port3D* port);
    // The first element of the list whose ID equals the text exactly; null
    // for an empty text or no match. While ReadXML reads and binds elements,
    // the answer comes from an index of the list's IDs that the elements
    // appended since the last lookup join.
    Body3D* FindBodyByID(const MyString& id) const;
    KinematicPair3D* FindPairByID(const MyString& id) const;
    Port3D* FindPortByID(const MyString& id) const;
    // The first object below the scene's root frame (depth first) with that
    // ID; never the root frame itself; null without a scene. While ReadXML
    // binds the elements it reads, the answer comes from an index of the
    // scene's IDs made by one walk at the first lookup.
    GLBasicObject* FindSceneObject(const MyString& id) const;
    // How often FindSceneObject has walked the scene's tree (a read of any
    // number of elements walks it once).
    unsigned GetSceneWalkCount() const { return sceneWalks; }
    // The first body whose hierarchy index is the given one; null for a
    // negative index or none.
    Body3D* GetBodyByIndex(int index) const;

    // Scene and settings.
    void SetScene(GLScene* scene);
    GLScene* GetScene() const { return Scene; }
    void SetAngleType(int value);
    int GetAngleType() const { return AngleType; }
    void AppendAngleUnit(MyString& out, int braces) const { AppendAngleUnitText(AngleType, out, braces); }
    // 0, 1 or 2; other values leave the setting.
    void SetInputGravityType(int value);
    int GetInputGravityType() const { return InputGravityType; }
    void SetGravity(double x, double y, double z) { GravityVector.Set(x, y, z); }
    void GetGravity(double& x, double& y, double& z) const;
    void SetPowerPortType(int value) { PowerPortType = value; }
    int GetPowerPortType() const { return PowerPortType; }
    void SetRenameOnRead(int value) { RenameOnRead = value; }
    int GetRenameOnRead() const { return RenameOnRead; }
    void SetDocumentPathName(const MyString& path) { DocumentPathName.Assign(path); }
    void GetDocumentPathName(MyString& out) const { out.Assign(DocumentPathName); }
    // The file an output file name (CodeOutputFileName and its siblings, kept
    // as stored) names: an absolute one as it stands, a relative one inside
    // the folder of DocumentPathName (as stored while no document path is
    // set). 0 for an empty name.
    int GetOutputFilePath(const MyString& stored, MyString& out) const;
    int GetCoordinateCount() const { return CoordinateCount; }

    // Naming. A valid name starts with a letter 'A'..'Z' or 'a'..'z' and
    // holds letters, digits, '_' and backslashes only. Both checks trim the
    // caller's text of blanks, tabs, line feeds and carriage returns first;
    // a failure leaves its message in the error text. With own given (the
    // element's present name) an empty name is refused, else accepted.
    int CheckName(MyString& name, const wchar_t* own);
    // 1 when no name of the name space equals the name (a name equal to own
    // is accepted). The name space: every body's Name and its free hinge
    // points', every pair's Name and all its hinge points', every port's
    // Name; hinge points count by "<owner Name>\<Name>". An empty name with
    // own null checks the whole name space for a duplicate.
    int CheckUniqueName(MyString& name, const wchar_t* own);
    // A name that is valid and unique stays; otherwise it becomes the first
    // of "<base>2", "<base>3", ... that is unique (the base itself never):
    // 1. 0 when base is empty or no valid name (the name is left).
    int MakeUniqueName(MyString& name, const wchar_t* base);
    // Appends a new text (the caller owns it) for every name of the name
    // space, bodies, then pairs, then ports.
    void CollectNameSpace(MyArray<MyString*>& names) const;
    // While ReadXML reads elements, the uniqueness checks look at an index
    // of the name space made at the first check, in which only the names of
    // the element being read are looked at again. A reader that changes the
    // names of another element (a hinge point moving to another holder)
    // says so, and the index is made again at the next check.
    void NameSpaceChanged();
    // How often the whole name space has been collected (a read of any
    // number of elements collects it once).
    unsigned GetNameSpaceCollectionCount() const { return nameSpaceCollections; }
    // How often the hierarchy building has placed a pair's object.
    unsigned GetPairPlacementCount() const { return pairPlacements; }
    // Scene objects lose their IDs; bodies become "Body<i>", pairs "KP<j>",
    // ports "Port<j>" (positions from 0) with their hinge points
    // "<ID>\Hinge<k>" (a pair's or port's form wins over its body's) and
    // their scene objects named after them; every other scene object is
    // numbered "0", "1", ... depth first.
    void RenumberElementIDs();
    // The same with empty IDs and no numbering of other scene objects.
    void ClearElementIDs();

    // Element services.
    // A new body appended to the list. With makeUnique and an ID that a
    // body has, the ID becomes the first free "<ID>2", "<ID>3", ... The IDs
    // are looked up in a set of the list's IDs, made by one walk of the list
    // and kept while bodies are added this way (see BodyIdSet).
    Body3D* AddBody(const MyString& id, const MyString& name, GLBasicObject* object, int makeUnique);
    // How often AddBody has walked the list to make its set of IDs.
    unsigned GetBodyListWalkCount() const { return bodyListWalks; }
    // A new joint between the hinge points, appended to the list.
    Joint3D* AddJoint(const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
                      GLBasicObject* object);
    // The element when it is a body, pair or port of the model or a hinge
    // point of one of its pairs or ports (not a body's free one); else null.
    Primitive3DObject* FindElement(Primitive3DObject* element) const;
    // Every element FindElement finds, for many lookups at once.
    std::unordered_set<const Primitive3DObject*> ElementSet() const;
    // The found element collects its scene objects (parts) into the arrays:
    // 1, or 0 when the model has no such element.
    int CollectElementGLObjects(Primitive3DObject* element, GLObjectList& own, GLObjectList& related);
    int CollectElementParts(Primitive3DObject* element, MyArray<Primitive3DObject*>& parts);
    // Highlights a category of elements: 0 bodies, 1 pairs, 2 hinge points
    // of pairs then of ports, 5 ports, 6 joint interactions, 8 all of them
    // (0, 1, 6, 5, 2); 3, 4, 7 and others nothing.
    void SetElementsTransparent(int category, int on);
    // Lines to the children of every body, pair and hinge point of a pair.
    void SetElementsSceneFlag(int value);
    // The scene's settings; without a scene setters do nothing (0) and
    // getters answer 1.0 (sizes) or 0.
    int SetRefFramesSize(double size);
    double GetRefFramesSize() const;
    int SetRefFramesThickness(double thickness);
    double GetRefFramesThickness() const;
    int GetShowGrid() const;
    int SetShowGrid(int value);
    int GetGridNrSquares() const;
    void SetGridNrSquares(int value);
    void SetGridSize(double size);
    double GetGridSize() const;
    // Additional code.
    void GetAdditionalVariables(MyString& out) const { out.Assign(AdditionalVariables); }
    void GetAdditionalParameters(MyString& out) const { out.Assign(AdditionalParameters); }
    void GetAdditionalInitialEquations(MyString& out) const { out.Assign(AdditionalInitialEquations); }
    void GetAdditionalNormalEquations(MyString& out) const { out.Assign(AdditionalNormalEquations); }
    void GetAdditionalFinalEquations(MyString& out) const { out.Assign(AdditionalFinalEquations); }
    void SetAdditionalVariables(const MyString& text) { AdditionalVariables.Assign(text); }
    void SetAdditionalParameters(const MyString& text) { AdditionalParameters.Assign(text); }
    void SetAdditionalInitialEquations(const MyString& text) { AdditionalInitialEquations.Assign(text); }
    void SetAdditionalNormalEquations(const MyString& text) { AdditionalNormalEquations.Assign(text); }
    void SetAdditionalFinalEquations(const MyString& text) { AdditionalFinalEquations.Assign(text); }
    MyArray<ExternalPort*>& GetAdditionalPorts() { return AdditionalPorts; }
    // Deletes the additional ports, last to first.
    void ClearAdditionalPorts();
    // Appends a copy of every port given (null entries skipped).
    void AddAdditionalPorts(const MyArray<ExternalPort*>& ports);
    // The model owns a port node from then on.
    void AddPortNode(PortNode* node);
    void ClearPortNodes();
    const MyArray<PortNode*>& GetPortNodes() const { return PortNodes; }

    // Generation. The constraint parameters are made in the tree on the
    // first call after ClearGenerationData, with the value of that moment.
    ParameterNode* GetRotSpringParameter(EquationTree* tree);
    ParameterNode* GetRotDamperParameter(EquationTree* tree);
    ParameterNode* GetTransSpringParameter(EquationTree* tree);
    ParameterNode* GetTransDamperParameter(EquationTree* tree);
    // The generator's nodes are forgotten (not deleted) and its lists
    // emptied.
    void ClearGenerationData();
    // Writes the submodel (GenerateSubmodelText) and rebuilds the editing
    // hierarchy whatever the result; the generator's result.
    int GenerateModel(const MyString& name, const MyString& description, const MyString& implementationHeader,
                      MyString& output, double version);
    // A generation run: 1 with the submodel text appended to output, or 0
    // with output unchanged and the reason in the error text.
    int GenerateSubmodelText(const MyString& name, const MyString& description,
                             const MyString& implementationHeader, MyString& output, double version);
    // The run up to its text: the preparation and every phase, the
    // equations left in the run's tree and the generation lists filled. 0
    // with nothing of the run left behind and the reason in the error text.
    // After a success the caller empties the lists (ClearGenerationData)
    // before it lets the tree go.
    int BuildGenerationRun(generator::GeneratorRun& run, double version);
    // Builds the body tree in place (forGeneration 1: the joints the user
    // made constraints are cuts from the start): the reference body "World"
    // and its joints made anew, the bodies numbered depth first with their
    // first coordinates, the scene re-hung along the tree, a joint of every
    // loop cut, parts not connected to World joined to it by FreeMoving
    // joints, the masses checked and the initial values shown. 1, or 0 with
    // the reason in the error text (a zero mass, or bodies none of which
    // moves, the tree having no coordinate, leave a complete tree). A model
    // without bodies of its own answers 1 and gets no World.
    int CreateHierarchy(int forGeneration);
    // Removes the elements an earlier building added and adds World (no
    // motion allowed, inactive) with a FreeMoving joint to the first body,
    // or a Weld at its start pose to every body fixed to the world; 0
    // without a scene or when a joint cannot be placed.
    int CreateReferenceBody();
    // Cuts the loop at the end of the paths (the body path ends with a body
    // met earlier, the joint path one shorter): of the loop's joints with
    // the most degrees of freedom, the one nearest the loop's middle, the
    // earliest of equals, becomes a loop-closing constraint joint. 0 when
    // the paths have another shape.
    int BreakLoop(MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath);
    // The walk of the hierarchy met an element it cannot place: a hinge
    // point on no body, or an element without its object in the scene. The
    // first one of a building is named in the error text of its failure.
    enum class Unplaced { WithoutBody, WithoutSceneObject };
    void NoteUnplaced(const Primitive3DObject* element, Unplaced why);
    // The sum of the terms in list order, leaning left ((a + b) + c); the
    // only term itself; a new zero for none.
    ExpressionNode* CreateSumOfTerms(const MyArray<ExpressionNode*>& terms, EquationTree* tree);
    // The connection of an element to the moving body at `position` (its
    // place in the generator's lists): flow = transform * T (or T) and the
    // generalised-force term (wrench * transform) * J (or wrench * J); for a
    // negative position only flow = 0.
    void AddHingePortEquations(int position, ExpressionNode* transform, ExpressionNode* wrench,
                               ExpressionNode* flow, EquationTree* tree, int useTransform);
    ExpressionNode* GetGenerationList1Entry(int index) const;
    // A model-wide vector of the generated submodel, unsized and visible:
    // with asPort the variable of a new output signal port of the name,
    // appended to the port nodes, else a plain variable.
    BaseVariableNode* CreateOutputVariable(const wchar_t* name, int asPort, EquationTree* tree);
    // The hidden 1 x 6 wrench of the body's weight about the world origin,
    // name = mass * [p x g, g]: with the model's GravityVector written in
    // as numbers (null when it is zero), or over the elements of a 3 x 1
    // gravity node. Null for a body no joint coordinate moves (coordinate
    // offset 0).
    VariableNode* CreateGravityWrench(Body3D* body, EquationTree* tree, const wchar_t* name);
    VariableNode* CreateGravityWrenchFromInput(Body3D* body, ExpressionNode* gravity, EquationTree* tree,
                                               const wchar_t* name);
    ExpressionNode* GetVelocityNode() const { return VelocityNode; }
    void SetVelocityNode(ExpressionNode* node) { VelocityNode = node; }
    // The generator's lists, filled by the generator.
    MyArray<ExpressionNode*>& GetJacobianList() { return GenerationList1; }
    MyArray<ExpressionNode*>& GetTwistList() { return GenerationList5; }
    MyArray<ExpressionNode*>& GetGeneralisedForceTerms() { return GenerationList3; }
    MyArray<ExpressionNode*>& GetGravityWrenches() { return GenerationList4; }
    // Row BodyIndex of every body gets 1 at its own column and at the
    // column of every body on its way to the reference body; 0 when a chain
    // up the tree is broken or an index lies outside the matrix (zeroed by
    // the caller, one row and column per body).
    int FillAncestorMatrix(MyMatrix& matrix);

    // Element management. The scene's selection list 0 is the selection
    // proper, list 1 the further objects of a click; an element counts as
    // selected by its own scene objects, a pair or port also by its hinge
    // points'. Without a scene the collectors and removers answer 0 with
    // IDS_SCENERY_OBJECT_NOT_SET in the error text.
    //
    // A joint of the type that hangs the second body from the first: hinge
    // points "ConnectionPoint1" and "ConnectionPoint2" on new frames, the
    // joint named after the second body and the type ("Rotation",
    // "Translation", "Screw", "Ball", "Sliding", "Free", "Weld"). Its frame
    // and the second hinge point's meet at the second body's origin, which
    // keeps its place in the world; the initial values are measured then.
    // Null without a scene, and when the second body has no scene object
    // (the joint stays in the model then, unplaced). The first body's world
    // matrix is the product of the chain above it: a program joining many
    // bodies down a long chain holds a GLBasicObject::WorldPoseScope around
    // the joining (no value bound to a variable changing meanwhile), so that
    // each joint multiplies only the frames added since the one before; the
    // chain comes out the same to the bit.
    Joint3D* AddJointBetween(Body3D* first, Body3D* second, int type);
    // A new spring between the hinge points, appended to the pairs.
    KinematicPair3D* AddSpring(const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
                               GLBasicObject* object);
    // Append the selected elements not yet in the arrays (list 0 into the
    // first, list 1 into the second; they may be one array): 1 when the
    // first array is not empty.
    int CollectSelectedBodies(MyArray<Body3D*>& out);
    int CollectSelectedKinematicPairs(MyArray<KinematicPair3D*>& out1, MyArray<KinematicPair3D*>& out2);
    int CollectSelectedPorts(MyArray<Port3D*>& out1, MyArray<Port3D*>& out2);
    // The selected bodies, then each selected pair and its hinge points,
    // then each selected port and its hinge point (both lists); 1.
    int CollectSelectedElements(MyArray<Primitive3DObject*>& out);
    // Delete the elements selected in list 0; 0 when none is. A body no
    // longer in the model stops the removal with 0. Every removal clears
    // the references of the model to the element (reference body, current
    // element, the automatically added ones); a pair's and a port's hinge
    // points leave their bodies first.
    int RemoveSelectedBodies();
    int RemoveSelectedKinematicPairs();
    int RemoveSelectedPorts();
    // 0 for null; else removed and deleted as above: 1.
    int RemoveKinematicPair(KinematicPair3D* pair);
    // CurrentElement becomes the one selected body, pair or port, or null
    // when none or more than one is selected.
    void UpdateSelectedElement();
    // 1 for a body, pair or port of the model or one of their hinge points.
    int ContainsElement(const Primitive3DObject* element) const;
    // out becomes the selection list 0, with filter without frames, cameras
    // and lights; 0 without a scene (out unchanged).
    int GetSceneSelection(GLObjectList& out, int filter) const;
    // Adds every element's scene objects (hinge points' too) to list 0.
    void SelectAllElements();

    // The model section of the document. WriteXML appends the settings, the
    // element lists (with the IDs of the elements the hierarchy building
    // added), the generation options, the output file names and the
    // additional code; the caller numbers the IDs first
    // (RenumberElementIDs). ReadXML reads them: a whole document into a
    // cleared model bound to its scene (the hierarchy is built afterwards),
    // else appended to the open model, whose settings the section's
    // overwrite. Missing or malformed values leave the fields; both 1.
    int WriteXML(MyString& out, int& depth);
    int ReadXML(XMLDocument* document, const XMLSection* section, bool whole);
    // The animation scenery: the declaration, "Version", then "Scenery3D"
    // with every body's objects bound to the variables under the prefix and
    // the active camera; 1.
    int WriteScenery(MyString& out, const wchar_t* prefix);

    // Start configuration. A free joint is a joint (element kind 1) not
    // solved as a constraint. SaveConfiguration keeps the free joints'
    // values and start values; RestoreConfiguration applies the kept values
    // again.
    void SaveConfiguration();
    void RestoreConfiguration();
    // Moves the free joints (those with InitValLocked keep their initial
    // values) so that the constraint joints close: 1 when the result is
    // kept or there is no loop, 0 when the saved configuration was put back
    // or the number of start values changed since it was saved.
    int OptimizeStartConfiguration(int unused);
    // Moves the free joints so that the object comes as near to the pose (a
    // world matrix in the scene's storage order) as the loops allow; the
    // scene shows the time and the accuracy. 1 when the new configuration
    // is kept, else the saved one is put back: 0.
    int MoveMechanismToPose(GLBasicObject* object, const double pose[16]);
    // Every pair takes its present configuration as its initial values.
    void ResetAllInitialValues();

    // Fields, in declared order.
private:
    // Every name the submodel text uses (elements, hinge points, ports,
    // additional ports) passes CheckName as it stands; 0 with its message.
    int CheckGeneratedNames();
    void ReportNoScene();
    // The hierarchy building's own elements leave the model.
    void RemoveAutoAddedElements();
    // A joint of the building from World to the body, inactive.
    Joint3D* AddAutomaticJoint(Body3D* body, int type);
    // The pair's name, or the first free numbered one when another element
    // has it; the model's message is kept.
    void TakeFreeName(KinematicPair3D* pair);
    // The pairs that the walks of one building still place: the model's
    // pairs from `seen` on join them at the next walk. `waiting` marks a
    // pair placed once while none of its bodies had a number, whose next
    // placement that mattered is the one after its own part's walk.
    struct PairPlacement {
        struct Pending {
            KinematicPair3D* pair;
            bool waiting;
        };
        std::vector<Pending> pending;
        int seen = 0;
    };
    // One walk from the body; its result (0, 1 or 2 for a loop). A walk
    // that succeeds places the pending pairs and keeps pending those that a
    // later walk may have to place anew.
    int WalkPart(Body3D* start, HingePoint3D* incoming, int& bodyCounter, int& coordinateCounter,
                 MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath, PairPlacement& placement);
    // The failed building's error text: the element noted as unplaced, else
    // the hierarchy as a whole.
    void ReportUnplacedOrUnable();
    // The element noted as unplaced becomes the error text when there is
    // one (the text is left otherwise): 0.
    int ReportUnplaced();
    // The message naming the first unplaced element of the building; empty
    // when none was noted.
    std::wstring UnplacedMessage;
    // The scene objects by ID while a read binds its elements: each element
    // looks up its objects by ID, and a walk of the scene per lookup made a
    // read of n elements cost n walks. The read moves no object out of the
    // scene nor changes an ID meanwhile; the index is dropped before the
    // hierarchy building, which does.
    class SceneIdIndexScope;
    void IndexSceneIds(GLBasicObject* root) const;
    bool indexSceneIds = false;
    mutable bool sceneIdsIndexed = false;
    mutable unsigned sceneWalks = 0;
    mutable std::unordered_map<std::wstring, GLBasicObject*> sceneIds;
    // The name space while a read names its elements: each name read was
    // checked against a collection of the whole name space, and a read of
    // n elements cost n collections. The counts hold every name of the
    // name space as it stood at the last check; the element being read
    // (current) may change its names between checks (a name cleared while
    // it is made unique, its hinge points read), so its names are taken
    // out and collected again at every check.
    // A numbered name tries "<base>2", "<base>3", ... from 2, and many
    // elements named alike made a read of n of them try n numbers each: the
    // numbers below firstFree[base] are all in use (a name of the base that
    // leaves the name space lowers it).
    struct NameSpaceIndex {
        bool active = false;
        bool built = false;
        Primitive3DObject* current = nullptr;
        std::vector<std::wstring> currentNames;
        std::unordered_map<std::wstring, int> counts;
        std::unordered_map<std::wstring, int> firstFree;
    };
    class NameSpaceIndexScope;
    // The elements by ID while a read binds them: every hinge point finds its
    // body, pair and port by ID, and a search of the list per lookup made a
    // read of n elements cost n searches. A read appends elements, each of
    // which has read its ID before the next lookup, and changes no ID and
    // removes no element meanwhile; the indexes are dropped before the
    // hierarchy building, which does.
    template <class T> struct ElementIdIndex {
        int indexed = 0;
        std::unordered_map<std::wstring, T*> first;
    };
    class ElementIdIndexScope;
    bool indexElementIds = false;
    mutable ElementIdIndex<Body3D> bodyIds;
    mutable ElementIdIndex<KinematicPair3D> pairIds;
    mutable ElementIdIndex<Port3D> portIds;
    // The element the read reads next; its names are the ones that change.
    void BeginReadingElement(Primitive3DObject* element);
    // Brings the index up to date: false when no read indexes the names.
    bool SyncNameIndex();
    void CountNames(const std::vector<std::wstring>& names, int step);
    bool NameInUse(const wchar_t* name, const std::unordered_set<std::wstring>& collected) const;
    NameSpaceIndex readNames;
    mutable unsigned nameSpaceCollections = 0;
    // The bodies' IDs for AddBody: a program adding n bodies that ask for
    // unique IDs made n searches of the list, and a numbered ID one search
    // per number tried. The set holds the IDs of the list's first `indexed`
    // bodies, the last of them `last`, and holds while no body's ID is
    // written (Primitive3DObject::GetBodyIDWriteCount stays at idWrites) and
    // the list changes only by AddBody; the model's other changes of the
    // list drop it (BodiesChanged). The numbers of a base below
    // nextNumber[base] are all taken.
    struct BodyIdSet {
        bool valid = false;
        int indexed = 0;
        const Body3D* last = nullptr;
        unsigned idWrites = 0;
        std::unordered_set<std::wstring> ids;
        std::unordered_map<std::wstring, int> nextNumber;
    };
    // Whether the set holds the first count bodies of the list.
    bool BodyIdSetHolds(int count) const;
    // The set, made again from the list unless it still holds.
    BodyIdSet& BodyIdsOfTheList();
    void BodiesChanged() { bodyIdSet.valid = false; }
    BodyIdSet bodyIdSet;
    unsigned bodyListWalks = 0;
    unsigned pairPlacements = 0;

public:
    MyString ErrorText;
    MyArray<Body3D*> Bodies;
    MyArray<KinematicPair3D*> KinematicPairs;
    MyArray<Port3D*> Ports;
    MyArray<Body3D*> AutoAddedBodies;
    MyArray<KinematicPair3D*> AutoAddedPairs;
    // Owned; the additional-port dialogs fill it.
    MyArray<ExternalPort*> AdditionalPorts;
    MyString AdditionalVariables;
    MyString AdditionalParameters;
    MyString AdditionalInitialEquations;
    MyString AdditionalNormalEquations;
    MyString AdditionalFinalEquations;
    GLVector GravityVector;
    int InputGravityType = 1;
    Body3D* ReferenceBody = nullptr;
    int RenameOnRead = 1;
    int AngleType = 1;
    int PowerPortType = 0;
    int GenerateVeltraModel = 1;
    int GenerateVeltraScenery = 1;
    int CurrentConfigAsInitial = 0;
    int OutputPVector = 0;
    int OutputPDotVector = 0;
    int OutputThetaDotVector = 0;
    int OutputJMatrix = 0;
    int OutputCenterOfMass = 0;
    MyString CodeOutputFileName;
    MyString SceneryOutputFileName;
    MyString CodeSubmodelName;
    int NoJointSceneryObjectGeneration = 0;
    MyString IconOutputFileName;
    MyString RaytracedIconFileName;
    int GenerateVeltraIcon = 1;
    int GenerateVeltraRaytracedIcon = 1;
    GLScene* Scene = nullptr;
    // Owned; the generator fills it.
    MyArray<PortNode*> PortNodes;
    MyString DocumentPathName;
    double ConstraintSolverAccuracy = 0.00001;
    int CoordinateCount = 0;
    MyArray<ExpressionNode*> GenerationList1;
    MyArray<ExpressionNode*> GenerationList2;
    ExpressionNode* VelocityNode = nullptr;
    ExpressionNode* PNode = nullptr;
    ExpressionNode* PDotNode = nullptr;
    ExpressionNode* PDotBodiesNode = nullptr;
    MyArray<ExpressionNode*> GenerationList3;
    MyArray<ExpressionNode*> GenerationList4;
    MyArray<ExpressionNode*> GenerationList5;
    ParameterNode* RotSpringParameter = nullptr;
    ParameterNode* RotDamperParameter = nullptr;
    ParameterNode* TransSpringParameter = nullptr;
    ParameterNode* TransDamperParameter = nullptr;
    int GenerateSpringDampersForConstraintJoints = 1;
    double RotSpringConstraintValue = 10000;
    double RotDamperConstraintValue = 100;
    double TransSpringConstraintValue = 100000;
    double TransDamperConstraintValue = 100;
    int HierarchyForGeneration = 0;
    Primitive3DObject* CurrentElement = nullptr;
    MyArray<double> SavedJointValues;
    MyArray<double> SavedCoordinates;
    MyArray<Joint3D*> OptimizedJoints;
    MyArray<Joint3D*> ConstraintJoints;
};

// The most bodies on a path below the reference body that the hierarchy
// for generation walks (CreateHierarchy(1)), as many as a generated model
// may move: the equations are generated by recursion along the tree, so a
// longer one fails the building before it goes deeper. The editing
// hierarchy walks chains of any length.
constexpr int kMaxHierarchyDepth = 1000;

// The word an automatically created joint of a type (0 to 6) appends to
// the name of its second body; empty for other types.
const wchar_t* AutoJointTypeWord(int jointType);
// The names of the two hinge points of an automatically created joint.
extern const wchar_t* const kAutoJointFirstHingeName;
extern const wchar_t* const kAutoJointSecondHingeName;
