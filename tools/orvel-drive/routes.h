#pragma once

// Drives of four kinds for comparing beacon schedules, each some 20 to 40
// minutes at one fix a second: town streets with corners, roundabouts and
// stops; a motorway with long bends; a mountain road of hairpins; and the
// town-and-motorway drive of the replay.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "tools/orvel-drive/drive.h"

namespace drive {

std::vector<Leg> TownCornersAndRoundabouts();
std::vector<Leg> MotorwayBends();
std::vector<Leg> MountainHairpins();

struct NamedRoute {
    std::string_view name;
    std::vector<Leg> legs;
};

// The kinds of drive above and TownAndMotorway(), by name.
std::vector<NamedRoute> RouteKinds();

}  // namespace drive
