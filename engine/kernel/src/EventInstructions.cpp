// Event and trigger instructions: creators (the kinds are not built yet).

#include "UnbuiltInstructionKinds.h"

VELTRA_UNBUILT_KIND(rst)
VELTRA_UNBUILT_KIND(evt)
VELTRA_UNBUILT_KIND(timeEvent)
VELTRA_UNBUILT_KIND(frequencyEvent)
VELTRA_UNBUILT_KIND(timeTrigger)
VELTRA_UNBUILT_KIND(frequencyTrigger)
VELTRA_UNBUILT_KIND(ev1)
VELTRA_UNBUILT_KIND(ev2)
VELTRA_UNBUILT_KIND(ev3)
VELTRA_UNBUILT_KIND(triggerDown)
VELTRA_UNBUILT_KIND(triggerUp)
VELTRA_UNBUILT_KIND(trigger)
