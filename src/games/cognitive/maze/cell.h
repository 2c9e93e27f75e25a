#pragma once
// One cell of the maze: the walls that still stand as a bit mask (north 1, east 2, south 4,
// west 8; 15 = all four, a cell the walk has not entered), the visited flag of the walk, and
// the view that shows the walls (a copy of a view template, turned -90 degrees about X, a child
// of the cell on render layer 10).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class cell : public platform::Component {
public:
    static constexpr int kViewLayer = 10;

    platform::Ref<platform::GameObject> cellView;
    platform::Ref<platform::GameObject> currentView;
    const int northWall = 1;
    const int eastWall = 2;
    const int southWall = 4;
    const int westWall = 8;
    int cellWalls = 15;
    bool visited = false;

    // At creation: the first view (from cellView) at the cell's position, all walls standing.
    void Awake() override;
    // Replaces the shown view by a copy of `view` at its place; without a shown view (or
    // without a view to show) nothing happens.
    void changeView(const platform::GameObject* view);
    bool isVisited() const { return visited; }
    void visitCell() { visited = true; }
    void crushNorthWall() { Crush(northWall); }
    void crushSouthWall() { Crush(southWall); }
    void crushEastWall() { Crush(eastWall); }
    void crushWestWall() { Crush(westWall); }
    int hasNorthWall() const { return cellWalls & northWall; }
    int hasSouthWall() const { return cellWalls & southWall; }
    int hasEastWall() const { return cellWalls & eastWall; }
    int hasWestWall() const { return cellWalls & westWall; }
    int getWalls() const { return cellWalls; }

private:
    void Crush(int bit) {
        if (cellWalls & bit) cellWalls -= bit;
    }
    platform::GameObject* MakeView(const platform::GameObject* tmpl, const platform::Vector3& pos,
                                   const platform::Quaternion& rot);
};
