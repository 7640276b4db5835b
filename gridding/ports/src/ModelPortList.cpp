// The port list's ports, connections and the compatibility rule.
#include "gridding/ModelPortList.h"

PortDescription* ModelPortList::GetPort(int index) const {
    if (index < 0 || index >= GetPortCount()) return nullptr;
    return ports_[static_cast<size_t>(index)].get();
}

PortDescription* ModelPortList::FindPort(const wchar_t* name) const {
    if (!name) return nullptr;
    const auto found = firstByName_.find(name);
    return found == firstByName_.end() ? nullptr : found->second;
}

const PortConnection* ModelPortList::GetConnection(int index) const {
    if (index < 0 || index >= GetConnectionCount()) return nullptr;
    return &connections_[static_cast<size_t>(index)];
}

bool ModelPortList::IsPortConnected(const PortDescription* port) const {
    return port && connected_.count(port) > 0;
}

bool ModelPortList::AddConnection(PortDescription* first, PortDescription* second) {
    // A connection always names two ports: the generator writes both.
    if (!first || !second) return false;
    if (IsPortConnected(first) || IsPortConnected(second)) return false;
    connections_.push_back(PortConnection{first, second});
    connected_.insert(first);
    connected_.insert(second);
    return true;
}

bool ModelPortList::AddConnectionByNames(const wchar_t* first, const wchar_t* second) {
    PortDescription* a = FindPort(first);
    PortDescription* b = FindPort(second);
    if (!a || !b) return false;
    // Names come from a settings file, which may have been edited by hand or
    // written for an older version of the model: a pair the connection
    // dialog would not offer (a port with itself, two inputs, a signal with
    // a power port, other types or sizes) would make the generator chain
    // ports that cannot meet.
    if (!IsCompatiblePort(b, a)) return false;
    return AddConnection(a, b);
}

void ModelPortList::RemoveConnection(int index) {
    if (index < 0 || index >= GetConnectionCount()) return;
    const PortConnection& removed = connections_[static_cast<size_t>(index)];
    connected_.erase(removed.first);
    connected_.erase(removed.second);
    connections_.erase(connections_.begin() + index);
}

void ModelPortList::CollectFreePorts(MyArray<PortDescription*>& out) const {
    for (const auto& port : ports_) {
        if (!IsPortConnected(port.get())) out.Add(port.get());
    }
}

void ModelPortList::ClearConnections() {
    connections_.clear();
    connected_.clear();
}

void ModelPortList::Clear() {
    ClearConnections();
    firstByName_.clear();
    ports_.clear();
}

bool ModelPortList::IsCompatiblePort(const PortDescription* candidate, const PortDescription* reference) {
    if (!candidate || !reference || candidate == reference) return false;
    if (candidate->orientation == reference->orientation) return false;
    if (candidate->IsPower() != reference->IsPower()) return false;
    if (candidate->type != reference->type) return false;
    return candidate->rows == reference->rows && candidate->columns == reference->columns;
}
