// The square in both XML forms and the keyword/tab text. The waves are kept
// only in the older form, the form in which a plot stores its scene.
#include "GLPrimitiveKeys.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "scene/GLShapeBuilders.h"
#include "scene/GLSquare.h"

namespace {

// The shape keys in the order of each form.
struct SquareKeys {
    explicit SquareKeys(GLSquare& s)
        : xLength{GLPrimitiveKey::kDouble, L"XLength", L"XLength", nullptr, &s.XLength},
          yLength{GLPrimitiveKey::kDouble, L"YLength", L"YLength", nullptr, &s.YLength},
          bothSides{GLPrimitiveKey::kFlag, L"BothSides", L"BothSides", nullptr, &s.BothSides},
          corner{GLPrimitiveKey::kFlag, L"CornerInOrigin", L"CornerInOrigin", L"CornerInOrigin\t%d\n",
                 &s.CornerInOrigin},
          accuracy{GLPrimitiveKey::kInt, L"Accuracy", L"Accuracy", nullptr, &s.Accuracy},
          current{xLength, yLength, bothSides, corner, accuracy},
          older{corner, xLength, yLength, bothSides, accuracy} {}
    GLPrimitiveKey xLength, yLength, bothSides, corner, accuracy;
    GLPrimitiveKey current[5];
    GLPrimitiveKey older[5];
};

struct WaveKeys {
    explicit WaveKeys(WaveSquare& w)
        : keys{{GLPrimitiveKey::kDouble, L"Omega", L"Omega", nullptr, &w.Omega},
               {GLPrimitiveKey::kDouble, L"Amplitude", L"Amplitude", nullptr, &w.Amplitude},
               {GLPrimitiveKey::kDouble, L"LengthX", L"LengthX", nullptr, &w.LengthX},
               {GLPrimitiveKey::kDouble, L"LengthY", L"LengthY", nullptr, &w.LengthY}} {}
    GLPrimitiveKey keys[4];
};

// A stored cell count that would make too many triangles is refused: the
// square keeps the count it had before the read.
void KeepBuildableAccuracy(int& accuracy, int previous) {
    if (!AcceptPrimitiveTriangleCount(L"Square", ParallelogramTriangleCount(accuracy))) accuracy = previous;
}

} // namespace

void GLSquare::ResetSquareBeforeRead() {
    XLength = YLength = 1.0;
    BothSides = 1;
    CornerInOrigin = 0;
    Accuracy = 4;
    delete TimeValue;
    TimeValue = nullptr;
    DeleteWaves();
    BindTime();
}

int GLSquare::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    SquareKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.current, 5, false);
    return result;
}

int GLSquare::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXML(context, section);
    const int accuracy = Accuracy;
    ResetSquareBeforeRead();
    SquareKeys keys(*this);
    ReadPrimitiveKeys(section, keys.current, 5, false);
    KeepBuildableAccuracy(Accuracy, accuracy);
    return result;
}

int GLSquare::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXMLOld(context, section);
    const int accuracy = Accuracy;
    ResetSquareBeforeRead();
    SquareKeys keys(*this);
    ReadPrimitiveKeys(section, keys.older, 5, true);
    KeepBuildableAccuracy(Accuracy, accuracy);
    if (const XMLSection* waves = section->FindSection(L"Waves")) {
        int position = 0;
        while (const XMLSection* element = waves->GetNextSectionByName(L"Wave", position)) {
            auto* wave = new WaveSquare;
            WaveKeys waveKeys(*wave);
            ReadPrimitiveKeys(element, waveKeys.keys, 4, true);
            AddWave(wave);
            ++position;
        }
    }
    return result;
}

int GLSquare::WriteXMLOld(MyString& out, int& depth) {
    SquareKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.older, 5, true);
    if (Waves.GetCount() > 0) {
        AppendXmlStartTag(out, L"Waves", depth);
        for (int i = 0; i < Waves.GetCount(); ++i) {
            AppendXmlStartTag(out, L"Wave", depth);
            WaveKeys waveKeys(*Waves[i]);
            WritePrimitiveKeys(out, depth, waveKeys.keys, 4, true);
            AppendXmlEndTag(out, L"Wave", depth);
        }
        AppendXmlEndTag(out, L"Waves", depth);
    }
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSquare::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DSquare\n");
    SquareKeys keys(*this);
    WritePrimitiveTextLines(out, keys.current, 5);
    out.AppendWide(L"SquareEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
