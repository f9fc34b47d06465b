#pragma once
// Builds a monster of one kind: its family's figure in the kind's colours, size and gear, hit boxes
// on the bones (the head is the weak spot), a nav agent, a voice, the animator of its family and,
// for a ranged kind, its shots. Each kind is also a template, "Monster_" + its name.
#include "engine/scene/scene.h"
#include "game/ai/monsters/monster_kinds.h"

namespace fv {

/// Furnishes `root` (best made inactive, as a pool keeps it) with a complete monster.
void BuildMonster(Object& root, const MonsterKind& kind);
/// Registers a template per kind; loads the kinds' table.
void RegisterMonsterTemplates();
std::string MonsterTemplateName(const MonsterKind& kind);
/// The bestiary scene, where every kind stands to be looked at.
void RegisterBestiaryScene(int index);

}  // namespace fv
