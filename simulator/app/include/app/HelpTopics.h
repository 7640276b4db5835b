// Help: a topic of the help files in the "Help" folder beside the library's
// folder, and documentation files named by the user, opened through the
// desktop's open request.
#pragma once

#include <string>

#include "platform/export.h"

// Opens a topic ("Simulator/Running/BreakPoints.htm"): the open request names
// "<library folder>/../Help/<file>::/<topic>" with "\", "/" and blanks of the
// topic turned into "_", the file being "GettingStarted.chm" for kind 7 and
// "veltra.chm" for every other kind. Always 1; nothing is checked.
VELTRA_EXPORT int ShowHelpTopic(const wchar_t* topic, int kind);

// Opens a documentation file with the program the desktop gives its kind.
// Always 1.
VELTRA_EXPORT int OpenDocumentationFile(const wchar_t* path);

// The text the open request of ShowHelpTopic names.
VELTRA_EXPORT std::wstring HelpTopicLocation(const wchar_t* topic, int kind);
