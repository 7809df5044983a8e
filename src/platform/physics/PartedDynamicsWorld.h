#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's world with a choice, for each internal step, of which pairs are
// tested. A step solved in short parts keeps its joints together; the contacts
// need not be found again in each part: the parts between reuse the contacts
// found in the first, moved with their bodies, as one long step would.
class PartedDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    enum class Detection {
        All,          // every pair, as Bullet does
        SolidsOnly,   // the pairs that push; trigger pairs keep what they had
        TriggersOnly, // the trigger pairs; the pushing contacts are only moved
        None,         // no pair is tested; the contacts are only moved
    };

    PartedDynamicsWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                        btConstraintSolver* solver, btCollisionConfiguration* configuration);

    // For the internal steps that follow.
    void SetDetection(Detection detection) { detection_ = detection; }

protected:
    void internalSingleStepSimulation(btScalar timeStep) override;

private:
    void Detect();
    void MoveContacts();
    static void SolidPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
    static void TriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    btCollisionDispatcher* dispatcher_;
    Detection detection_ = Detection::All;
};

} // namespace platform
