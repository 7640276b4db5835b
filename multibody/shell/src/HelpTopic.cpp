// The editor's help. For now no viewer is asked.
#include "multibody/HelpTopic.h"

int OpenHelpTopic(const wchar_t*, int) { return 1; }
