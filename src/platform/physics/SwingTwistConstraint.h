#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// A ragdoll's ball joint for Bullet's solver: the origins of a frame on each
// body held together, the first frame's x axis kept within an elliptic cone
// about the second's (the half angles about the second frame's y and z) and its
// turn about x within a range each way. A limit becomes a row of the solver
// only while it is passed. The angles are worked out once a step.
class SwingTwistConstraint final : public btTypedConstraint {
public:
    // The frames are in the bodies' centre-of-mass frames.
    SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                         const btTransform& frameB);

    // Radians: the swing's half angles about the second frame's y and z, and the twist each way.
    void SetLimits(btScalar swingY, btScalar swingZ, btScalar twist);
    // Moves the awake bodies, as a push at the joint would, so that its two points meet, without changing
    // their speeds; sleeping and kinematic bodies do not move. Returns how far apart the points were.
    float CloseGap();

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // Nothing to tune: the joint takes the solver's own error reduction.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    // The joint's points on the two bodies: from each body's centre of mass, and from the first to the
    // second.
    struct Ends {
        btVector3 armA, armB, gap;
    };
    Ends EndsNow() const;
    // The limits passed, from the bodies' poses.
    void Measure();
    void AddLimitRow(btConstraintInfo2& info, int row, const btVector3& axis, btScalar excess) const;

    btTransform frameA_, frameB_;
    btScalar swingY_ = SIMD_HALF_PI, swingZ_ = SIMD_HALF_PI, twist_ = SIMD_PI;
    // What Measure found: the world axis to turn the first frame back about and how far, in radians,
    // past the limit (nothing past it at 0 or below).
    btVector3 swingAxis_{0, 0, 0}, twistAxis_{0, 0, 0};
    btScalar swingExcess_ = 0, twistExcess_ = 0;
};

} // namespace platform
