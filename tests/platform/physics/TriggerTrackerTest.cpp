/*
 * Places colliders and bodies in a physics world, steps it, and checks which trigger contacts are
 * delivered, to which nodes and in what order. Recorder components on the nodes append a line per
 * contact to one shared journal. A test sets the scene up, calls Step, then compares what Take
 * hands over with a literal list. Vectors compare element by element, so the order of delivery is
 * checked too: where both sides hear, the lists put the collider that entered the world first at
 * the front.
 */
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> journal;

// Notes each trigger contact as "receiving node<-other collider's node".
class TriggerRecorder : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // Written before the callback runs, because the callback may destroy either node and the
        // names are read from them.
        journal.push_back(GetNode().Name() + "<-" + other.GetNode().Name());
        // Left empty by most tests; calling an empty std::function would throw.
        if (onContact)
            onContact(*this, other);
    }
    // What the first contact does besides being noted.
    std::function<void(TriggerRecorder&, Collider&)> onContact;
};

} // namespace

SR_REFLECT(TriggerRecorder) {}

namespace {

using Journal = std::vector<std::string>;

class TriggerTrackerTest : public testing_support::PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The journal is global and outlives a test, so lines nobody took would otherwise turn up
        // in the next test's first comparison.
        journal.clear();
    }
    // Hands back the node it was given, so it can wrap Make in one expression.
    Node* Recorded(Node* n) {
        n->AddComponent<TriggerRecorder>();
        return n;
    }
    // Empties the journal as it returns it, so each comparison sees just the contacts since the
    // last one.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(TriggerTrackerTest, AKinematicBodyEntersOncePerNewOverlap) {
    Node* zone = Recorded(Make("zone", {0, 0, 0}));
    // Half widths are 1 for the zone and 0.5 for the mover, so along x they overlap while the
    // mover is nearer than 1.5: 0.5, 0.2, 0 and -0.5 are inside, 5 and -5 outside.
    Box(zone, {2, 2, 2}, true);
    Node* mover = Recorded(Make("mover", {-5, 0, 0}));
    Box(mover, {1, 1, 1});
    Body(mover, 1, true);
    // x is captured by value because the returned lambda runs in the loop below, after the call to
    // moveTo has ended.
    auto moveTo = [&](float x) { return [&, x] { mover->GetTransform().SetPosition({x, 0, 0}); }; };
    struct StepCase {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // The steps build on each other: each starts from the position and active state the one before
    // left, so they can't be reordered or removed singly.
    const StepCase steps[] = {
        {"outside", [] {}, {}},
        {"enters", moveTo(0.5f), {"zone<-mover", "mover<-zone"}},
        {"stays inside", moveTo(0.2f), {}},
        {"still inside", [] {}, {}},
        {"leaves", moveTo(5), {}},
        {"enters again", moveTo(0), {"zone<-mover", "mover<-zone"}},
        {"deactivated inside", [&] { mover->SetActive(false); }, {}},
        {"inactive inside", [] {}, {}},
        {"activated inside: a new overlap", [&] { mover->SetActive(true); }, {"zone<-mover", "mover<-zone"}},
        {"out and back between two steps: still a new overlap",
         [&] {
             // At the next step the mover stands exactly where it stood at the last one, so
             // comparing positions alone would show no change.
             mover->SetActive(false);
             mover->SetActive(true);
         },
         {"zone<-mover", "mover<-zone"}},
        {"trigger deactivated", [&] { zone->SetActive(false); }, {}},
        {"mover moves while the trigger is out", moveTo(-0.5f), {}},
    };
    for (const StepCase& s : steps) {
        s.act();
        Step();
        EXPECT_EQ(Take(), s.expected) << "step: " << s.what;
    }
}

