// Keyword replacement, condition evaluation and conditional blocks of the
// template preprocessor.
#include "foundation/TemplatePreprocessor.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/StringHelpers.h"

namespace {

std::wstring ToWide(const MyString& s) {
    const wchar_t* text = s.GetString();
    if (!text) return std::wstring();
    return std::wstring(text, (size_t)s.GetLength());
}

void StoreWide(MyString& target, const std::wstring& text) {
    target.Empty();
    target.AssignWide(text.c_str());
}

// The keywords of one call, found by name. Of two equal names the first
// counts; a name is compared up to its first NUL, as a C string.
class KeywordTable {
public:
    struct Entry {
        std::wstring name;
        std::wstring value;
        // Filled when the value is first inserted: the places of its percent
        // signs and the entry each piece between two of them names (-1 none).
        bool split = false;
        std::vector<size_t> percents;
        std::vector<int> innerKeys;
    };

    explicit KeywordTable(const MyArray<keywordStruct*>& keywords) : count((size_t)keywords.GetCount()) {
        for (int i = 0; i < keywords.GetCount(); ++i) {
            const keywordStruct* k = keywords[i];
            if (!k || !k->name.GetString()) continue;
            std::wstring name = k->name.GetString();
            if (byName.count(name)) continue;
            byName.emplace(name, (int)entries.size());
            if (name.find(L'%') == std::wstring::npos) longestName = std::max(longestName, name.size());
            Entry entry;
            entry.name = std::move(name);
            entry.value = ToWide(k->value);
            valueLength += entry.value.size();
            entries.push_back(std::move(entry));
        }
    }

    // The entry of the name, -1 when there is none.
    int Find(const std::wstring& name) const {
        auto at = byName.find(name);
        return at == byName.end() ? -1 : at->second;
    }
    // The entry named by the characters, which hold no percent sign.
    int FindPiece(const std::wstring& name) const { return name.size() > longestName ? -1 : Find(name); }
    const Entry& Get(int index) const { return entries[(size_t)index]; }
    const Entry& Split(int index);
    size_t KeywordCount() const { return count; }
    // The characters of all values together.
    size_t ValueLength() const { return valueLength; }
    size_t LongestName() const { return longestName; }
    // True when the entry's value leads back to itself: a value refers to
    // each keyword whose reference ("%NAME%") it holds.
    bool SelfReferring(int index);

private:
    size_t count;
    size_t longestName = 0;
    size_t valueLength = 0;
    std::vector<Entry> entries;
    std::unordered_map<std::wstring, int> byName;
    std::optional<std::vector<char>> selfReferring;  // worked out when first needed
};

const KeywordTable::Entry& KeywordTable::Split(int index) {
    Entry& e = entries[(size_t)index];
    if (e.split) return e;
    e.split = true;
    for (size_t at = e.value.find(L'%'); at != std::wstring::npos; at = e.value.find(L'%', at + 1))
        e.percents.push_back(at);
    for (size_t i = 0; i + 1 < e.percents.size(); ++i)
        e.innerKeys.push_back(FindPiece(e.value.substr(e.percents[i] + 1, e.percents[i + 1] - e.percents[i] - 1)));
    return e;
}

bool KeywordTable::SelfReferring(int index) {
    if (!selfReferring) {
        const size_t n = entries.size();
        // A reference to a name without percent signs is a piece of the value
        // between two of its percent signs; names with one are sought whole.
        std::vector<std::vector<int>> refers(n);
        std::vector<int> withPercent;
        for (size_t j = 0; j < n; ++j)
            if (entries[j].name.find(L'%') != std::wstring::npos) withPercent.push_back((int)j);
        for (size_t i = 0; i < n; ++i) {
            const std::wstring& value = entries[i].value;
            size_t open = value.find(L'%');
            while (open != std::wstring::npos) {
                const size_t close = value.find(L'%', open + 1);
                if (close == std::wstring::npos) break;
                const int j = FindPiece(value.substr(open + 1, close - open - 1));
                if (j >= 0) refers[i].push_back(j);
                open = close;
            }
            for (int j : withPercent)
                if (value.find(L"%" + entries[(size_t)j].name + L"%") != std::wstring::npos) refers[i].push_back(j);
        }
        // A keyword leads back to itself when it refers to itself or lies on
        // a cycle: its strongly connected component has more than one member
        // (Tarjan's algorithm, without recursion).
        std::vector<char> found(n, 0);
        std::vector<int> order(n, -1), low(n, 0), stack;
        std::vector<char> onStack(n, 0);
        std::vector<std::pair<int, size_t>> path;
        int counter = 0;
        for (size_t root = 0; root < n; ++root) {
            if (order[root] >= 0) continue;
            path.emplace_back((int)root, 0);
            while (!path.empty()) {
                auto& [v, next] = path.back();
                if (next == 0 && order[(size_t)v] < 0) {
                    order[(size_t)v] = low[(size_t)v] = counter++;
                    stack.push_back(v);
                    onStack[(size_t)v] = 1;
                }
                if (next < refers[(size_t)v].size()) {
                    const int w = refers[(size_t)v][next++];
                    if (w == v) found[(size_t)v] = 1;
                    if (order[(size_t)w] < 0)
                        path.emplace_back(w, 0);
                    else if (onStack[(size_t)w])
                        low[(size_t)v] = std::min(low[(size_t)v], order[(size_t)w]);
                    continue;
                }
                const int done = v;
                path.pop_back();
                if (!path.empty()) {
                    const int parent = path.back().first;
                    low[(size_t)parent] = std::min(low[(size_t)parent], low[(size_t)done]);
                }
                if (low[(size_t)done] != order[(size_t)done]) continue;
                std::vector<int> component;
                for (;;) {
                    const int w = stack.back();
                    stack.pop_back();
                    onStack[(size_t)w] = 0;
                    component.push_back(w);
                    if (w == done) break;
                }
                if (component.size() > 1)
                    for (int w : component)
                        found[(size_t)w] = 1;
            }
        }
        selfReferring = std::move(found);
    }
    return (*selfReferring)[(size_t)index] != 0;
}

std::wstring WithoutQuotes(const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s)
        if (c != L'"' && c != L'\'') out += c;
    return out;
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
    MyString s(a.c_str());
    return s.CompareNoCase(b) == 0;
}

