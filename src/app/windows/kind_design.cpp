#include "app/windows/kind_design.h"

namespace cellforge::app {

namespace {

constexpr int kClientWidth = 297;

const KindDesign kDesigns[] = {
    {Kind::Buildings,
     "Structures",
     "Create buildings",
     {kClientWidth, 209},
     false,
     ":/cellforge/dialogs/buildings.png",
     {
         "Player(Multi1-Multi8):",
         "Building type:",
         "Building health(1-256):",
         "Position of first building on map:",
         "Position of last building on map:",
         "Space between buildings:",
         "Building direction:",
         nullptr,
         nullptr,
     }},
    {Kind::Units,
     "Units",
     "Create Units",
     {kClientWidth, 233},
     false,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Unit type:",
         "Unit health(1-256):",
         "Position of first unit on map:",
         "Position of last unit on map:",
         "Space between units:",
         "Unit direction:",
         "Unit order:",
         nullptr,
     }},
    {Kind::Ships,
     "Ships",
     "Create ships",
     {kClientWidth, 233},
     true,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Ship type:",
         "Ship health(1-256):",
         "Position of first ship on map:",
         "Position of last ship on map:",
         "Space between ships:",
         "Ship direction:",
         "Ship order:",
         nullptr,
     }},
    {Kind::Infantry,
     "Infantry",
     "Create infantry",
     {kClientWidth, 257},
     false,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Infantry type:",
         "Infantry health(1-256):",
         "Position of first infantry on map:",
         "Position of last infantry on map:",
         "Space between infantry:",
         "Infantry direction:",
         "Infantry order:",
         "Position in square",
     }},
};

} // namespace

const KindDesign& kindDesign(Kind kind) {
    return recordOf(kDesigns, kind);
}

} // namespace cellforge::app
