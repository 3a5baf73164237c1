#pragma once

// The one way the tests find a catalogue entry.

#include <optional>
#include <string_view>

#include "logic/catalogue.h"

namespace cellforge::testing {

// The entry whose item name or caption is `key` in the kind's menu bar, inside
// a group or not, with the action that choosing it runs; only in the menu
// named `menuName` where one is given.
inline std::optional<Choice> findChoice(Kind kind, std::string_view key,
                                        std::string_view menuName = {}) {
    const auto find = [key](EntryAction action,
                            std::span<const CatalogueEntry> entries) -> std::optional<Choice> {
        for (const CatalogueEntry& entry : entries)
            if (entry.caption == key || entry.name == key)
                return Choice{action, &entry};
        return std::nullopt;
    };
    for (const ChoiceMenu& menu : menuBar(kind)) {
        if (!menuName.empty() && menu.name != menuName)
            continue;
        if (auto found = find(menu.action, menu.entries))
            return found;
        for (const EntryGroup& group : menu.groups)
            if (auto found = find(group.action, group.entries))
                return found;
    }
    return std::nullopt;
}

} // namespace cellforge::testing