// The text being replaced, as the pieces between its percent signs: piece
// after piece in a list, one percent sign between two neighbours. A piece's
// characters are a chain of spans of the text and of the values, so joining
// two pieces costs nothing; a piece short enough to be a name knows the
// keyword it names. Pieces and spans that are gone are used again, so the
// memory follows the text, not the passes.
class PercentPieces {
public:
    PercentPieces(const std::wstring& text, KeywordTable& table);
    // The replacement loop: the text before the first piece is final; each
    // step either replaces the keyword that the first piece names throughout
    // the rest of the text (one pass), or, when the piece names none, makes
    // the piece final, so the percent sign after it may open the next
    // reference. Returns as ReplaceKeywords does.
    int Run(int once, std::wstring& out);

private:
    struct Span {
        const wchar_t* data;
        size_t length;
        int next;
    };
    struct Piece {
        int first = -1, last = -1;  // spans
        size_t length = 0;
        int prev = -1, next = -1;
        int key = -1;
        unsigned generation = 0;
        bool live = false;
    };
    struct Named {
        int piece;
        unsigned generation;
    };

    int NewPiece();
    void Remove(int piece);
    void AppendSpan(int piece, const wchar_t* data, size_t length);
    void AppendPiece(int piece, int other);  // moves the other piece's spans
    // Appends the piece's characters to the final text and empties it.
    void Flush(int piece, std::wstring& done);
    void Link(int left, int right) {
        if (left >= 0) pieces[(size_t)left].next = right;
        if (right >= 0) pieces[(size_t)right].prev = left;
    }
    // Between two percent signs and naming the keyword.
    bool Names(int piece, int key) const {
        const Piece& p = pieces[(size_t)piece];
        return p.live && p.key == key && p.prev >= 0 && p.next >= 0;
    }
    void SetKey(int piece, int key);
    void FindKey(int piece);
    void CompactNamed();
    // One pass of the keyword: false when the text would grow past its bound.
    bool ReplaceAll(int key, std::wstring& done);

    KeywordTable& table;
    std::vector<Span> spans;
    std::vector<Piece> pieces;
    std::vector<int> freeSpans, freePieces;
    std::unordered_map<int, std::vector<Named>> named;  // the pieces that name each keyword
    size_t namedCount = 0;
    size_t livePieces = 0;
    int head = -1;     // empty; the rest of the text follows a percent sign
    size_t total = 0;  // the length of the final text and the rest
    size_t sizeLimit = 0;
    std::wstring scratch;
};

int PercentPieces::NewPiece() {
    int id;
    if (!freePieces.empty()) {
        id = freePieces.back();
        freePieces.pop_back();
    } else {
        id = (int)pieces.size();
        pieces.emplace_back();
    }
    Piece& p = pieces[(size_t)id];
    const unsigned generation = p.generation + 1;
    p = Piece{};
    p.generation = generation;
    p.live = true;
    ++livePieces;
    return id;
}

// The piece's spans must have been moved or flushed.
void PercentPieces::Remove(int piece) {
    pieces[(size_t)piece].live = false;
    freePieces.push_back(piece);
    --livePieces;
}

