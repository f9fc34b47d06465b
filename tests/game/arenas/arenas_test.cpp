// The online arenas as a match uses them: what a map scene finds in each by name, and what a player
// meets there. Spawns stand free on the ground, out of sight of the other side's, fenced in.
#include "engine/content/map.h"
#include "engine/physics/physics.h"
#include "engine/render/label.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/localization.h"
#include "game/economy/social/facebook_manager.h"
#include "game/lobby/countries.h"
#include "game/match/dressing/dressing.h"
#include "game/match/dressing/scene_dressing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace fv {
namespace {

const std::string kData = FRONTVEIL_BUILD_DATA_DIR;
// Names of map files without folder or ending. An arena added here goes through all the
// parameterised tests below and also joins the search for ladders, water and a floor weapon.
const char* const kArenas[] = {"ice_town", "rust_harbour", "dust_outpost", "foundry", "timber_camp"};

// Builds the arena named by the test parameter afresh for each test and finds its markers by name
// or by team.
class ArenasTest : public ::testing::TestWithParam<const char*> {
protected:
    // Members are destroyed in reverse order, so the engine, declared first, outlives the library
    // and the loaded map.
    Engine engine{std::make_unique<SimulatedClock>()};
    content::ModelLibrary library{kData + "/models"};
    content::LoadedMap loaded;

    void SetUp() override {
        auto map = content::LoadMap(kData + "/maps/" + GetParam() + ".json", library);
        loaded = content::BuildMap(map, library, nullptr);
        // The tests send physics queries before any frame has run, so the colliders' places are
        // brought up to date here by hand.
        Physics::SyncTransforms();
    }
    // Gives the first marker of that name, or null. The pointer leads into the loaded map's own
    // list, so it is good only while that list is unchanged.
    const content::Marker* Find(const std::string& name) const {
        for (auto& m : loaded.markers)
            if (m.name == name) return &m;
        return nullptr;
    }
    // Keeps the order of the map file's markers, which the numbering check relies on.
    std::vector<const content::Marker*> Spawns(const std::string& team) const {
        std::vector<const content::Marker*> out;
        for (auto& m : loaded.markers)
            if (m.kind == "spawn" && m.team == team) out.push_back(&m);
        return out;
    }
};

TEST_P(ArenasTest, HasWhatAMapSceneLooksUpByName) {
    for (const char* name : {"WelcomeCamera", "Preview"}) {
        // This has to be an ASSERT, as the next line follows the pointer.
        ASSERT_TRUE(Find(name)) << name;
        EXPECT_EQ(Find(name)->kind, "camera") << name;
    }
    for (const char* name : {"GhostSpawner", "AmmoSpot0", "AmmoSpot1", "AdBoard0"}) EXPECT_TRUE(Find(name)) << name;
    for (const char* team : {"A", "B"}) {
        auto spawns = Spawns(team);
        EXPECT_GE(spawns.size(), 6u) << team;
        for (size_t i = 0; i < spawns.size(); ++i)
            EXPECT_EQ(spawns[i]->name, std::string("Spawn") + team + std::to_string(i)) << "numbered in order";
    }
}

TEST_P(ArenasTest, EverythingSolidHasASurfaceAndEveryBoardIsAnAdBoard) {
    const std::set<std::string> surfaces = {"Tas", "Wood", "Metal", "Reklam"};
    // A collider with a surface not in this set fails, an empty one included; the message names
    // its source in the map.
    for (auto& c : loaded.colliders) EXPECT_TRUE(surfaces.count(c.surface)) << c.source << ": \"" << c.surface << "\"";
    int boards = 0;
    for (auto& m : loaded.markers) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        if (m.name.rfind("AdBoard", 0) != 0) continue;
        ++boards;
        bool tagged = false;
        // The sphere is just 5 cm in radius, so the marker has to lie on the board's collider or
        // almost touch it. One tagged collider among those found is enough.
        for (auto& c : Physics::OverlapSphere(m.at, 0.05f)) tagged |= c->gameObject().tag() == "Reklam";
        EXPECT_TRUE(tagged) << m.name << " is not on a collider tagged \"Reklam\"";
    }
    EXPECT_GE(boards, 1);
}

