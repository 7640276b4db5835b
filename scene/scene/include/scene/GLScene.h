// A 3D scene (or a 2D drawing): the root frame of its object tree, the
// registries of its cameras and lights, the scene-wide display settings
// (background, fog, reference frames, grid, frame-rate display), three
// selection lists, an error state and the short texts of its overlay.
//
// The scene renders itself into the current OpenGL context when a viewport
// asks (Render: the 3D passes or the 2D drawing), routes mouse drags to the
// viewport's camera or to the selected objects, and draws its overlay (the
// message or error, the info text, the frame rate and the grid scale) with
// the small label font of its GL manager.
//
// Ownership: the scene owns its root frame (and through it the whole tree),
// its texture records and the font records it got from the manager. The selection, camera and
// light lists only point at objects of the tree; a dying object takes itself
// out of them (ForgetObject). Cameras and lights register themselves when
// they are made.
//
// Threads: the scene takes no lock of its own. It is drawn on the render
// thread of the window that shows it; threads that change it hold the
// render-thread locks (LockRenderThreads) meanwhile. Only the redraw flags
// are read across threads, and they are atomics.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLColor.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSceneHost.h"
#include "scene/GLValue.h"
#include "scene/TextureData.h"

template <class Owner> class SettingsTable;
class GLBasicObject;
class GLCamera;
class GLColorValue;
class GLFrame;
class GLLight;
class GLVector;
struct GLFont;
struct GLMouseEvent;

using GLObjectList = MyArray<GLBasicObject*>;

// One text line of the overlay: where its base line starts in window pixels
// and its colours (the outline is drawn one pixel around it).
struct GLOverlayText {
    std::wstring text;
    double x;
    double y;
    GLColor outline;
    GLColor color;
};

class GLScene : public GLObjectScene {
public:
    // Neither the manager nor anything else is owned; a null manager means no
    // window shows the scene. threeDimensional is 1 for the 3D scene. Reads
    // the invert-mouse setting of the application profile.
    explicit GLScene(GLSceneHost* manager = nullptr, int threeDimensional = 1);
    virtual ~GLScene();
    GLScene(const GLScene&) = delete;
    GLScene& operator=(const GLScene&) = delete;

    // Errors: a nonzero code suppresses the 3D passes and the overlay shows
    // the text instead of the message. A null text keeps the present text.
    void SetError(int code, const wchar_t* text) override;
    // The error code; copies the text when out is given.
    int GetError(MyString* out = nullptr) const override;

    // Rendering into the current context. Render3D: lights, fog and the
    // object passes (solo passes first; the normal passes only when no solo
    // object drew); 0 without a root frame. Render2D clears and draws the
    // drawing area and the tree. Render: the one that fits the scene.
    virtual int Render2D();
    virtual int Render3D();
    virtual int Render();

    // Mouse drags. 2D: the selected objects move by the delta; else with
    // pan the root frame moves; else the viewport's camera navigates. 3D
    // (without a viewport, the first viewport of the manager's first
    // window): the camera navigates when nothing is selected or the event
    // forces it; else the one selected object (or the topmost of a selected
    // family) is dragged in the frame the event chooses.
    virtual void HandleMouse2D(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx,
                               double dy, int pan, int mode, int unused);
    virtual void HandleMouse3D(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx,
                               double dy, int mode1, int mode2, int* moved, GLBasicObject** movedObject);
    virtual void HandleMouse(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx,
                             double dy, int mode1, int mode2, int* moved, GLBasicObject** movedObject);

    // Empties the selection, deletes the tree, resets the frame and grid
    // settings and makes a new root frame with the drawing area
    // (-100, -100, 2000, 1500); the background image becomes
    // "Gradients\BlueWhite.png" and is used.
    virtual void Clear();

    void SetInvertMouseMovement(unsigned char value) override { invertMouseMovement = value; }
    unsigned char GetInvertMouseMovement() const override { return invertMouseMovement; }
    // Pulls new values into bound animation values: 1 when something
    // changed. Nothing to pull here: 1.
    virtual int UpdateFromVariables(int flag) {
        (void)flag;
        return 1;
    }