void PercentPieces::AppendSpan(int piece, const wchar_t* data, size_t length) {
    if (length == 0) return;
    int s;
    if (!freeSpans.empty()) {
        s = freeSpans.back();
        freeSpans.pop_back();
        spans[(size_t)s] = Span{data, length, -1};
    } else {
        s = (int)spans.size();
        spans.push_back(Span{data, length, -1});
    }
    Piece& p = pieces[(size_t)piece];
    if (p.last >= 0)
        spans[(size_t)p.last].next = s;
    else
        p.first = s;
    p.last = s;
    p.length += length;
}

void PercentPieces::AppendPiece(int piece, int other) {
    Piece& o = pieces[(size_t)other];
    Piece& p = pieces[(size_t)piece];
    if (o.first >= 0) {
        if (p.last >= 0)
            spans[(size_t)p.last].next = o.first;
        else
            p.first = o.first;
        p.last = o.last;
    }
    p.length += o.length;
    o.first = o.last = -1;
    o.length = 0;
}

void PercentPieces::Flush(int piece, std::wstring& done) {
    Piece& p = pieces[(size_t)piece];
    for (int s = p.first; s >= 0;) {
        done.append(spans[(size_t)s].data, spans[(size_t)s].length);
        freeSpans.push_back(s);
        s = spans[(size_t)s].next;
    }
    p.first = p.last = -1;
    p.length = 0;
}

void PercentPieces::SetKey(int piece, int key) {
    Piece& p = pieces[(size_t)piece];
    p.key = key;
    if (key < 0) return;
    named[key].push_back(Named{piece, p.generation});
    ++namedCount;
}

void PercentPieces::FindKey(int piece) {
    const Piece& p = pieces[(size_t)piece];
    if (p.length > table.LongestName()) return SetKey(piece, -1);
    scratch.clear();
    for (int s = p.first; s >= 0; s = spans[(size_t)s].next)
        scratch.append(spans[(size_t)s].data, spans[(size_t)s].length);
    SetKey(piece, table.FindPiece(scratch));
}

// Drops the entries of pieces that are gone or changed, once they outnumber
// the pieces there are.
void PercentPieces::CompactNamed() {
    if (namedCount <= 2 * livePieces + 4096) return;
    namedCount = 0;
    for (auto& [key, list] : named) {
        size_t kept = 0;
        for (const Named& n : list) {
            const Piece& p = pieces[(size_t)n.piece];
            if (p.live && p.generation == n.generation) list[kept++] = n;
        }
        list.resize(kept);
        namedCount += kept;
    }
}

PercentPieces::PercentPieces(const std::wstring& text, KeywordTable& keywordTable) : table(keywordTable) {
    total = text.size();
    // The bound stops values that bring themselves back, not large ones: a
    // model's equations of some megabytes go whole into a small template.
    sizeLimit = 64 * (text.size() + table.ValueLength()) + 1000000;
    head = NewPiece();
    int last = head;
    size_t at = text.find(L'%');
    AppendSpan(head, text.data(), at == std::wstring::npos ? text.size() : at);
    while (at != std::wstring::npos) {
        const size_t from = at + 1;
        at = text.find(L'%', from);
        const int piece = NewPiece();
        AppendSpan(piece, text.data() + from, (at == std::wstring::npos ? text.size() : at) - from);
        Link(last, piece);
        last = piece;
        FindKey(piece);
    }
}

