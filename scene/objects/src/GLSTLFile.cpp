// The 3D-file object: finding its file, choosing the reader, loading the
// surfaces through the shared reader caches, and drawing (persistence is in
// GLSTLFileXml.cpp).
#include "scene/GLSTLFile.h"

#include <cmath>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/log.h"
#include "scene/GLCLWOReader.h"
#include "scene/GLCamera.h"
#include "scene/GLDXFReader.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSTL3DReader.h"
#include "scene/GeometryReaderCache.h"
#include "scene/SceneFilePaths.h"

GLSTLFile::GLSTLFile(GLObjectScene* scene, GLBasicObject* parent) : GLMesh(kSTLFile, scene, parent) {
    SetName(MyString(L"3D-File"));
    Tesselate = 0;
}

GLSTLFile::~GLSTLFile() { ReleaseReaders(); }

void GLSTLFile::ReleaseReaders() {
    ReleaseLWOReader(lwoReader);
    lwoReader = nullptr;
    ReleaseSTLReader(stlReader);
    stlReader = nullptr;
    ReleaseDXFReader(dxfReader);
    dxfReader = nullptr;
}

void GLSTLFile::CollectFileNames(MyArray<MyString*>& names) {
    if (!fileName.IsEmpty()) {
        MyString* copy = new MyString(fileName.GetString());
        if (names.Add(copy) < 0) delete copy;
    }
    GLMesh::CollectFileNames(names);
}

void GLSTLFile::ReleaseGLResources() {
    LoadFile(1);
    GLMesh::ReleaseGLResources();
}

int GLSTLFile::GetBoundingBox(double box[6]) {
    for (int i = 0; i < 6; ++i)
        box[i] = boundingBox[i];
    return 1;
}

void GLSTLFile::LoadFile(int reload) {
    // No render thread draws the surfaces while they change; the render
    // thread of every window holds what it needs (2), a scene without
    // windows needs nothing (-1).
    const int locked = scene ? scene->LockRenderThreadsIfNeeded() : -1;
    if (locked == 0) return;
    LoadSurfaces(reload);
    if (locked == 1) scene->UnlockRenderThreads();
}

void GLSTLFile::TellUnreadFile(const MyString& text) {
    // Never by a message box: the caller may be a render thread.
    platform::Log(platform::LogLevel::Error, std::wstring_view(text.GetString()));
    if (scene) scene->ShowMessage(text);
}

