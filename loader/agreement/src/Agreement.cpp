#include "loader/Agreement.h"

namespace loader {

bool ConfirmAgreement() { return true; }

}  // namespace loader
