// Model description texts: the ports read from them, their declarations,
// the cell body and the placeholder substitution over the same text.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "gridding/GriddedModel.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MyString text(
        platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size)).c_str());
    ModelPortList ports;
    ports.ParsePorts(text);
    // A port needs two tokens and their separators.
    if (ports.GetPortCount() > text.GetLength() / 4 + 1) std::abort();
    MyString line;
    for (int i = 0; i < ports.GetPortCount(); ++i) FormatPortDeclaration(*ports.GetPort(i), line);
    // Every port's name finds a port of that name; the first port's finds it.
    for (int i = 0; i < ports.GetPortCount(); ++i) {
        const PortDescription* found = ports.FindPort(ports.GetPort(i)->name.Text());
        if (!found || std::wcscmp(found->name.Text(), ports.GetPort(i)->name.Text()) != 0) std::abort();
    }
    if (ports.GetPortCount() > 0 && ports.FindPort(ports.GetPort(0)->name.Text()) != ports.GetPort(0)) std::abort();
    if (ports.GetPortCount() >= 2) ports.AddConnection(ports.GetPort(0), ports.GetPort(1));
    MyArray<PortDescription*> free;
    ports.CollectFreePorts(free);
    // The two ports of the connection are taken, and freed by its removal.
    if (ports.GetPortCount() >= 2) {
        if (free.GetCount() != ports.GetPortCount() - 2 || !ports.IsPortConnected(ports.GetPort(1))) std::abort();
        ports.RemoveConnection(0);
        if (ports.IsPortConnected(ports.GetPort(0)) || ports.IsPortConnected(ports.GetPort(1))) std::abort();
    }
    MyString body;
    CellBodyOfDescription(text, body);
    PlaceholderMap map;
    map.Set(L"CellName", L"Rod_1");
    map.Set(L"NrCells", L"5");
    map.Set(L"Index", L"1");
    MyString out;
    SubstitutePlaceholders(text, map, out);
    if (text.FindChar(L'%') < 0 && std::wcscmp(out.Text(), text.Text()) != 0) std::abort();
    return 0;
}
