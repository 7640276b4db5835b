// The motor editor as the mask interface holds it.
#pragma once

#include <memory>

#include "masks/MaskInterface.h"

namespace torvane {

// A new motor editor (its window is made when the interface opens it).
std::unique_ptr<masks::MaskEditor> CreateMotorEditor();

}  // namespace torvane
