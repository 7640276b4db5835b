// Rigid motions as the generated multibody equations use them: homogeneous
// 4x4 matrices H (rotation in the upper-left 3x3 block, translation in the
// fourth column), twists (six numbers, rotation first: angular, then linear
// part) and unit dual quaternions (eight numbers: the rotation quaternion,
// then the dual part, each with its scalar first). Every matrix is
// row-major.
//
// Twists are taken in H's reference frame, as the generated equations give a
// spring's velocity (the frame of the hinge point it is attached to) and the
// relative twist of a pair of hinge points: a small twist d moves H to
// exph(d) * H. The Jacobians answer how the state changes under such a move,
// so that a state integrated with them follows H, and a wrench formed with
// them is the gradient of an energy of the state.
#pragma once

#include "scene/RigidTwist.h"

namespace eskarot {

// exp of the twist's 4x4 matrix and the principal logarithm (rotation angle
// in [0, pi]): the scene's rigid-motion arithmetic.
using ::ExpTwist;
using ::LogTwist;
// 6x6: d LogTwist(exph(e d) * H) / de = J d, with J evaluated at the twist
// of H.
void TwistJacobian(const double twist[6], double jacobian[36]);

// The dual quaternion of H: (w, x, y, z) of the rotation (w >= 0), then
// half the translation times that quaternion.
void DualQuaternionFromH(const double h[16], double dual[8]);
// H from a dual quaternion (the rotation part need not have unit length).
void HFromDualQuaternion(const double dual[8], double h[16]);
// 8x6: d dual(exph(e d) * H) / de = J d.
void DualQuaternionJacobian(const double dual[8], double jacobian[48]);

} // namespace eskarot
