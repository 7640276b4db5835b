// The exports on the shared domains, quantities, units and constants.

#include "host/UnitAndConstantExports.h"

#include <cstring>
#include <memory>
#include <vector>

#include "app/ConstantsTable.h"
#include "base/QuantitiesAndUnits.h"
#include "host/ModelTable.h"
#include "model/Model.h"

// Hands out the nth domain, quantity, unit or constant as a plain record whose texts belong to
// this code. Each kind has one record slot per thread, so a pointer from one call holds only until
// the next successful or failed lookup of the same kind on that thread, or until
// ReleaseUnitAndConstantRecords. NthRecord drives the lookups: it checks the index, finds the
// entry, renews the slot and lets the export's lambda fill it. The asserts pin the layouts, since
// callers read the records by offset: pseudo at 24 takes 4 bytes, and 4 bytes of padding bring the
// pointer effort to 32.
static_assert(offsetof(DomainRecord, superDomain) == 8 && offsetof(DomainRecord, colour) == 16 &&
              offsetof(DomainRecord, mechanical) == 20 && offsetof(DomainRecord, pseudo) == 24 &&
              offsetof(DomainRecord, effort) == 32 && offsetof(DomainRecord, flow) == 40 &&
              offsetof(DomainRecord, differentiatedEffort) == 48 && offsetof(DomainRecord, differentiatedFlow) == 56 &&
              offsetof(DomainRecord, integratedEffort) == 64 && offsetof(DomainRecord, integratedFlow) == 72 &&
              sizeof(DomainRecord) == 80);
// The count comes first in 4 bytes, and padding puts the pointer array at 8. These offsets hold
// only with 8-byte pointers, so a 32-bit build stops here.
static_assert(offsetof(QuantityRecord, names) == 8 && offsetof(QuantityRecord, varName) == 16 &&
              offsetof(QuantityRecord, domain) == 24 && offsetof(QuantityRecord, siSymbol) == 32 &&
              sizeof(QuantityRecord) == 40);
// prefixAllowed ends at 36, and the double after it is aligned to 40; placing another 4-byte field
// between them would not move offset, but reordering would break the assert.
static_assert(offsetof(UnitRecord, symbol) == 8 && offsetof(UnitRecord, quantity) == 16 &&
              offsetof(UnitRecord, factor) == 24 && offsetof(UnitRecord, prefixAllowed) == 32 &&
              offsetof(UnitRecord, offset) == 40 && sizeof(UnitRecord) == 48);
static_assert(offsetof(ConstRecord, value) == 8 && offsetof(ConstRecord, unit) == 16 &&
              offsetof(ConstRecord, description) == 24 && sizeof(ConstRecord) == 32);

namespace {

// One export's record of the calling thread with the texts it points to.
template <class Record> class ThreadRecord {
public:
    // The record with its texts freed, made on first use.
    Record* Renew() {
        // From here until the record is reset below, its old pointers lead to freed texts, so
        // nothing may read the record in between.
        texts.clear();
        names.reset();
        // The record's memory is used again on later calls, so the address a caller got stays the
        // same until Release, while the contents change under it.
        if (!record) record = std::make_unique<Record>();
        *record = Record{};
        return record.get();
    }
    // Frees the record as well as its texts, so pointers handed out earlier are no longer valid;
    // the next Renew allocates a new record.
    void Release() {
        texts.clear();
        names.reset();
        record.reset();
    }
    // A fresh copy of a text (empty for none) that lives until the next
    // Renew or Release.
    wchar_t* Copy(const MyString& text) {
        const wchar_t* source = text.Text();
        const size_t length = std::wcslen(source);
        // Each text has an allocation of its own. When the vector grows it moves only the owning
        // pointers, so addresses already stored in the record stay good.
        texts.push_back(std::make_unique<wchar_t[]>(length + 1));
        // The extra character is the terminating null, which wcslen doesn't count.
        std::wmemcpy(texts.back().get(), source, length + 1);
        return texts.back().get();
    }
    // A null-terminated array of `count` + 1 pointers, freed with the texts.
    wchar_t** Pointers(int count) {
        // There is a single array per slot, so a second call before the next Renew would free the
        // first one. A count of 0 still gives one null pointer, which ends the list at once.
        names = std::make_unique<wchar_t*[]>(count + 1);
        for (int i = 0; i <= count; ++i) names[i] = nullptr;
        return names.get();
    }

private:
    std::unique_ptr<Record> record;
    std::vector<std::unique_ptr<wchar_t[]>> texts;
    std::unique_ptr<wchar_t*[]> names;
};

// Being thread_local, these need no lock, and a lookup on one thread leaves the records of another
// alone. A thread's records are freed when it ends.
thread_local ThreadRecord<DomainRecord> t_domainRecord;
thread_local ThreadRecord<QuantityRecord> t_quantityRecord;
thread_local ThreadRecord<UnitRecord> t_unitRecord;
thread_local ThreadRecord<ConstRecord> t_constRecord;

// The export's frame: a bad index leaves the record as it was; an entry
// that is not there frees the record.
template <class Record, class Entry, class Find, class Fill>
Record* NthRecord(int index, ThreadRecord<Record>& slot, Find find, Fill fill) {
    // The model itself is not used: the entries are shared by all models, and the index only has
    // to name an existing one for the lookup to run.
    return WithModel(index, static_cast<Record*>(nullptr), [&](Model&) -> Record* {
        const Entry* entry = find();
        if (!entry) {
            slot.Release();
            return nullptr;
        }
        // Renew has to come before fill, because the copies that fill makes are kept in the slot
        // and Renew would free them.
        Record* record = slot.Renew();
        fill(*entry, *record);
        return record;
    });
}

}  // namespace

