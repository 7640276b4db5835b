// The square in both XML forms and the keyword/tab text. The waves are kept
// only in the older form, the form in which a plot stores its scene.
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "scene/GLSquare.h"

namespace {

// A wave of the older form.
const SettingRow kWaveKeysRows[] = {
    PrimitiveKeyRow<&WaveSquare::Omega>(L"Omega"),
    PrimitiveKeyRow<&WaveSquare::Amplitude>(L"Amplitude"),
    PrimitiveKeyRow<&WaveSquare::LengthX>(L"LengthX"),
    PrimitiveKeyRow<&WaveSquare::LengthY>(L"LengthY"),
};
// WaveNumberX and WaveNumberY have no keys because ApplyWaves derives them from the wave lengths
// and the mesh scale.
const SettingsTable<WaveSquare> kWaveKeys(kWaveKeysRows);

// The current form's keys.
const SettingRow kSquareKeysRows[] = {
    PrimitiveKeyRow<&GLSquare::XLength>(L"XLength"),
    PrimitiveKeyRow<&GLSquare::YLength>(L"YLength"),
    PrimitiveKeyRow<&GLSquare::BothSides>(L"BothSides", SettingKind::Flag),
    PrimitiveKeyRow<&GLSquare::CornerInOrigin>(L"CornerInOrigin", SettingKind::Flag),
    PrimitiveKeyRow<&GLSquare::Accuracy>(L"Accuracy"),
};
const SettingsTable<GLSquare> kSquareKeys(kSquareKeysRows);

// The older form's.
const SettingRow kOlderSquareKeysRows[] = {
    PrimitiveKeyRow<&GLSquare::CornerInOrigin>(L"CornerInOrigin", SettingKind::Flag),
    PrimitiveKeyRow<&GLSquare::XLength>(L"XLength"),
    PrimitiveKeyRow<&GLSquare::YLength>(L"YLength"),
    PrimitiveKeyRow<&GLSquare::BothSides>(L"BothSides", SettingKind::Flag),
    PrimitiveKeyRow<&GLSquare::Accuracy>(L"Accuracy"),
};
// The same five keys as in the current form, but with CornerInOrigin first. A table for each form
// lets each keep its own order.
const SettingsTable<GLSquare> kOlderSquareKeys(kOlderSquareKeysRows);

void WriteSquareWave(MyString& out, int& depth, WaveSquare& wave) {
    AppendXmlStartTag(out, L"Wave", depth);
    kWaveKeys.WriteXml(wave, out, depth);
    AppendXmlEndTag(out, L"Wave", depth);
}

void ReadSquareWave(const XMLSection* section, WaveSquare& wave) {
    kWaveKeys.ReadXml(wave, section);
}

} // namespace

// Puts the square back to its defaults so that a read does not build on earlier values. Accuracy
// is set before BindTime, which raises it to 20 when a time variable is bound; the other way round
// that value would be lost.
void GLSquare::ResetSquareBeforeRead() {
    XLength = YLength = 1.0;
    BothSides = 1;
    CornerInOrigin = 0;
    Accuracy = 4;
    delete TimeValue;
    // BindTime returns early without a reader, so the deleted pointer must be cleared here or it
    // would stay dangling.
    TimeValue = nullptr;
    DeleteWaves();
    BindTime();
}

int GLSquare::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    kSquareKeys.WriteXml(*this, out, depth);
    return result;
}

int GLSquare::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXML(context, section);
    // A cell count past the triangle limit is refused: the square keeps the
    // count it had before the read.
    CountGuard guard(*this, {&Accuracy});
    // The guard has to be made before this reset. Made after it, it would remember the default of
    // 4 or 20 instead of the count the square had.
    ResetSquareBeforeRead();
    kSquareKeys.ReadXml(*this, section);
    guard.Check();
    return result;
}

// Reads in two steps that are judged separately: first the cell count, with no waves present, then
// the waves together with the count that was kept. A refusal of the waves therefore leaves the
// sizes and flags just read in place.
int GLSquare::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXMLOld(context, section);
    CountGuard guard(*this, {&Accuracy});
    // The waves before the read stay aside until the new ones are known to
    // fit the work bound.
    MyArray<WaveSquare*> previous;
    // From here previous owns the old waves, and Waves must be emptied before the reset, whose
    // DeleteWaves would otherwise destroy them. If the copy fails, they stay in Waves and go with
    // the reset.
    if (previous.AppendArray(Waves)) Waves.RemoveAll();
    ResetSquareBeforeRead();
    kOlderSquareKeys.ReadXml(*this, section);
    guard.Check();
    if (const XMLSection* waves = section->FindSection(L"Waves")) {
        int position = 0;
        while (const XMLSection* element = waves->GetNextSectionByName(L"Wave", position)) {
            auto* wave = new WaveSquare;
            ReadSquareWave(element, *wave);
            // A wave that the array could not take has no other owner, so it is deleted and the
            // loop goes on with the next element.
            if (Waves.Add(wave) < 0) delete wave;
            ++position;
        }
    }
    // This also runs when there is no Waves section: the square then ends up without waves and the
    // earlier ones are deleted.
    if (AcceptShapeWork(GetShapeWork(), name.GetString(), L"The waves read are refused.")) {
        for (int i = 0; i < previous.GetCount(); ++i)
            delete previous[i];
    } else {
        DeleteWaves();
        // Handing the old waves back makes Waves their owner again. If that fails they are deleted
        // here, and the square is left with none.
        if (!Waves.AppendArray(previous))
            for (int i = 0; i < previous.GetCount(); ++i)
                delete previous[i];
    }
    return result;
}

// The square's own keys come before the mesh's here, the reverse of WriteXML. An empty wave list
// writes no Waves element at all.
int GLSquare::WriteXMLOld(MyString& out, int& depth) {
    kOlderSquareKeys.WriteXml(*this, out, depth);
    if (Waves.GetCount() > 0) {
        AppendXmlStartTag(out, L"Waves", depth);
        for (int i = 0; i < Waves.GetCount(); ++i)
            WriteSquareWave(out, depth, *Waves[i]);
        AppendXmlEndTag(out, L"Waves", depth);
    }
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSquare::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    // The square's block is closed before the mesh adds its lines. CornerInOrigin is the one
    // property of the square written to it; the side lengths are not part of it.
    out.AppendWide(L"D3DSquare\n");
    AppendPrimitiveLine(out, L"CornerInOrigin\t%d\n", CornerInOrigin);
    out.AppendWide(L"SquareEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
