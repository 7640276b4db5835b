// The units editor's wrappers of the table's objects.

#include "haldor/Wrapper.h"

#include <cstdint>

// Puts the table's domains, units and quantities into the dialog's tree, combos and lists. The
// InsertInTree methods go through InsertObject, which appends the item last under its parent, so
// siblings keep the order of the calls. The item's data points back at the object and the object's
// tag is set from the item. A wrapper that holds no object inserts and fills nothing.
HTREEITEM Wrapper::InsertObject(CTreeCtrl& tree, HTREEITEM parent, const MyString& text, int image,
                                DQUParent* object) {
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text.Text(), image,
                                     image + 1, 0, 0, reinterpret_cast<LPARAM>(object), parent, TVI_LAST);
    if (item && object) object->SetTag(static_cast<int>(reinterpret_cast<intptr_t>(item)));
    return item;
}

HTREEITEM DomainWrapper::InsertInTree(CTreeCtrl& tree, HTREEITEM parent) {
    if (!domain_) return nullptr;
    MyString name;
    domain_->GetName(name);
    return InsertObject(tree, parent, name, haldor::kDomainImage, domain_);
}

HTREEITEM UnitWrapper::InsertInTree(CTreeCtrl& tree, HTREEITEM parent) {
    if (!unit_) return nullptr;
    return InsertObject(tree, parent, unit_->GetName(), haldor::kUnitImage, unit_);
}

HTREEITEM QuantityWrapper::InsertInTree(CTreeCtrl& tree, HTREEITEM parent) {
    if (!quantity_) return nullptr;
    const MyArray<MyString*>& names = quantity_->GetNames();
    HTREEITEM item = InsertObject(tree, parent, *names[0], haldor::kQuantityImage, quantity_);
    if (!item) return nullptr;
    // The aliases carry the quantity too, but its tag stays its own item's.
    for (int i = 1; i < names.GetCount(); ++i)
        tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, names[i]->Text(), haldor::kAliasImage,
                        haldor::kAliasImage + 1, 0, 0, reinterpret_cast<LPARAM>(quantity_), item, TVI_LAST);
    return item;
}

void QuantityWrapper::FillNameCombo(CComboBox& combo) {
    if (!quantity_) return;
    const MyArray<MyString*>& names = quantity_->GetNames();
    for (int i = 0; i < names.GetCount(); ++i) {
        // The index comes from AddString, as a sorted combo may place the entry elsewhere than at
        // i; a negative one means nothing was added.
        const int at = combo.AddString(names[i]->Text());
        if (at >= 0) combo.SetItemDataPtr(at, quantity_);
    }
}

void QuantityWrapper::FillUnitList(CListBox& list) {
    if (!quantity_) return;
    const MyArray<Unit*>& units = quantity_->GetUnits();
    // OnUnitRemove and OnUnitListSelect index GetUnits() with the selected line, so list and array
    // must agree in order.
    for (int i = 0; i < units.GetCount(); ++i) list.AddString(units[i]->GetName().Text());
}
