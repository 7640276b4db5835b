// The work bound of one generated shape and its refusal message.
#include "scene/GLShapeLimits.h"

#include <string>

#include "platform/format.h"
#include "platform/log.h"

// Triangles are checked first, so a shape over both limits is reported for its triangles. Both
// limits are inclusive, and error is written only on refusal.
int CheckShapeWork(const GLShapeWork& work, MyString& error) {
    if (!CheckTriangleCount(work.triangles, error)) return 0;
    if (work.points <= kMaxShapePoints) return 1;
    error.AssignWide(platform::FormatW(L"The shape would have %lld points; at most %lld can be computed.",
                                       work.points, kMaxShapePoints)
                         .c_str());
    return 0;
}

// Logs one line and returns 0 on refusal. With "Tube" and "It is skipped." the line reads "Tube:
// The shape would have ... It is skipped."
int AcceptShapeWork(const GLShapeWork& work, const wchar_t* objectName, const wchar_t* consequence) {
    MyString error;
    if (CheckShapeWork(work, error)) return 1;
    std::wstring message = objectName ? objectName : L"";
    message += L": ";
    message += error.GetString() ? error.GetString() : L"";
    if (consequence && *consequence) {
        message += L" ";
        message += consequence;
    }
    platform::Log(platform::LogLevel::Error, message);
    return 0;
}
