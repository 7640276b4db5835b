// The stand-alone run-specification file of the older text generation: a
// method number, start and finish time, and "#"-key setting lines.
#pragma once

#include "foundation/MyArray.h"

class IntegrationMethod;
class Simulator;

// Reads the file into the simulator (start and finish time, output after
// each interval) and hands the setting lines to the method that the file's
// method number names among `methods`. The index of that method in
// `methods`, or -1 (file not readable, unknown number, no such method; the
// last two are reported as a warning). The caller makes the method current.
int ReadRunSpecFile(const wchar_t* fileName, Simulator* simulator, MyArray<IntegrationMethod*>& methods);