DomainRecord* GetNthDomain(int index, int n) {
    auto& slot = t_domainRecord;
    return NthRecord<DomainRecord, Domain>(
        index, slot, [n] { return SharedQuantitiesAndUnits().GetDomain(n); },
        [&](const Domain& domain, DomainRecord& record) {
            MyString text;
            domain.GetName(text);
            record.name = slot.Copy(text);
            // Emptied first, so that a domain without a super domain gets an empty text and not
            // its own name a second time.
            text.Empty();
            if (const Domain* super = domain.GetSuperDomain()) super->GetName(text);
            record.superDomain = slot.Copy(text);
            record.colour = domain.GetColor();
            record.mechanical = domain.GetIsMechanical() ? 1 : 0;
            record.pseudo = domain.GetIsPseudo() ? 1 : 0;
            // Pairs each getter with the record field it fills, so a further name needs only one
            // more row here besides its field and the layout assert.
            const std::pair<void (Domain::*)(MyString&) const, wchar_t* DomainRecord::*> names[] = {
                {&Domain::GetEffortName, &DomainRecord::effort},
                {&Domain::GetFlowName, &DomainRecord::flow},
                {&Domain::GetDdtEffortName, &DomainRecord::differentiatedEffort},
                {&Domain::GetDdtFlowName, &DomainRecord::differentiatedFlow},
                {&Domain::GetIntEffortName, &DomainRecord::integratedEffort},
                {&Domain::GetIntFlowName, &DomainRecord::integratedFlow}};
            for (const auto& [get, field] : names) {
                (domain.*get)(text);
                record.*field = slot.Copy(text);
            }
        });
}

QuantityRecord* GetNthQuantity(int index, int n) {
    auto& slot = t_quantityRecord;
    return NthRecord<QuantityRecord, Quantity>(
        index, slot, [n] { return SharedQuantitiesAndUnits().GetQuantity(n); },
        [&](const Quantity& quantity, QuantityRecord& record) {
            const MyArray<MyString*>& names = quantity.GetNames();
            record.nameCount = names.GetCount();
            // With two names the array has three places: 0 and 1 are filled below and 2 stays
            // null, so a caller can go by nameCount or by the closing null.
            record.names = slot.Pointers(record.nameCount);
            for (int i = 0; i < names.GetCount(); ++i) record.names[i] = slot.Copy(*names[i]);
            MyString text;
            quantity.GetVarName(text);
            record.varName = slot.Copy(text);
            // Clears the variable name, which would otherwise be reported as the domain of a
            // quantity that has none.
            text.Empty();
            if (const Domain* domain = quantity.GetDomain()) domain->GetName(text);
            record.domain = slot.Copy(text);
            quantity.GetSISymbol(text);
            record.siSymbol = slot.Copy(text);
        });
}

UnitRecord* GetNthUnit(int index, int n) {
    auto& slot = t_unitRecord;
    return NthRecord<UnitRecord, Unit>(
        index, slot, [n] { return SharedQuantitiesAndUnits().GetUnit(n); },
        [&](const Unit& unit, UnitRecord& record) {
            record.name = slot.Copy(unit.GetName());
            record.symbol = slot.Copy(unit.GetSymbol());
            record.quantity = slot.Copy(unit.GetQuantityName());
            record.factor = unit.GetFactor();
            record.prefixAllowed = unit.GetPrefixAllowed();
            record.offset = unit.GetOffset();
        });
}

ConstRecord* GetNthConst(int index, int n) {
    auto& slot = t_constRecord;
    return NthRecord<ConstRecord, constStruct>(
        index, slot,
        [n]() -> const constStruct* {
            // A missing table counts as a missing constant: the null goes back to NthRecord, which
            // frees the thread's constant record and returns null.
            ConstantsTable* table = GetConstantsTable();
            return table ? table->GetConstant(n) : nullptr;
        },
        [&](const constStruct& constant, ConstRecord& record) {
            record.name = slot.Copy(constant.name);
            record.value = constant.value;
            record.unit = slot.Copy(constant.unit);
            record.description = slot.Copy(constant.description);
        });
}

// Frees the records of the calling thread only. A thread that fetched records has to call this
// itself to free them before it ends.
void ReleaseUnitAndConstantRecords() {
    t_domainRecord.Release();
    t_quantityRecord.Release();
    t_unitRecord.Release();
    t_constRecord.Release();
}
