#pragma once

// The one way the core's tests find a catalogue entry.

#include <stdexcept>
#include <string>
#include <string_view>

#include "logic/catalogue.h"

namespace cellforge::testing {

// An entry with the action that choosing it runs, which a group may set apart
// from its menu's.
struct Choice {
    EntryAction action;
    const CatalogueEntry& entry;
};

// The entry whose caption or item name is `key` in the menu `menuName` of the
// kind's menu bar, inside a group or not.
inline Choice findChoice(Kind kind, std::string_view menuName, std::string_view key) {
    const auto matches = [key](const CatalogueEntry& e) {
        return e.caption == key || e.name == key;
    };
    for (const ChoiceMenu& menu : menuBar(kind)) {
        if (menu.name != menuName)
            continue;
        for (const CatalogueEntry& e : menu.entries)
            if (matches(e))
                return {menu.action, e};
        for (const EntryGroup& group : menu.groups)
            for (const CatalogueEntry& e : group.entries)
                if (matches(e))
                    return {group.action, e};
    }
    throw std::out_of_range("no entry " + std::string(key) + " in " + std::string(menuName));
}

} // namespace cellforge::testing
