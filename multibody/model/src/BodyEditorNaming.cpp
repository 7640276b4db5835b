// Element names and IDs: the name rules with their messages, names made
// unique in the model's name space, and IDs renumbered after the lists.
#include <cwchar>
#include <string>
#include <unordered_set>

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/ModelHelpers.h"
#include "multibody/Port3D.h"
#include "scene/GLScene.h"

namespace {

bool IsWhiteInName(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

bool IsNameLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool EndsWithDigit(const std::wstring& text) { return !text.empty() && text.back() >= L'0' && text.back() <= L'9'; }

bool IsCheckedNameCharacter(wchar_t c) { return IsNameLetter(c) || (c >= L'0' && c <= L'9') || c == L'_' || c == L'\\'; }

bool SameName(const MyString& a, const MyString& b) { return std::wcscmp(a.Text(), b.Text()) == 0; }

// The language's text of a message with its English text, formatted with
// the name.
void FormatNameMessage(MyString& out, const wchar_t* key, const wchar_t* english, const MyString& name, int unescape) {
    const std::wstring format = g_languageToggle.GetMessageOr(key, english, unescape);
    out.Format(format.c_str(), name.Text());
}

// Frees the texts of a name list and empties it.
void FreeNameList(MyArray<MyString*>& names) {
    for (int i = 0; i < names.GetCount(); ++i)
        delete names[i];
    names.RemoveAll();
}

// The names an element adds to the name space.
std::vector<std::wstring> NamesOf(Primitive3DObject* element) {
    std::vector<std::wstring> out;
    if (!element) return out;
    MyArray<MyString*> names;
    element->CollectNames(names);
    for (int i = 0; i < names.GetCount(); ++i)
        out.emplace_back(names[i]->Text());
    FreeNameList(names);
    return out;
}

} // namespace

void BodyEditor::CollectNameSpace(MyArray<MyString*>& names) const {
    ++nameSpaceCollections;
    for (int i = 0; i < Bodies.GetCount(); ++i)
        if (Bodies[i]) Bodies[i]->CollectNames(names);
    for (int i = 0; i < KinematicPairs.GetCount(); ++i)
        if (KinematicPairs[i]) KinematicPairs[i]->CollectNames(names);
    for (int i = 0; i < Ports.GetCount(); ++i)
        if (Ports[i]) Ports[i]->CollectNames(names);
}

void BodyEditor::CountNames(const std::vector<std::wstring>& names, int step) {
    for (const std::wstring& name : names) {
        auto found = readNames.counts.find(name);
        if (step > 0) {
            if (found == readNames.counts.end()) readNames.counts.emplace(name, step);
            else found->second += step;
        } else if (found != readNames.counts.end() && (found->second += step) <= 0) {
            readNames.counts.erase(found);
            // A numbered name that leaves frees its number.
            size_t digits = name.size();
            while (digits > 0 && name[digits - 1] >= L'0' && name[digits - 1] <= L'9') --digits;
            if (digits == name.size() || name.size() - digits > 9) continue;
            auto hint = readNames.firstFree.find(name.substr(0, digits));
            const int number = std::stoi(name.substr(digits));
            if (hint != readNames.firstFree.end() && hint->second > number) hint->second = number < 2 ? 2 : number;
        }
    }
}

bool BodyEditor::SyncNameIndex() {
    if (!readNames.active) return false;
    if (!readNames.built) {
        readNames.counts.clear();
        readNames.firstFree.clear();
        MyArray<MyString*> names;
        CollectNameSpace(names);
        for (int i = 0; i < names.GetCount(); ++i)
            ++readNames.counts[names[i]->Text()];
        FreeNameList(names);
        readNames.currentNames = NamesOf(readNames.current);
        readNames.built = true;
        return true;
    }
    CountNames(readNames.currentNames, -1);
    readNames.currentNames = NamesOf(readNames.current);
    CountNames(readNames.currentNames, 1);
    return true;
}

void BodyEditor::BeginReadingElement(Primitive3DObject* element) {
    if (!readNames.active) return;
    // The element read before keeps the names it ends with.
    if (readNames.built) SyncNameIndex();
    readNames.current = element;
    readNames.currentNames = NamesOf(element);
    if (readNames.built) CountNames(readNames.currentNames, 1);
}

void BodyEditor::NameSpaceChanged() { readNames.built = false; }

bool BodyEditor::NameInUse(const wchar_t* name, const std::unordered_set<std::wstring>& collected) const {
    if (readNames.active) return readNames.counts.count(name) > 0;
    return collected.count(name) > 0;
}

int BodyEditor::CheckName(MyString& name, const wchar_t* own) {
    name.Trim();
    if (name.IsEmpty()) {
        if (!own) return 1;
        SetErrorText(g_languageToggle.GetMessageOr(L"IDS_EMPTY_NAME_STRING", L"The given name is empty").c_str());
        return 0;
    }
    const wchar_t* text = name.Text();
    MyString message;
    if (!IsNameLetter(text[0])) {
        FormatNameMessage(message, L"IDS_FIRST_CHARACTER_NAME_ERROR",
                      L"Illegal name: %s\nFirst character must be in range [a..z] or [A..Z]", name, 1);
        SetErrorText(message.Text());
        return 0;
    }
    for (const wchar_t* c = text; *c; ++c) {
        if (!IsWhiteInName(*c)) continue;
        FormatNameMessage(message, L"IDS_NAME_CONTAINS_WHITE_SPACE",
                      L"Illegal name: %s\nWhite space characters are not allowed.", name, 1);
        SetErrorText(message.Text());
        return 0;
    }
    for (const wchar_t* c = text; *c; ++c) {
        if (IsCheckedNameCharacter(*c)) continue;
        message.Format(L"Illegal name: '%s'\ncharacter '%c' is not allowed\n", text, *c);
        SetErrorText(message.Text());
        return 0;
    }
    return 1;
}

int BodyEditor::CheckUniqueName(MyString& name, const wchar_t* own) {
    name.Trim();
    if (!name.IsEmpty() && own && std::wcscmp(name.Text(), own) == 0) return 1;
    if (name.IsEmpty() && own) {
        SetErrorText(g_languageToggle.GetMessageOr(L"IDS_EMPTY_NAME_STRING", L"The given name is empty").c_str());
        return 0;
    }
    if (!name.IsEmpty() && SyncNameIndex()) {
        if (!NameInUse(name.Text(), {})) return 1;
        MyString message;
        FormatNameMessage(message, L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", name, 0);
        SetErrorText(message.Text());
        return 0;
    }
    MyArray<MyString*> names;
    CollectNameSpace(names);
    const MyString* duplicate = nullptr;
    if (name.IsEmpty()) {
        for (int i = 0; i < names.GetCount() && !duplicate; ++i) {
            for (int j = i + 1; j < names.GetCount() && !duplicate; ++j) {
                if (SameName(*names[i], *names[j])) duplicate = names[i];
            }
        }
    } else {
        for (int i = 0; i < names.GetCount() && !duplicate; ++i) {
            if (SameName(*names[i], name)) duplicate = names[i];
        }
    }
    if (duplicate) {
        MyString message;
        FormatNameMessage(message, L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", *duplicate, 0);
        SetErrorText(message.Text());
    }
    FreeNameList(names);
    return duplicate ? 0 : 1;
}

int BodyEditor::MakeUniqueName(MyString& name, const wchar_t* base) {
    if (!name.IsEmpty() && CheckName(name, nullptr) && CheckUniqueName(name, nullptr)) return 1;
    // An empty base is refused as well: its numbered names ("2", ...) are
    // no valid names.
    MyString candidate(base ? base : L"");
    if (!CheckName(candidate, L"")) return 0;
    // The name space is looked at once, not once per number tried: a model
    // of n elements named alike would cost n name spaces of n names. A
    // number taken leaves the duplicate's message, as CheckUniqueName does.
    std::unordered_set<std::wstring> taken;
    if (!SyncNameIndex()) {
        MyArray<MyString*> names;
        CollectNameSpace(names);
        for (int i = 0; i < names.GetCount(); ++i)
            taken.insert(names[i]->Text());
        FreeNameList(names);
    }
    MyString lastTaken;
    bool anyTaken = false;
    // A read goes on from the first number that may be free (a base ending
    // in a digit is tried from 2: its numbered names read as other bases').
    int first = 2;
    const std::wstring numbered = candidate.Text();
    const bool hinted = readNames.active && !EndsWithDigit(numbered);
    if (hinted) {
        auto hint = readNames.firstFree.find(numbered);
        if (hint != readNames.firstFree.end() && hint->second > 2) {
            first = hint->second;
            lastTaken.Format(L"%s%d", numbered.c_str(), first - 1);
            anyTaken = true;
        }
    }
    int tried = 0;
    MakeNumberedName(candidate, first, [&](const MyString& text) {
        if (!NameInUse(text.Text(), taken)) return false;
        lastTaken.Assign(text);
        anyTaken = true;
        ++tried;
        return true;
    }, name);
    if (hinted) readNames.firstFree[numbered] = first + tried;
    if (anyTaken) {
        MyString message;
        FormatNameMessage(message, L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", lastTaken, 0);
        SetErrorText(message.Text());
    }
    return 1;
}

void BodyEditor::RenumberElementIDs() {
    if (Scene) Scene->ClearIDs();
    MyString id;
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (!Bodies[i]) continue;
        id.Format(L"Body%d", i);
        Bodies[i]->SetID(id, 0);
        Bodies[i]->SetHingePointIDs(id);
    }
    for (int j = 0; j < KinematicPairs.GetCount(); ++j) {
        if (!KinematicPairs[j]) continue;
        id.Format(L"KP%d", j);
        KinematicPairs[j]->SetID(id, 0);
        KinematicPairs[j]->SetHingePointIDs(id);
    }
    for (int j = 0; j < Ports.GetCount(); ++j) {
        if (!Ports[j]) continue;
        id.Format(L"Port%d", j);
        Ports[j]->SetID(id, 0);
        if (HingePoint3D* hingePoint = Ports[j]->GetHingePoint()) {
            MyString hingeID;
            hingeID.Format(L"%s\\Hinge%d", id.Text(), 0);
            hingePoint->SetID(hingeID, 0);
        }
    }
    if (Scene) {
        int counter = 0;
        Scene->AssignIDs(L"", counter);
    }
}

void BodyEditor::ClearElementIDs() {
    if (Scene) Scene->ClearIDs();
    const MyString empty;
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (!Bodies[i]) continue;
        Bodies[i]->SetID(empty, 0);
        Bodies[i]->SetHingePointIDs(empty);
    }
    for (int j = 0; j < KinematicPairs.GetCount(); ++j) {
        if (!KinematicPairs[j]) continue;
        KinematicPairs[j]->SetID(empty, 0);
        KinematicPairs[j]->SetHingePointIDs(empty);
    }
    for (int j = 0; j < Ports.GetCount(); ++j) {
        if (!Ports[j]) continue;
        Ports[j]->SetID(empty, 0);
        if (HingePoint3D* hingePoint = Ports[j]->GetHingePoint()) hingePoint->SetID(empty, 0);
    }
}
