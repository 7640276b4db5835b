// The text of the gridded model, section by section, and its file.
#include "gridding/GriddedModel.h"

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The file's bytes: UTF-8, every line end (LF, CR or CR LF) written as CR LF.
class GriddedModelWriter {
public:
    // A CR followed directly by LF is one line end, and a lone CR or LF is one as well: "a\r\nb",
    // "a\rb" and "a\nb" all come out as "a\r\nb". Each call sees its own text only, so a CR that
    // ends one call and an LF that starts the next make two line ends.
    void Put(std::wstring_view text) {
        std::wstring piece;
        piece.reserve(text.size() + 8);
        for (size_t i = 0; i < text.size(); ++i) {
            const wchar_t c = text[i];
            if (c == L'\r' || c == L'\n') {
                piece.append(L"\r\n");
                if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            } else {
                piece.push_back(c);
            }
        }
        platform::AppendWideAsUtf8(bytes_, piece);
    }
    void PutText(const MyString& text) { Put(std::wstring_view(text.Text())); }
    // Appends without looking at line ends, so the bytes must already have the form BytesOf gives.
    void PutBytes(const std::string& bytes) { bytes_.append(bytes); }
    // A text of exactly kMaxGriddedModelBytes still fits.
    bool TooLarge() const { return bytes_.size() > kMaxGriddedModelBytes; }
    const std::string& Bytes() const { return bytes_; }
    // The bytes Put would append for a text.
    static std::string BytesOf(std::wstring_view text) {
        // Measuring goes through the same Put as writing, so a counted size and the written size
        // of a text cannot differ.
        GriddedModelWriter writer;
        writer.Put(text);
        return writer.bytes_;
    }

private:
    std::string bytes_;
};

// "<" when `from` holds, "=" for a power port or "-" for a signal port, ">"
// when `to` holds.
std::wstring GriddedArrow(bool from, const PortDescription& middle, bool to) {
    std::wstring arrow;
    if (from) arrow.push_back(L'<');
    arrow.push_back(middle.IsPower() ? L'=' : L'-');
    if (to) arrow.push_back(L'>');
    return arrow;
}

// IsIn and IsOut are not opposites: a port whose orientation is neither value gets no arrowhead
// from either test.
bool IsIn(const PortDescription& port) { return port.orientation == kPortIn; }
bool IsOut(const PortDescription& port) { return port.orientation == kPortOut; }

}  // namespace

void FormatPortDeclaration(const PortDescription& port, MyString& out) {
    std::wstring text(L"\t");
    if (port.type == kPortInteger) text += L"integer ";
    if (port.type == kPortBoolean) text += L"boolean ";
    if (port.type == kPortString) text += L"string ";
    text += port.IsPower() ? L"power " : L"signal ";
    text += port.orientation == kPortOut ? L"out " : L"in ";
    text += port.name.Text();
    // The product is taken in 64 bits because rows * columns could overflow an int. A 2 by 3 port
    // gets " [2,3]"; a product of one or less gets no size.
    if (static_cast<long long>(port.rows) * port.columns > 1)
        text += platform::FormatW(L" [%d,%d]", port.rows, port.columns);
    // A quantity brings the unit along even when that is empty: "velocity" without a unit gives "
    // {velocity,}".
    if (!port.quantity.IsEmpty())
        text += platform::FormatW(L" {%s,%s}", port.quantity.Text(), port.unit.Text());
    else if (!port.unit.IsEmpty())
        text += platform::FormatW(L" {%s}", port.unit.Text());
    text += L";";
    out.AssignWide(text.c_str());
}

void CellBodyOfDescription(const MyString& description, MyString& body) {
    const std::wstring_view text(description.Text());
    size_t at = text.find_first_of(L"\r\n");
    if (at == std::wstring_view::npos) {
        body.AssignWide(description.Text());
        return;
    }
    ++at;
    if (at < text.size() && (text[at] == L'\r' || text[at] == L'\n')) ++at;
    body.AssignWide(std::wstring(text.substr(at)).c_str());
}

