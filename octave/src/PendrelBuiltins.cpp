// The module's built-in functions. Octave finds each by the installer its
// DEFUN_DLD exports (Gxrlinfo for xrlinfo); PKG_ADD beside the module maps
// the eleven names to this one file.
#include <string>

#include <octave/oct.h>

#include "OctaveConversions.h"
#include "Pendrel.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "platform/export.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlSystem.h"

// Octave's loader finds each installer by name, so the installers that
// DEFUN_DLD defines are exports of the module (Debian's Octave defines its
// export mark empty); everything else stays hidden.
#undef OCTAVE_EXPORT
#define OCTAVE_EXPORT VELTRA_EXPORT

namespace {

// Prints what the library logged when it returns or when an error leaves it.
class LogFlush {
public:
    LogFlush() { FlushPendrelLog(); }
    ~LogFlush() { FlushPendrelLog(); }
    LogFlush(const LogFlush&) = delete;
    LogFlush& operator=(const LogFlush&) = delete;
};

// The full path of this module's own file.
std::string ModulePath() {
    wchar_t path[4096] = {0};
    DWORD n = GetModuleFileNameW(platform::ModuleOfAddress((const void*)&ModulePath), path, 4096);
    return platform::WideToUtf8(std::wstring(path, n));
}

// Whether the method's call declares a value that a script must give: any
// but an array (left out, it is the empty list of values) or a struct
// without members.
bool TakesAValue(xrlMethodCall& call) {
    switch (call.GetType()) {
        case XRL_TYPE_NIL:
        case XRL_TYPE_ARRAY:
            return false;
        case XRL_TYPE_STRUCT:
            return call.GetStructPtr() && call.GetStructPtr()->GetCount() > 0;
        default:
            return true;
    }
}

// Checks the method name and the value count of xrlcreate and xrlinvoke,
// prepares the call and converts the value into it.
std::string PrepareCall(const octave_value_list& args) {
    if (args.length() == 0) {
        PendrelError("No arguments supplied, supply at least one argument. The first argument is the methodName to invoke.");
    }
    if (args.length() > 2) PendrelError("To many arguments supplied. Supply at least one argument at most two arguments");
    if (!args(0).is_string()) {
        PendrelError("First argument is not a string. The first argument is the methodName to invoke.");
    }
    const std::string name = args(0).string_value();
    Pendrel& pendrel = ThePendrel();
    wxString method;
    if (!PendrelTextFromOctave(name, &method) || !pendrel.Prepare(method)) {
        PendrelErrorFormat("xrl: Could not create methodCall with name %s", name.c_str());
    }
    if (args.length() == 2 && !OctaveValueToXRLValue(args(1), pendrel.Call())) {
        PendrelErrorFormat("xrl: Could not convert octave value to xmlrpc value for method : %s.", name.c_str());
    }
    if (args.length() == 1 && TakesAValue(*pendrel.Call())) {
        // The call would carry the initial value of its kind (0, an empty
        // text, a struct of such members) as if the script had given it.
        const std::string kind = PendrelTextToOctave(pendrel.Call()->GetTypeString());
        pendrel.Discard();
        PendrelErrorFormat("xrl: No value supplied for method : %s, which takes a value of type %s.", name.c_str(),
                           kind.c_str());
    }
    return name;
}

octave_value Flag(bool on) { return octave_value(on ? 1.0 : 0.0); }

// One text in a cell, as xrlshowcall and xrlshowresponse answer.
octave_value TextCell(const wxString& text) {
    string_vector texts(1);
    texts(0) = PendrelTextToOctave(text);
    return octave_value(Cell(texts));
}

}  // namespace

DEFUN_DLD(xrlinfo, , , "usage xrlinfo()") {
    LogFlush flush;
    Pendrel& pendrel = ThePendrel();
    octave_stdout << "Brantwell xmlrpc library : " << platform::WideToUtf8(xrlSystem::VersionText()) << "\n";
    octave_stdout << "Verbose logging is : " << (PendrelVerbose() ? "on" : "off") << "\n";
    char line[64];
    std::snprintf(line, sizeof line, "timeout : %.3f seconds", pendrel.GetTimeout());
    octave_stdout << line << "\n";
    octave_stdout << "Pendrel.oct path : " << ModulePath() << "\n";
    octave_stdout << (pendrel.IsConnected() ? "connected" : "disconnected") << "\n";
    return octave_value_list();
}

