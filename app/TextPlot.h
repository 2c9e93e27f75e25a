#pragma once
// Pictures drawn in characters for the terminal: a curve as one line of block characters, a bar
// of blocks beside its stem, and a map of rectangles and marks on a character grid.
#include <string>
#include <vector>

#include "platform/math/Math.h"

class TextPlot {
public:
    // A curve as one line `columns` wide over the frame [lo, hi]: each column shows the mean
    // height of the points that fall in it as one of eight block heights (▁ at the frame's
    // bottom, █ at its top), a space where no point falls. Points outside the frame are held
    // at its edges.
    static std::string Curve(const std::vector<platform::Vector2>& points, platform::Vector2 lo, platform::Vector2 hi,
                             int columns);

    // A bar of `cells` blocks (rounded) growing away from its stem '|': rightwards "|████" or
    // leftwards "████|", the stem after `width` cells, so that the stems of the bars of one
    // chart stand in one column and bars of up to `width` blocks grow either way.
    static std::string Bar(float cells, bool leftwards, int width);

    // A character grid of `columns` x `rows` cells over the frame [lo, hi] (y up: row 0 is the
    // frame's top). Later marks draw over earlier ones.
    class Map {
    public:
        Map(platform::Vector2 lo, platform::Vector2 hi, int columns, int rows);
        // Marks every cell that the rectangle [a, b] touches.
        void Fill(platform::Vector2 a, platform::Vector2 b, const std::string& mark);
        // Marks the cell of one point.
        void Put(platform::Vector2 p, const std::string& mark);
        // The rows, cut to the columns and rows that hold a mark (none when nothing is marked).
        std::vector<std::string> Lines() const;

    private:
        int Column(float x) const;
        int Row(float y) const;
        platform::Vector2 lo_, hi_;
        int columns_, rows_;
        std::vector<std::string> cells_;  // one character (UTF-8) per cell, empty when blank
    };
};