    // The overlay: message (4 drawings), info (4 drawings), note.
    void ShowMessage(const MyString& text) override;
    void ShowInfo(const MyString& text) override;
    const MyString& GetInfoText() const { return infoText; }
    // The unit of the angles the scene shows (0 radians, 1 degrees, 2
    // grads); degrees at first.
    void SetAngleUnit(int unit) { angleUnit = unit; }
    int GetAngleUnit() const override { return angleUnit; }
    // Returns the note's length.
    virtual int SetNote(const wchar_t* text);
    virtual bool WantsOverlay() const { return messageCountdown > 0 || overlayWanted != 0; }
    // Draws the overlay over the viewport's pixel rectangle; 1.
    virtual int DrawOverlay(const MyRect& rect);
    // What DrawOverlay draws, in order, counting the countdowns and frame
    // times down as a drawing does; empty without a font.
    std::vector<GLOverlayText> LayoutOverlay(const MyRect& rect);
    // The scale bar of the last LayoutOverlay that showed the grid scale:
    // its left end, segment length and base line; false when none was laid
    // out.
    bool GetScaleBar(double& x0, double& segment, double& y) const;

    // The profile value "GLPlot"/"InvertMouseMovement".
    virtual void LoadSettings();
    void SaveSettings() override;

    void SetShowAllFrames(int value) override { showAllFrames = value; }
    int GetShowAllFrames() const override { return showAllFrames; }
    // Ignored when size <= 0; with rescaleCameras every camera is scaled by
    // new size / old size first.
    virtual void SetRefFramesSize(double size, int rescaleCameras);
    double GetRefFramesSize() const override { return refFramesSize; }
    // Ignored when negative.
    virtual void SetRefFramesThickness(double thickness);
    double GetRefFramesThickness() const override { return refFramesThickness; }
    int GetShowGrid() const override { return showGrid; }
    virtual void SetShowGrid(int value) { showGrid = value; }
    int GetGridNrSquares() const override { return gridNrSquares; }
    virtual void SetGridNrSquares(int value) { gridNrSquares = value; }
    virtual void SetGridSize(double size, int rescaleCameras);
    double GetGridSize() const override { return gridSize; }
    virtual void SetUserFlag(int value) { userFlag = value; }
    virtual int GetUserFlag() const { return userFlag; }
    // The root of the tree, normally a GLFrame (an object that replaced the
    // root frame may be another kind); null before Clear made one.
    GLBasicObject* GetRootFrame() override { return rootFrame; }
    // Forgets the variable bindings of the scene's values; the scene that a
    // plot shows overrides it. Nothing here.
    void ClearVariableBindings() override {}
    // The default contents of a new scene (GLSceneDefaults.cpp). Scenery:
    // 3D scenes only; a frame "Default Lights and Cameras" holding the
    // default lights and cameras, and an empty frame "Scenery", under the
    // root frame (made by Clear first when there is none).
    virtual void CreateDefaultScenery();
    // Four cameras (a perspective one looking at the origin, then the front,
    // side and top orthographic ones) under the parent, or the root frame
    // for null; nothing with neither.
    virtual void CreateDefaultCameras(GLBasicObject* parent);
    // A small demonstration scene under the root frame: 3D scenes only.
    virtual void CreateDefaultContents();

    // Takes the object as the root frame (it must have no parent); the
    // previous root frame is deleted.
    void SetRootFrame(GLBasicObject* root);
    // The object that replaced the root frame takes its place; the replaced
    // one is not deleted here.
    void ReplaceRootFrame(GLBasicObject* root) override;

    // Called by a dying object: the tree forgets it, it leaves the three
    // selection lists, the camera and light lists, and stops being the
    // current object, the active camera or the root frame.
    void ForgetObject(GLBasicObject* object) override;

