#include "logic/placement.h"

namespace cellforge {

std::string_view sectionHeader(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        return "[STRUCTURES]";
    case Kind::Units:
        return "[UNITS]";
    case Kind::Ships:
        return "[SHIPS]";
    case Kind::Infantry:
        return "[INFANTRY]";
    }
    return {};
}

int fieldCount(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        return 7;
    case Kind::Units:
    case Kind::Ships:
        return 8;
    case Kind::Infantry:
        return 9;
    }
    return 0;
}

} // namespace cellforge
