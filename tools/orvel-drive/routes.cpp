/*
 * Builds longer replay routes by repeating patterns of legs, and lists them by name together with
 * the town-and-motorway route. Each builder here starts with a stop, appends its repeated blocks
 * through Add and ends with a stop.
 */
#include "tools/orvel-drive/routes.h"

namespace drive {
namespace {

using K = Leg::Kind;

void Add(std::vector<Leg>& route, std::initializer_list<Leg> legs) {
    route.insert(route.end(), legs);
}

}  // namespace

std::vector<Leg> TownCornersAndRoundabouts() {
    std::vector<Leg> route{{K::Stop, 30, 0, 0}};
    for (int block = 0; block < 12; ++block) {
        // side alternates the junctions between right and left, and -side undoes it later in the
        // block. The net turn per block is 30 - 210 + 90 = -90 degrees, so the 12 blocks turn
        // -1080 degrees in all, three full turns.
        const double side = block % 2 == 0 ? 90 : -90;
        Add(route, {
                       {K::Straight, 25, 40, 0},   // street
                       {K::Corner, 6, 20, side},   // junction
                       {K::Straight, 18, 30, 0},   // side street
                       {K::Stop, 25, 0, 0},        // traffic lights
                       {K::Straight, 30, 50, 0},   // main road
                       {K::Corner, 3, 25, 30},     // into the roundabout
                       {K::Corner, 14, 25, -210},  // round it, anticlockwise
                       {K::Corner, 3, 25, 90},     // out at the third exit
                       {K::Straight, 35, 45, 0},   // avenue
                       {K::Corner, 5, 20, -side},  // junction
                       {K::Straight, 20, 30, 0},   // street
                   });
    }
    Add(route, {{K::Stop, 60, 0, 0}});
    return route;
}

std::vector<Leg> MotorwayBends() {
    // Each stretch turns 40 × side - 60 × side = -20 × side degrees. With alternating sides the
    // six stretches cancel, leaving the opening 45-degree and closing 90-degree corners.
    std::vector<Leg> route{{K::Stop, 10, 0, 0}, {K::Straight, 20, 60, 0}, {K::Corner, 8, 70, 45}};
    for (int stretch = 0; stretch < 6; ++stretch) {
        const double side = stretch % 2 == 0 ? 1 : -1;
        Add(route, {
                       {K::Straight, 120, 120, 0},        // straight
                       {K::Corner, 60, 115, 40 * side},   // long gentle bend
                       {K::Straight, 90, 110, 0},         // straight
                       {K::Corner, 25, 100, -60 * side},  // tighter bend
                       {K::Straight, 60, 125, 0},         // straight
                   });
    }
    Add(route, {{K::Corner, 10, 50, 90}, {K::Straight, 20, 40, 0}, {K::Stop, 30, 0, 0}});
    return route;
}

std::vector<Leg> MountainHairpins() {
    std::vector<Leg> route{{K::Stop, 10, 0, 0}, {K::Straight, 60, 60, 0}};
    for (int bend = 0; bend < 30; ++bend) {
        // A hairpin turns 180 degrees in 12 s, 15 degrees a second. Its small bend turns a sixth
        // of that, 30 degrees, the other way.
        const double side = bend % 2 == 0 ? 180 : -180;
        Add(route, {
                       {K::Straight, 35, 40, 0},   // ramp
                       {K::Corner, 12, 15, side},  // hairpin
                       {K::Straight, 10, 35, 0},
                       {K::Corner, 8, 35, -side / 6},  // small bend
                   });
    }
    Add(route, {{K::Straight, 60, 50, 0}, {K::Stop, 30, 0, 0}});
    return route;
}

// Pairs each name with its route and builds all four routes on every call.
std::vector<NamedRoute> RouteKinds() {
    return {{"town", TownCornersAndRoundabouts()},
            {"motorway", MotorwayBends()},
            {"mountain", MountainHairpins()},
            {"town+motorway", TownAndMotorway()}};
}

}  // namespace drive
