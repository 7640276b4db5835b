// Calls into the host editor: each sends the host one methodCall text
// through its XML-RPC callback (model/XMLRPCBlock.h) and reads the
// methodResponse it writes back.
//
// A call succeeds when a callback is registered, it returns non-zero and its
// reply is no fault: a reply that reads as XML is a fault when it is a
// methodResponse holding <fault>; one that does not read counts as a fault
// when it holds "faultCode". Texts put into string elements are escaped for
// XML; the path of HostLoad goes into CDATA sections. Calls run on the
// caller's thread and keep no state.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"

// The success test of the host calls, on the callback's result and the reply.
VELTRA_EXPORT bool HostReplySucceeded(int result, const wchar_t* reply);
// The faultString of a host's fault reply; empty for any other reply.
VELTRA_EXPORT std::wstring HostFaultText(const std::wstring& reply);

// The loaded model's identifier: the int of a first struct member named
// "id"; -1 on failure or another shape. When the host answers a fault, its
// text goes to `fault` (when given; empty for a failure of another kind).
VELTRA_EXPORT int HostLoad(int hostId, const wchar_t* path, bool newInstance, std::wstring* fault = nullptr);
VELTRA_EXPORT bool HostSave(int hostId, const wchar_t* path, std::wstring* fault = nullptr);
// A host's fault text goes to `fault` (when given), as with HostLoad.
VELTRA_EXPORT bool HostUnload(int hostId, bool closeWindow, std::wstring* fault = nullptr);
// On success the whole reply goes to `reply`.
VELTRA_EXPORT bool HostProcess(int hostId, MyString& reply);
// Appends the identifiers of the array of structs with an int member
// "identifier" in the reply (zero-based or from 1); true when the reply held
// an array. The whole reply goes to `reply` when given and the call succeeded.
VELTRA_EXPORT bool HostGetModels(std::vector<int>& identifiers, bool zeroBased, MyString* reply = nullptr);
VELTRA_EXPORT bool HostGetModelName(int hostId, MyString& name);
VELTRA_EXPORT bool HostNew3DPlotWindow(int hostId);
// The window number between the first <integer> and </integer>; -1 on
// failure or above 32767.
VELTRA_EXPORT int HostNewSimulationPlotWindow(int hostId);
VELTRA_EXPORT bool HostDeletePlotPanel(int hostId, int panel, std::wstring* fault = nullptr);
// True when a callback is registered and answers anything but -1.
VELTRA_EXPORT bool HostHidePlotPanel(int hostId, int panel);
VELTRA_EXPORT bool HostShowPlotPanel(int hostId, int panel);
VELTRA_EXPORT bool HostOpenSimulator(int hostId);
VELTRA_EXPORT bool HostCloseSimulator(int hostId);
// A run or a step; when the host answers a fault, its text goes to `fault`
// (when given).
VELTRA_EXPORT bool HostSimulate(int hostId, std::wstring* fault = nullptr);
VELTRA_EXPORT bool HostStepSimulation(int hostId, std::wstring* fault = nullptr);
// kind "C", "Matlab" or "XML"; the reply goes to `reply` in every case
// (empty without a callback).
VELTRA_EXPORT bool HostGenerateCode(int hostId, const wchar_t* kind, const wchar_t* targetName,
                                    const wchar_t* submodelName, const wchar_t* targetDirectory, MyString& reply);
VELTRA_EXPORT bool HostSetWindowSize(int left, int top, int right, int bottom);
VELTRA_EXPORT bool HostGetWindowSize(MyString& reply);
// Sends the caller's text as it is; the reply goes to `reply` in every case.
VELTRA_EXPORT bool HostCall(int hostId, const std::wstring& methodCall, std::wstring& reply);