bool PercentPieces::ReplaceAll(int key, std::wstring& done) {
    // The references: every piece naming the keyword between two percent
    // signs, of two neighbouring ones only the first, as a search from left
    // to right finds them.
    std::vector<Named>& list = named[key];
    size_t kept = 0;
    for (const Named& n : list) {
        const Piece& p = pieces[(size_t)n.piece];
        if (p.live && p.generation == n.generation) list[kept++] = n;
    }
    namedCount -= list.size() - kept;
    list.resize(kept);
    std::vector<int> replaced;
    for (const Named& n : list) {
        const int p = n.piece;
        if (!Names(p, key) || Names(pieces[(size_t)p].prev, key)) continue;
        bool take = true;
        for (int q = p; q >= 0 && Names(q, key); q = pieces[(size_t)q].next, take = !take)
            if (take) replaced.push_back(q);
    }
    const KeywordTable::Entry& entry = table.Split(key);
    const size_t sought = entry.name.size() + 2;
    const size_t occurrences = replaced.size();
    const size_t valueLength = entry.value.size();
    const size_t left = total - occurrences * sought;
    if (valueLength != 0 && occurrences > (sizeLimit - std::min(sizeLimit, left)) / valueLength) return false;
    if (left + occurrences * valueLength > sizeLimit) return false;

    // Each reference and its two neighbours become the value's pieces, its
    // first joined to the piece before and its last to the piece after.
    std::vector<Named> made;  // the joined pieces, whose names are looked up at the end
    const std::vector<size_t>& percents = entry.percents;
    const wchar_t* value = entry.value.data();
    for (int x : replaced) {
        const int before = pieces[(size_t)x].prev, after = pieces[(size_t)x].next;
        const int outer = pieces[(size_t)before].prev, beyond = pieces[(size_t)after].next;
        const int first = NewPiece();
        AppendPiece(first, before);
        int last = first;
        if (percents.empty()) {
            AppendSpan(first, value, valueLength);
        } else {
            AppendSpan(first, value, percents[0]);
            made.push_back(Named{first, pieces[(size_t)first].generation});
            for (size_t i = 0; i + 1 < percents.size(); ++i) {
                const int middle = NewPiece();
                AppendSpan(middle, value + percents[i] + 1, percents[i + 1] - percents[i] - 1);
                SetKey(middle, entry.innerKeys[i]);
                Link(last, middle);
                last = middle;
            }
            const int end = NewPiece();
            AppendSpan(end, value + percents.back() + 1, valueLength - percents.back() - 1);
            Link(last, end);
            last = end;
        }
        AppendPiece(last, after);
        made.push_back(Named{last, pieces[(size_t)last].generation});
        Link(outer, first);
        Link(last, beyond);
        for (int gone : {before, x, after}) {
            Flush(gone, scratch);  // only x has characters left
            Remove(gone);
        }
        if (before == head) head = first;
    }
    total = left + occurrences * valueLength;
    // The text before the first percent sign is final.
    Flush(head, done);
    pieces[(size_t)head].key = -1;
    for (const Named& n : made) {
        const Piece& p = pieces[(size_t)n.piece];
        if (p.live && p.generation == n.generation && n.piece != head) FindKey(n.piece);
    }
    CompactNamed();
    return true;
}

int PercentPieces::Run(int once, std::wstring& done) {
    done.clear();
    Flush(head, done);
    int result = -1;
    const size_t passLimit = 16 * (table.KeywordCount() + 1);
    constexpr size_t kSelfReferringPasses = 16;
    size_t passes = 0;
    std::unordered_map<int, size_t> passesOf;
    for (;;) {
        const int c = pieces[(size_t)head].next;
        if (c < 0 || pieces[(size_t)c].next < 0) {
            if (result < 0) result = 0;
            break;
        }
        const int key = pieces[(size_t)c].key;
        if (key < 0) {
            if (result < 0) result = 0;
            done += L'%';
            Flush(c, done);
            Link(head, pieces[(size_t)c].next);
            Remove(c);
            once = 0;
            continue;
        }
        if (result < 0) result = 1;
        // A value that brings back references to itself would expand without
        // end; the passes stop at a bound and leave what is left unreplaced:
        // 16 of such a keyword, or passes of all keywords in all, or the
        // size, which is checked before a pass builds its text.
        if (++passesOf[key] > kSelfReferringPasses && table.SelfReferring(key)) break;
        if (!ReplaceAll(key, done)) break;
        if (once) break;
        if (++passes >= passLimit) break;
    }
    for (int p = pieces[(size_t)head].next; p >= 0; p = pieces[(size_t)p].next) {
        done += L'%';
        Flush(p, done);
    }
    return result;
}

int Replace(const std::wstring& text, std::wstring& out, KeywordTable& table, int once) {
    PercentPieces pieces(text, table);
    return pieces.Run(once, out);
}

// A signed 64-bit decimal integer from the text's start: leading blanks and
// a sign allowed, reading stops at the first other character, no digits give
// 0, values beyond the range clamp.
long long ReadInteger(const std::wstring& text) {
    return std::wcstoll(text.c_str(), nullptr, 10);
}

constexpr int kMaxConditionDepth = 200;

