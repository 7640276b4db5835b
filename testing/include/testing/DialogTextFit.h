// Whether the texts of dialog templates fit the controls that show them, in
// the font their dialog draws with: labels (wrapped ones line by line, no
// word cut), check boxes and radio buttons (beside their 13-pixel box and
// 4-pixel gap; multiline ones wrapped there as labels are). A text that does
// not fit shows cut on the screen. Shared by the tests of the areas over the
// templates their modules hold.
#pragma once

#include <string>
#include <vector>


#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/text.h"

namespace dialog_text_fit {

struct Misfit {
    std::wstring dialog;  // the template's resource name
    UINT id;              // the control's id
    std::wstring text;
    int needed;  // pixels the text takes (height for wrapped labels that lack lines)
    int room;    // pixels the control gives it
};

// The registered templates of `module` (NULL: the resource module, then the
// main program), in the order of their ids.
inline std::vector<const platform::DialogTemplate*> TemplatesOf(HINSTANCE module) {
    std::vector<const platform::DialogTemplate*> found;
    for (UINT id = 1; id < 65536; ++id)
        if (const platform::DialogTemplate* t = platform::FindDialogTemplate(module, id)) found.push_back(t);
    return found;
}

namespace detail {

inline bool IsLabel(const platform::DialogItemTemplate& item) {
    if (!item.className || !platform::EqualsNoCase(item.className, WC_STATIC)) return false;
    if (item.style & SS_CENTERIMAGE) return false;
    const DWORD type = item.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
           type == SS_SIMPLE;
}

inline bool IsGroupBox(const platform::DialogItemTemplate& item) {
    return item.className && platform::EqualsNoCase(item.className, WC_BUTTON) &&
           (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

inline bool IsBoxedButton(const platform::DialogItemTemplate& item) {
    if (!item.className || !platform::EqualsNoCase(item.className, WC_BUTTON)) return false;
    if (item.style & (BS_PUSHLIKE | BS_BITMAP | BS_ICON)) return false;
    const DWORD type = item.style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The words of a text (split at spaces and line breaks), mnemonic marks kept
// for the measurement to strip.
inline std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\n' || c == L'\r' || c == L'\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace detail

// The texts of one template that do not fit their controls.
inline std::vector<Misfit> Misfits(const platform::DialogTemplate& t) {
    std::vector<Misfit> misfits;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(platform::DialogFont(t.pointSize, t.faceName));
    const std::wstring dialog = t.name ? t.name : L"";
    for (size_t i = 0; i < t.itemCount; ++i) {
        const platform::DialogItemTemplate& item = t.items[i];
        if (!item.caption || !*item.caption) continue;
        const std::wstring text = item.caption;
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        platform::DialogUnitsToPixels(&r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        const UINT prefix = (item.style & SS_NOPREFIX) && detail::IsLabel(item) ? DT_NOPREFIX : 0;
        auto singleLine = [&](const std::wstring& s) {
            RECT calc{0, 0, 0, 0};
            dc.DrawText(s.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | prefix);
            return static_cast<int>(calc.right - calc.left);
        };
        // A wrapped text: no word wider than its room, all lines within it.
        auto wrapped = [&](int room) {
            for (const std::wstring& word : detail::Words(text)) {
                const int needed = singleLine(word);
                if (needed > room) {
                    misfits.push_back({dialog, item.id, text, needed, room});
                    return;
                }
            }
            RECT calc{0, 0, room, 0};
            dc.DrawText(text.c_str(), -1, &calc, DT_WORDBREAK | DT_CALCRECT | prefix);
            const int needed = calc.bottom - calc.top;
            if (needed > height) misfits.push_back({dialog, item.id, text, needed, height});
        };
        if (detail::IsGroupBox(item)) {
            // The caption stands on the frame's top line, 8 pixels in from
            // either side.
            const int room = width - 16;
            const int needed = singleLine(text);
            if (needed > room) misfits.push_back({dialog, item.id, text, needed, room});
            continue;
        }
        if (detail::IsBoxedButton(item)) {
            const int room = width - 13 - 4;
            if (item.style & BS_MULTILINE) {
                wrapped(room);
                continue;
            }
            const int needed = singleLine(text);
            if (needed > room) misfits.push_back({dialog, item.id, text, needed, room});
        } else if (detail::IsLabel(item)) {
            const DWORD type = item.style & SS_TYPEMASK;
            if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
                const int needed = singleLine(text);
                if (needed > width) misfits.push_back({dialog, item.id, text, needed, width});
                continue;
            }
            wrapped(width);
        }
    }
    dc.SelectObject(old);
    return misfits;
}

// The misfits of every template of `module`.
inline std::vector<Misfit> MisfitsOf(HINSTANCE module) {
    std::vector<Misfit> all;
    for (const platform::DialogTemplate* t : TemplatesOf(module)) {
        std::vector<Misfit> some = Misfits(*t);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

// A control known not to fit: the template's resource name and the control's id.
struct Known {
    const wchar_t* dialog;
    UINT id;
};

// The misfits that are not among `known`.
inline std::vector<Misfit> Unexpected(const std::vector<Misfit>& misfits, const std::vector<Known>& known) {
    std::vector<Misfit> left;
    for (const Misfit& m : misfits) {
        bool listed = false;
        for (const Known& k : known) listed = listed || (m.dialog == k.dialog && m.id == k.id);
        if (!listed) left.push_back(m);
    }
    return left;
}

// One line per misfit, for a failure message.
inline std::string Describe(const std::vector<Misfit>& misfits) {
    std::string out;
    for (const Misfit& m : misfits)
        out += platform::WideToUtf8(m.dialog) + " " + std::to_string(m.id) + " \"" + platform::WideToUtf8(m.text) +
               "\": " + std::to_string(m.needed) + " px in " + std::to_string(m.room) + "\n";
    return out;
}

}  // namespace dialog_text_fit
