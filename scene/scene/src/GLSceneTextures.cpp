// The scene's textures: loading through the render thread of a window,
// sharing by name, the background image's texture and releases.

#include <string>

#include "scene/GLColorValue.h"
#include "scene/GLScene.h"
#include "scene/GLVector.h"
#include "scene/SceneFilePaths.h"

namespace {

// GL_CLAMP, the background image's wrap mode in both directions.
constexpr int kClamp = 10496;

}  // namespace

void GLScene::ResolveFileName(MyString& fileName, int kind) const {
    if (kind < 0 || kind > 3) return;
    ResolveFilePath(fileName, filePath, static_cast<SceneFileKind>(kind));
}

int GLScene::LoadTexture(const wchar_t* fileName, int useTransparentColour, const GLColorValue* colour, float wrapS,
                         float wrapT, TextureData::Poster owner) {
    return textures.LoadTexture(fileName, filePath, useTransparentColour, colour, wrapS, wrapT, std::move(owner));
}

int GLScene::FindOrAddTexture(const MyString& fileName, int& width, int& height, int& hasAlpha,
                              int useTransparentColour, const GLColorValue* colour, float wrapS, float wrapT) {
    return textures.FindOrAddTexture(fileName, width, height, hasAlpha, useTransparentColour, colour, wrapS, wrapT);
}

int GLScene::AddTexture(const MyString& fileName, int useTransparentColour, const GLVector* colour, float wrapS,
                        float wrapT) {
    GLColorValue key;
    key.SetValues(colour ? colour->GetX() : 0.0, colour ? colour->GetY() : 0.0, colour ? colour->GetZ() : 0.0, 1.0);
    return LoadTexture(fileName.GetString(), useTransparentColour, &key, wrapS, wrapT, drawingTextureOwner);
}

int GLScene::RequestTexture(const MyString& fileName, int useTransparentColour, unsigned int keyColour, int wrapS,
                            int wrapT) {
    return manager ? manager->LoadTextureInFirstWindow(fileName, useTransparentColour, keyColour, wrapS, wrapT) : -1;
}

TextureData* GLScene::GetTexture(int index) {
    TextureData* record = textures.Get(index);
    if (record && record->NeedsCreation()) {
        // Made while a window draws the scene: the name is that window's.
        if (drawingTextureOwner) record->SetOwnerPoster(drawingTextureOwner);
        record->CreateGLTexture();
    }
    // A window whose context shares nothing with the one that made the name
    // gets a name of its own.
    if (record) record->CreateGLTextureHere(drawingTextureOwner);
    return record;
}

void GLScene::ReleaseTexture(int index, bool keepEntry) { textures.ReleaseTexture(index, keepEntry); }

void GLScene::DropTextureHolder(int index) {
    if (index < 0) return;
    // The last holder deletes the record: on the window's render thread, so
    // that no frame being drawn loses it, when that window shows this scene.
    if (!manager || !manager->ReleaseTextureInFirstWindow(this, index)) textures.ReleaseTexture(index, false);
}

void GLScene::ReleaseTextureByName(const MyString& fileName) {
    if (fileName.IsEmpty() || !manager) return;
    // Records keep the resolved name; the name as stored counts as well.
    MyString resolved(fileName.GetString());
    ResolveFileName(resolved, 0);
    const std::wstring names[2] = {fileName.GetString(), resolved.GetString()};
    for (int i = 0; i < textures.GetCount(); ++i) {
        TextureData* record = textures.Get(i);
        if (!record) continue;
        const std::wstring name = record->GetFileName().GetString() ? record->GetFileName().GetString() : L"";
        if (name != names[0] && name != names[1]) continue;
        if (i == backgroundTexture) backgroundTexture = -1;
        DropTextureHolder(i);
        return;
    }
}

void GLScene::ReleaseTextureObjects() {
    // Each record deletes its GL name on the thread that made it (posted
    // there from elsewhere); the pixels stay for the next use.
    textures.ReleaseAllGLNames();
}

int GLScene::GetBackgroundTexture() {
    if (backgroundTexture >= 0 || backgroundImageName.IsEmpty()) return backgroundTexture;
    backgroundTexture = RequestTexture(backgroundImageName, 0, 0, kClamp, kClamp);
    return backgroundTexture;
}

int GLScene::GetBackgroundTextureHere(TextureData::Poster owner) {
    if (backgroundTexture >= 0 || backgroundImageName.IsEmpty()) return backgroundTexture;
    backgroundTexture = LoadTexture(backgroundImageName.GetString(), 0, nullptr, static_cast<float>(kClamp),
                                    static_cast<float>(kClamp), std::move(owner));
    return backgroundTexture;
}

void GLScene::SetBackgroundImageName(const MyString& name) {
    // The scene holds one count of the texture it loaded for the old name.
    const int old = backgroundTexture;
    backgroundTexture = -1;
    DropTextureHolder(old);
    backgroundImageName.AssignWide(name.GetString());
}

void GLScene::DeleteTextures() {
    backgroundTexture = -1;
    textures.DeleteAll();
}
