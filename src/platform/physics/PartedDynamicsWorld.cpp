#include "platform/physics/PartedDynamicsWorld.h"

namespace platform {

namespace {
bool Pushes(const btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    return a->hasContactResponse() && b->hasContactResponse();
}
} // namespace

PartedDynamicsWorld::PartedDynamicsWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), dispatcher_(dispatcher) {}

// Bullet's own internal step, with the collision detection chosen by the part (and without the tick callbacks
// and the predictive contacts of continuous collision, which the engine does not use).
void PartedDynamicsWorld::internalSingleStepSimulation(btScalar timeStep) {
    if (detection_ == Detection::All) {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
        return;
    }
    predictUnconstraintMotion(timeStep);
    btDispatcherInfo& info = getDispatchInfo();
    info.m_timeStep = timeStep;
    info.m_stepCount = 0;
    Detect();
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = timeStep;
    solveConstraints(getSolverInfo());
    integrateTransforms(timeStep);
    updateActions(timeStep);
    updateActivationState(timeStep);
}

void PartedDynamicsWorld::Detect() {
    switch (detection_) {
    case Detection::SolidsOnly:
        dispatcher_->setNearCallback(&SolidPairs);
        performDiscreteCollisionDetection();
        break;
    case Detection::TriggersOnly:
        dispatcher_->setNearCallback(&TriggerPairs);
        performDiscreteCollisionDetection();
        MoveContacts();
        break;
    case Detection::None:
        MoveContacts();
        break;
    case Detection::All:
        break;
    }
    dispatcher_->setNearCallback(&btCollisionDispatcher::defaultNearCallback);
}

// What a collision algorithm does with its old contacts before it adds new ones: each point follows its two
// bodies, and points that came apart are dropped.
void PartedDynamicsWorld::MoveContacts() {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        manifold.refreshContactPoints(manifold.getBody0()->getWorldTransform(),
                                      manifold.getBody1()->getWorldTransform());
    }
}

void PartedDynamicsWorld::SolidPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    if (Pushes(pair))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PartedDynamicsWorld::TriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
    if (!Pushes(pair))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace platform
