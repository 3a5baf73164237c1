#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/map_square.h"

namespace cellforge {

// The keys that move the square a picker is on.
enum class PickerKey {
    Left,
    Right,
    Up,
    Down,
    PageUp,   // 16 rows up
    PageDown, // 16 rows down
    Home,     // the row's first column
    End,      // the row's last column
};

// Picking a square of the map for a position field: the square it is on,
// which keys and the pointer move, the part of the map shown close up around
// it, and what is written of the square.
class SquarePicker {
public:
    // Rows that Page Up and Page Down move.
    static constexpr int kPageRows = 16;
    // The squares a side of the close-up, and the squares kept between the
    // picked one and the close-up's edge where the map goes on.
    static constexpr int kViewSide = 32;
    static constexpr int kViewMargin = 2;
    // The close-up moves in steps of its scale's marks.
    static constexpr int kViewStep = kViewSide / 8;

    // On the square of the field's position, or square 0 for a field that
    // holds no position on the map.
    explicit SquarePicker(std::string_view fieldText);

    MapSquare square() const { return square_; }
    int position() const { return square_.row * kMapWidth + square_.column; }
    // The close-up's top-left square.
    MapSquare viewCorner() const { return view_; }

    // Moves by a key; at the map's edge the square stays.
    void press(PickerKey key);
    // Moves onto a square (the pointer's), if it is on the map.
    void moveTo(int column, int row);

    // "Column 104, row 7: position 1000".
    std::string describe() const;
    // The position as a field takes it.
    std::string positionText() const { return std::to_string(position()); }

private:
    void follow();

    MapSquare square_;
    MapSquare view_;
};

} // namespace cellforge
