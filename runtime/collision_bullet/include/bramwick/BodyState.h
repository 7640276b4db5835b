// What a body of either collision library keeps of its motion and contacts:
// the pose H (4 x 4, body to world), the contact frame (4 x 4: the contact
// normal as rotation column 2, the tangents as columns 0 and 1, the contact
// point as column 3), the twist (wx, wy, wz, vx, vy, vz) and the contact
// wrench (tx, ty, tz, fx, fy, fz), both 6 x 1 in world coordinates about
// the world origin. All are row-major MyMatrix values; setters and getters
// copy as many values as the body's own matrix holds.
#pragma once

#include "foundation/MyMatrix.h"

namespace bramwick {

// Copies as many values as `to` holds from `from`.
void CopyBodyValues(MyMatrix& to, const MyMatrix& from);

class BodyState {
public:
    // Identity pose and contact frame, zero twist and wrench.
    BodyState();

    bool SetContactMatrix(const MyMatrix& c);
    void GetContactMatrix(MyMatrix& c) const;
    bool SetContactForce(const MyMatrix& w);
    bool AddContactForce(const MyMatrix& w);
    void GetContactForce(MyMatrix& w) const;

    const MyMatrix& Pose() const { return pose; }
    const MyMatrix& ContactFrame() const { return contactFrame; }
    const MyMatrix& Twist() const { return twist; }
    const MyMatrix& Wrench() const { return wrench; }

protected:
    MyMatrix& PoseMatrix() { return pose; }
    MyMatrix& ContactFrameMatrix() { return contactFrame; }
    MyMatrix& TwistMatrix() { return twist; }

private:
    MyMatrix pose{4, 4};
    MyMatrix contactFrame{4, 4};
    MyMatrix twist{6, 1};
    MyMatrix wrench{6, 1};
};

} // namespace bramwick
