// A body's pose, contact frame, twist and contact wrench.
#include "bramwick/BodyState.h"

namespace bramwick {

void CopyBodyValues(MyMatrix& to, const MyMatrix& from) {
    const int n = to.GetElementCount();
    for (int i = 0; i < n; ++i)
        to.values[i] = from.values[i];
}

BodyState::BodyState() {
    pose.SetIdentity();
    contactFrame.SetIdentity();
}

bool BodyState::SetContactMatrix(const MyMatrix& c) {
    CopyBodyValues(contactFrame, c);
    return true;
}

void BodyState::GetContactMatrix(MyMatrix& c) const {
    CopyBodyValues(c, contactFrame);
}

bool BodyState::SetContactForce(const MyMatrix& w) {
    CopyBodyValues(wrench, w);
    return true;
}

bool BodyState::AddContactForce(const MyMatrix& w) {
    for (int k = 0; k < 6; ++k)
        wrench.values[k] += w.values[k];
    return true;
}

void BodyState::GetContactForce(MyMatrix& w) const {
    CopyBodyValues(w, wrench);
}

} // namespace bramwick
