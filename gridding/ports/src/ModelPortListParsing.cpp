// Reading the port declarations of a description text.
#include <string>
#include <string_view>
#include <vector>

#include "gridding/ModelPortList.h"

namespace {

bool IsPortDeclarationSeparator(wchar_t c) { return c == L' ' || c == L'\t' || c == L';'; }

bool IsPortLeadingSpace(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

void TrimPortDeclarationStart(std::wstring& text) {
    size_t n = 0;
    while (n < text.size() && IsPortLeadingSpace(text[n])) ++n;
    text.erase(0, n);
}

}  // namespace

int ModelPortList::ParsePorts(const MyString& text) {
    Clear();
    const std::wstring_view all(text.Text());
    const size_t p = all.find(L"ports");
    if (p == std::wstring_view::npos) return 0;
    const size_t s = all.find(L"submodels");
    if (s != std::wstring_view::npos && s < p) return 1;

    // The five letters and the character after them are skipped. A line
    // break ends a declaration and is dropped; a semicolon ends it and is
    // kept. A declaration still open at the end of the text is dropped.
    std::vector<std::wstring> declarations;
    std::wstring current;
    for (size_t i = p + 6; i < all.size(); ++i) {
        const wchar_t c = all[i];
        const bool lineBreak = c == L'\n' || c == L'\r';
        if (!lineBreak) current.push_back(c);
        if (!lineBreak && c != L';') continue;
        TrimPortDeclarationStart(current);
        if (current == L"end;" || current == L"restrictions" || current == L"parameters") break;
        if (current.empty()) continue;
        declarations.push_back(std::move(current));
        current.clear();
    }
    for (const std::wstring& declaration : declarations) ParsePortDeclaration(MyString(declaration.c_str()));
    return 1;
}

void ModelPortList::ParsePortDeclaration(const MyString& declaration) {
    const std::wstring_view text(declaration.Text());
    std::vector<MyString> tokens;
    std::wstring token;
    for (wchar_t c : text) {
        if (!IsPortDeclarationSeparator(c)) {
            token.push_back(c);
            continue;
        }
        TrimPortDeclarationStart(token);
        if (!token.empty()) tokens.emplace_back(token.c_str());
        token.clear();
    }
    if (tokens.size() < 2) return;
    auto port = std::make_unique<PortDescription>();
    for (const MyString& t : tokens) ApplyPortToken(*port, t);
    firstByName_.emplace(port->name.Text(), port.get());
    ports_.push_back(std::move(port));
}
