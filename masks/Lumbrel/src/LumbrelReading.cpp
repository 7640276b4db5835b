// Reading the document back from an element's type and implementation texts:
// the ports, the output names, the repetition, the time events and the
// regions from the lines that LumbrelGeneration.cpp writes.
//
// Every position taken from the text is checked before it is used: an item
// whose line feed, quote or bracket is missing is skipped, and nothing reads
// past the end. Numbers are read in the C locale. Searches that run forward
// from one case to the next remember their last answer, so a text of many
// cases is read in time linear in its length.

#include <cwchar>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "masks/MeasuredText.h"
#include "platform/format.h"

namespace lumbrel {

namespace {

// A generated list of law parameters is a few dozen characters; a longer one
// is not read, so the lists that several cases share cost little.
constexpr int kNumberListLimit = 1024;

bool IsWhite(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n'; }

// The first occurrence of a pattern at or after a position, for positions
// that never decrease; an occurrence found before serves later searches that
// start at or before it, and a failed search answers every later one.
class ForwardSearch {
public:
    ForwardSearch(const masks::MeasuredText& text, const wchar_t* pattern) : text_(text), pattern_(pattern) {}
    int From(int start) {
        if (start >= from_ && (at_ == -1 || at_ >= start)) return at_;
        from_ = start;
        at_ = text_.Find(pattern_, start);
        return at_;
    }

private:
    const masks::MeasuredText& text_;
    const wchar_t* pattern_;
    int from_ = 0x7fffffff;
    int at_ = -1;
};

// A number read directly behind a position (blanks skipped), 0 when none can
// be read; the last answer is kept for the next case that lands there.
class NumberAt {
public:
    explicit NumberAt(const MyString& text) : text_(text) {}
    double At(int position) {
        if (position != position_) {
            position_ = position;
            value_ = platform::StrToDouble(text_.Text() + position);
        }
        return value_;
    }

private:
    const MyString& text_;
    int position_ = -1;
    double value_ = 0;
};

// An integer read directly behind a position: 1 and the value, or 0.
int ReadInteger(const wchar_t* text, int* value) {
    const wchar_t* s = text;
    while (*s == L' ' || *s == L'\t' || *s == L'\n' || *s == L'\r') ++s;
    const wchar_t* digits = (*s == L'+' || *s == L'-') ? s + 1 : s;
    if (*digits < L'0' || *digits > L'9') return 0;
    *value = platform::StrToInt(s);
    return 1;
}

// A name holding a percent sign would be taken for a placeholder of the
// model template when the texts are written again: such a name is not read,
// and is noted for the wizard to name.
MyString Readable(MyString name, std::vector<std::wstring>* leftOut) {
    if (name.FindChar(L'%') >= 0) {
        if (leftOut) leftOut->emplace_back(name.Text());
        name.Empty();
    }
    return name;
}

// The port name of a type-text line that starts at the position: the run
// after the line's last blank; empty when the line has no line feed or blank.
MyString PortNameAt(const MyString& text, int position, std::vector<std::wstring>* leftOut) {
    MyString name;
    const int end = text.FindCharFrom(L'\n', position);
    if (end < 0) return name;
    int blank = -1;
    for (int i = end - 1; i >= position; --i) {
        if (text.GetAt(i) == L' ') {
            blank = i;
            break;
        }
    }
    if (blank < 0) return name;
    int stop = blank + 1;
    while (stop < end) {
        const wchar_t c = text.GetAt(stop);
        if (c == L' ' || c == L';' || c == L'\t' || c == L'[' || c == L'\n') break;
        ++stop;
    }
    text.Mid(blank + 1, stop - blank - 1, name);
    return Readable(name, leftOut);
}

// The output name in front of a defining tail: the word before the character
// at tail - 1, trimmed; empty when the tail is absent or at the start.
MyString OutputNameBefore(const MyString& text, const wchar_t* tail, std::vector<std::wstring>* leftOut) {
    MyString name;
    const int p = text.Find(tail);
    if (p < 1) return name;
    const int q = p - 1;
    int e = q;
    while (e >= 0 && IsWhite(text.GetAt(e))) --e;
    int b = e;
    while (b >= 0 && !IsWhite(text.GetAt(b))) --b;
    if (q > b + 1) text.Mid(b + 1, q - b - 1, name);
    name.TrimLeft();
    name.TrimRight();
    return Readable(name, leftOut);
}

// Whether the text declares the port: the declaration followed by the end of
// the text or a character that ends a port name where PortNameAt reads one
// (a blank, tab, ";", "[" or line end), so that an input named OnOffTime or
// Reset= is not the OnOff or Reset input.
bool HoldsPort(const MyString& whole, const wchar_t* declaration) {
    const masks::MeasuredText text(whole);
    const int length = static_cast<int>(std::wcslen(declaration));
    for (int p = text.Find(declaration); p >= 0; p = text.Find(declaration, p + 1)) {
        if (p + length >= text.Length()) return true;
        const wchar_t c = text.At(p + length);
        if (c == L' ' || c == L'\t' || c == L';' || c == L'[' || c == L'\n' || c == L'\r') return true;
    }
    return false;
}

}  // namespace

void ParseNumberList(const MyString& text, MyArray<double>* numbers) {
    if (!numbers) return;
    const int length = text.GetLength();
    int i = 0;
    while (i < length && (text.GetAt(i) == L'\t' || text.GetAt(i) == L' ' || text.GetAt(i) == L'[')) ++i;
    MyString piece;
    while (i < length) {
        int end = i;
        while (end < length && text.GetAt(end) != L',' && text.GetAt(end) != L';' && text.GetAt(end) != L']') ++end;
        text.Mid(i, end - i, piece);
        const wchar_t* stop = nullptr;
        const double value = platform::StrToDouble(piece.Text(), &stop);
        if (stop != piece.Text()) numbers->Add(value);
        i = end + 1;
    }
}

std::vector<std::wstring> Lumbrel::GetNamesLeftOut() const {
    std::vector<std::wstring> names = typeNamesLeftOut;
    names.insert(names.end(), outputNamesLeftOut.begin(), outputNamesLeftOut.end());
    return names;
}

void Lumbrel::ReadTypeText(const MyString& text) {
    useExternalInput = 0;
    typeNamesLeftOut.clear();
    // The input ports in order: every "signal real in ", then every
    // "signal in "; the first that is neither OnOff nor Reset is the reference.
    bool found = false;
    for (const wchar_t* pattern : {L"signal real in ", L"signal in "}) {
        for (int p = text.Find(pattern); p >= 0 && !found; p = text.FindFrom(pattern, p + 1)) {
            MyString name = PortNameAt(text, p, &typeNamesLeftOut);
            if (name.IsEmpty() || MyStringEqualsWide(name, L"OnOff") || MyStringEqualsWide(name, L"Reset")) continue;
            useExternalInput = 1;
            externalInputName = name;
            found = true;
        }
    }
    useOnOff = HoldsPort(text, L"signal real in OnOff") || HoldsPort(text, L"signal in OnOff");
    useReset = HoldsPort(text, L"signal real in Reset") || HoldsPort(text, L"signal in Reset");
    useProfileCounter = HoldsPort(text, L"signal integer out ProfileCounter");
    useReadySignal = HoldsPort(text, L"signal real out Ready") || HoldsPort(text, L"signal out Ready");
}

void Lumbrel::ReadImplementationText(const MyString& text) {
    outputFormat = 0;
    writeHeading = 1;
    outputNamesLeftOut.clear();

    struct Output {
        const wchar_t* tail;
        int* flag;
        MyString* name;
        const wchar_t* defaultName;
    };
    const Output outputs[] = {
        {L"= (globalStrokeOffset + localStrokeOffset) + stroke * fu;", &usePosition, &positionName, L"position"},
        {L"= dfu * stroke / duration;", &useVelocity, &velocityName, L"velocity"},
        {L"= d2fu * stroke / (duration * duration);", &useAcceleration, &accelerationName, L"acceleration"},
    };
    for (const Output& output : outputs) {
        MyString name = OutputNameBefore(text, output.tail, &outputNamesLeftOut);
        *output.flag = name.IsEmpty() ? 0 : 1;
        if (name.IsEmpty()) output.name->AssignWide(output.defaultName);
        else *output.name = name;
    }
    if (!usePosition && !useVelocity && !useAcceleration) usePosition = 1;

    const wchar_t* const kRepeat = L"integer nrTimes = ";
    const int repeat = text.Find(kRepeat);
    if (repeat >= 0) {
        int count = 1;
        ReadInteger(text.Text() + repeat + static_cast<int>(std::wcslen(kRepeat)), &count);
        // The count stays at least 1, as SetRepeatCount keeps it.
        repeatCount = count < 1 ? 1 : count;
        repetition = repeatCount == 1 ? kRepeatOnce : kRepeatNumber;
    } else {
        repetition = kRepeatContinuous;
        repeatCount = 1;
    }
    generateTimeEvents = text.Find(L"frequencyevent") >= 0 ? 1 : 0;
    ReadRegions(text);
}

void Lumbrel::ReadRegions(const MyString& whole) {
    // A text of many regions is long (its region selection nests one level
    // per region): it is measured once, not at every search.
    const masks::MeasuredText text(whole);
    MyArray<int> cases;
    MyString caseLine;
    for (int k = 1, from = 1;; ++k) {
        caseLine.Format(L"case %d do", k);
        const int c = text.Find(caseLine.Text(), from);
        if (c < 0) break;
        cases.Add(c);
        from = c + 1;
    }
    if (cases.GetCount() == 0) return;
    DeleteAllRegions();

    const wchar_t* const kCall = L"dllOutput = dll('Caddel.dll', '";
    const int callLength = static_cast<int>(std::wcslen(kCall));
    ForwardSearch call(text, kCall), quote(text, L"'"), offsetSearch(text, L"localStrokeOffset = "),
        strokeSearch(text, L"stroke = "), durationSearch(text, L"duration = "), inputSearch(text, L"dllInput"),
        openSearch(text, L"["), closeSearch(text, L"]");
    NumberAt offsetNumber(whole), strokeNumber(whole), durationNumber(whole);
    const int length = text.Length();
    double runningTime = 0;
    MyString function, list, message;
    MyArray<double> numbers;
    for (int i = 0; i < cases.GetCount(); ++i) {
        const int c = cases[i];
        const int at = call.From(c);
        if (at < 0) continue;
        const int nameStart = at + callLength;
        const int q = quote.From(nameStart);
        if (q < 0) continue;
        function = text.Mid(nameStart, q - nameStart);
        Wendrix* region = CreateSegmentForFunctionName(function.Text());
        if (regions.Add(region) < 0) {
            delete region;
            continue;
        }

        double offset = 0;
        const int o = offsetSearch.From(q);
        if (o >= 0) {
            offset = offsetNumber.At(o + 20);
            region->SetStartLevel(offset);
        }
        const int s = strokeSearch.From(q);
        if (s >= 0) region->SetStopLevel(offset + strokeNumber.At(s + 9));
        const int d = durationSearch.From(q);
        if (d >= 0) {
            region->SetStartTime(runningTime);
            runningTime += durationNumber.At(d + 11);
            region->SetStopTime(runningTime);
        }

        // A law with parameters has an input of its own name holding a list.
        const int j = inputSearch.From(c);
        if (j < 0 || j + 8 >= length) continue;
        const wchar_t next = text.At(j + 8);
        if (next == L' ' || next == L'\t') continue;
        const int open = openSearch.From(j + 8);
        if (open < 0) continue;
        const int close = closeSearch.From(open);
        if (close < 0 || close - open > kNumberListLimit) continue;
        list = text.Mid(open, close - open + 1);
        numbers.RemoveAll();
        ParseNumberList(list, &numbers);
        region->SetParameters(0, &numbers, &message, 1);
    }
}

}  // namespace lumbrel
