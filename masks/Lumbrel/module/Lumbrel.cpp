// The motion-profile mask library's module: it carries the whole static
// library lumbrel (the regions, their laws and their sampling); the
// mask-library exports join it here.
#include "lumbrel/MotionLaws.h"
