#pragma once
// The Detour mesh, its query and the crowd of agents, one set per Engine (Engine::Layer). Only the
// files of this folder include it; nothing of Recast or Detour leaves the folder.
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace fv {

class Engine;

class NavWorld {
public:
    explicit NavWorld(Engine& engine);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld& Current();

    bool Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
               const NavMeshBuildSettings& settings);
    void Clear();
    bool ready() const { return query_ != nullptr; }
    int polygons() const { return polygons_; }
    double buildMs = 0;

    dtNavMeshQuery* query() const { return query_; }
    dtCrowd* crowd() const { return crowd_; }
    /// The filter of the crowd's slot for `areaMask` (slot 0 takes every area).
    int FilterFor(int areaMask);
    const dtQueryFilter& Filter(int areaMask);
    /// The nearest polygon within `extents` (half sizes) of `p`; 0 when none.
    dtPolyRef Nearest(Vec3 p, Vec3 extents, int areaMask, Vec3& nearest);

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, Vec3 position);
    bool Plan(NavMeshAgent& agent, Vec3 target);
    const dtCrowdAgent* AgentOf(const NavMeshAgent& agent) const;
    dtCrowdAgent* EditableAgentOf(const NavMeshAgent& agent);
    /// The path's length from the agent along its corridor to its end.
    float Remaining(const NavMeshAgent& agent) const;

    void Step(float dt);

private:
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool halted) const;
    void MakeCrowd(int capacity);
    void ReplaceMesh(dtNavMesh* mesh);

    Engine& engine_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    int polygons_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::vector<int> filterMasks_;  // the area mask of each crowd filter slot in use
    dtQueryFilter looseFilter_;
};

}  // namespace fv