TEST_F(TriggerTrackerTest, ContactsReachTheBodysNodeAndNeedABody) {
    Node* zone = Recorded(Make("zone", {0, 0, 0}));
    Box(zone, {2, 2, 2}, true);
    // A body whose collider sits on a child node: that node and the body's both hear.
    Node* hand = Recorded(Make("hand", {0, 5, 0}));
    Body(hand, 1, true);
    Node* tip = Recorded(Make("tip", {0, 5, 0}, hand));
    Box(tip, {0.5f, 0.5f, 0.5f}, true);
    // A static collider passing through the trigger is not a contact.
    Node* wall = Recorded(Make("wall", {0, 10, 0}));
    // The wall gets no body. It ends up overlapping both the zone and the tip, but just the tip
    // belongs to a body, so "zone<-wall" is absent from the list below while the wall and tip pair
    // is present.
    Box(wall, {1, 1, 1});
    Step();
    hand->GetTransform().SetPosition({0, 0, 0});
    wall->GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(),
              (Journal{"zone<-tip", "tip<-zone", "hand<-zone", "tip<-wall", "hand<-wall", "wall<-tip"}));
}

TEST_F(TriggerTrackerTest, ACollidersMadeAtRunTimeTakePartFromTheNextStep) {
    Node* hand = Recorded(Make("hand", {3, 0, 0}));
    Box(hand, {0.5f, 0.5f, 0.5f}, true);
    Body(hand, 1, true);
    Step();
    // Built as a laser beam's box is: made at the origin, parented, sized, then placed.
    Node* beam = Make("beam", {0, 0, 0});
    Node* line = Recorded(World::CreateNode("LineCollider"));
    BoxCollider* box = line->AddComponent<BoxCollider>();
    box->isTrigger = true;
    line->SetLayer(8);
    line->SetParent(beam, true);
    box->size = {8, 0.2f, 1};
    // Eight wide about x = 2, the box spans -2 to 6 and covers the hand, which spans 2.75 to 3.25.
    line->GetTransform().SetPosition({2, 0, 0});
    EXPECT_EQ(Take(), Journal{});
    Step();
    EXPECT_EQ(Take(), (Journal{"hand<-LineCollider", "LineCollider<-hand"}));
}

