/*
 * Bakes a navigation mesh from box colliders and checks both the static queries on it and the
 * agents that walk it. The fixture creates the engine, lays out the boxes and builds the mesh
 * before a test body starts, as the build reads the colliders that exist by then. A simulated
 * clock gives 60 equal frames a second, so walking time is a number of frames. Agents get a few
 * frames to settle on the mesh before they are sent anywhere.
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// Agents stand on the mesh, which lies up to a cell's height above the floor it was built from.
float Across(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Adds up the legs between neighbouring corners; starting at 1 makes an empty or one-corner path 0
// long.
float PathLength(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

// A 30 x 30 floor with a wall across the middle that leaves a gap at x > 10, and a raised island
// in a corner that no ramp reaches.
struct NavigationTest : testing::Test {
    NavigationTest() : engine(std::make_unique<SimulatedClock>(1.0 / 60)) {
        // Boxes are centred on their positions. The floor's top is at y = 0 and it ends at x = 15;
        // the wall covers x from -15 to 9 and z from -0.5 to 0.5; the island's top is at y = 3.
        Box({0, -0.5f, 0}, {30, 1, 30});
        Box({-3, 1, 0}, {24, 2, 1});
        Box({-12, 1.5f, -12}, {5, 3, 5});
        EXPECT_TRUE(NavMesh::BuildFromPhysics());
    }
    void Box(Vec3 position, Vec3 size) {
        auto o = Object::Create("box");
        o->transform().SetPosition(position);
        o->AddWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
    }
    NavMeshAgent& Agent(Vec3 at, float speed = 4) {
        auto o = Object::Create("agent");
        o->transform().SetPosition(at);
        return o->AddWith<NavMeshAgent>([&](NavMeshAgent& a) {
            a.speed = speed;
            a.acceleration = 20;
            a.radius = 0.4f;
        });
    }
    // Runs whole frames and drops any fraction: 0.1 s is 6 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame();
    }
    Engine engine;
};

TEST_F(NavigationTest, SamplesTheNearestWalkablePointWithinReach) {
    EXPECT_GT(NavMesh::polygonCount(), 0);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 3, 5}, hit, 10));
    EXPECT_NEAR(hit.position.y, 0, 0.25f) << "down on the floor";
    EXPECT_NEAR(hit.position.x, 5, 0.01f);
    EXPECT_NEAR(hit.distance, 3, 0.25f);
    // The same point lies 3 above the floor, so a reach of 2 finds nothing where 10 did.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 3, 5}, hit, 2)) << "too far above it";
    EXPECT_FALSE(NavMesh::SamplePosition({60, 0, 0}, hit, 10)) << "beyond the floor";
    ASSERT_TRUE(NavMesh::SamplePosition({-3, 0, 0}, hit, 5)) << "inside the wall: beside it";
    // The nearest ground may be on either side of the wall, hence the absolute value.
    EXPECT_GT(std::abs(hit.position.z), 0.5f + 0.3f) << "kept an agent's radius from the wall";
}

TEST_F(NavigationTest, PathsGoAroundWallsAndStopShortOfWhatCannotBeReached) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    // The wall's end is 14 across and about 4.5 along from the start, so each half is near 14.7
    // long and the whole about 29. A straight line through the wall would be 10.
    EXPECT_GT(PathLength(path.corners), 2 * 13.0f) << "round the end of the wall at x = 9";
    for (Vec3 c : path.corners) EXPECT_FALSE(c.x < 9 && std::abs(c.z) < 0.5f) << "no corner in the wall";

    // An unreachable goal still counts as success: the call returns true and the path ends down on
    // the floor, with only the status telling the difference.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 5}, {-12, 3, -12}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "the island has no way up";
    EXPECT_LT(path.corners.back().y, 0.5f);

    // The path object is reused, so this also shows that a failed call empties the corners left by
    // the previous one.
    EXPECT_FALSE(NavMesh::CalculatePath({100, 0, 0}, {5, 0, 5}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, RaysAlongTheMeshStopAtItsEdges) {
    NavMeshHit hit;
    // True means that the ray was blocked. It stops near z = -0.9: the wall's face at -0.5 less an
    // agent's radius of 0.4.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, -5}, {-5, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, -0.5f - 0.4f, 0.35f) << "stopped in front of the wall";
    EXPECT_GT(std::abs(hit.normal.z), 0.9f);
    EXPECT_FALSE(NavMesh::Raycast({12, 0, -5}, {12, 0, 5}, hit)) << "through the gap";
    // With nothing in the way the hit still holds the ray's end.
    EXPECT_NEAR(hit.position.z, 5, 1e-4f);
}

TEST_F(NavigationTest, BadTrianglesAreRefusedAndEmptyGroundBuildsNothing) {
    // Two indices make no whole triangle; in the next call the indices 1 and 2 point past the
    // single vertex.
    EXPECT_THROW(NavMesh::BuildFromTriangles({{0, 0, 0}}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(NavMesh::BuildFromTriangles({{0, 0, 0}}, {0, 1, 2}), std::invalid_argument);
    EXPECT_TRUE(NavMesh::exists()) << "a refused build keeps the old mesh";
    // A wall alone has nothing to walk on.
    EXPECT_FALSE(NavMesh::BuildFromTriangles({{0, 0, 0}, {0, 3, 0}, {0, 3, 3}}, {0, 1, 2}));
    // Unlike a refused build, one that runs and finds no ground does drop the old mesh.
    EXPECT_FALSE(NavMesh::exists());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
}

TEST_F(NavigationTest, AnAgentWalksItsPathAndHaltsAtTheStoppingDistance) {
    auto& agent = Agent({-5, 0, -5});
    Run(0.1f);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending()) << "planned at once";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    float planned = agent.remainingDistance();
    EXPECT_GT(planned, 26);

    Run(2);
    // At acceleration 20 full speed takes 0.2 s, so two seconds cover about 7.6 units, over the 6
    // asked for.
    EXPECT_LT(agent.remainingDistance(), planned - 6);
    EXPECT_NEAR(glm::length(agent.velocity()), 4, 0.5f);
    EXPECT_NEAR(Distance(agent.transform().position(), agent.nextPosition()), 0, 1e-4f) << "the transform follows";
    Vec3 heading = agent.transform().forward();
    EXPECT_GT(glm::dot(heading, Normalized(agent.velocity())), 0.8f) << "turned towards where it walks";

    agent.stoppingDistance = 3;
    // Eight seconds at speed 4 would cover 32, more than is left, so it is the stopping distance
    // that halts the agent and not the time.
    Run(8);
    EXPECT_NEAR(agent.remainingDistance(), 3, 0.6f);
    EXPECT_LT(glm::length(agent.velocity()), 0.1f);
    EXPECT_TRUE(agent.hasPath()) << "halting keeps the path";

    // No new destination is set: the kept path alone takes the agent the last 3 units.
    agent.stoppingDistance = 0;
    Run(3);
    EXPECT_LT(Across(agent.transform().position(), Vec3(-5, 0, 5)), 0.3f);
    EXPECT_LT(agent.remainingDistance(), 0.3f);

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST_F(NavigationTest, StoppingWarpingAndTimeScaleZeroHoldTheAgent) {
    auto& agent = Agent({-5, 0, -5});
    Run(0.1f);
    ASSERT_TRUE(agent.SetDestination({10, 0, -5}));
    // Stopping after the destination is set keeps the errand; clearing the flag below lets it go
    // on.
    agent.SetIsStopped(true);
    Run(1);
    EXPECT_LT(Across(agent.transform().position(), Vec3(-5, 0, -5)), 0.05f);
    agent.SetIsStopped(false);
    // Frames still run at scale zero but bring no game time. The scale is static, so it has to go
    // back to 1 before the walk can be checked.
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_LT(Across(agent.transform().position(), Vec3(-5, 0, -5)), 0.05f);
    Time::SetTimeScale(1);
    Run(1);
    EXPECT_GT(agent.transform().position().x, -3);

    EXPECT_TRUE(agent.Warp({5, 0, 8}));
    EXPECT_FALSE(agent.hasPath()) << "a warp drops the path";
    EXPECT_NEAR(agent.transform().position().x, 5, 1e-3f);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));

    // Placed by hand, the agent carries on from there.
    agent.transform().SetPosition({8, 0, 8});
    ASSERT_TRUE(agent.SetDestination({8, 0, 12}));
    Run(2);
    EXPECT_NEAR(agent.transform().position().x, 8, 0.1f);
    EXPECT_NEAR(agent.transform().position().z, 12, 0.3f);

    // Far off the 30 x 30 floor, so the agent finds no mesh to stand on and refuses a destination,
    // even one that is itself within the floor.
    auto& lost = Agent({100, 0, 100});
    Run(0.1f);
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, AgentsCrossingPathsKeepOutOfEachOther) {
    // Head on along one line, 6 apart and closing at 6 a second, so they meet after about a
    // second. The 240 frames below give them 4 s to pass and arrive.
    auto& a = Agent({2, 0, 5}, 3);
    auto& b = Agent({8, 0, 5}, 3);
    Run(0.1f);
    ASSERT_TRUE(a.SetDestination({8, 0, 5}));
    ASSERT_TRUE(b.SetDestination({2, 0, 5}));
    float closest = 100;
    for (int i = 0; i < 240; ++i) {
        engine.Frame();
        // Measured each frame: the gap shrinks by at most about 0.1 a frame, so agents walking
        // through each other would show up as a distance close to 0. The limit of 0.6 allows a
        // slight overlap of the 0.8 that two radii make.
        closest = std::min(closest, Distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.6f) << "two radii of 0.4 pass without running through each other";
    EXPECT_LT(a.remainingDistance(), 0.5f);
    EXPECT_LT(b.remainingDistance(), 0.5f);
}

TEST_F(NavigationTest, ARebuiltMeshKeepsItsAgentsAndTheirErrands) {
    auto& agent = Agent({-5, 0, -5});
    Run(0.1f);
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    Run(0.5f);
    // Rebuilt in mid-walk, and checked with no frame in between: the agent has to be on the new
    // mesh when the build returns, not at its next update.
    ASSERT_TRUE(NavMesh::BuildFromPhysics());
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    Run(4);
    EXPECT_LT(Across(agent.transform().position(), Vec3(5, 0, -5)), 0.3f);
}

}  // namespace
}  // namespace fv
