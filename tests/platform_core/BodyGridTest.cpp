// BodyGridTest.cpp: the point and tap queries answer through a grid of the world boxes exactly as a
// test of every box would: boxes moved, scaled or turned with their parents after the grid was
// made are found at their new place in the same frame, removed bodies never come back, depth and
// join order still rank what is found, and boxes across cells or touched on an edge are found.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

#include "EngineFixture.h"
#include "platform/core/Physics.h"
#include "platform/draw/Layer.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// What a test of every box finds at `p`: the boxes holding it, deepest first, and on equal
// depth the one that joined last. `joined` gives each body's place in the order of joining.
std::vector<PhysicsBody*> everyBoxAt(const std::vector<PhysicsBody*>& bodies,
                                     const std::function<uint64_t(PhysicsBody*)>& joined, Vec2 p) {
    struct Hit {
        PhysicsBody* body;
        float depth;
    };
    std::vector<Hit> hits;
    for (PhysicsBody* b : bodies) {
        const Rect box = b->worldBox();
        const float halfW = box.size.width * 0.5f, halfH = box.size.height * 0.5f;
        const float depthX = halfW - std::fabs(p.x - (box.origin.x + halfW));
        const float depthY = halfH - std::fabs(p.y - (box.origin.y + halfH));
        if (depthX >= 0.f && depthY >= 0.f) hits.push_back({b, std::min(depthX, depthY)});
    }
    std::sort(hits.begin(), hits.end(), [&joined](const Hit& l, const Hit& r) {
        return l.depth != r.depth ? l.depth > r.depth : joined(l.body) > joined(r.body);
    });
    std::vector<PhysicsBody*> out;
    for (const Hit& h : hits) out.push_back(h.body);
    return out;
}

bool holds(const Rect& box, Vec2 p) {
    return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y <= box.origin.y + box.size.height;
}

class BodyGridTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene(true);
        world = scene->getPhysicsWorld();
    }
    Node* box(const std::string& name, Vec2 at, Size size, Node* parent = nullptr) {
        auto n = Node::create();
        n->setName(name);
        n->setPosition(at);
        n->setPhysicsBody(PhysicsBody::createBox(size));
        (parent ? parent : scene.get())->addChild(n);
        return n.get();
    }
    Node* group(Vec2 at, Node* parent = nullptr) {
        auto n = Node::create();
        n->setPosition(at);
        (parent ? parent : scene.get())->addChild(n);
        return n.get();
    }
    // Small boxes far from the others, so that the grid's cells are small and the boxes of a
    // test cover several of them.
    void smallBoxesElsewhere(int count, float side = 10.f) {
        for (int i = 0; i < count; ++i) box("far", {-5000.f + 20.f * i, -5000.f}, {side, side});
    }
    std::string hitAt(Vec2 p) const {
        const PhysicsBody* b = world->queryPoint(p);
        return b ? b->getNode()->getName() : "none";
    }
    std::string tapAt(Vec2 p) const {
        const PhysicsBody* b = world->queryTap(*scene, p);
        return b ? b->getNode()->getName() : "none";
    }
    std::vector<std::string> allAt(Vec2 p) const {
        std::vector<std::string> names;
        for (const PhysicsBody* b : world->queryPointAll(p)) names.push_back(b->getNode()->getName());
        return names;
    }
    std::shared_ptr<Scene> scene;
    PhysicsWorld* world = nullptr;
};

struct Change {
    const char* what;
    std::function<void(Node& self, Node& parent, Node& grand)> apply;
    Vec2 inside;   // held by the box after the change (and not before, where the change allows)
    Vec2 outside;  // not held after it (and held before, where the change allows)
};

