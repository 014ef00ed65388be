// Nine-way alignment of a block inside a box (a label's text, a layout group's children), and
// its one decoding into a column and a row.
#pragma once

#include "platform/engine/core/EnumNames.h"
#include "platform/engine/core/Math.h"

namespace lexora {

// Row-major from the upper left.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr EnumName<TextAnchor> kNames[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

// Column 0 left, 1 centre, 2 right; row 0 top, 1 middle, 2 bottom.
struct AnchorCell {
    int column = 0;
    int row = 0;
    // The share of the free space that goes before the block: 0, 0.5 or 1 on each axis
    // (x from the left, y from the top).
    constexpr Vector2 Fraction() const {
        return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
    }
};

constexpr AnchorCell CellOf(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    return {a % 3, a / 3};
}

}  // namespace lexora