TEST_P(ArenasTest, SpawnsStandFreeOnTheGroundOutOfSightOfTheOtherSide) {
    auto a = Spawns("A"), b = Spawns("B");
    for (auto* side : {&a, &b}) {
        for (auto* s : *side) {
            // The two spheres stand for a soldier's body: they span 0.1 to 0.9 m and 1.0 to 1.8 m
            // above the marker. The gap of 0.1 m at the bottom keeps level ground from counting as
            // an obstacle.
            EXPECT_FALSE(Physics::CheckSphere(s->at + Vec3{0, 0.5f, 0}, 0.4f)) << s->name << ": inside something";
            EXPECT_FALSE(Physics::CheckSphere(s->at + Vec3{0, 1.4f, 0}, 0.4f)) << s->name << ": inside something";
            RaycastHit ground;
            // The ray starts 0.3 m up, so that it begins above the ground even when the marker
            // lies exactly on it. A distance below 0.5 then means the ground is less than 0.2 m
            // under the marker.
            ASSERT_TRUE(Physics::Raycast(s->at + Vec3{0, 0.3f, 0}, {0, -1, 0}, ground, 1)) << s->name << ": no ground";
            EXPECT_LT(ground.distance, 0.5f) << s->name << ": floats above the ground";
        }
    }
    const Vec3 eye{0, 1.6f, 0};
    // Linecast is true when something stands between the two points, so each pair of opposing
    // spawns needs cover at eye height.
    for (auto* s : a)
        for (auto* t : b) EXPECT_TRUE(Physics::Linecast(s->at + eye, t->at + eye)) << s->name << " sees " << t->name;
}

TEST_P(ArenasTest, EverySpawnFacesIntoTheArenaWithRoomToStand) {
    // A soldier who appears looks down an open lane toward the fight, not at a wall a stride away,
    // and no wall fills one side of the view. The spawns of a side stand near one end, so the other
    // side's spawns lie ahead of each one; two of a side never stand where soldiers would overlap.
    constexpr float kOpenAhead = 10, kOpenAside = 3;
    for (const char* team : {"A", "B"}) {
        Vec3 enemy{0};
        auto mine = Spawns(team), others = Spawns(std::string(team) == "A" ? "B" : "A");
        // Adds up to the mean position of the other side's spawns. With no spawns the loop does
        // not run, so nothing is divided by zero.
        for (auto* o : others) enemy += o->at / static_cast<float>(others.size());
        for (auto* s : mine) {
            Vec3 eye = s->at + Vec3{0, 1.6f, 0};
            // Measures the free distance from the eye at an angle off the spawn's heading, turning
            // the forward axis +Z about the vertical. A ray that hits nothing counts as 200 m, the
            // length of the ray.
            auto open = [&](float degrees) {
                RaycastHit hit;
                Vec3 along = Euler(s->turn + Vec3{0, degrees, 0}) * Vec3{0, 0, 1};
                return Physics::Raycast(eye, along, hit, 200) ? hit.distance : 200.0f;
            };
            EXPECT_GE(open(0), kOpenAhead) << s->name << ": a wall " << open(0) << " m ahead";
            for (float side : {-25.0f, 25.0f})
                EXPECT_GE(open(side), kOpenAside) << s->name << ": a wall " << open(side) << " m off " << side;
            Vec3 toEnemy = enemy - s->at;
            // Height is dropped so that a spawn on higher or lower ground is judged by its heading
            // alone.
            toEnemy.y = 0;
            Vec3 ahead = Euler(s->turn) * Vec3{0, 0, 1};
            // Both vectors have length one, so 0.3 allows the heading to be up to about 72 degrees
            // off the middle of the other side's spawns.
            EXPECT_GT(glm::dot(glm::normalize(toEnemy), ahead), 0.3f) << s->name << ": faces away from the fight";
            for (auto* t : mine)
                if (t != s) EXPECT_GE(glm::distance(s->at, t->at), 1.2f) << s->name << " and " << t->name;
        }
    }
}

TEST_P(ArenasTest, NoWayOutOfTheFence) {
    // From every spawn and from the centre, at walking, jumping and platform height, all round.
    std::vector<Vec3> from = {{0, 0, 0}};
    for (auto& m : loaded.markers)
        if (m.kind == "spawn") from.push_back(m.at);
    for (Vec3 origin : from) {
        for (float height : {0.5f, 2.0f, 5.0f}) {
            for (int i = 0; i < 32; ++i) {
                // The 32 steps are 11.25 degrees apart; step 0 looks along +Z and step 8, a
                // quarter turn, along +X.
                float angle = static_cast<float>(i) * 6.2831853f / 32;
                Vec3 start = origin + Vec3{0, height, 0}, direction{std::sin(angle), 0, std::cos(angle)};
                if (Physics::CheckSphere(start, 0.05f)) continue;  // inside the landmark: not a place to stand
                // Something solid must stop the ray within 120 m; a ray that meets nothing has
                // found a gap in the fence.
                EXPECT_TRUE(Physics::Raycast(start, direction, 120))
                    << "open to the outside from " << origin.x << "," << origin.z << " at " << height << " m";
            }
        }
    }
}

