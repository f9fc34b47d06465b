#pragma once
// The old web database's screens: the developer gift button and screen, the cheater notice and the
// score table. They stay hidden until the database answers, which it never does while its address
// is empty.
namespace fv {
class Transform;
/// Builds them under `parent` with the database client beside them, and starts its checks.
void BuildLegacyWebScreens(Transform& parent);
}  // namespace fv
