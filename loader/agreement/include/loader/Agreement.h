// The agreement of the second stage.
#pragma once

namespace loader {

// True to go on with the start: no agreement to show, or the user accepted
// it. False when the user declined it.
bool ConfirmAgreement();

}  // namespace loader
