#include "logic/square_picker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace cellforge {
namespace {

using Key = PickerKey;

} // namespace

void PrintTo(const MapSquare& square, std::ostream* out) {
    *out << "column " << square.column << ", row " << square.row;
}

namespace {

// Where the picker starts, where keys take it, and the close-up that follows:
// at the map's edges the square stays, and the close-up moves only when the
// square comes near its edge.
TEST(SquarePicker, KeysMoveTheSquareAndTheCloseUpFollows) {
    struct Case {
        const char* name;
        const char* field;
        std::vector<Key> keys;
        MapSquare square;
        MapSquare view;
    };
    const Case cases[] = {
        {"on the field's square", "1000", {}, {104, 7}, {88, 0}},
        {"hexadecimal and spaces as Ok reads them", " $3E8", {}, {104, 7}, {88, 0}},
        {"an empty field: square 0", "", {}, {0, 0}, {0, 0}},
        {"no integer: square 0", "12a", {}, {0, 0}, {0, 0}},
        {"off the map: square 0", "16384", {}, {0, 0}, {0, 0}},
        {"the last square", "16383", {}, {127, 127}, {96, 96}},
        {"one square each way",
         "1000",
         {Key::Right, Key::Down, Key::Down, Key::Left},
         {104, 9},
         {88, 0}},
        {"left and up stop at the map's edge", "0", {Key::Left, Key::Up}, {0, 0}, {0, 0}},
        {"right and down stop at the map's edge",
         "16383",
         {Key::Right, Key::Down},
         {127, 127},
         {96, 96}},
        {"Page Down 16 rows, then to the last row",
         "1000",
         {Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown,
          Key::PageDown, Key::PageDown},
         {104, 127},
         {88, 96}},
        {"Page Up 16 rows at a time", "16300", {Key::PageUp, Key::PageUp}, {44, 95}, {28, 92}},
        {"Page Up from row 10 to row 0", "1290", {Key::PageUp}, {10, 0}, {0, 0}},
        {"Home and End: the row's ends", "1000", {Key::Home}, {0, 7}, {0, 0}},
        {"End", "1000", {Key::End}, {127, 7}, {96, 0}},
        {"the close-up moves a step as the square nears its right edge",
         "0",
         std::vector<Key>(30, Key::Right),
         {30, 0},
         {4, 0}},
        {"and not before", "0", std::vector<Key>(29, Key::Right), {29, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquarePicker picker(c.field);
        for (Key key : c.keys)
            picker.press(key);
        EXPECT_EQ(picker.square(), c.square);
        EXPECT_EQ(picker.viewCorner(), c.view);
    }
}

// The pointer's square, the square's words and the position the field gets.
TEST(SquarePicker, ThePointersSquareAndWhatIsWritten) {
    SquarePicker picker("1000");
    EXPECT_EQ(picker.describe(), "Column 104, row 7: position 1000");
    picker.moveTo(3, 100);
    EXPECT_EQ(picker.square(), (MapSquare{3, 100}));
    EXPECT_EQ(picker.position(), 12803);
    EXPECT_EQ(picker.positionText(), "12803");
    EXPECT_EQ(picker.describe(), "Column 3, row 100: position 12803");
    EXPECT_EQ(picker.viewCorner(), (MapSquare{0, 72}));
    // Off the map the pointer moves nothing.
    for (const MapSquare off :
         {MapSquare{-1, 5}, MapSquare{128, 5}, MapSquare{5, -1}, MapSquare{5, 128}}) {
        picker.moveTo(off.column, off.row);
        EXPECT_EQ(picker.square(), (MapSquare{3, 100}));
    }
}

} // namespace
} // namespace cellforge