// The box starts 20 x 20 at (250, 200): (50, 0) in a parent at (200, 200) in a grandparent at the
// origin. Each change comes after a query has filed the box, with no frame in between.
TEST_F(BodyGridTest, ABoxChangedAfterItWasFiledIsFoundAtItsNewPlaceInTheSameFrame) {
    const Change cases[] = {
        {"moved", [](Node& n, Node&, Node&) { n.setPosition(150, 0); }, {350, 200}, {250, 200}},
        {"grown", [](Node& n, Node&, Node&) { n.setScale(4.f); }, {285, 200}, {0, 0}},
        {"shrunk", [](Node& n, Node&, Node&) { n.setScale(0.25f); }, {250, 200}, {255, 200}},
        {"parent moved", [](Node&, Node& p, Node&) { p.setPosition(200, 500); }, {250, 500}, {250, 200}},
        {"parent scaled", [](Node&, Node& p, Node&) { p.setScale(3.f); }, {375, 200}, {250, 200}},
        {"parent turned a quarter clockwise",
         [](Node&, Node& p, Node&) { p.setRotation(90.f); },
         {200, 150},
         {250, 200}},
        {"parent re-anchored",
         [](Node&, Node& p, Node&) {
             p.setContentSize({100, 100});
             p.setAnchorPoint({0.5f, 0.5f});
         },
         {200, 150},
         {255, 205}},
        {"grandparent moved", [](Node&, Node&, Node& g) { g.setPosition(1000, 0); }, {1250, 200}, {250, 200}},
    };
    for (const Change& c : cases) {
        scene->removeAllChildren();
        smallBoxesElsewhere(12);
        Node* grand = group({0, 0});
        Node* parent = group({200, 200}, grand);
        Node* self = box("b", {50, 0}, {20, 20}, parent);
        frames(1);
        ASSERT_EQ(hitAt({250, 200}), "b") << c.what;
        c.apply(*self, *parent, *grand);
        EXPECT_EQ(hitAt(c.inside), "b") << c.what;
        EXPECT_EQ(tapAt(c.inside), "b") << c.what;
        EXPECT_EQ(hitAt(c.outside), "none") << c.what;
        EXPECT_EQ(tapAt(c.outside), "none") << c.what;
    }
}

// Each change is seen, not only the first after the box was filed.
TEST_F(BodyGridTest, ABoxFollowsEveryMoveOfItsParentOneAfterAnother) {
    smallBoxesElsewhere(12);
    Node* parent = group({0, 0});
    box("b", {0, 0}, {10, 10}, parent);
    frames(1);
    Vec2 was{0, 0};
    for (const Vec2 to : {Vec2{100, 0}, Vec2{100, 300}, Vec2{-250, -40}, Vec2{0, 0}}) {
        ASSERT_EQ(hitAt(was), "b");
        parent->setPosition(to);
        EXPECT_EQ(hitAt(to), "b") << to.x << "," << to.y;
        EXPECT_EQ(tapAt(to), "b") << to.x << "," << to.y;
        if (to != was) {
            EXPECT_EQ(hitAt(was), "none") << to.x << "," << to.y;
        }
        was = to;
    }
    // Two moves with no query between them, a step in between, end where the last put it.
    parent->setPosition(400, 400);
    frames(1);
    parent->setPosition(-400, 400);
    EXPECT_EQ(hitAt({-400, 400}), "b");
    EXPECT_EQ(hitAt({400, 400}), "none");
}

struct Leaving {
    const char* how;
    std::function<void(Node& self, Node& parent)> leave;
};

TEST_F(BodyGridTest, ARemovedBodyIsNeverReturned) {
    const Leaving cases[] = {
        {"its node removed", [](Node& n, Node&) { n.removeFromParent(); }},
        {"its body taken off", [](Node& n, Node&) { n.removePhysicsBody(); }},
        {"its parent removed", [](Node&, Node& p) { p.removeFromParent(); }},
        {"its node removed from a hidden parent",
         [](Node& n, Node& p) {
             p.setVisible(false);
             n.removeFromParent();
         }},
    };
    for (const bool moveFirst : {false, true}) {
        for (const Leaving& c : cases) {
            const std::string what = std::string(c.how) + (moveFirst ? " just after a move" : "");
            scene->removeAllChildren();
            smallBoxesElsewhere(12);
            Node* parent = group({100, 100});
            const auto keepParent = parent->shared_from_this();
            Node* self = box("gone", {0, 0}, {30, 30}, parent);
            box("stays", {100, 0}, {30, 30}, parent);
            frames(1);
            ASSERT_EQ(hitAt({100, 100}), "gone") << what;
            if (moveFirst) self->setPosition(5, 5);  // waiting to be filed again when it leaves
            c.leave(*self, *parent);
            // A removed node may be gone from memory already: only names are compared from here.
            EXPECT_EQ(hitAt({100, 100}), "none") << what;
            EXPECT_EQ(hitAt({105, 105}), "none") << what;
            EXPECT_THAT(allAt({105, 105}), ::testing::IsEmpty()) << what;
            EXPECT_EQ(tapAt({105, 105}), "none") << what;
            // The grid keeps answering for the others, and for boxes added later on the same spot.
            box("new", {105, 105}, {30, 30});
            frames(1);
            EXPECT_EQ(hitAt({105, 105}), "new") << what;
            EXPECT_THAT(allAt({105, 105}), ::testing::ElementsAre("new")) << what;
            if (parent->getParent()) {
                EXPECT_EQ(hitAt({200, 100}), "stays") << what;
            }
        }
    }
}

