// Fixtures of the older scene's tests: a plot manager whose variables hold
// two runs, XML texts parsed into sections, and a decimal-comma locale.
#pragma once

#include <clocale>
#include <memory>
#include <string>

#include "testing/scene/SceneXml.h"
#include "foundation/XMLFunctions.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/LegacyText.h"
#include "plot/PlotManager.h"

namespace legacy_test {

// "a\b": run 1 (older) 1, 2, 3; run 0 (newest) 10, 20, 30, 40.
// "c": run 1 empty; run 0 0.5. Each holds the manager's reference and one
// more, as a model's logging holds them.
class TwoRunManager {
public:
    TwoRunManager() {
        VariableData* ab = manager.RegisterVariable(L"a\\b", nullptr, 1.0);
        VariableData* c = manager.RegisterVariable(L"c", nullptr, 1.0);
        manager.CreateNewRun();
        for (double v : {1.0, 2.0, 3.0}) ab->AddValue(v);
        manager.CreateNewRun();
        for (double v : {10.0, 20.0, 30.0, 40.0}) ab->AddValue(v);
        c->AddValue(0.5);
        manager.AddRefVariableData(L"a\\b");
        manager.AddRefVariableData(L"c");
    }
    ~TwoRunManager() {
        manager.ReleaseVariableData(L"a\\b");
        manager.ReleaseVariableData(L"c");
    }
    PlotManager manager;
    // The reference count of a registered variable; -1 when it is gone.
    int References(const wchar_t* name) const {
        for (int i = 0; i < manager.GetVariableCount(); ++i) {
            VariableData* data = manager.GetVariableData(i);
            if (std::wstring(data->GetName()) == name) return data->GetReferenceCount();
        }
        return -1;
    }
};

// The first element of an XML text: the scene tests' parser.
using ParsedXml = scene_test::ParsedXml;

// The text piece of a value, vector or orientation.
template <class Piece>
std::string TextOf(Piece& piece) {
    LegacyTextWriter out;
    piece.WriteText(out, 3.2);
    return out.GetText();
}

// The XML piece of a value, vector or orientation inside an element.
template <class Piece>
std::wstring XmlOf(Piece& piece, const wchar_t* element = L"X") {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, element, depth);
    piece.WriteXML(out, depth);
    AppendXmlEndTag(out, element, depth);
    return out.GetString();
}

// Binds every collected variable of a vector or orientation through the
// manager, as the plot does after reading.
template <class Holder>
void BindAll(Holder& holder, PlotManager& manager) {
    D3DValueList list;
    holder.CollectVariables(list);
    for (int i = 0; i < list.GetCount(); ++i) static_cast<D3DVariable*>(list[i])->Rebind(&manager);
}

// The process's numeric locale is a decimal-comma one while the object
// lives; Active() is false when the locale is not installed.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous = current ? current : "C";
        active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool Active() const { return active; }

private:
    std::string previous;
    bool active = false;
};

}  // namespace legacy_test
