/*
 * Turns refusal codes into short texts and carries a room's options across the wire. Write and
 * Read must handle the fields in the same order, since nothing in the bytes marks where one ends.
 */
#include "net/messages.h"

namespace fv::net {

const char* RefusalName(Refusal code) {
    switch (code) {
        case Refusal::Malformed: return "malformed message";
        case Refusal::OutOfState: return "message out of state";
        case Refusal::Flooding: return "flooding";
        case Refusal::TooLarge: return "too large";
        case Refusal::Version: return "wrong protocol";
        case Refusal::Full: return "room full";
        case Refusal::Closed: return "room closed";
        case Refusal::NoSuchRoom: return "no such room";
        case Refusal::NameTaken: return "room name taken";
        case Refusal::NotAllowed: return "not allowed";
        case Refusal::ServerFull: return "server full";
    }
    return "refused";
}

void RoomOptions::Write(Writer& w) const {
    // The limit travels in one byte, so it is clamped: -3 goes out as 0, which means no limit, and
    // 300 as 255.
    w.U8(static_cast<uint8_t>(maxPlayers < 0 ? 0 : maxPlayers > 255 ? 255 : maxPlayers));
    w.U8(static_cast<uint8_t>((open ? RoomFlags::open : 0) | (visible ? RoomFlags::visible : 0)));
    w.Props(props);
    w.Uint(listed.size());
    for (const auto& key : listed) w.Name(key);
}

RoomOptions RoomOptions::Read(Reader& r) {
    RoomOptions o;
    o.maxPlayers = r.U8();
    uint8_t flags = r.U8();
    o.open = flags & RoomFlags::open;
    o.visible = flags & RoomFlags::visible;
    o.props = r.Props();
    // A failed read still returns options, partly filled, so they count only while r.ok() holds.
    size_t n = r.Count(Limits::props, 1);
    for (size_t i = 0; i < n && r.ok(); ++i) o.listed.push_back(r.Name());
    return o;
}

}  // namespace fv::net
