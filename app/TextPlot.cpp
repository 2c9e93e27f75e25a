/*
 * Curve and Map place a coordinate by taking its fraction of the frame, multiplying by the number
 * of cells and holding the floor to a valid index. Curve and Bar keep no state, while a Map holds
 * its grid between calls: Fill and Put write cells in drawing order and Lines reads them out.
 */
#include "TextPlot.h"

#include <algorithm>
#include <cmath>

using platform::Vector2;

namespace {

const char* const kHeights[8] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};

// A block character is several bytes in UTF-8, so it is appended as a string; n of zero or less
// gives an empty one.
std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

std::string TextPlot::Curve(const std::vector<Vector2>& points, Vector2 lo, Vector2 hi, int columns) {
    if (columns <= 0) return {};
    std::vector<double> sum(static_cast<std::size_t>(columns), 0.0);
    std::vector<int> count(static_cast<std::size_t>(columns), 0);
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    for (const Vector2& p : points) {
        // Converting NaN or infinity to an int is undefined, so such points are dropped before the
        // cast below.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const float fx = width > 0 ? (p.x - lo.x) / width : 0.5f;
        const float fy = height > 0 ? (p.y - lo.y) / height : 0.5f;
        // A point on the right edge has fx = 1, which for 10 columns gives 10 and is held to 9.
        const int c = std::clamp(static_cast<int>(std::floor(fx * static_cast<float>(columns))), 0, columns - 1);
        sum[static_cast<std::size_t>(c)] += std::clamp(fy, 0.0f, 1.0f);
        ++count[static_cast<std::size_t>(c)];
    }
    std::string line;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (count[i] == 0) {
            line += ' ';
            continue;
        }
        const double mean = sum[i] / count[i];
        // A mean of 0.5 gives index 4 (▅); a mean of 1 gives 8, held to 7.
        line += kHeights[std::clamp(static_cast<int>(std::floor(mean * 8.0)), 0, 7)];
    }
    return line;
}

std::string TextPlot::Bar(float cells, bool leftwards, int width) {
    const int n = std::isfinite(cells) && cells > 0 ? static_cast<int>(std::lround(cells)) : 0;
    // With width 5 and n = 3, a leftward bar gets 2 spaces and a rightward one 5, so both stems
    // follow 5 cells. A leftward bar longer than width gets no padding and pushes its stem right.
    const auto pad = static_cast<std::size_t>(std::max(0, width - (leftwards ? n : 0)));
    return std::string(pad, ' ') + (leftwards ? Repeat("█", n) + "|" : "|" + Repeat("█", n));
}

// At least one column and row keeps the clamps in Column and Row valid; cells_ is declared after
// both counts, so it can use them.
TextPlot::Map::Map(Vector2 lo, Vector2 hi, int columns, int rows)
    : lo_(lo), hi_(hi), columns_(std::max(1, columns)), rows_(std::max(1, rows)),
      cells_(static_cast<std::size_t>(columns_ * rows_)) {}

int TextPlot::Map::Column(float x) const {
    const float w = hi_.x - lo_.x;
    const float f = w > 0 ? (x - lo_.x) / w : 0;
    return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(columns_))), 0, columns_ - 1);
}

int TextPlot::Map::Row(float y) const {
    const float h = hi_.y - lo_.y;
    const float f = h > 0 ? (hi_.y - y) / h : 0;
    return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(rows_))), 0, rows_ - 1);
}

void TextPlot::Map::Fill(Vector2 a, Vector2 b, const std::string& mark) {
    const int c0 = Column(std::min(a.x, b.x)), c1 = Column(std::max(a.x, b.x));
    // Rows count downwards, so the larger y gives the first row.
    const int r0 = Row(std::max(a.y, b.y)), r1 = Row(std::min(a.y, b.y));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cells_[static_cast<std::size_t>(r * columns_ + c)] = mark;
}

void TextPlot::Map::Put(Vector2 p, const std::string& mark) {
    cells_[static_cast<std::size_t>(Row(p.y) * columns_ + Column(p.x))] = mark;
}

std::vector<std::string> TextPlot::Map::Lines() const {
    // The bounds start inverted, so with no mark the loop below never runs.
    int c0 = columns_, c1 = -1, r0 = rows_, r1 = -1;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (!cells_[static_cast<std::size_t>(r * columns_ + c)].empty()) {
                c0 = std::min(c0, c), c1 = std::max(c1, c);
                r0 = std::min(r0, r), r1 = std::max(r1, r);
            }
    std::vector<std::string> lines;
    // All rows share the left cut, which keeps them aligned; blank rows between marks stay as
    // empty strings.
    for (int r = r0; r <= r1; ++r) {
        std::string line;
        for (int c = c0; c <= c1; ++c) {
            const std::string& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            line += cell.empty() ? std::string(" ") : cell;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