TEST_F(TriggerTrackerTest, PairsWhoseCollidersLeftDuringDispatchAreDropped) {
    struct Case {
        const char* what;
        std::function<void(TriggerRecorder&, Collider&)> onContact;
        Journal expected;
    };
    // Both a and b overlap the zone in the same step, so several notifications are pending when
    // the first callback runs. In the last case a is gone before "a<-zone" is due, and b likewise
    // after "zone<-b".
    const Case cases[] = {
        // The first pair takes the zone away: nobody else hears of it.
        {"zone deactivates itself",
         [](TriggerRecorder& r, Collider&) { r.GetNode().SetActive(false); },
         {"zone<-a"}},
        {"zone destroys itself",
         [](TriggerRecorder& r, Collider&) { World::Destroy(r.GetNode()); },
         {"zone<-a"}},
        // A collected star: the other side is gone, the zone's later pairs still count.
        {"zone destroys what enters",
         [](TriggerRecorder&, Collider& other) { World::Destroy(other.GetNode()); },
         {"zone<-a", "zone<-b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* zone = Recorded(Make("zone", {0, 0, 0}));
        zone->GetComponent<TriggerRecorder>()->onContact = c.onContact;
        Box(zone, {2, 2, 2}, true);
        // Handles rather than raw pointers: a callback may already have destroyed a node, and the
        // cleanup must tell which ones are left.
        std::vector<Handle<Node>> made{zone};
        for (const char* name : {"a", "b"}) {
            Node* n = Recorded(Make(name, {0, 0, 0}));
            Box(n, {0.5f, 0.5f, 0.5f});
            Body(n, 1, true);
            made.push_back(n);
        }
        Step();
        EXPECT_EQ(Take(), c.expected);
        for (const Handle<Node>& n : made)
            if (n)
                World::Destroy(*n);
        Step();
    }
}

// A trigger and a body of two parts, one part brought to a centimetre short of the trigger's surface, or a
// centimetre into it: only the overlap is a contact, and it names the part that touched, whichever of the
// two entered the world first.
TEST_F(TriggerTrackerTest, ShapesTouchAtTheirSurfacesAndThePartThatTouchedIsNamed) {
    auto sphere = [](Node* n, float radius) {
        auto* s = n->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    };
    struct Case {
        const char* what;
        std::function<Collider*(Node*)> zone, part;
        float zoneHalf, partHalf; // half widths along the approach
        glm::vec3 approach;
    };
    const glm::vec3 x{1, 0, 0};
    // On the diagonal with a gap of 0.01 the centres are 0.81 apart, about 0.573 on each axis.
    // That is under the 0.8 at which the bounds part, so a test of bounds alone would report a
    // contact.
    const Case cases[] = {
        {"two spheres", [&](Node* n) { return sphere(n, 0.5f); }, [&](Node* n) { return sphere(n, 0.3f); },
         0.5f, 0.3f, x},
        // Bounds overlap on the diagonal while the spheres are apart.
        {"two spheres on the diagonal", [&](Node* n) { return sphere(n, 0.5f); },
         [&](Node* n) { return sphere(n, 0.3f); }, 0.5f, 0.3f, glm::normalize(glm::vec3(1, 1, 0))},
        {"a box and a capsule",
         [&](Node* n) {
             return Box(n, {1, 1, 1});
         },
         [](Node* n) {
             auto* c = n->AddComponent<CapsuleCollider>();
             c->radius = 0.2f;
             c->height = 1;
             return c;
         },
         0.5f, 0.2f, x},
        {"a sphere and a box", [&](Node* n) { return sphere(n, 0.5f); },
         [&](Node* n) {
             return Box(n, {0.4f, 0.4f, 0.4f});
         },
         0.5f, 0.2f, x},
    };
    for (const Case& c : cases)
        for (bool bodyFirst : {false, true})
            for (float gap : {0.01f, -0.01f}) {
                SCOPED_TRACE(std::string(c.what) + (bodyFirst ? ", the body first" : ", the trigger first") +
                             (gap > 0 ? ", apart" : ", overlapping"));
                // A lambda, so that the same zone can be made either before or after the body.
                auto makeZone = [&] {
                    Node* zone = Recorded(Make("zone", {0, 0, 0}));
                    c.zone(zone)->isTrigger = true;
                    return zone;
                };
                Node* zone = bodyFirst ? nullptr : makeZone();
                Node* body = Make("body", {10, 0, 0});
                Body(body, 1, true);
                // The parts carry recorders but the body's node does not, so the lists hold no
                // line for "body". The far part's recorder would show if the wrong part were
                // named.
                c.part(Recorded(Make("near", {9, 0, 0}, body)));
                c.part(Recorded(Make("far", {11, 0, 0}, body)));
                if (bodyFirst) {
                    Step(); // the body's object made a step before the trigger's
                    zone = makeZone();
                }
                // Runs with the parts still far off, so both sides are in the world before the
                // approach and their order of entry is settled.
                Step();
                // The near part sits 1 m before the body's node, against the approach.
                body->GetTransform().SetPosition(c.approach * (c.zoneHalf + c.partHalf + gap) +
                                                 glm::vec3(1, 0, 0));
                Step();
                Journal entered =
                    bodyFirst ? Journal{"near<-zone", "zone<-near"} : Journal{"zone<-near", "near<-zone"};
                Journal expected = gap > 0 ? Journal{} : entered;
                EXPECT_EQ(Take(), expected);
                World::Destroy(*zone);
                World::Destroy(*body);
                // Lets the world step once without these nodes before the next combination builds
                // the same scene.
                Step();
            }
}

TEST_F(TriggerTrackerTest, ABodyMadeATriggerFallsThroughTheFloor) {
    Node* floor = Recorded(Make("floor", {0, -0.5f, 0}));
    // One unit high and centred at -0.5, the floor has its top at y = 0, so the star of half
    // height 0.25 rests with its centre at 0.25.
    Box(floor, {20, 1, 20});
    Node* star = Recorded(Make("star", {0, 0.25f, 0}));
    BoxCollider* box = Box(star, {0.5f, 0.5f, 0.5f});
    Body(star, 1);
    Step(25);
    EXPECT_NEAR(star->GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_EQ(Take(), Journal{});
    // Changed on a collider already in use and resting on the floor; the switch has to take effect
    // without rebuilding the node.
    box->isTrigger = true;
    Step(25);
    // Below the floor's mid-height, which a star still held up at 0.25 could not reach.
    EXPECT_LT(star->GetTransform().Position().y, -0.5f);
    // One line for each side over all 25 steps: the fall through the floor counts as a single
    // entry.
    EXPECT_EQ(Take(), (Journal{"floor<-star", "star<-floor"}));
}

} // namespace