void GLSTLFile::LoadSurfaces(int reload) {
    if (GetSurfaceCount() > 0 && !reload) return;
    loadedFileKind = kNothing;
    if (reload) DeleteSurfaces();
    if (fileName.IsEmpty()) return;

    // Beside the scene's file, then the installation's 3D-file folders.
    MyString path(fileName.GetString());
    const MyString sceneFile = scene ? MyString(scene->GetFilePath().GetString()) : MyString(L"");
    if (!ResolveFilePath(path, sceneFile, SceneFileKind::ThreeDFiles))
        ResolveFilePath(path, sceneFile, SceneFileKind::XFiles);
    MyString extension;
    GetPathExtension(path.GetString(), extension);

    ReleaseReaders();
    if (extension.CompareNoCase(L"lwo") == 0) {
        bool created = false;
        lwoReader = AcquireLWOReader(path, NormalizeMesh, ToCenter, &created);
        if (!lwoReader) return;
        if (created && !lwoReader->GetError().IsEmpty()) {
            MyString text;
            text.Format(L"%s: %s", path.GetString(), lwoReader->GetError().GetString());
            TellUnreadFile(text);
        }
        lwoReader->CreateSurfaces(Surfaces);
        for (int i = 0; i < 6; ++i)
            boundingBox[i] = lwoReader->GetBoundingBox()[i];
        loadedFileKind = kLWO;
        unreadFile.Empty();
    } else if (extension.CompareNoCase(L"dxf") == 0) {
        bool created = false;
        dxfReader = AcquireDXFReader(path, NormalizeMesh, ToCenter, &created);
        if (!dxfReader) return;
        // A file that cannot be read is told once, when its entry is made.
        if (created && !dxfReader->GetModel() && !dxfReader->GetError().IsEmpty()) {
            TellUnreadFile(dxfReader->GetError());
        }
        dxfReader->CreateSurfaces(Surfaces);
        for (int i = 0; i < 6; ++i)
            boundingBox[i] = dxfReader->GetBoundingBox()[i];
        loadedFileKind = kDXF;
        unreadFile.Empty();
    } else if (extension.CompareNoCase(L"stl") == 0) {
        stlReader = AcquireSTLReader(path, NormalizeMesh, ToCenter);
        if (!stlReader) {
            // Such a file is looked for at every drawing (it may appear or
            // be mended later): it is told once until its name reads.
            if (unreadFile.Compare(path) != 0) {
                unreadFile.AssignWide(path.GetString());
                MyString text;
                text.Format(L"The STL file cannot be read: %s", path.GetString());
                TellUnreadFile(text);
            }
            return;
        }
        unreadFile.Empty();
        for (int i = 0; i < 6; ++i)
            boundingBox[i] = stlReader->GetBoundingBox()[i];
        loadedFileKind = kSTL;
        MyArray<GLVECTOR> vertices, normals;
        stlReader->GetVertices(vertices);
        stlReader->GetNormals(normals);
        auto* surface = new GLSurface(1024);
        // Facet k: corners 3k, 3k + 1, 3k + 2 with normal k; a corner left
        // over is ignored.
        const long long facets = vertices.GetCount() / 3;
        if (facets > 0 && !ReserveTriangles(surface, facets)) {
            delete surface;
            return;
        }
        for (int k = 0; 3 * k + 2 < vertices.GetCount() && k < normals.GetCount(); ++k) {
            const GLVECTOR& n = normals[k];
            const double normal[3] = {n.x, n.y, n.z};
            double corners[3][3];
            for (int c = 0; c < 3; ++c) {
                const GLVECTOR& v = vertices[3 * k + c];
                corners[c][0] = v.x;
                corners[c][1] = v.y;
                corners[c][2] = v.z;
            }
            surface->Add(MakeFlatTriangle(corners[0], corners[1], corners[2], normal));
        }
        AddSurface(surface);
    } else if (unreadFile.Compare(path) != 0) {
        // A file of another kind loads nothing: that is told once, as a
        // file that cannot be read is, until the name changes.
        unreadFile.AssignWide(path.GetString());
        MyString text;
        text.Format(L"The 3D file is of no kind that can be read (STL, DXF or LWO): %s", path.GetString());
        TellUnreadFile(text);
    }
}

int GLSTLFile::DrawShape() {
    switch (loadedFileKind) {
        case kNothing: {
            // A drawing runs on its window's render thread under the
            // process-wide render lock: no other thread draws these surfaces
            // now, and the locks of the other windows are not needed (nor
            // could a render thread take them).
            LoadSurfaces(0);
            if (Textured) {
                const double origin[3] = {0, 0, 0};
                GenerateTextureCoordinates(origin);
            }
            DrawMesh(ShowInnerSide);
            break;
        }
        case kSTL: {
            // Not drawn when the active camera cannot see its bounding
            // sphere (in the object's frame, the mesh scale applied).
            GLCamera* camera = scene ? scene->GetActiveCamera() : nullptr;
            if (camera) {
                GLMATRIX m;
                GetMatrixRelativeTo(nullptr, &m, false);
                const double scale[3] = {MeshScale.GetX(), MeshScale.GetY(), MeshScale.GetZ()};
                double lo[3], hi[3], centre[3], extent = 0;
                for (int c = 0; c < 3; ++c) {
                    lo[c] = boundingBox[c] * scale[c];
                    hi[c] = boundingBox[c + 3] * scale[c];
                    centre[c] = (lo[c] + hi[c]) / 2;
                    extent += (hi[c] - centre[c]) * (hi[c] - centre[c]);
                }
                const GLVECTOR c = {centre[0], centre[1], centre[2]};
                if (!camera->IsSphereInView(m, c, std::sqrt(extent))) break;
            }
            DrawMesh(ShowInnerSide);
            break;
        }
        case kLWO:
        case kDXF: DrawMesh(ShowInnerSide); break;
        default: break;
    }
    return 1;
}
