// The editor's help: one page of its help files opened in the help viewer.
//
// Threads: the user-interface thread only.
#pragma once

// Opens the topic ("Toolboxes/Gyrant_Editor/Editor/editor.htm"); kind 1 names
// the getting-started help file, any other kind the product help. Back
// slashes, slashes, minus signs and blanks of the topic become "_" (the
// viewer's page names). Always 1.
int OpenHelpTopic(const wchar_t* topic, int kind);
