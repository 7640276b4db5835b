// The notes of values that do not read, per thread.
#include "foundation/XMLValueProblems.h"

#include <algorithm>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

namespace {

thread_local XmlValueProblems* g_innermost = nullptr;

// The sections from `from` down to `target` (both included); false when the
// target is not below it. The search keeps its own list of open sections
// (the path itself, each with the next child to look at), so that the
// depth of a document never bounds the stack.
bool PathTo(const XMLSection* from, const XMLSection* target, std::vector<const XMLSection*>& path) {
    const size_t base = path.size();
    std::vector<int> next{0};
    path.push_back(from);
    while (path.size() > base) {
        const XMLSection* section = path.back();
        if (section == target) return true;
        int& position = next.back();
        if (const XMLSection* child = section->GetNextSection(position)) {
            ++position;
            path.push_back(child);
            next.push_back(0);
        } else {
            path.pop_back();
            next.pop_back();
        }
    }
    return false;
}

std::wstring NameOf(const XMLSection* section) { return section->GetNameText() ? section->GetNameText() : L""; }

// The element's place: from the nearest section with a "Name" child, else
// from the document's top element; the parent's own name alone when the
// document does not hold it.
std::wstring Where(const XMLDocument* document, const XMLSection* parent, const wchar_t* name) {
    std::vector<const XMLSection*> path;
    const XMLSection* root = document ? document->GetRoot() : nullptr;
    if (!root || !PathTo(root, parent, path)) path.assign(1, parent);
    else path.erase(path.begin());  // the nameless document node
    size_t first = 0;
    std::wstring named;
    for (size_t i = path.size(); i-- > 0;) {
        MyString text;
        if (GetXmlChildString(path[i], L"Name", text) && !text.IsEmpty()) {
            first = i;
            named = NameOf(path[i]) + L" \"" + text.Text() + L"\"";
            break;
        }
    }
    std::wstring where = named.empty() && !path.empty() ? NameOf(path[first]) : named;
    for (size_t i = first + 1; i < path.size(); ++i) where += L"/" + NameOf(path[i]);
    if (name && *name) where += (where.empty() ? L"" : L"/") + std::wstring(name);
    return where;
}

}  // namespace

XmlValueProblems::XmlValueProblems(const XMLDocument* document) : document(document), outer(g_innermost) {
    g_innermost = this;
}

XmlValueProblems::~XmlValueProblems() { g_innermost = outer; }

bool XmlValueProblems::Active() { return g_innermost != nullptr; }

void XmlValueProblems::NoteText(const std::wstring& text) {
    XmlValueProblems* scope = g_innermost;
    if (!scope) return;
    if (std::find(scope->texts.begin(), scope->texts.end(), text) == scope->texts.end()) scope->texts.push_back(text);
}

std::wstring XmlValueProblems::Message(const std::wstring& where, const std::wstring& text) {
    return L"Cannot read \"" + text + L"\" as the value of " + where;
}

void XmlValueProblems::Note(const XMLSection* parent, const wchar_t* name, const wchar_t* text) {
    XmlValueProblems* scope = g_innermost;
    if (!scope || !parent) return;
    NoteText(Message(Where(scope->document, parent, name), text ? text : L""));
}