namespace {

// How BuildGriddedModel ended; the caller's bytes are filled for Made alone.
enum class Built { Made, CellCount, TooLarge };

// The relations of cell i of n, their placeholders replaced.
void CellRelations(const MyString& relations, const wchar_t* model, int n, int i, MyString& out) {
    // The map is filled for each cell, as the name and the index change with i. For cell 2 of 5 of
    // "Rod", "%CellName%.m = %Index% / %NrCells%;" becomes "Rod_2.m = 2 / 5;".
    PlaceholderMap map;
    map.Set(L"CellName", platform::FormatW(L"%s_%d", model, i).c_str());
    map.Set(L"NrCells", platform::FormatW(L"%d", n).c_str());
    map.Set(L"Index", platform::FormatW(L"%d", i).c_str());
    SubstitutePlaceholders(relations, map, out);
}

// Takes the place of the first line that CellBodyOfDescription removes. The last number grows by
// 70 a cell: "Rod_0 200 100", then "Rod_1 200 170", up to 7000030 for cell 99999, which an int
// holds.
std::wstring CellHeader(const wchar_t* model, int i) {
    return platform::FormatW(L"%s_%d %d %d\n", model, i, 200, 100 + 70 * i);
}

// The line that joins a connection's first port of cell i to its second port
// of cell i + 1.
std::wstring CellConnection(const wchar_t* model, int i, const PortConnection& c) {
    const std::wstring arrow = GriddedArrow(IsIn(*c.first), *c.first, IsIn(*c.second));
    return platform::FormatW(L"\t%s_%d\\%s %s %s_%d\\%s;\n", model, i, c.first->name.Text(), arrow.c_str(),
                             model, i + 1, c.second->name.Text());
}

// The cell count is checked before anything else, since the size estimate divides by n. The
// sections are then appended in file order to one buffer, and `bytes` is assigned only when the
// whole text is within the limit.
Built BuildGriddedModel(const GriddedModelInput& in, std::string& bytes) {
    const int n = in.cellCount;
    if (n < kMinGriddedCells || n > kMaxGriddedCells) return Built::CellCount;
    const wchar_t* base = in.baseName.Text();
    const wchar_t* model = in.modelName.Text();

    std::vector<PortConnection> connections;
    MyArray<PortDescription*> freePorts;
    if (in.ports) {
        // The copied connections still point at ports of in.ports, so that list must stay
        // unchanged until the text is built.
        for (int j = 0; j < in.ports->GetConnectionCount(); ++j) connections.push_back(*in.ports->GetConnection(j));
        in.ports->CollectFreePorts(freePorts);
    }

    MyString bodyText;
    CellBodyOfDescription(in.description, bodyText);
    // The body is the same in every cell, so it is converted once here and appended as bytes n
    // times.
    const std::string body = GriddedModelWriter::BytesOf(bodyText.Text());
    const std::wstring_view relations(in.relations.Text());

    // What every cell adds at least, the bytes of cell 0, whose names and
    // numbers are the shortest: a model that passes the limit already so is
    // refused before anything is made; the checks while it is made refuse
    // the rest, so a model that fits is never refused.
    MyString substituted;
    size_t perCell = body.size() + GriddedModelWriter::BytesOf(CellHeader(model, 0)).size();
    if (!relations.empty()) {
        CellRelations(in.relations, model, n, 0, substituted);
        // The 2 counts the CR LF written after each cell's relations.
        perCell += GriddedModelWriter::BytesOf(substituted.Text()).size() + 2;
    }
    if (n > 1) {
        for (const PortConnection& c : connections)
            perCell += GriddedModelWriter::BytesOf(CellConnection(model, 0, c)).size();
    }
    // Dividing the limit, rather than multiplying perCell by n, avoids an overflow. For 1000 cells
    // the quotient is 1073741, so a body of 2 MiB is refused here.
    if (perCell > kMaxGriddedModelBytes / static_cast<size_t>(n)) return Built::TooLarge;

    GriddedModelWriter w;
    MyString line;
    w.Put(platform::FormatW(L"%s 0 0\n", base));
    w.Put(platform::FormatW(L"type %s\n", base));
    if (!connections.empty()) {
        w.Put(L"ports\n");
        // Second ports come first, then first ports, then free ports; the plug lines further down
        // keep this order.
        for (const PortConnection& c : connections) {
            FormatPortDeclaration(*c.second, line);
            w.Put(platform::FormatW(L"%s\n", line.Text()));
        }
        for (const PortConnection& c : connections) {
            FormatPortDeclaration(*c.first, line);
            w.Put(platform::FormatW(L"%s\n", line.Text()));
        }
        for (int k = 0; k < freePorts.GetCount(); ++k) {
            FormatPortDeclaration(*freePorts[k], line);
            w.Put(platform::FormatW(L"%s\n", line.Text()));
        }
    }
    if (!in.parameters.empty()) {
        w.Put(L"parameters\n");
        for (const MetaParameter& p : in.parameters)
            w.Put(platform::FormatW(L"\treal %s = %s;\n", p.name.Text(), p.value.Text()));
    }
    w.Put(L"\tend;\n");
    w.Put(L"\timplementation bg\n");
    w.Put(L"\tsubmodels\n");
    for (int i = 0; i < n; ++i) {
        w.Put(CellHeader(model, i));
        w.PutBytes(body);
        // Checked after each cell, so the buffer passes the limit by no more than about one cell
        // before the build stops.
        if (w.TooLarge()) return Built::TooLarge;
    }
    const long long count = static_cast<long long>(connections.size());
    // Plugs of second ports start at 100, the number in cell 0's header. Those of first ports
    // start at 70 * n + 30, which equals the last cell's 100 + 70 * (n - 1): 380 for five cells.
    // The constants are written as LL because "%lld" reads a long long.
    for (long long j = 0; j < count; ++j)
        w.Put(platform::FormatW(L"\tplug %s %lld %lld;\n", connections[j].second->name.Text(), 100LL, 100 + 20 * j));
    for (long long j = 0; j < count; ++j)
        w.Put(platform::FormatW(L"\tplug %s %lld %lld;\n", connections[j].first->name.Text(), 400LL,
                                70LL * n + 30 + 20 * j));
    for (long long k = 0; k < freePorts.GetCount(); ++k)
        w.Put(platform::FormatW(L"\tplug %s %lld %lld;\n", freePorts[static_cast<int>(k)]->name.Text(), 300LL,
                                105 + 20 * k));
    w.Put(L"\tend;\n");
    w.Put(L"\tconnections\n");
    for (int i = 0; i + 1 < n; ++i) {
        for (const PortConnection& c : connections) w.Put(CellConnection(model, i, c));
        if (w.TooLarge()) return Built::TooLarge;
    }
    for (const PortConnection& c : connections) {
        const std::wstring arrow = GriddedArrow(IsOut(*c.second), *c.second, IsIn(*c.second));
        w.Put(platform::FormatW(L"\t%s %s %s_%d\\%s;\n", c.second->name.Text(), arrow.c_str(), model, 0,
                                c.second->name.Text()));
    }
    for (const PortConnection& c : connections) {
        // The mirror case at the chain's end: for five cells an output y gives "Rod_4\y -> y".
        const std::wstring arrow = GriddedArrow(IsIn(*c.first), *c.first, IsOut(*c.first));
        w.Put(platform::FormatW(L"\t%s_%d\\%s %s %s;\n", model, n - 1, c.first->name.Text(), arrow.c_str(),
                                c.first->name.Text()));
    }
    w.Put(L"\tend;\n");
    if (!relations.empty()) {
        w.Put(L"parameterrelations\n");
        for (int i = 0; i < n; ++i) {
            CellRelations(in.relations, model, n, i, substituted);
            w.PutText(substituted);
            w.Put(L"\n");
            if (w.TooLarge()) return Built::TooLarge;
        }
        w.Put(L"\tparameterrelations_end;\n");
    }
    w.Put(L"implementation_end;");
    // Catches what the checks in the loops did not see, such as the outer connections and the
    // closing lines.
    if (w.TooLarge()) return Built::TooLarge;
    bytes = w.Bytes();
    return Built::Made;
}

}  // namespace

