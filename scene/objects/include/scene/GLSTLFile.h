// The 3D-file object: a mesh whose triangles come from a geometry file, STL
// (text or binary), LightWave object (LWO) or DXF, chosen by the extension of
// the file found (letter case ignored). Colour, material, texture, mesh scale
// and ray tracing are the mesh's.
//
// The stored name is found by the scene's rule for stored names: as given,
// beside the scene's file, then in the installation's "3Dfiles" and "Xfiles"
// folders, another letter case accepted. Both XML forms write it relative to
// the scene's folder or the "3Dfiles" folder when the file lies there.
//
// Loading: the first drawing loads the file; ReleaseGLResources reloads it
// (a changed name or changed flags take effect then). While nothing could be
// loaded every drawing tries again. A file that cannot be read is logged as
// an error and shown as the scene's message: an STL file once until a name
// reads, an LWO or DXF file by the load that made its reader's entry. The geometry is prepared (normalised to
// a largest extent of 1, centred) by a reader shared through the process-wide
// reader caches (GeometryReaderCache.h): objects showing the same file with
// the same flags share one reader, which goes with its last holder.
//
// Threads: LoadFile changes the surfaces under the scene's render-thread
// locks (a render thread drawing the scene needs none); the reader caches
// have locks of their own.
#pragma once

#include "foundation/MyString.h"
#include "scene/GLMesh.h"

class GLCLWOReader;
class GLDXFReader;
class GLSTL3DReader;

class GLSTLFile : public GLMesh {
public:
    // What LoadFile loaded.
    enum FileKind { kNothing = 0, kSTL = 1, kLWO = 2, kDXF = 4 };

    GLSTLFile(GLObjectScene* scene, GLBasicObject* parent);
    // Releases the LWO, the STL and the DXF reader the object holds.
    ~GLSTLFile() override;

    // The file name (when not empty), then the mesh's names.
    void CollectFileNames(MyArray<MyString*>& names) override;
    // Reloads the file, then the mesh's release.
    void ReleaseGLResources() override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;
    // Loads the file when nothing is loaded yet (with texture coordinates
    // for a textured mesh); an STL mesh whose bounding sphere the active
    // camera does not see is not drawn. 1.
    int DrawShape() override;
    // The box of the prepared geometry. 1.
    int GetBoundingBox(double box[6]) override;

    // Loads the file into the surfaces: with reload 0 only when there are no
    // surfaces yet, with reload 1 anew (the old surfaces go). Nothing when
    // the scene's render-thread locks cannot be had.
    void LoadFile(int reload);

    const MyString& GetFileName() const { return fileName; }
    void SetFileName(const MyString& name) { fileName.AssignWide(name.GetString()); }
    int GetLoadedFileKind() const { return loadedFileKind; }
    GLSTL3DReader* GetSTLReader() const { return stlReader; }
    GLCLWOReader* GetLWOReader() const { return lwoReader; }
    GLDXFReader* GetDXFReader() const { return dxfReader; }

    // Draw back faces too.
    int ShowInnerSide = 1;
    // Scale the geometry to a largest extent of 1.
    int NormalizeMesh = 1;
    // Move the middle of the geometry's box to the origin.
    int ToCenter = 0;
    // Stored only.
    int SmoothNormals = 0;

private:
    // LoadFile's work; the caller keeps every render thread from drawing the
    // surfaces meanwhile (LoadFile by the render-thread locks, a drawing by
    // being the one render thread that draws).
    void LoadSurfaces(int reload);
    void ReleaseReaders();
    // Logs the text as an error and shows it as the scene's message.
    void TellUnreadFile(const MyString& text);
    // The stored name as the XML forms write it: relative to the scene's
    // folder or to the installation's "3Dfiles" folder when the file lies
    // inside one of them; unchanged otherwise.
    void GetRelativeFileName(MyString& out) const;
    // The keys of both forms: the name under the form's own key, then the
    // flags of the form's table (`older`: the older form's).
    void WriteFileKeys(MyString& out, int depth, const wchar_t* nameKey, bool older);
    // Whether the scene's version, when it can be read, makes ToCenter
    // follow NormalizeMesh (files of versions before the key existed).
    bool ToCenterFollowsNormalize(bool older) const;

    MyString fileName;
    // The file last told as an STL file that cannot be read or as one of
    // no kind read; empty once a file reads.
    MyString unreadFile;
    int loadedFileKind = kNothing;
    double boundingBox[6] = {0, 0, 0, 0, 0, 0};
    GLCLWOReader* lwoReader = nullptr;
    GLSTL3DReader* stlReader = nullptr;
    GLDXFReader* dxfReader = nullptr;
};
