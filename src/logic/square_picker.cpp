#include "logic/square_picker.h"

#include <algorithm>

#include "logic/integer_text.h"

namespace cellforge {

namespace {

// The close-up's first square on one axis: unchanged while `at` stays the
// margin away from its edges, else moved by whole steps until it does.
int followed(int start, int at) {
    constexpr int side = SquarePicker::kViewSide;
    constexpr int margin = SquarePicker::kViewMargin;
    constexpr int step = SquarePicker::kViewStep;
    while (at < start + margin && start > 0)
        start -= step;
    while (at >= start + side - margin && start + side < kMapWidth)
        start += step;
    return std::clamp(start, 0, kMapWidth - side);
}

// The close-up's first square for a square seen anew: near the middle, on a step.
int centred(int at) {
    constexpr int side = SquarePicker::kViewSide;
    return std::clamp((at - side / 2 + SquarePicker::kViewStep / 2) / SquarePicker::kViewStep *
                          SquarePicker::kViewStep,
                      0, kMapWidth - side);
}

} // namespace

SquarePicker::SquarePicker(std::string_view fieldText) {
    if (const std::optional<std::int32_t> position = tryParseIntegerText(fieldText))
        if (const std::optional<MapSquare> square = mapSquareOf(*position))
            square_ = *square;
    view_ = {centred(square_.column), centred(square_.row)};
}

void SquarePicker::press(PickerKey key) {
    const int last = kMapWidth - 1;
    switch (key) {
    case PickerKey::Left:
        square_.column = std::max(0, square_.column - 1);
        break;
    case PickerKey::Right:
        square_.column = std::min(last, square_.column + 1);
        break;
    case PickerKey::Up:
        square_.row = std::max(0, square_.row - 1);
        break;
    case PickerKey::Down:
        square_.row = std::min(last, square_.row + 1);
        break;
    case PickerKey::PageUp:
        square_.row = std::max(0, square_.row - kPageRows);
        break;
    case PickerKey::PageDown:
        square_.row = std::min(last, square_.row + kPageRows);
        break;
    case PickerKey::Home:
        square_.column = 0;
        break;
    case PickerKey::End:
        square_.column = last;
        break;
    }
    follow();
}

void SquarePicker::moveTo(int column, int row) {
    if (column < 0 || column >= kMapWidth || row < 0 || row >= kMapWidth)
        return;
    square_ = {column, row};
    follow();
}

void SquarePicker::follow() {
    view_ = {followed(view_.column, square_.column), followed(view_.row, square_.row)};
}

std::string SquarePicker::describe() const {
    return "Column " + std::to_string(square_.column) + ", row " + std::to_string(square_.row) +
           ": position " + std::to_string(position());
}

} // namespace cellforge
