// The method library "types" of the Octave module's tests (types.xrl beside
// it): methods that answer the value they are given, for each type, and
// methods that answer an empty array, an empty struct, a date-time or a
// fault. Loaded by the server from its library folder as types.so.
#include <functional>

#include "platform/export.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

using TypesBody = std::function<bool(xrlMethodCall*, xrlMethodResponse*)>;

// Adapts a callable to xrlMethod, so that each method of the library can be a lambda beside its
// name. The bool the body returns goes back unchanged as the result of Invoke.
class TypesMethod : public xrlMethod {
public:
    explicit TypesMethod(TypesBody body) : body_(std::move(body)) {}
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override { return body_(call, response); }

private:
    TypesBody body_;
};

// Copies each member of the call's struct into the response's member of the
// same name.
bool CopyMembers(xrlStruct* from, xrlStruct* to) {
    // Callers pass the results of GetStructPtr and AddStruct straight in, so a null on either side
    // is turned down here.
    if (!from || !to) return false;
    for (int i = 0; i < from->GetCount(); ++i) {
        xrlStructEntry* in = from->GetEntry((unsigned)i);
        // The target is looked up by name, so the two structs may hold their members in different
        // orders. The value is then assigned through the xrlType base of both entries.
        xrlStructEntry* out = to->GetEntry(wxString(in->GetName()));
        // Stops at the first name the target lacks; members copied before it stay in the response.
        if (!out) return false;
        *static_cast<xrlType*>(out) = *static_cast<xrlType*>(in);
    }
    return true;
}

class TypesLibrary : public xrlLibrary {
public:
    TypesLibrary() {
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      double v = 0;
                      // The && keeps the response unset when the argument cannot be read as a
                      // double; the integer and boolean methods work the same way.
                      return c->GetDouble(&v) && r->SetDouble(v);
                  }),
                  "types.double");
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      int v = 0;
                      return c->GetInteger(&v) && r->SetInteger(v);
                  }),
                  "types.int");
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      bool v = false;
                      return c->GetBoolean(&v) && r->SetBoolean(v);
                  }),
                  "types.boolean");
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      return c->GetStringPtr() && r->SetString(wxString(c->GetStringPtr()));
                  }),
                  "types.string");
        // One body serves all four names because it copies whole arrays without naming an element
        // type.
        for (const char* name : {"types.doubles", "types.ints", "types.booleans", "types.strings"}) {
            AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                          // Both pointers are tested before either is dereferenced.
                          return c->GetArrayPtr() && r->GetArrayPtr() && r->GetArrayPtr()->AppendCopiesOf(*c->GetArrayPtr());
                      }),
                      name);
        }
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      return CopyMembers(c->GetStructPtr(), r->GetStructPtr());
                  }),
                  "types.point");
        AddMethod(new TypesMethod([](xrlMethodCall* c, xrlMethodResponse* r) {
                      xrlArray* in = c->GetArrayPtr();
                      xrlArray* out = r->GetArrayPtr();
                      if (!in || !out) return false;
                      for (int i = 0; i < in->GetSize(); ++i) {
                          // AddStruct appends the element before it is filled, so a failure at
                          // index 1 of 3 leaves two structs in the response and never reaches the
                          // third.
                          if (!CopyMembers(in->GetStructPtr(i), out->AddStruct())) return false;
                      }
                      return true;
                  }),
                  "types.points");
        AddMethod(new TypesMethod([](xrlMethodCall*, xrlMethodResponse* r) { return r->GetArrayPtr() != nullptr; }),
                  "types.emptyArray");
        AddMethod(new TypesMethod([](xrlMethodCall*, xrlMethodResponse* r) { return r->GetStructPtr() != nullptr; }),
                  "types.emptyStruct");
        AddMethod(new TypesMethod([](xrlMethodCall*, xrlMethodResponse* r) {
                      // The arguments run day, month, year, hour, minute, second: 2 January 2024,
                      // 03:04:05. The differing numbers make swapped fields visible.
                      return r->SetDateTime(wxDateTime(2, wxDateTime::Jan, 2024, 3, 4, 5));
                  }),
                  "types.when");
        // The fault code is set first; && false then makes the method fail whatever SetFaultCode
        // returned.
        AddMethod(new TypesMethod([](xrlMethodCall*, xrlMethodResponse* r) { return r->SetFaultCode(5) && false; }),
                  "types.fail");
    }
};

}  // namespace

// C linkage keeps the name unmangled, so it can be found by name in the loaded module. Each call
// makes a new library object.
extern "C" VELTRA_EXPORT xrlLibrary* CreateXrlLibrary() { return new TypesLibrary(); }