TEST_P(ArenasTest, TwoFlagsFlyTheSavedCountryAndEveryLampGlows) {
    // Before the poles stand, nothing of the map is where they will.
    for (auto& m : loaded.markers)
        if (m.name.rfind("Flag", 0) == 0)
            for (float height : {0.5f, 3.0f, 6.0f})
                EXPECT_FALSE(Physics::CheckSphere(m.at + Vec3{0, height, 0}, 0.2f)) << m.name << " at " << height;
    lobby::Countries::All(kData);
    // The objects are the children of the map's "Markers" node, taken in order, so that object i
    // belongs to marker i when both lists go to DressArena.
    std::vector<Ref<Transform>> objects;
    for (Transform* child : loaded.root->transform().children())
        if (child->gameObject().name() == "Markers")
            for (int i = 0; i < child->childCount(); ++i) objects.emplace_back(&child->GetChild(i));
    DressArena(loaded.markers, objects);
    engine.Frame();
    ASSERT_TRUE(FlagSystem::Static);
    EXPECT_EQ(FlagSystem::Static->ulkeInt, 0) << "the first country while none is saved";
    auto flag = FlagSystem::Static->flagMaterial->mainTexture();
    ASSERT_TRUE(flag);
    EXPECT_GT(flag->width, 0);
    EXPECT_EQ(Object::FindObjectsOfType<FlagSystem>().size(), 1u) << "one flag material for every pole";
    int lights = 0, flares = 0;
    // The comparison adds 1 for a lamp marker and 0 for another; the total must equal the number
    // of flares found in the scene.
    for (auto& m : loaded.markers) lights += m.kind == "light";
    for (auto& flare : Object::FindObjectsOfType<lensManager>()) {
        ++flares;
        // The glow may vary in strength, so its alpha is held to a range instead of one value.
        EXPECT_GE(flare->lightMaterial->color().a, 0.4f);
        EXPECT_LE(flare->lightMaterial->color().a, 1.0f);
    }
    EXPECT_EQ(flares, lights);
    EXPECT_TRUE(Object::Find("Flag0") && Object::Find("Flag1"));
}

INSTANTIATE_TEST_SUITE_P(EveryArena, ArenasTest, ::testing::ValuesIn(kArenas));

// An arena need not have all three; it is enough that each turns up in at least one of them.
TEST(ArenasTogetherTest, LaddersWaterAndAWeaponOnTheFloorEachAppearSomewhere) {
    Engine engine{std::make_unique<SimulatedClock>()};
    content::ModelLibrary library{kData + "/models"};
    std::set<std::string> seen;
    for (const char* arena : kArenas)
        for (auto& m : content::LoadMap(kData + "/maps/" + arena + ".json", library).markers) seen.insert(m.name);
    for (const char* name : {"Ladder0", "Water0", "WeaponPickup0"}) EXPECT_TRUE(seen.count(name)) << name;
}

/// A dressed arena: its markers' objects in the markers' order, as the map scene hands them over.
void Dress(content::LoadedMap& loaded, const content::PartDef* blocks = nullptr) {
    std::vector<Ref<Transform>> objects;
    for (Transform* child : loaded.root->transform().children())
        if (child->gameObject().name() == "Markers")
            for (int i = 0; i < child->childCount(); ++i) objects.emplace_back(&child->GetChild(i));
    DressArena(loaded.markers, objects, blocks);
}