int Evaluate(const std::wstring& condition, KeywordTable& keywords, int depth) {
    if (depth > kMaxConditionDepth) return 0;
    size_t open = condition.find(L'(');
    if (open == std::wstring::npos) {
        const int k = keywords.Find(condition);
        if (k < 0) return 0;
        const std::wstring& value = keywords.Get(k).value;
        return (EqualsNoCase(value, L"false") || EqualsNoCase(value, L"0")) ? 0 : 1;
    }
    std::wstring op = condition.substr(0, open);
    static const wchar_t* const kOperators[] = {L"and",  L"or",  L"not",     L"eq", L"neq",
                                                L"less", L"leq", L"greater", L"geq"};
    int which = -1;
    for (int i = 0; i < 9; ++i)
        if (EqualsNoCase(op, kOperators[i])) which = i;
    if (which < 0) return 0;
    size_t close = condition.rfind(L')');
    if (close == std::wstring::npos || close < open) return 0;
    std::wstring inner = condition.substr(open + 1, close - open - 1);
    if (which == 2) return Evaluate(TrimmedText(inner), keywords, depth + 1) ? 0 : 1;

    int nesting = 0;
    size_t comma = std::wstring::npos;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == L'(')
            ++nesting;
        else if (inner[i] == L')')
            --nesting;
        else if (inner[i] == L',' && nesting == 0) {
            comma = i;
            break;
        }
    }
    if (comma == std::wstring::npos) return 0;
    std::wstring left = TrimmedText(inner.substr(0, comma));
    std::wstring right = TrimmedText(inner.substr(comma + 1));
    if (which == 0 || which == 1) {
        int a = Evaluate(left, keywords, depth + 1);
        int b = Evaluate(right, keywords, depth + 1);
        return which == 0 ? (a && b) : (a || b);
    }

    // Comparisons: V is the keyword's value in double quotes.
    std::wstring v;
    if (Replace(L"\"%" + left + L"%\"", v, keywords, 1) != 1) return 0;
    if (which == 3 || which == 4) {
        bool equal = v == right || WithoutQuotes(v) == right;
        return (which == 3) == equal ? 1 : 0;
    }
    long long a = ReadInteger(WithoutQuotes(v));
    long long b = ReadInteger(right);
    switch (which) {
    case 5:
        return a < b;
    case 6:
        return a <= b;
    case 7:
        return a > b;
    default:
        return a >= b;
    }
}

enum MarkerKind { kIf = 0, kElse = 1, kEndIf = 2 };

// Index just after the end of the line that starts at or before `from`: the
// first CR or LF at or after it (a CR LF pair counts as one), or the text's
// end.
size_t AfterLineEnd(const std::wstring& s, size_t from) {
    if (from >= s.size()) return s.size();
    size_t at = s.find_first_of(L"\r\n", from);
    if (at == std::wstring::npos) return s.size();
    if (s[at] == L'\r' && at + 1 < s.size() && s[at + 1] == L'\n') ++at;
    return at + 1;
}

// The markers' lengths by kind.
constexpr size_t kMarkerLengths[] = {4, 6, 7};

// The marker starting at the place, or -1.
int MarkerAt(const std::wstring& s, size_t at) {
    if (s[at] != L'%') return -1;
    static const wchar_t* const kMarkers[] = {L"%IF%", L"%ELSE%", L"%ENDIF%"};
    for (int kind = 0; kind < 3; ++kind)
        if (s.compare(at, kMarkerLengths[kind], kMarkers[kind]) == 0) return kind;
    return -1;
}

// The markers found from `from` up to (without) `to`, last first.
void AddMarkers(const std::wstring& s, size_t from, size_t to, std::vector<preProcessStruct>& markers,
                size_t& ifs) {
    const size_t first = markers.size();
    for (size_t at = from; at < to; ++at) {
        const int kind = MarkerAt(s, at);
        if (kind < 0) continue;
        markers.push_back(preProcessStruct{(int)at, 0, kind});
        if (kind == kIf) ++ifs;
    }
    std::reverse(markers.begin() + (std::ptrdiff_t)first, markers.end());
}

// The keywords of one preprocessing: a table made from a list when a
// condition is first evaluated, or a table made before for many texts.
class KeywordSource {
public:
    explicit KeywordSource(const MyArray<keywordStruct*>& keywords) : list(&keywords) {}
    explicit KeywordSource(KeywordTable& table) : given(&table) {}
    KeywordTable& Table() {
        if (given) return *given;
        if (!made) made.emplace(*list);
        return *made;
    }

private:
    const MyArray<keywordStruct*>* list = nullptr;
    KeywordTable* given = nullptr;
    std::optional<KeywordTable> made;
};