TEST_F(BodyGridTest, DepthThenJoinOrderRankWhatTheGridFinds) {
    smallBoxesElsewhere(20, 6.f);
    // Five equal boxes over several cells; three join in one step, in the order they were added.
    box("first", {40, 40}, {30, 30});
    frames(1);
    box("second", {40, 40}, {30, 30});
    box("third", {40, 40}, {30, 30});
    box("fourth", {40, 40}, {30, 30});
    frames(1);
    Node* fifth = box("fifth", {40, 40}, {30, 30});
    frames(1);
    for (const Vec2 p : {Vec2{40, 40}, Vec2{27, 53}, Vec2{55, 25}}) {
        EXPECT_EQ(hitAt(p), "fifth");
        EXPECT_THAT(allAt(p), ::testing::ElementsAre("fifth", "fourth", "third", "second", "first"));
    }
    fifth->setPosition(400, 40);
    EXPECT_EQ(hitAt({40, 40}), "fourth") << "the last joiner moved away";

    // The deepest wins, not the largest; on equal depth the later joiner.
    box("large", {0, 300}, {100, 100});
    box("small", {45, 300}, {20, 20});
    frames(1);
    EXPECT_EQ(hitAt({45, 300}), "small");  // depth 10 against 5
    EXPECT_EQ(hitAt({20, 300}), "large");
    box("tall", {40, 300}, {20, 40});
    frames(1);
    EXPECT_THAT(allAt({40, 300}), ::testing::ElementsAre("tall", "large", "small"));  // 10, 10, 5
}

// Boxes across cell boundaries, boxes too wide to be filed under each cell, and negative
// coordinates, compared point by point with a test of every box.
TEST_F(BodyGridTest, BoxesAcrossCellsAreFoundWhereverTheyHoldThePoint) {
    smallBoxesElsewhere(30);  // cells about 10 units wide
    std::vector<PhysicsBody*> bodies;
    for (const auto& [at, size] : std::vector<std::pair<Vec2, Size>>{
             {{100.5f, 100.5f}, {35, 15}},  // across four columns and two rows
             {{0, 0}, {20, 20}},            // on the origin, in four cells around it
             {{-33.3f, -71.9f}, {17, 9}},   // in negative cells
             {{0, 200}, {2000, 4}},         // too wide to file under each cell
             {{60, 60}, {0, 0}},            // a box of no size holds its one point
         }) {
        bodies.push_back(box("b", at, size)->getPhysicsBody());
    }
    bodies.back()->getNode()->setName("point");
    frames(1);
    const auto joined = [&bodies](PhysicsBody* b) {
        return static_cast<uint64_t>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
    };
    int found = 0;
    for (float x = -60.f; x <= 140.f; x += 0.7f) {
        for (float y = -90.f; y <= 210.f; y += 0.9f) {
            const auto expected = everyBoxAt(bodies, joined, {x, y});
            ASSERT_EQ(world->queryPointAll({x, y}), expected) << x << "," << y;
            found += !expected.empty();
        }
    }
    EXPECT_GT(found, 1000);
    EXPECT_EQ(hitAt({60, 60}), "point");
    EXPECT_EQ(hitAt({-950, 200}), "b") << "the far end of the wide box";
}

// Points exactly on an edge or a corner, and one representable step either side, give what a test
// of every box gives, for the deepest box and for the tap.
TEST_F(BodyGridTest, PointsOnAnEdgeAreAnsweredAsBefore) {
    smallBoxesElsewhere(30);  // cells 10 units wide
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 12; ++i) {
        const Vec2 at{-90.f + 17.31f * i + 1.f / 3.f, 40.f * (i % 3) - 51.7f};
        bodies.push_back(box("b" + std::to_string(i), at, {7.77f + i, 3.1f * (i % 4 + 1)})->getPhysicsBody());
    }
    // Edges on cell lines, where rounding in the depth test takes in a point just outside, in
    // the cell before.
    bodies.push_back(box("onLines", {30, 300}, {40, 40})->getPhysicsBody());
    bodies.push_back(box("onLinesBelowZero", {10, 400}, {40, 40})->getPhysicsBody());
    frames(1);
    const auto joined = [&bodies](PhysicsBody* b) {
        return static_cast<uint64_t>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
    };
    for (PhysicsBody* body : bodies) {
        const Rect r = body->worldBox();
        const float xs[] = {r.origin.x, r.origin.x + r.size.width, r.origin.x + r.size.width * 0.5f};
        const float ys[] = {r.origin.y, r.origin.y + r.size.height, r.origin.y + r.size.height * 0.5f};
        for (const float x : xs) {
            for (const float y : ys) {
                for (const float dx : {-1.f, 0.f, 1.f}) {
                    for (const float dy : {-1.f, 0.f, 1.f}) {
                        const Vec2 p{dx == 0 ? x : std::nextafter(x, x + dx * 1e3f),
                                     dy == 0 ? y : std::nextafter(y, y + dy * 1e3f)};
                        ASSERT_EQ(world->queryPointAll(p), everyBoxAt(bodies, joined, p)) << p.x << "," << p.y;
                        const bool tapped = world->queryTap(*scene, p) == body;
                        EXPECT_EQ(tapped, holds(r, p)) << body->getNode()->getName() << " " << p.x << "," << p.y;
                    }
                }
            }
        }
    }
}