TEST(ArenasTogetherTest, TheHarboursWaterFlowsAndIceTownGreetsThePlayerOnItsBoard) {
    Engine engine{std::make_unique<SimulatedClock>()};
    content::ModelLibrary library{kData + "/models"};
    lobby::Countries::All(kData);
    ui::Localization::Load(kData);
    ui::Localization::SetLanguage("en");

    // The map definition is kept in a variable because Dress gets a pointer to its blocks. The
    // town further down passes no blocks, so its definition can be a temporary.
    content::MapDef harbourMap = content::LoadMap(kData + "/maps/rust_harbour.json", library);
    content::LoadedMap harbour = content::BuildMap(harbourMap, library, nullptr);
    Dress(harbour, &harbourMap.blocks);
    auto flows = Object::FindObjectsOfType<TextureOffset>();
    ASSERT_EQ(flows.size(), 1u);
    // The running water covers the harbour's basin from wall to wall, which is longer than wide.
    auto surface = flows[0]->gameObject().Get<MeshRenderer>();
    ASSERT_TRUE(surface && surface->mesh);
    // The bounds start inside out, so the first vertex replaces both of them.
    Vec3 lowest{1e9f}, highest{-1e9f};
    for (const MeshVertex& v : surface->mesh->vertices) {
        lowest = glm::min(lowest, v.position);
        highest = glm::max(highest, v.position);
    }
    // These are sizes in the mesh's own space, taken from its vertices without the object's
    // transform.
    EXPECT_NEAR(highest.x - lowest.x, 8, 1e-3);
    EXPECT_NEAR(highest.y - lowest.y, 7, 1e-3);
    engine.Frame();
    // The first reading comes after one frame, so the comparison measures the flow over the next
    // 30 frames, half a second at 60 a second.
    Vec2 before = flows[0]->_material->GetTextureOffset("_MainTex");
    for (int i = 0; i < 30; ++i) engine.Frame();
    Vec2 after = flows[0]->_material->GetTextureOffset("_MainTex");
    EXPECT_EQ(after.x, 0);
    EXPECT_GT(after.y, before.y) << "the water runs along its length";
    // The offset wraps at one texture length: 9.5 times 0.2 is 1.9, of which 0.9 is left.
    EXPECT_NEAR(ScrolledOffset(9.5f, 0.2f).y, 0.9f, 1e-4) << "within one length";

    content::LoadedMap town =
        content::BuildMap(content::LoadMap(kData + "/maps/ice_town.json", library), library, nullptr);
    Dress(town);
    engine.Frame();
    // The harbour still stands in the same scene, so this count covers both arenas, and the single
    // board shows that the harbour adds none.
    auto boards = Object::FindObjectsOfType<OyuncuPano>();
    ASSERT_EQ(boards.size(), 1u);
    OyuncuPano& board = *boards[0];
    EXPECT_FALSE(board.billboard->activeSelf()) << "without a picture the sponsor's poster stays";

    auto& social = Object::Create("FBManager")->Add<FacebookManager>();
    social.ProfileName = "Deniz";
    auto picture = std::make_shared<ui::Image>();
    picture->width = picture->height = 2;
    // Two by two pixels of four bytes each make the 16 bytes.
    picture->rgba.assign(16, 200);
    social.ProfilePic = picture;
    // The board is prepared again by hand now that there is a profile with a picture; the check
    // before this saw it without one.
    board.PanoHazirla();
    EXPECT_TRUE(board.billboard->activeSelf());
    ASSERT_EQ(board.nameLabels.size(), 2u) << "one on either face";
    EXPECT_EQ(board.nameLabels[0]->text, "Deniz");
    // The index of the chosen saying must be within the list before it is used to read from it
    // below.
    ASSERT_GE(board.rastgeleSoz, 0);
    ASSERT_LT(board.rastgeleSoz, static_cast<int>(board.sozler.size()));
    EXPECT_EQ(board.sayingLabels[1]->text,
              ui::Localization::Text(board.sozler[static_cast<size_t>(board.rastgeleSoz)]));
    // The comparison above would also hold if the lookup merely handed the key back, so this one
    // makes sure a real text was found.
    EXPECT_NE(board.sayingLabels[1]->text, board.sozler[static_cast<size_t>(board.rastgeleSoz)])
        << "a text, not its key";
    ASSERT_TRUE(board.oyuncuPanoMaterial->mainTexture());

    // A long name is written smaller, to stay between the picture and the board's post.
    float shortName = board.nameLabels[0]->height;
    social.ProfileName = "Alexandria-Konstantinopolis";
    // Preparing the board a second time must take up the new name and set the letter height anew.
    // The name is now 27 characters long instead of 5, and the letters must shrink to less than
    // 60% of their former height.
    board.PanoHazirla();
    EXPECT_LT(board.nameLabels[0]->height, shortName * 0.6f);
}

}  // namespace
}  // namespace fv