    // Selection lists 0 (the selection proper), 1 (the further objects of
    // a click) and 2 (the object under the mouse). The lists do not own
    // their objects; each object shows its state (SetSelectionState).
    //
    // Picking: the objects under a point of the viewport (owner-window
    // coordinates unless converted), nearest first, found by rendering the
    // scene in OpenGL's selection mode over a 2 x 2 pixel region with the
    // context of the viewport's window current. Objects name themselves by
    // their object-table identifier while they draw; a name whose object is
    // gone decodes to nothing. 1 when the out list holds an object; the list
    // is left alone when no record names an object.
    int PickObjects(GLSceneViewport* viewport, const MyPoint& point, GLObjectList* out, int converted = 0);
    // The nearest object under the point (into the given list, or a
    // temporary one); null when none.
    GLBasicObject* PickObject(GLSceneViewport* viewport, const MyPoint& point, GLObjectList* hits, int converted = 0);
    // A click: the hits (picked when no list is given) select in list kind
    // 0..2. A plain click selects the nearest hit, or cycles through the
    // hits when the nearest is selected already; in add mode the farthest
    // unselected hit is added (when all are selected the nearest leaves). A
    // click on nothing empties the list (kind -1: all three) unless adding.
    // The object selected, or null.
    GLBasicObject* SelectAt(GLSceneViewport* viewport, const MyPoint& point, int add, int list, int style,
                            GLObjectList* hits);
    // Adds the object to a list; without keepOthers the list is emptied
    // first and its members deselected. In list 0 the object becomes the
    // current object when notify is set or it is not a frame. 0 while the
    // selection is switched off; 1 for a null object or a list outside 0..2;
    // else the object's SetSelectionState answer.
    int AddToSelection(GLBasicObject* object, bool keepOthers, int list, int style, bool notify) override;
    // Adds the objects to the list in their order, keeping the others, as
    // AddToSelection(object, true, list, style, notify) for each one after
    // the other does, with one look at the list's members for all of them.
    void AddAllToSelection(const GLObjectList& objects, int list, int style, bool notify);
    // Takes the object out of a list (0..2, or -1 for all three), deselecting
    // it; in list 0 it stops being the current object.
    void RemoveFromSelection(GLBasicObject* object, int list) override;
    // Deselects and empties every list; no current object.
    void DeselectAll();
    // One list (0..2), or -1 for all.
    void Deselect(int list);
    // Deletes the objects of a list (0..2; -1 for all three): each only while
    // it is still in the list, since deleting one may delete others.
    void DeleteSelection(int list);
    void DeleteSelectedObjects();
    // While one lives, the objects that die leave the selection lists at the
    // next look at a list, or when the last one ends, in one pass over each
    // list, instead of each with a search and a shift of its list (deleting
    // n selected objects cost n passes). What a look at the lists sees is
    // the same. Made and ended under the render-thread locks, as the
    // deletions are.
    class DeferredSelectionForgetting {
    public:
        explicit DeferredSelectionForgetting(GLScene* scene);
        ~DeferredSelectionForgetting();
        DeferredSelectionForgetting(const DeferredSelectionForgetting&) = delete;
        DeferredSelectionForgetting& operator=(const DeferredSelectionForgetting&) = delete;

    private:
        GLScene* scene;
    };
    // Whether the object is in the list (0..2); a null object asks whether
    // the list holds any.
    int IsSelected(const GLBasicObject* object, int list = 0) const override;
    const GLObjectList& GetSelection(int list) const;
    GLBasicObject* GetCurrentObject() const { return currentObject; }
    void SetSelectionEnabled(unsigned char enabled) { selectionEnabled = enabled; }
    unsigned char GetSelectionEnabled() const { return selectionEnabled; }
    // 1 while the scene renders for picking.
    int IsSelecting() const override { return selecting; }

