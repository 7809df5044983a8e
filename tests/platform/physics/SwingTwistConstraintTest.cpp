#include "platform/physics/SwingTwistConstraint.h"

#include <gtest/gtest.h>
#include <memory>

using platform::SwingTwistConstraint;

namespace {

// A bare Bullet world without gravity: a ball of 1 kg joined at its centre to the world's fixed body, at the
// origin, its joint's frames the bodies' own.
class Rig {
public:
    Rig() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(btVector3(0, 0, 0));
    }
    ~Rig() {
        if (joint_)
            world_.removeConstraint(joint_.get());
        if (ball_)
            world_.removeRigidBody(ball_.get());
    }

    btRigidBody& Ball(const btTransform& pose, btScalar swingY, btScalar swingZ, btScalar twist) {
        btVector3 inertia;
        shape_.calculateLocalInertia(1, inertia);
        ball_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape_, inertia));
        ball_->setWorldTransform(pose);
        ball_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(ball_.get());
        joint_ =
            std::make_unique<SwingTwistConstraint>(*ball_, btTypedConstraint::getFixedBody(),
                                                   btTransform::getIdentity(), btTransform::getIdentity());
        joint_->SetLimits(swingY, swingZ, twist);
        world_.addConstraint(joint_.get());
        return *ball_;
    }
    void Step() { world_.stepSimulation(0.02f, 0, 0.02f); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btSphereShape shape_{0.1f};
    std::unique_ptr<btRigidBody> ball_;
    std::unique_ptr<SwingTwistConstraint> joint_;
};

TEST(SwingTwistConstraintTest, TheJointsPointsCloseByTheSolversShareOfTheGapAStep) {
    Rig rig;
    btRigidBody& ball = rig.Ball(btTransform(btQuaternion::getIdentity(), btVector3(0.1f, 0, 0)), 1, 1, 1);
    rig.Step();
    // Bullet's error reduction takes 0.2 of the gap a step.
    EXPECT_NEAR(ball.getWorldTransform().getOrigin().x(), 0.08f, 0.002f);
    EXPECT_NEAR(ball.getWorldTransform().getOrigin().length(), 0.08f, 0.002f);
}

// Turned past a limit and let go at rest, the ball turns back 0.3 of the way past the limit in one step;
// within the limits it stays as it is.
TEST(SwingTwistConstraintTest, APassedLimitIsTakenBackAStepAndOnlyAPassedOne) {
    struct Case {
        const char* what;
        btVector3 axis;
        btScalar degrees;
        btScalar expected; // degrees after the step
    };
    // Limits: 45 degrees of swing about y, 30 about z, 20 of twist about x.
    const Case cases[] = {
        {"swung about z past its 30", {0, 0, 1}, 60, 51},
        {"swung about y past its 45", {0, 1, 0}, 60, 55.5f},
        {"swung about y within its 45", {0, 1, 0}, 40, 40},
        {"twisted past its 20", {1, 0, 0}, 50, 41},
        {"twisted the other way past its 20", {-1, 0, 0}, 50, 41},
        {"twisted within its 20", {1, 0, 0}, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        btRigidBody& ball = rig.Ball(btTransform(btQuaternion(c.axis, btRadians(c.degrees))), btRadians(45),
                                     btRadians(30), btRadians(20));
        rig.Step();
        btQuaternion turn = ball.getWorldTransform().getRotation();
        EXPECT_NEAR(btDegrees(turn.getAngle()), c.expected, 0.5f);
        EXPECT_GT(turn.getAxis().dot(c.axis), 0.999f);
    }
}

} // namespace