// Resolves the blocks one after the other, always the first block of the
// text: a block's kept lines may bring markers together with the text around
// it. The text lives in `s` from `start` on (what comes before it in `done`
// is final): a resolved block makes room, so its kept lines and the few
// characters before it move up to the text after it, and the markers after
// it keep their places. The markers are kept last first.
int ResolveBlocks(std::wstring& s, std::wstring& done, size_t& start, KeywordSource& keywords,
                  bool& changed) {
    std::vector<preProcessStruct> markers;
    size_t ifs = 0;
    AddMarkers(s, 0, s.size(), markers, ifs);
    for (;;) {
        if (ifs == 0) return 1;
        const preProcessStruct first = markers.back();
        if (first.kind != kIf) return 0;
        // Levels: %IF% takes the depth and deepens it, %ELSE% takes the depth
        // of its %IF%, %ENDIF% lowers the depth and takes it.
        int depth = 1;
        size_t elseIndex = 0, endIndex = 0;
        bool hasElse = false, hasEnd = false;
        for (size_t i = markers.size() - 1; i-- > 0 && !hasEnd;) {
            const preProcessStruct& m = markers[i];
            const int level = m.kind == kIf ? depth++ : m.kind == kElse ? depth - 1 : --depth;
            if (level != 0) continue;
            if (m.kind == kIf) return 0;
            if (m.kind == kElse) {
                if (hasElse) return 0;
                hasElse = true;
                elseIndex = i;
            } else {
                hasEnd = true;
                endIndex = i;
            }
        }
        if (!hasEnd) return 0;

        const size_t ifPos = (size_t)first.position;
        size_t open = s.find(L'%', ifPos + 4);
        size_t close = open == std::wstring::npos ? open : s.find(L'%', open + 1);
        if (close == std::wstring::npos) return 0;
        MyString condition(s.substr(open + 1, close - open - 1).c_str());
        bool holds = Evaluate(ToWide(condition), keywords.Table(), 0) != 0;

        const size_t endPos = (size_t)markers[endIndex].position;
        const size_t elsePos = hasElse ? (size_t)markers[elseIndex].position : std::wstring::npos;
        size_t keepFrom = 0, keepTo = 0;
        if (holds) {
            keepFrom = AfterLineEnd(s, close + 1);
            keepTo = hasElse ? elsePos : endPos;
        } else if (hasElse) {
            keepFrom = AfterLineEnd(s, elsePos + 6);
            keepTo = endPos;
        }
        const size_t blockEnd = AfterLineEnd(s, endPos + 7);
        // A marker spans at most seven characters: text more than six before
        // the block cannot become part of one.
        const size_t keepBefore = std::min<size_t>(6, ifPos - start);
        done.append(s, start, ifPos - keepBefore - start);
        std::wstring moved = s.substr(ifPos - keepBefore, keepBefore);
        if (keepFrom < keepTo) moved.append(s, keepFrom, keepTo - keepFrom);
        start = blockEnd - moved.size();
        s.replace(start, moved.size(), moved);
        changed = true;
        // The block's markers go; those of the moved text, and any the moved
        // text makes with the text after it, come.
        while (!markers.empty() && (size_t)markers.back().position < blockEnd) {
            if (markers.back().kind == kIf) --ifs;
            markers.pop_back();
        }
        AddMarkers(s, start, blockEnd, markers, ifs);
    }
}

// The markers of a text in its order with the blocks they make: an %IF% and
// the %ELSE% and %ENDIF% of its level that follow it (by a stack: an %ELSE%
// belongs to the innermost open %IF%, an %ENDIF% closes it), which is what
// the levels of a pass give them.
struct MarkerBlocks {
    std::vector<preProcessStruct> markers;  // in text order
    std::vector<int> endOf;                 // an %IF%'s %ENDIF% (-1: none)
    std::vector<int> elseOf;                // an %IF%'s first %ELSE% (-1: none)
    std::vector<int> elses;                 // how many %ELSE%s an %IF% has
    std::vector<int> ifsBefore;             // the %IF%s among the markers before each

    explicit MarkerBlocks(const std::wstring& s) {
        size_t ifs = 0;
        AddMarkers(s, 0, s.size(), markers, ifs);
        std::reverse(markers.begin(), markers.end());
        const size_t n = markers.size();
        endOf.assign(n, -1), elseOf.assign(n, -1), elses.assign(n, 0), ifsBefore.assign(n + 1, 0);
        std::vector<int> open;
        for (size_t i = 0; i < n; ++i) {
            const int kind = markers[i].kind;
            ifsBefore[i + 1] = ifsBefore[i] + (kind == kIf ? 1 : 0);
            if (kind == kIf) {
                open.push_back((int)i);
            } else if (!open.empty()) {
                const size_t owner = (size_t)open.back();
                if (kind == kElse) {
                    if (elses[owner]++ == 0) elseOf[owner] = (int)i;
                } else {
                    endOf[owner] = (int)i;
                    open.pop_back();
                }
            }
        }
    }
    int IfsIn(int from, int to) const { return ifsBefore[(size_t)to] - ifsBefore[(size_t)from]; }
    // Where marker i ends.
    size_t End(int i) const {
        const preProcessStruct& m = markers[(size_t)i];
        return (size_t)m.position + kMarkerLengths[m.kind];
    }
};

// Whether a marker that starts at most six characters before `boundary` in
// `text` reaches past it.
bool MarkerAcross(const std::wstring& text, size_t boundary) {
    for (size_t j = boundary >= 6 ? boundary - 6 : 0; j < boundary && j < text.size(); ++j) {
        const int kind = MarkerAt(text, j);
        if (kind >= 0 && j + kMarkerLengths[kind] > boundary) return true;
    }
    return false;
}