    // Cameras register here when they are made (appended unless present)
    // and leave when destroyed: the active camera is cleared when it is this
    // one, and the manager's viewports forget it.
    void AddCamera(GLCamera* camera) override;
    void RemoveCamera(GLCamera* camera) override;
    const MyArray<GLCamera*>& GetCameras() const override { return cameras; }
    GLCamera* GetActiveCamera() const override { return activeCamera; }
    void SetActiveCamera(GLCamera* camera) override { activeCamera = camera; }
    // The camera after the given one (the first after the last, the first
    // for null or an unlisted camera); null for an empty list, and for the
    // only camera itself.
    GLCamera* GetNextCamera(GLCamera* camera) const;
    // The first camera whose identifier equals the text; null when none.
    GLCamera* FindCamera(const wchar_t* id) const;
    // The first camera whose name equals the text; null when none.
    GLCamera* FindCameraByName(const wchar_t* name) const;
    // A new camera under the parent (the root frame when null); null when
    // both are missing.
    GLCamera* NewCamera(GLBasicObject* parent) override;
    // The grid plane for the camera (null: the active camera): 2 (XY) for a
    // camera along Z, 1 (XZ) along Y, 0 (YZ) along X, else the grid type.
    int GetGridTypeForCamera(GLCamera* camera) const override;
    void SetGridType(int value) { gridType = value; }
    int GetGridType() const { return gridType; }
    // The frame a drag of a selected object moves in (0 the root frame's, 1
    // the parent's, 2 the object's own, 3 the camera's): moves (translation
    // 1) or turns (translation 0).
    void SetDragFrame(int translation, int value) { (translation ? dragFrameFirst : dragFrameSecond) = value; }
    int GetDragFrame(int translation) const { return translation ? dragFrameFirst : dragFrameSecond; }

    // Lights: registered light i uses GL_LIGHT0 + i while i is below the
    // implementation's number of lights (GL_MAX_LIGHTS, 8 until a context has
    // told it); a light past it is listed but unlit (number -1, logged once).
    // AddLight answers the light's number: its present one when it is listed
    // already.
    int AddLight(GLLight* light) override;
    // Takes the light out of the list, disables its GL light and renumbers
    // the others.
    void RemoveLight(GLLight* light) override;
    const MyArray<GLLight*>& GetLights() const { return lights; }
    // The light's GL light number, -1 when it is not listed or unlit.
    int GetLightNumber(const GLLight* light) const;
    // The number of GL lights the implementation has, as last told.
    int GetMaxLights() const { return maxLights; }
    void SetMaxLights(int count);

    // Display settings.
    const GLColor& GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(double r, double g, double b, double a) { backgroundColor.Set(r, g, b, a); }
    void GetBackgroundImageName(MyString& out) const { out.AssignWide(backgroundImageName.GetString()); }
    // Forgets the texture of the old name; the use flag stays.
    void SetBackgroundImageName(const MyString& name);
    // True when the background image is to be drawn (the flag set, a name).
    bool HasBackgroundImage() const { return useBackgroundImage && !backgroundImageName.IsEmpty(); }
    // The background image's texture index; when none is cached yet, the
    // manager's first window loads it (no key colour, clamped both ways).
    // -1 without manager or window.
    int GetBackgroundTexture();
    // The same for the render thread that draws the background: loaded
    // here, its GL name owned by the poster's thread, never through another
    // window (whose thread may wait for this one's frame).
    int GetBackgroundTextureHere(TextureData::Poster owner);
    int GetUseBackgroundImage() const { return useBackgroundImage; }
    void SetUseBackgroundImage(int value) { useBackgroundImage = value; }
    void SetFogColor(double r, double g, double b, double a) { fogColor.Set(r, g, b, a); }
    const GLColor& GetFogColor() const { return fogColor; }
    // Stores end, and the smaller of start and end as start.
    void SetFogRange(double start, double end);
    void GetFogRange(double& start, double& end) const {
        start = fogStart;
        end = fogEnd;
    }
    void SetFogColorFromBackground(int value) { fogFollowsBackground = value; }
    int GetFogColorFromBackground() const { return fogFollowsBackground; }
    void SetFogging(int value) { fogging = value; }
    int GetFogging() const { return fogging; }
    void SetRenderQuality(int value) { renderQuality = value; }
    int GetRenderQuality() const override { return renderQuality; }
    void SetShowFPS(unsigned char value) { showFPS = value; }
    unsigned char GetShowFPS() const { return showFPS; }
    void SetShowScaleUnit(int value) { showScaleUnit = value; }
    int Is3D() const override { return threeDimensional; }
    void SetFilePath(const MyString& path) { filePath.AssignWide(path.GetString()); }
    const MyString& GetFilePath() const override { return filePath; }
    const MyString& GetVersionText() const { return versionText; }
    // Persistence (GLSceneXml.cpp). The version of the file being read,
    // without white space at either end.
    void SetVersionText(const wchar_t* text);
    // All four outs 0 first; true when the version text holds at least three
    // numbers of "a.b.c.d".
    bool GetVersion(int& major, int& minor, int& release, int& build) const override;
    // The plot form: the settings, then "MainFrame" holding the root in its
    // older form ("Childs"). 0 when the root's kind has no older name (the
    // settings are written by then), else 1.
    virtual int WriteXML(MyString& out, int& depth);
    // Clears the scene and reads the plot form (also the files whose first
    // element is an object); 0 when no object tree could be read (settings
    // read before stay).
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    // The tree form: the settings that differ from their defaults, then
    // "MainFrame" holding the root's current form directly. 1.
    virtual int WriteTreeXML(MyString& out, int& depth);
    // Reads the tree form over the present settings; 0 for a missing section.
    virtual int ReadTreeXML(GLReadContext context, const XMLSection* section);
    // Shortens a stored file name to its bare file name when the file lies
    // next to the scene's file, or in the installation's folder of that kind
    // (0 "textures", 1 "bitmaps", 2 "3Dfiles", 3 "Xfiles"); otherwise it
    // stays. Either separator counts.
    void MakeRelativeFileName(MyString& fileName, int kind) const override;
    // The value reader that reads the values of files loaded into the scene
    // (scenery files); null keeps the reader the caller installed.
    GLValueReader* GetValueReader() override { return nullptr; }
    // Finds the file of a stored name in place (SceneFilePaths' rule; kind 0
    // textures, 1 bitmaps, 2 3D files, 3 X files); other kinds leave it.
    void ResolveFileName(MyString& fileName, int kind) const;

