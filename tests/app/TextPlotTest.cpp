// Character pictures: curves, bars and maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextPlot.h"

using platform::Vector2;

TEST(TextPlotTest, ACurveShowsTheMeanHeightPerColumnAndGapsWhereNoPointFalls) {
    struct Case {
        std::vector<Vector2> points;
        std::string line;
    } cases[] = {
        {{{0.5f, 0}, {1.5f, 1}, {3.5f, 0.5f}}, "▁█ ▅"},           // bottom, top, a gap, the middle
        {{{0.2f, 0}, {0.8f, 1}}, "▅   "},                         // two points in one column: their mean
        {{{-5, -5}, {9, 9}}, "▁  █"},                             // outside the frame: held at its edges
        {{}, "    "},
    };
    for (const Case& c : cases) EXPECT_EQ(TextPlot::Curve(c.points, {0, 0}, {4, 1}, 4), c.line);
}

TEST(TextPlotTest, BarsOfOneChartShareTheColumnOfTheirStem) {
    EXPECT_EQ(TextPlot::Bar(3, false, 4), "    |███");
    EXPECT_EQ(TextPlot::Bar(2.6f, true, 4), " ███|");
    EXPECT_EQ(TextPlot::Bar(0.2f, true, 4), "    |");
    EXPECT_EQ(TextPlot::Bar(-1, false, 0), "|");
}

TEST(TextPlotTest, AMapIsCutToWhatIsMarkedOnIt) {
    TextPlot::Map map({0, 0}, {100, 100}, 10, 10);
    EXPECT_TRUE(map.Lines().empty());
    map.Fill({20, 85}, {55, 89}, "#");  // a wall across the top
    map.Put({35, 25}, "*");
    map.Put({21, 25}, "→");
    EXPECT_EQ(map.Lines(), (std::vector<std::string>{"####", "", "", "", "", "", "→*"}));
}