// Resolves the blocks as ResolveBlocks does, without moving the text: the
// text still to be resolved is a stack of pieces of `s` (a block's kept
// lines, then the rest of the piece it stood in), each with the markers it
// holds, so a block costs the same whatever it holds and however deep it
// lies. A block whose markers, condition or lines reach over the end of its
// piece, or whose removal would bring characters together into a marker, is
// left to ResolveBlocks, which goes on from there on the text as it stands.
// On return, as for ResolveBlocks, the text resolved so far is in `done` and
// the rest in `s` from `start` on.
int ResolveBlocksInPlace(std::wstring& s, std::wstring& done, size_t& start, KeywordSource& keywords,
                         bool& changed) {
    const MarkerBlocks blocks(s);
    const auto& markers = blocks.markers;
    struct Piece {
        size_t from, to;  // the characters [from, to) of s
        int first, end;   // the markers [first, end) that start in them
    };
    Piece piece{0, s.size(), 0, (int)markers.size()};
    std::vector<Piece> after;  // the pieces that follow, the next one last
    int ifs = blocks.IfsIn(0, (int)markers.size());
    // The rest of the text, from the current piece's `from` on.
    const auto rest = [&] {
        std::wstring text = s.substr(piece.from, piece.to - piece.from);
        for (size_t k = after.size(); k-- > 0;) text.append(s, after[k].from, after[k].to - after[k].from);
        return text;
    };
    // Up to `count` characters of the text after `at` in the current piece.
    const auto following = [&](size_t at, size_t count) {
        std::wstring text = s.substr(at, std::min(count, piece.to - at));
        for (size_t k = after.size(); k-- > 0 && text.size() < count;)
            text.append(s, after[k].from, std::min(count - text.size(), after[k].to - after[k].from));
        return text;
    };
    // Where the line at `from` ends (as AfterLineEnd gives it) when that
    // lies in the current piece, or the piece ends the text; npos when it
    // depends on the text after the piece.
    const auto lineEnd = [&](size_t from) -> size_t {
        const size_t none = after.empty() ? piece.to : std::wstring::npos;
        if (from >= piece.to) return none;
        size_t at = s.find_first_of(L"\r\n", from);
        if (at == std::wstring::npos || at >= piece.to) return none;
        if (s[at] == L'\r') {
            if (at + 1 >= piece.to) return after.empty() ? at + 1 : std::wstring::npos;
            if (s[at + 1] == L'\n') ++at;
        }
        return at + 1;
    };
    // Hands the text as it stands to ResolveBlocks: what was resolved stays
    // in `done` but for its last six characters, which may still join the
    // text after them.
    const auto handOver = [&] {
        const size_t keep = std::min<size_t>(6, done.size());
        std::wstring text = done.substr(done.size() - keep) + rest();
        done.resize(done.size() - keep);
        s = std::move(text);
        start = 0;
        return ResolveBlocks(s, done, start, keywords, changed);
    };
    const auto finish = [&](int result) {
        s = rest();
        start = 0;
        return result;
    };
    for (;;) {
        while (piece.first == piece.end && !after.empty()) {
            done.append(s, piece.from, piece.to - piece.from);
            piece = after.back();
            after.pop_back();
        }
        if (ifs == 0) return finish(1);
        const int b = piece.first;
        if (b == piece.end || markers[(size_t)b].kind != kIf) return finish(0);
        const int endIndex = blocks.endOf[(size_t)b];
        if (endIndex < 0 || blocks.elses[(size_t)b] > 1) return finish(0);
        if (endIndex >= piece.end) return handOver();
        const int elseIndex = blocks.elseOf[(size_t)b];
        const bool hasElse = elseIndex >= 0;
        const size_t ifPos = (size_t)markers[(size_t)b].position;
        const size_t open = s.find(L'%', ifPos + 4);
        const size_t close = open == std::wstring::npos ? open : s.find(L'%', open + 1);
        if (close == std::wstring::npos || close >= piece.to) return handOver();
        const size_t ifLineEnd = lineEnd(close + 1);
        const size_t endPos = (size_t)markers[(size_t)endIndex].position;
        const size_t blockEnd = lineEnd(endPos + 7);
        const size_t elsePos = hasElse ? (size_t)markers[(size_t)elseIndex].position : std::wstring::npos;
        const size_t elseLineEnd = hasElse ? lineEnd(elsePos + 6) : 0;
        constexpr size_t npos = std::wstring::npos;
        if (ifLineEnd == npos || blockEnd == npos || elseLineEnd == npos) return handOver();
        // No marker on the rest of a marker's line (it goes with the line).
        if ((size_t)markers[(size_t)b + 1].position < ifLineEnd) return handOver();
        if (hasElse && (size_t)markers[(size_t)elseIndex + 1].position < elseLineEnd) return handOver();
        if (endIndex + 1 < piece.end && (size_t)markers[(size_t)endIndex + 1].position < blockEnd)
            return handOver();
        MyString condition(s.substr(open + 1, close - open - 1).c_str());
        const bool holds = Evaluate(ToWide(condition), keywords.Table(), 0) != 0;
        size_t keepFrom = 0, keepTo = 0;
        int keptFirst = 0, keptEnd = 0;  // the kept markers
        if (holds) {
            keepFrom = ifLineEnd, keepTo = hasElse ? elsePos : endPos;
            keptFirst = b + 1, keptEnd = hasElse ? elseIndex : endIndex;
        } else if (hasElse) {
            keepFrom = elseLineEnd, keepTo = endPos;
            keptFirst = elseIndex + 1, keptEnd = endIndex;
        }
        if (keepFrom >= keepTo) keepFrom = keepTo = 0, keptFirst = keptEnd = 0;
        // A kept marker that reaches into the lines that go, or characters
        // that come together into a marker where the block's lines go.
        for (int k = keptEnd; k-- > keptFirst && (size_t)markers[(size_t)k].position + 7 > keepTo;)
            if (blocks.End(k) > keepTo) return handOver();
        {
            const size_t keep = std::min<size_t>(6, done.size() + (ifPos - piece.from));
            std::wstring before = done.substr(done.size() - std::min(done.size(), keep)) +
                                  s.substr(piece.from, ifPos - piece.from);
            before.erase(0, before.size() - keep);
            const size_t kept = keepTo - keepFrom;
            bool across;
            if (kept <= 14) {
                const std::wstring text = before + s.substr(keepFrom, kept) + following(blockEnd, 7);
                across = MarkerAcross(text, before.size()) || MarkerAcross(text, before.size() + kept);
            } else {
                across = MarkerAcross(before + s.substr(keepFrom, 7), before.size()) ||
                         MarkerAcross(s.substr(keepTo - 6, 6) + following(blockEnd, 7), 6);
            }
            if (across) return handOver();
        }
        // Resolved: the text before the block is final, its kept lines come
        // next, then the rest of the piece.
        changed = true;
        done.append(s, piece.from, ifPos - piece.from);
        ifs -= blocks.IfsIn(b, endIndex + 1) - blocks.IfsIn(keptFirst, keptEnd);
        const Piece suffix{blockEnd, piece.to, endIndex + 1, piece.end};
        if (keepFrom < keepTo) {
            if (suffix.from < suffix.to || suffix.first < suffix.end) after.push_back(suffix);
            piece = Piece{keepFrom, keepTo, keptFirst, keptEnd};
        } else {
            piece = suffix;
        }
    }
}