    // Textures. They are made and deleted on the render thread of a window:
    // the window's LoadTexture and ReleaseTexture call LoadTexture and
    // ReleaseTexture here on that thread. LoadTexture: the index of the
    // record of the resolved name (shared by name and key colour; also of a
    // record whose file could not be read), -1 for an empty name; the owner
    // poster runs the deletion of the GL name it makes on this thread when
    // the name is released elsewhere.
    int LoadTexture(const wchar_t* fileName, int useTransparentColour, const GLColorValue* colour, float wrapS,
                    float wrapT, TextureData::Poster owner = {});
    int FindOrAddTexture(const MyString& fileName, int& width, int& height, int& hasAlpha, int useTransparentColour,
                         const GLColorValue* colour, float wrapS, float wrapT);
    // The texture a drawing object asks for while the scene is drawn: loaded
    // on the calling thread (the render thread that draws the scene) as
    // LoadTexture does, the key colour's components (0..1) from the vector
    // (none: black), its GL name owned by the drawing window's thread
    // (SetDrawingTextureOwner). -1 for an empty name.
    int AddTexture(const MyString& fileName, int useTransparentColour, const GLVector* colour, float wrapS,
                   float wrapT) override;
    // The poster of the window whose render thread draws the scene; its
    // viewports set it before they draw and clear it after (one window draws
    // at a time). GetTexture gives it to a record it makes anew meanwhile.
    void SetDrawingTextureOwner(TextureData::Poster owner) { drawingTextureOwner = std::move(owner); }
    // Through the manager's first window (on its render thread); -1 without
    // manager or window.
    int RequestTexture(const MyString& fileName, int useTransparentColour, unsigned int keyColour, int wrapS,
                       int wrapT);
    // The record, its GL texture made first when it needs one (owned by the
    // drawing window's thread while one draws), and a name of its own for a
    // current context that shares none with the one that made it; null for
    // an empty entry or a bad index.
    TextureData* GetTexture(int index) override;
    // keepEntry: only the GL name goes (made again on next use); otherwise
    // one holder is dropped and the record deleted with its last.
    void ReleaseTexture(int index, bool keepEntry);
    // The first record of that name loses one holder, through the manager's
    // first window when there is one, else here; nothing without a manager.
    void ReleaseTextureByName(const MyString& fileName);
    // Drops one holder's count of a texture (nothing for -1), through the
    // render thread of the manager's first window when that window shows
    // this scene, else here; the record goes with its last holder.
    void DropTextureHolder(int index) override;
    // Every record's GL name goes (the window's context is going away).
    void ReleaseTextureObjects();
    GLTextureList& GetTextureList() override { return textures; }

