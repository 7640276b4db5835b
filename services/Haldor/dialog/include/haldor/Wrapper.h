// What the units editor does with one domain, quantity or unit in its
// controls: a wrapper made on the stack for one call, which refers to the
// object without owning it.
#pragma once

#include "base/QuantitiesAndUnits.h"
#include "platform/controls.h"
#include "platform/treectrl.h"

// The tree's images, in the order of the editor's image list.
namespace haldor {
constexpr int kDomainImage = 0;
constexpr int kQuantityImage = 2;
constexpr int kUnitImage = 4;
constexpr int kDomainsRootImage = 8;
constexpr int kQuantitiesRootImage = 10;
constexpr int kUnitsRootImage = 12;
constexpr int kAliasImage = 14;
}  // namespace haldor

class Wrapper {
public:
    virtual ~Wrapper() = default;
    // Appends the object's item (and its own sub-items) under the parent;
    // the object's tag takes the item's handle. The item, null on failure.
    virtual HTREEITEM InsertInTree(CTreeCtrl& tree, HTREEITEM parent) = 0;

protected:
    // The item with the object as item data; the object's tag keeps the
    // handle (a tree's handles are small numbers).
    static HTREEITEM InsertObject(CTreeCtrl& tree, HTREEITEM parent, const MyString& text, int image, DQUParent* object);
};

class DomainWrapper : public Wrapper {
public:
    explicit DomainWrapper(Domain* domain) : domain_(domain) {}
    HTREEITEM InsertInTree(CTreeCtrl& tree, HTREEITEM parent) override;

private:
    Domain* domain_;
};

class UnitWrapper : public Wrapper {
public:
    explicit UnitWrapper(Unit* unit) : unit_(unit) {}
    HTREEITEM InsertInTree(CTreeCtrl& tree, HTREEITEM parent) override;

private:
    Unit* unit_;
};

class QuantityWrapper : public Wrapper {
public:
    explicit QuantityWrapper(Quantity* quantity) : quantity_(quantity) {}
    // The quantity's item, with an item per alias below it.
    HTREEITEM InsertInTree(CTreeCtrl& tree, HTREEITEM parent) override;
    // Every name of the quantity into the combo, with the quantity as item data.
    void FillNameCombo(CComboBox& combo);
    // The name of each of its units into the list, in the quantity's order.
    void FillUnitList(CListBox& list);

private:
    Quantity* quantity_;
};
