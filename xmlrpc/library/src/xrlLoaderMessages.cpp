// Messages made from the loader's specifications: a response read from the
// binary form by its method id, and a call read from an XML file.
#include "xmlrpc/xrlLoader.h"

#include <memory>
#include <string>
#include <wx/wfstream.h>

#include "platform/files.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/detail/StreamForm.h"
#include "xmlrpc/xrlMethodCall.h"

namespace XRLFunctions {

xrlMethodResponse* MethodResponseFromSerialStream(xrlLoader* loader, wxInputStream* stream) {
    if (!loader || !stream) {
        xrlLog(XRL_LOG_INFO, L"error -> ( ( loader == NULL ) || (inputStream == NULL) ) ");
        return nullptr;
    }
    xrl_stream::ReadBudget budget(stream, GetMaxMessageSize());
    uint64_t id = 0;
    if (!xrl_stream::ReadU64(stream, &id)) {
        xrlLog(XRL_LOG_INFO, L"Error: Unable to read methodId from stream.");
        return nullptr;
    }
    // Id 0 stands for no response.
    if (id == 0) return nullptr;
    xrlMethodResponse* specification = loader->GetMethodResponseSpecification(id);
    if (!specification) {
        xrlLog(XRL_LOG_ERROR, L"Not a valid method id %I64u", (unsigned long long)id);
        return nullptr;
    }
    auto response = std::make_unique<xrlMethodResponse>(specification);
    if (!MethodResponseResultFromSerialStream(response.get(), stream)) return nullptr;
    return response.release();
}

xrlMethodCall* MethodCallFromXmlFile(xrlLoader* loader, const wxString& fileName, XRL_FAULT* fault) {
    if (!loader) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> ( loader == NULL )");
        return nullptr;
    }
    if (loader->GetMethodSpecificationCount() == 0) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> ( No method specifications are loaded )");
        return nullptr;
    }
    const std::string path = ToUtf8(fileName);
    if (path.empty() || path.find('\0') != std::string::npos) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> Invalid filename %s", Wide(fileName));
        return nullptr;
    }
    if (platform::StatusOfPath(path).kind != platform::FileStatus::kFile) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> File does not exist %s", Wide(fileName));
        return nullptr;
    }
    if (!platform::FileAccessible(path, platform::kFileReadable)) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> File is not readable %s", Wide(fileName));
        return nullptr;
    }
    wxFFileInputStream file(fileName, L"rt");
    if (!file.IsOk()) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> Stream to file is not ok %s", Wide(fileName));
        return nullptr;
    }
    // Read as any message: to the message-size limit, through the XML
    // tree's bounds.
    return MethodCallFromXmlStream(loader, &file, fault);
}

}  // namespace XRLFunctions