    // The four default lights ("Ambient", "Parallel", "Spot Light 1", "Spot
    // Light 2", in that order) under the parent, or the root frame for null;
    // nothing with neither. Also the lights of a scene whose file holds none.
    virtual void CreateDefaultLights(GLBasicObject* parent);
    const MyString& GetMessageText() const { return messageText; }
    int GetMessageCountdown() const { return messageCountdown; }
    int GetInfoCountdown() const { return infoCountdown; }
    const MyString& GetNoteText() const { return noteText; }
    // The note's lines as the frame-rate drawing last split them.
    const std::vector<std::wstring>& GetNoteLines() const { return noteLines; }
    int GetFontsChanged() const { return fontsChanged; }

    // Fonts: the large or small label font, made by the manager on first
    // use; null without a manager. RecreateFonts makes the four anew. A
    // window whose context shares nothing with the one that holds a font's
    // lists gets a font of its own, made on its render thread when it first
    // draws with it (none for a window outside the manager).
    GLFont* GetFont(bool large);
    // The outline font that letters reference frames (the manager's large
    // outline font, glyphs one unit per em), made on first use; null without
    // a manager.
    GLFont* GetTextFont() override;
    void RecreateFonts();

    // Take and release the render-thread locks of every window through the
    // manager: 1 when all were taken (always without a manager).
    int LockRenderThreads() override;
    int LockRenderThreadsIfNeeded() override;
    void UnlockRenderThreads() override;

    // The root frame's identifier operations and world-matrix update.
    void AssignIDs(const wchar_t* prefix, int& counter);
    void ClearIDs();
    void SelectObjectsWithID(int handleKind, bool makeCurrent);
    void UpdateWorldMatrices();
    // Appends a new copy of the variable path of every variable-bound value
    // of the tree (the caller owns the strings); nothing without a root.
    void CollectVariableNames(MyArray<MyString*>& names);
    // A new copy of the background image's name when the image is used and
    // named, then the file names the tree's objects use (the caller owns the
    // strings).
    void CollectFileNames(MyArray<MyString*>& names);
    // The root's bound values and animated objects; the root itself joins
    // the objects when its own parts are bound.
    virtual void CollectVariableValues(GLValueList& values, GLObjectList& objects);

    GLSceneHost* GetManager() const { return manager; }
    // The scene as its objects see it is always a GLScene (the one class
    // that implements GLObjectScene): the scene of an object; null for null.
    static GLScene* Of(GLObjectScene* scene) { return static_cast<GLScene*>(scene); }
    // Counts of a counter of the frequency given as whole microseconds
    // (truncated), without the product counts x 1 000 000 that passes 64 bits
    // 2.56 hours into a nanosecond counter.
    static int64_t CountsToMicroseconds(int64_t counts, int64_t frequency) {
        return counts / frequency * 1000000 + counts % frequency * 1000000 / frequency;
    }

