#include "platform/physics/SwingTwistConstraint.h"

#include <algorithm>

namespace platform {

namespace {
// The share of a passed limit taken back a step, as Bullet's cone-twist constraint does.
constexpr btScalar kLimitBias = 0.3f;
// The narrowest cone: a half angle of 0 would leave the ellipse undefined.
constexpr btScalar kNarrowest = 1e-3f;

// How a body gives way to a push: not at all while it sleeps or follows its node.
struct Give {
    btScalar inverseMass = 0;
    btMatrix3x3 inverseInertia{0, 0, 0, 0, 0, 0, 0, 0, 0};
};

Give GiveOf(const btRigidBody& body) {
    if (body.isStaticOrKinematicObject() || !body.isActive())
        return {};
    return {body.getInvMass(), body.getInvInertiaTensorWorld()};
}

// The matrix of the cross product r × v.
btMatrix3x3 CrossOf(const btVector3& r) {
    return btMatrix3x3(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
}

// Moves and turns the body as a push at `arm` from its centre of mass would.
void Push(btRigidBody& body, const Give& give, const btVector3& arm, const btVector3& push) {
    if (give.inverseMass == 0)
        return;
    btTransform pose = body.getCenterOfMassTransform();
    btVector3 turn = give.inverseInertia * arm.cross(push);
    btQuaternion q = pose.getRotation();
    q += btQuaternion(turn.x(), turn.y(), turn.z(), 0) * q * btScalar(0.5);
    pose.setRotation(q.normalized());
    pose.setOrigin(pose.getOrigin() + push * give.inverseMass);
    body.setCenterOfMassTransform(pose);
}
} // namespace

// Not one of Bullet's own kinds: nothing in Bullet takes it for one.
SwingTwistConstraint::SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                           const btTransform& frameB)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB) {}

void SwingTwistConstraint::SetLimits(btScalar swingY, btScalar swingZ, btScalar twist) {
    swingY_ = std::max(swingY, kNarrowest);
    swingZ_ = std::max(swingZ, kNarrowest);
    twist_ = twist;
}

SwingTwistConstraint::Ends SwingTwistConstraint::EndsNow() const {
    const btTransform& poseA = getRigidBodyA().getCenterOfMassTransform();
    const btTransform& poseB = getRigidBodyB().getCenterOfMassTransform();
    btVector3 armA = poseA.getBasis() * frameA_.getOrigin();
    btVector3 armB = poseB.getBasis() * frameB_.getOrigin();
    return {armA, armB, (poseB.getOrigin() + armB) - (poseA.getOrigin() + armA)};
}

void SwingTwistConstraint::Measure() {
    btTransform a = getRigidBodyA().getCenterOfMassTransform() * frameA_;
    btTransform b = getRigidBodyB().getCenterOfMassTransform() * frameB_;
    btMatrix3x3 relative = b.getBasis().transpose() * a.getBasis(); // the first frame in the second's
    btVector3 x = relative.getColumn(0);

    // The swing turns the second frame's x onto the first's, about an axis across x; the cone's half
    // angle along that axis is the ellipse's radius there.
    swingExcess_ = 0;
    btVector3 across(0, -x.z(), x.y());
    if (btScalar length = across.length(); length > SIMD_EPSILON) {
        across /= length;
        btScalar y = across.y() / swingY_, z = across.z() / swingZ_;
        swingExcess_ = btAcos(btClamped(x.x(), btScalar(-1), btScalar(1))) - 1 / btSqrt(y * y + z * z);
        swingAxis_ = b.getBasis() * across;
    }

    // What is left of the relative turn once the swing is taken out is the twist, about x.
    btQuaternion turn;
    relative.getRotation(turn);
    btQuaternion twist = shortestArcQuat(btVector3(1, 0, 0), x).inverse() * turn;
    btScalar angle = 2 * btAtan2(twist.x(), twist.w());
    angle = btNormalizeAngle(angle);
    twistExcess_ = std::max(std::fabs(angle) - twist_, btScalar(0));
    twistAxis_ = a.getBasis().getColumn(0) * (angle < 0 ? btScalar(-1) : btScalar(1));
}

void SwingTwistConstraint::getInfo1(btConstraintInfo1* info) {
    Measure();
    info->m_numConstraintRows = 3 + (swingExcess_ > 0 ? 1 : 0) + (twistExcess_ > 0 ? 1 : 0);
    info->nub = 3;
}

// Rows of J·v = c: three that bring the two points together, by the solver's share of the gap a step, then
// the limits passed.
void SwingTwistConstraint::getInfo2(btConstraintInfo2* info) {
    auto [armA, armB, gap] = EndsNow();
    for (int i = 0; i < 3; ++i) {
        int at = i * info->rowskip;
        btVector3 along(0, 0, 0);
        along[i] = 1;
        btVector3 turnA = armA.cross(along), turnB = armB.cross(along);
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[at + k] = along[k];
            info->m_J1angularAxis[at + k] = turnA[k];
            if (info->m_J2linearAxis)
                info->m_J2linearAxis[at + k] = -along[k];
            info->m_J2angularAxis[at + k] = -turnB[k];
        }
        info->m_constraintError[at] = info->fps * info->erp * gap[i];
    }
    int row = 3;
    if (swingExcess_ > 0)
        AddLimitRow(*info, row++, swingAxis_, swingExcess_);
    if (twistExcess_ > 0)
        AddLimitRow(*info, row, twistAxis_, twistExcess_);
}

// The first body may turn back about the axis, never further: a push that only turns it back.
void SwingTwistConstraint::AddLimitRow(btConstraintInfo2& info, int row, const btVector3& axis,
                                       btScalar excess) const {
    int at = row * info.rowskip;
    for (int k = 0; k < 3; ++k) {
        info.m_J1angularAxis[at + k] = -axis[k];
        info.m_J2angularAxis[at + k] = axis[k];
    }
    info.m_constraintError[at] = info.fps * kLimitBias * excess;
    info.m_lowerLimit[at] = 0;
    info.m_upperLimit[at] = SIMD_INFINITY;
}

float SwingTwistConstraint::CloseGap() {
    btRigidBody& a = getRigidBodyA();
    btRigidBody& b = getRigidBodyB();
    Give giveA = GiveOf(a), giveB = GiveOf(b);
    if (giveA.inverseMass + giveB.inverseMass == 0)
        return 0;
    auto [armA, armB, gap] = EndsNow();
    // How far the two points move together for a push at the joint, one way on B and the other on A.
    btMatrix3x3 crossA = CrossOf(armA), crossB = CrossOf(armB);
    btScalar inverseMass = giveA.inverseMass + giveB.inverseMass;
    btMatrix3x3 give = btMatrix3x3(inverseMass, 0, 0, 0, inverseMass, 0, 0, 0, inverseMass) -
                       crossA * giveA.inverseInertia * crossA - crossB * giveB.inverseInertia * crossB;
    btVector3 push = give.inverse() * gap;
    Push(a, giveA, armA, push);
    Push(b, giveB, armB, -push);
    return gap.length();
}

} // namespace platform
