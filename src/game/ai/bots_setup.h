#pragma once
// Registers the bots' templates and puts the bot spawners on the match controller's template.
namespace fv {

void RegisterBots();

}  // namespace fv
