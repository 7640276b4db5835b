// The calling thread's last error value.
#include "platform/lasterror.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD error) {
    t_lastError = error;
}

namespace platform {

std::wstring ErrorCodeText(DWORD error) {
    struct Entry {
        DWORD code;
        const wchar_t* text;
    };
    static constexpr Entry kErrorCodeTexts[] = {
        {ERROR_SUCCESS, L"The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, L"The file or key was not found."},
        {ERROR_PATH_NOT_FOUND, L"The path was not found."},
        {ERROR_ACCESS_DENIED, L"Access is denied."},
        {ERROR_INVALID_HANDLE, L"The handle is invalid."},
        {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory is available for this operation."},
        {ERROR_OUTOFMEMORY, L"Not enough memory is available to complete this operation."},
        {ERROR_NOT_SUPPORTED, L"The request is not supported."},
        {ERROR_FILE_EXISTS, L"The file exists."},
        {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
        {ERROR_CALL_NOT_IMPLEMENTED, L"This function is not supported here."},
        {ERROR_INSUFFICIENT_BUFFER, L"The data area passed is too small."},
        {ERROR_INVALID_NAME, L"The file name, folder name or volume label is incorrect."},
        {ERROR_MOD_NOT_FOUND, L"The module could not be found."},
        {ERROR_PROC_NOT_FOUND, L"The procedure could not be found."},
        {ERROR_DIR_NOT_EMPTY, L"The folder is not empty."},
        {ERROR_NOT_LOCKED, L"The segment is already unlocked."},
        {ERROR_ALREADY_EXISTS, L"The file or object already exists."},
        {ERROR_BAD_EXE_FORMAT, L"The file is not a valid program or library."},
        {ERROR_FILENAME_EXCED_RANGE, L"The file name or extension is too long."},
        {ERROR_MORE_DATA, L"More data is available."},
        {ERROR_NO_MORE_ITEMS, L"No more data is available."},
        {ERROR_NOT_OWNER, L"The caller does not own the lock it tried to release."},
        {ERROR_TOO_MANY_POSTS, L"Too many posts were made to a semaphore."},
        {ERROR_INVALID_ADDRESS, L"The address is invalid."},
        {ERROR_NOACCESS, L"The memory location cannot be accessed."},
        {ERROR_BADKEY, L"The registry key is invalid."},
        {ERROR_REGISTRY_IO_FAILED, L"The registry could not be read or written."},
        {ERROR_KEY_DELETED, L"The registry key has been marked for deletion."},
        {ERROR_INVALID_WINDOW_HANDLE, L"The window handle is invalid."},
        {ERROR_INVALID_THREAD_ID, L"The thread identifier is invalid."},
        {ERROR_WORKING_SET_QUOTA, L"Not enough quota is available to process this command."},
        {ERROR_TIMEOUT, L"The operation returned because the time-out period expired."},
        {ERROR_RESOURCE_DATA_NOT_FOUND, L"The module holds no resource data."},
        {ERROR_RESOURCE_TYPE_NOT_FOUND, L"The resource type cannot be found in the module."},
        {ERROR_RESOURCE_NAME_NOT_FOUND, L"The resource name cannot be found in the module."},
        {ERROR_NOT_ENOUGH_QUOTA, L"Not enough quota is available to process this command."},
    };
    for (const Entry& entry : kErrorCodeTexts)
        if (entry.code == error) return entry.text;
    return L"Unknown error " + std::to_wstring(error) + L".";
}

}  // namespace platform
