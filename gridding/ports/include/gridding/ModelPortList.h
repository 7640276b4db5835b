// The interface of the submodel that the cells repeat: its ports, read from
// its description text, and the connections the user makes between a port
// of one cell (first) and a port of the next cell (second). The same pairs
// join every two neighbouring cells.
//
// A port takes part in at most one connection, on either side. Names compare
// exactly (case-sensitive).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "gridding/PortDescription.h"

// Two ports of the list: `first` of cell i, `second` of cell i + 1.
struct PortConnection {
    PortDescription* first = nullptr;
    PortDescription* second = nullptr;
};

class ModelPortList {
public:
    ModelPortList() = default;
    ModelPortList(const ModelPortList&) = delete;
    ModelPortList& operator=(const ModelPortList&) = delete;

    // Clears the list and reads the ports of a description text: the
    // declarations after the first "ports" anywhere in the text (a plain
    // substring search), up to a line "end;", "restrictions" or
    // "parameters". 0 when the text holds no "ports", else 1 (with no ports
    // when "submodels" comes before it: that "ports" belongs to an inner
    // submodel).
    int ParsePorts(const MyString& text);
    // Splits one declaration into tokens at blanks, tabs and semicolons; a
    // token counts only when a separator follows it. With two tokens or more
    // a new port is appended and each token applied to it (ApplyPortToken).
    void ParsePortDeclaration(const MyString& declaration);

    int GetPortCount() const { return static_cast<int>(ports_.size()); }
    // Null for an index outside the list.
    PortDescription* GetPort(int index) const;
    // The first port of that name, or null.
    PortDescription* FindPort(const wchar_t* name) const;

    int GetConnectionCount() const { return static_cast<int>(connections_.size()); }
    // Null for an index outside the list.
    const PortConnection* GetConnection(int index) const;
    // True when the port is the first or the second port of a connection.
    bool IsPortConnected(const PortDescription* port) const;
    // Appends the pair unless a port is missing (null) or already connected;
    // true when it was appended.
    bool AddConnection(PortDescription* first, PortDescription* second);
    // AddConnection with the ports FindPort gives for the names, when both
    // are found and may be connected (IsCompatiblePort).
    bool AddConnectionByNames(const wchar_t* first, const wchar_t* second);
    // Removes the connection at the index (later ones move up one place); an
    // index outside the list does nothing.
    void RemoveConnection(int index);
    // Appends every port that takes part in no connection, in port order.
    void CollectFreePorts(MyArray<PortDescription*>& out) const;
    // Deletes all connections and keeps the ports.
    void ClearConnections();
    // Deletes all ports and all connections.
    void Clear();

    // Whether `candidate` may be connected to `reference`: two different
    // ports of opposite orientations, both signal or both power, of the same
    // type and the same rows and columns.
    static bool IsCompatiblePort(const PortDescription* candidate, const PortDescription* reference);

private:
    std::vector<std::unique_ptr<PortDescription>> ports_;  // in declaration order
    std::vector<PortConnection> connections_;              // in the order they were added
    // The first port of each name, and the ports of the connections (either
    // side): a settings file of thousands of connections is read, and the
    // free ports collected, in time linear in the ports and connections.
    // Ports are not edited after parsing, so a name stays where it was noted.
    std::unordered_map<std::wstring, PortDescription*> firstByName_;
    std::unordered_set<const PortDescription*> connected_;
};