    // A redraw that waits for the windows' owner: the scene asks for one
    // when it changes; auto-redraw windows draw at once instead.
    void SetAutoRedraw(bool value) { autoRedraw.store(value); }
    bool GetAutoRedraw() const { return autoRedraw.load(); }
    void SetRedrawPending(bool value) { redrawPending.store(value); }
    bool IsRedrawPending() const { return redrawPending.load(); }

protected:
    // Deletes the object tree and empties the camera and light lists (the
    // objects call back no list); the destructor's first step, for a derived
    // scene whose objects call it while they go.
    void DeleteTree();
    // Seconds since the scene was made, from the performance counter (whole
    // microseconds); 0 when the counter cannot be read.
    virtual double SecondsSinceStart() const;
    // The performance counter (tests give a clock of their own): false when
    // it cannot be read.
    virtual bool ReadCounter(int64_t& now) const;

private:
    // The settings-table rows of the grid (both forms) and of the tree
    // form's settings before its main frame.
    static const SettingsTable<GLScene>& GridKeys();
    static const SettingsTable<GLScene>& TreeKeys();
    // Every texture record goes, whatever its count; no background texture.
    void DeleteTextures();
    GLObjectList* List(int list);
    // The objects that died while forgetting was deferred leave the lists.
    void RemoveForgottenFromSelection() const;
    // Every registered light i gets GL_LIGHT0 + i (below the limit) or -1.
    void RenumberLights();
    // The number of lights the current context has, asked once per context.
    void QueryMaxLights();
    void SetUpLights();
    // One pass of the tree between glPushMatrix and glPopMatrix.
    bool RenderPass(int mode);
    void LayoutGridScale(const MyRect& rect, const GLFont& font, std::vector<GLOverlayText>& out);
    void DeleteFonts();
    // The font of the slot (0 large label, 1 small label, 2 large outline)
    // for the context current on the calling thread: the font given, or one
    // made for that context's share group where it holds another's.
    GLFont* FontHere(int slot, GLFont* font, bool large, bool outline);
    void DeleteGroupFonts();

    // GL light numbers (GL_LIGHT0 + i) given to registered lights.
    MyArray<int> lightNumbers;
    int maxLights = 8;
    void* maxLightsContext = nullptr;
    bool unlitLightReported = false;
    GLColor backgroundColor{1.0, 1.0, 1.0, 1.0};
    MyString backgroundImageName;
    int backgroundTexture = -1;
    GLTextureList textures;
    TextureData::Poster drawingTextureOwner;
    int useBackgroundImage = 0;
    int fogging = 0;
    int fogFollowsBackground = 1;
    GLColor fogColor{1.0, 1.0, 1.0, 0.0};
    double fogStart = 1.0;
    double fogEnd = 10.0;
    int renderQuality = 0;
    int selecting = 0;
    int errorCode = 0;
    MyString errorText;
    MyString versionText;
    unsigned char invertMouseMovement = 0;
    GLSceneHost* manager;
    int dragFrameFirst = 1;
    int dragFrameSecond = 2;
    MyString messageText;
    int messageCountdown = 0;
    MyString noteText;
    std::vector<std::wstring> noteLines;
    int overlayWanted = 1;
    unsigned char showFPS = 0;
    double frameTimes[50] = {};
    int frameRingIndex = 0;
    int frameSamples = 0;
    int64_t counterFrequency = 0;
    int64_t startCount = 0;
    unsigned char counterAvailable = 0;
    MyString infoText;
    int infoCountdown = 0;
    int angleUnit = 1;
    int userFlag = 1;
    int fontsChanged = 1;
    GLFont* largeLabelFont = nullptr;
    GLFont* smallLabelFont = nullptr;
    GLFont* largeOutlineFont = nullptr;
    GLFont* smallOutlineFont = nullptr;
    // Fonts made for share groups other than the slot's font's (null where
    // none could be made there, so it is not asked for again).
    struct GroupFont {
        int slot;
        uint64_t group;
        GLFont* font;
    };
    std::vector<GroupFont> groupFonts;
    int showAllFrames = 0;
    int showScaleUnit = 1;
    double refFramesSize = 1.0;
    double refFramesThickness = 1.0;
    int showGrid = 1;
    int gridNrSquares = 16;
    double gridSize = 1.0;
    int threeDimensional;
    int gridType = 2;
    GLBasicObject* rootFrame = nullptr;
    MyArray<GLCamera*> cameras;
    GLCamera* activeCamera = nullptr;
    MyArray<GLLight*> lights;
    GLObjectList selection[3];
    int deferredForgetting = 0;
    mutable std::unordered_set<const GLBasicObject*> forgottenSelected;
    GLBasicObject* currentObject = nullptr;
    unsigned char selectionEnabled = 1;
    MyString filePath;
    bool scaleBarLaidOut = false;
    double scaleBar[3] = {0, 0, 0};
    // Read by the windows' owner from other threads.
    std::atomic<bool> autoRedraw{true};
    std::atomic<bool> redrawPending{false};
};
