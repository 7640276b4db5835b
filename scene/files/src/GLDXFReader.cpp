/*
 * Loads a DXF drawing into a model it owns, adjusts the model's size and position, and has it
 * create the surfaces. Both load methods replace the old model and end in Finish, which drops the
 * model on failure or logs its warnings. NormalizeAndCenter belongs between loading and
 * CreateSurfaces, as it changes the vertices the surfaces are built from.
 */
#include "scene/GLDXFReader.h"

#include <new>
#include <string>

#include "platform/log.h"

namespace {

const wchar_t kOutOfMemory[] = L"Unhandled Exception, probably not enough memory";

} // namespace

GLDXFReader::GLDXFReader() = default;

GLDXFReader::~GLDXFReader() = default;

int GLDXFReader::Load(const wchar_t* filePath) {
    path.AssignWide(filePath ? filePath : L"");
    error.AssignWide(L"");
    // Freed before the new model is built, so that the two do not take up memory together.
    model.reset();
    try {
        model = std::make_unique<TDXFModel>();
        return Finish(model->Load(filePath, &error) != 0);
    } catch (const std::bad_alloc&) {
        model.reset();
        error.AssignWide(kOutOfMemory);
        return 0;
    }
}

int GLDXFReader::LoadFromMemory(const char* data, size_t size) {
    error.AssignWide(L"");
    model.reset();
    try {
        model = std::make_unique<TDXFModel>();
        model->LoadFromMemory(data, size);
        return Finish(true);
    } catch (const std::bad_alloc&) {
        model.reset();
        error.AssignWide(kOutOfMemory);
        return 0;
    }
}

int GLDXFReader::Finish(bool read) {
    if (!read) {
        model.reset();
        return 0;
    }
    const MyString& warnings = model->GetWarnings();
    if (warnings.GetLength() > 0) {
        std::wstring text = L"DXF file ";
        text += path.GetString();
        text += L": ";
        text += warnings.GetString();
        while (!text.empty() && text.back() == L'\n')
            text.pop_back();
        platform::Log(platform::LogLevel::Warning, std::wstring_view(text));
    }
    return 1;
}

void GLDXFReader::NormalizeAndCenter(int normalise, int centre) {
    normaliseFlag = normalise;
    centreFlag = centre;
    if (!model) return;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    model->GetBoundingBox(lo, hi);
    double c[3] = {0, 0, 0};
    if (centre == 1)
        for (int a = 0; a < 3; ++a)
            c[a] = (lo[a] + hi[a]) / 2;
    // The longest side becomes 1: a box of 4 x 2 x 1 gives a scale of 0.25. A model without extent
    // keeps scale 1.
    double e = hi[0] - lo[0];
    if (hi[1] - lo[1] > e) e = hi[1] - lo[1];
    if (hi[2] - lo[2] > e) e = hi[2] - lo[2];
    const double s = e > 0 ? 1.0 / e : 1.0;
    model->ScaleAndTranslate(s, c, normalise, centre);
    // The box follows the same steps as the vertices and need not be measured again: 2 to 6 is
    // centred to -2 to 2, then scaled by 0.25 to -0.5 to 0.5.
    for (int a = 0; a < 3; ++a) {
        if (centre == 1) {
            lo[a] -= c[a];
            hi[a] -= c[a];
        }
        if (normalise == 1) {
            lo[a] *= s;
            hi[a] *= s;
        }
        boundingBox[a] = lo[a];
        boundingBox[3 + a] = hi[a];
    }
}

int GLDXFReader::CreateSurfaces(MyArray<GLSurface*>& list) const {
    if (!model) return 0;
    try {
        return model->CreateSurfaces(list);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