bool GenerateGriddedModel(const wchar_t* path, const GriddedModelInput& input, MyString* error) {
    // Stands in for a null path in the messages; a null path is refused like an empty one, before
    // the model is built.
    const wchar_t* shown = path ? path : L"";
    auto fail = [&](const std::wstring& text) {
        if (error) error->AssignWide(text.c_str());
        return false;
    };
    if (!*shown) return fail(platform::FormatW(L"Could not open File \"%s\"", shown));
    std::string bytes;
    switch (BuildGriddedModel(input, bytes)) {
    case Built::CellCount:
        return fail(platform::FormatW(L"The number of cells must lie between %d and %d", kMinGriddedCells,
                                      kMaxGriddedCells));
    case Built::TooLarge:
        return fail(platform::FormatW(L"The gridded model would be larger than 1 GiB (%llu bytes), File \"%s\" "
                                      L"was not written",
                                      static_cast<unsigned long long>(kMaxGriddedModelBytes), shown));
    case Built::Made:
        break;
    }
    // The file is touched only now, with the whole text in memory, so every refusal above leaves
    // an existing file as it was.
    if (!platform::WriteFileAtomic(platform::NativePath(std::wstring_view(path)), bytes))
        return fail(platform::FormatW(L"Could not open File \"%s\"", shown));
    return true;
}
