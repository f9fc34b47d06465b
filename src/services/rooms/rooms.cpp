/*
 * Ties one shared RoomClient to the engine's scene. The client reports spawns and destructions by
 * view number, and the handlers here turn them into objects, kept in a table by view that Find
 * reads. Local and remote spawns pass through the same handler. Attach puts the client's dispatch
 * into the engine's network step, so it must be called for messages to be handled in the frame.
 */
#include "services/rooms/rooms.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "services/rooms/net_view.h"
#include "services/rooms/spawning.h"

#include <chrono>
#include <unordered_map>

namespace fv::rooms {

namespace {

// Without an engine, time counts in seconds from the first call that finds none.
double Now() {
    if (Engine::Exists()) return Engine::Current().clock().Now();
    static auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unordered_map<uint32_t, Ref<Object>>& Objects() {
    static std::unordered_map<uint32_t, Ref<Object>> objects;
    return objects;
}

void Spawned(const SpawnInfo& info) {
    if (!Templates::Has(info.templateName)) {
        log::Warn("[Rooms] no template \"{}\"; view {} not made", info.templateName, info.view);
        return;
    }
    // Must be in place before Instantiate, and still be there when a missing NetView is added
    // below, since a NetView takes its identity from it.
    SpawnScope scope(info);
    Ref<Object> object = Object::Instantiate(info.templateName, info.position, info.rotation);
    if (!object) return;
    if (!object->Get<NetView>()) object->Add<NetView>();
    Objects()[info.view] = object;
}

void Destroyed(uint32_t view) {
    auto it = Objects().find(view);
    // A view whose template was unknown has no entry, so there is nothing to destroy.
    if (it == Objects().end()) return;
    if (it->second) Object::Destroy(it->second);
    Objects().erase(it);
}

}  // namespace

RoomClient& Rooms::client() {
    static RoomClient* client = [] {
        auto* c = new RoomClient(Now);  // lives as long as the program: views unregister from it at exit
        c->SetSpawnHandlers(Spawned, Destroyed);
        return c;
    }();
    return *client;
}

void Rooms::Attach(Engine& engine) {
    RoomClient& c = client();
    engine.AddHook(Step::Network, "rooms", [&engine, &c] {
        c.SetInBackground(engine.paused());
        c.Dispatch();
    });
}

Ref<Object> Rooms::Instantiate(const std::string& templateName, Vec3 position, Quat rotation, net::Array data) {
    // Spawn runs the handler before it returns, so the object is already in the table; a template
    // unknown here gives an empty Ref.
    return Find(client().Spawn(templateName, position, rotation, false, std::move(data)));
}

Ref<Object> Rooms::InstantiateRoomObject(const std::string& templateName, Vec3 position, Quat rotation,
                                         net::Array data) {
    return Find(client().Spawn(templateName, position, rotation, true, std::move(data)));
}

bool Rooms::Destroy(Object& object) {
    Ref<NetView> view = object.Get<NetView>();
    return view && client().Destroy(view->viewId);
}

Ref<Object> Rooms::Find(uint32_t view) {
    auto it = Objects().find(view);
    return it == Objects().end() ? Ref<Object>() : it->second;
}

}  // namespace fv::rooms