// The tap keeps its own rules over the grid: draw order, hidden nodes, opaque pages.
TEST_F(BodyGridTest, TapsStillTakeTheFrontMostVisibleBoxAfterMoves) {
    smallBoxesElsewhere(12);
    Node* back = box("back", {0, 0}, {40, 40});
    Node* front = box("front", {300, 0}, {40, 40});
    frames(1);
    ASSERT_EQ(tapAt({0, 0}), "back");
    front->setPosition(0, 0);  // drawn after "back": now over it
    EXPECT_EQ(tapAt({0, 0}), "front");
    EXPECT_EQ(tapAt({300, 0}), "none");
    front->setVisible(false);
    EXPECT_EQ(tapAt({0, 0}), "back");
    auto page = LayerColor::create(Color4B{247, 247, 247, 255}, 100, 100);
    page->setPosition(500, 500);
    scene->addChild(page, 10);
    EXPECT_EQ(tapAt({0, 0}), "back") << "the page lies elsewhere";
    page->setPosition(-50, -50);
    EXPECT_EQ(tapAt({0, 0}), "none") << "the page moved over the box";
    back->setPosition(200, 0);
    EXPECT_EQ(tapAt({200, 0}), "back") << "the box moved out from under the page";
}

// Random moves, scales, turns, removals and additions over many steps, while the number of bodies
// grows past several doublings and shrinks again: every answer is that of a test of every box.
TEST_F(BodyGridTest, RandomChangesNeverMakeTheGridDisagreeWithEveryBox) {
    std::mt19937 random(11);
    auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Node*> groups;
    for (int g = 0; g < 6; ++g) groups.push_back(group({uniform(0, 300), uniform(0, 500)}));
    struct Entry {
        Node* node;
        uint64_t order;
    };
    std::vector<Entry> live;
    uint64_t nextOrder = 0;
    auto add = [&] {
        Node* parent = groups[random() % groups.size()];
        Node* n = box("n", {uniform(-100, 100), uniform(-100, 100)}, {uniform(0, 40), uniform(0, 40)}, parent);
        live.push_back({n, nextOrder++});  // bodies join in the order they were added
    };
    auto check = [&](int round) {
        std::vector<PhysicsBody*> bodies;
        for (const Entry& e : live) bodies.push_back(e.node->getPhysicsBody());
        const auto joined = [&live](PhysicsBody* b) {
            for (const Entry& e : live)
                if (e.node->getPhysicsBody() == b) return e.order;
            return uint64_t{0};
        };
        for (int q = 0; q < 40; ++q) {
            const Vec2 p{uniform(-150, 500), uniform(-150, 700)};
            ASSERT_EQ(world->queryPointAll(p), everyBoxAt(bodies, joined, p)) << "round " << round;
        }
    };
    for (int round = 0; round < 60; ++round) {
        const int adds = round < 30 ? 1 << std::min(round / 5, 6) : 0;
        for (int i = 0; i < adds; ++i) add();
        frames(1);
        check(round);
        for (int i = 0; i < 20 && !live.empty(); ++i) {
            Entry& e = live[random() % live.size()];
            switch (random() % 6) {
                case 0: e.node->setPosition(uniform(-100, 100), uniform(-100, 100)); break;
                case 1: e.node->setScale(uniform(0.2f, 3.f)); break;
                case 2: groups[random() % groups.size()]->setRotation(uniform(0, 360)); break;
                case 3: groups[random() % groups.size()]->setScale(uniform(0.5f, 2.f)); break;
                case 4: groups[random() % groups.size()]->setPosition(uniform(0, 300), uniform(0, 500)); break;
                default: break;
            }
            if (i % 7 == 0) check(round);
        }
        // Removals, some of them right after a move; more of them once the adding stops.
        const size_t removals = round < 30 ? live.size() / 10 : live.size() / 4 + 1;
        for (size_t i = 0; i < removals && !live.empty(); ++i) {
            const size_t at = random() % live.size();
            if (i % 2 == 0) live[at].node->setPosition(uniform(-100, 100), 0);
            live[at].node->removeFromParent();
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        check(round);
    }
}

}  // namespace
}  // namespace platform_core_tests