int Preprocess(MyString& text, KeywordSource& keywords) {
    std::wstring s = ToWide(text), done;
    size_t start = 0;
    bool changed = false;
    const int result = ResolveBlocksInPlace(s, done, start, keywords, changed);
    if (changed) {
        done.append(s, start, std::wstring::npos);
        StoreWide(text, done);
    }
    return result;
}

} // namespace

// The table keeps only what the list gives (the values' percent signs, which
// keywords refer to themselves), so one table serves any number of texts.
struct KeywordReplacement::Table {
    explicit Table(const MyArray<keywordStruct*>& keywords) : keywords(keywords) {}
    KeywordTable keywords;
};

KeywordReplacement::KeywordReplacement(const MyArray<keywordStruct*>& keywords)
    : table(std::make_unique<Table>(keywords)) {}

KeywordReplacement::~KeywordReplacement() = default;

int KeywordReplacement::Preprocess(MyString& text) {
    KeywordSource source(table->keywords);
    return ::Preprocess(text, source);
}

int KeywordReplacement::Replace(const MyString& text, MyString& result, int once) {
    std::wstring out;
    int found = ::Replace(ToWide(text), out, table->keywords, once);
    StoreWide(result, out);
    return found;
}

int ReplaceKeywords(const MyString& text, MyString& result, const MyArray<keywordStruct*>& keywords,
                    int once) {
    return KeywordReplacement(keywords).Replace(text, result, once);
}

int EvaluatePreprocessCondition(const MyString& condition, const MyArray<keywordStruct*>& keywords) {
    KeywordTable table(keywords);
    return Evaluate(ToWide(condition), table, 0);
}

int PreprocessText(MyString& text, const MyArray<keywordStruct*>& keywords) {
    KeywordSource source(keywords);
    return Preprocess(text, source);
}