DEFUN_DLD(xrlsetverbose, args, , "usage xrlsetverbose('verbose')") {
    LogFlush flush;
    if (args.length() != 1) {
        PendrelError("Incorrect number of arguments supplied, supply one boolean argument, true or false.");
    }
    if (!args(0).is_bool_scalar()) PendrelError("The argument is not a boolean.");
    SetPendrelVerbose(args(0).bool_value());
    return octave_value(1.0);
}

DEFUN_DLD(xrlsettimeout, args, , "usage xrlsettimeout('timeout')") {
    LogFlush flush;
    if (args.length() != 1) {
        PendrelError(
            "Incorrect number of arguments supplied, supply at one double argument. This argument is the timeout");
    }
    if (!args(0).is_double_type()) {
        PendrelError("The argument is not a dobule. The argument should be the time specified in double format");
    }
    ThePendrel().SetTimeout(args(0).double_value());
    return octave_value(1.0);
}

DEFUN_DLD(xrlisconnected, , , "usage xrlisconnected()") {
    LogFlush flush;
    return Flag(ThePendrel().IsConnected());
}

DEFUN_DLD(xrlconnect, args, , "usage xrlconnect('hostname URI')") {
    LogFlush flush;
    if (args.length() != 1) PendrelError("Incorrect number of arguments supplied, supply at one string argument.");
    if (!args(0).is_string()) PendrelError("First argument is not a string.");
    return Flag(ThePendrel().Connect(args(0).string_value()));
}

DEFUN_DLD(xrldisconnect, , , "usage xrldisconnect()") {
    LogFlush flush;
    return Flag(ThePendrel().Disconnect());
}

DEFUN_DLD(xrlloadspecification, args, , "usage xrlloadspecification(path)") {
    LogFlush flush;
    if (args.length() != 1) PendrelError("Incorrect number of arguments supplied, supply one string argument.");
    if (!args(0).is_string()) {
        PendrelError("First argument is not a string. The first argument is the path to the xrl specification to load.");
    }
    return Flag(ThePendrel().LoadSpecification(args(0).string_value()));
}

DEFUN_DLD(xrlcreate, args, , "usage xrlcreate('methodName', value)") {
    LogFlush flush;
    PrepareCall(args);
    return octave_value(1.0);
}

DEFUN_DLD(xrlinvoke, args, , "usage xrlinvoke('methodName', value)") {
    LogFlush flush;
    const std::string name = PrepareCall(args);
    Pendrel& pendrel = ThePendrel();
    const bool sent = pendrel.Invoke();
    xrlMethodResponse* response = pendrel.Response();
    if (sent && response->IsFault()) {
        PendrelErrorFormat("invoke returned error -> faultCode : %i, faultString: %s", response->GetFaultCode(),
                           PendrelTextToOctave(response->GetFaultString()).c_str());
    }
    if (sent) return XrlValueToOctaveValue(response);
    std::string text = "xrl-error: invoke failed : " + name + " ";
    if (response && response->IsFault()) {
        char fault[4096];
        std::snprintf(fault, sizeof fault, "\ninvoke returned error -> faultCode : %i, faultString: %s",
                      response->GetFaultCode(), PendrelTextToOctave(response->GetFaultString()).c_str());
        text += fault;
    }
    PendrelError(text);
}

DEFUN_DLD(xrlshowcall, args, , "usage xrlshowcall()") {
    LogFlush flush;
    if (args.length() != 0) PendrelError("Arguments supplied, no arguments expected");
    xrlMethodCall* call = ThePendrel().Call();
    if (!call) PendrelError("no call available");
    wxString text;
    if (!XRLFunctions::MethodCallToXmlString(call, &text)) PendrelError("could not format call as xml string");
    return TextCell(text);
}

DEFUN_DLD(xrlshowresponse, args, , "usage xrlshowresponse()") {
    LogFlush flush;
    if (args.length() != 0) PendrelError("Arguments supplied, no arguments expected");
    xrlMethodResponse* response = ThePendrel().Response();
    if (!response) PendrelError("no response available");
    wxString text;
    if (!XRLFunctions::MethodResponseToXmlString(response, &text)) PendrelError("could not format response as xml string");
    return TextCell(text);
}
