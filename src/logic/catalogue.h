#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "logic/placement.h"

namespace cellforge {

// How choosing an entry fills the dialog; each stands for one shared handler.
enum class EntryAction {
    Player,       // player := caption
    BuildingType, // type code := hint, then spacing := tag (the footprint)
    TypeCode,     // type code := hint
    Civilian,     // type code := caption
    Direction,    // direction := tag as decimal text
    Order,        // order := caption
};

// One menu item of a choice menu. Its value lives where the dialogs keep it:
// the type code in the hint, a footprint or direction number in the tag.
struct CatalogueEntry {
    std::string_view name = {}; // the menu item's name
    std::string_view caption = {};
    std::string_view hint = {};
    int tag = 0;
};

// A submenu of entries; it has no value of its own.
struct EntryGroup {
    std::string_view name;
    std::string_view caption;
    EntryAction action;
    std::span<const CatalogueEntry> entries;
};

// One menu of a dialog's menu bar: its own entries come first, then its groups.
struct ChoiceMenu {
    std::string_view name;
    std::string_view caption; // "&" marks the access key
    EntryAction action;       // of the entries outside groups
    std::span<const CatalogueEntry> entries;
    std::span<const EntryGroup> groups;
};

// The choice menus of a kind's dialog, left to right.
std::span<const ChoiceMenu> menuBar(Kind kind);

// An entry as a menu item of the dialogs stands for it: what choosing it does.
struct Choice {
    EntryAction action;
    const CatalogueEntry* entry;
};

// What choosing an entry writes: the target field's text and, for a building
// type, the spacing as well.
struct EntryValue {
    Role target;
    std::string text;
    std::optional<std::string> spacing;
};
EntryValue valueOf(EntryAction action, const CatalogueEntry& entry);

// The footprint of the building type whose code is `typeCode`: the side, in
// squares, of the square it covers from its position to the right and down;
// none for a code that names no building of the catalogue.
std::optional<int> buildingFootprint(std::string_view typeCode);

} // namespace cellforge
