#include "logic/placement.h"

#include "logic/kind_traits.h"

namespace cellforge {

std::string_view sectionHeader(Kind kind) {
    return kindTraits(kind).sectionHeader;
}

int fieldCount(Kind kind) {
    return kindTraits(kind).fieldCount;
}

} // namespace cellforge
