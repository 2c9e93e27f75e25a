#pragma once
// The maze builder: a grid of cells (cellsX x cellsY, 16 units apart: cell (x, y) at world
// (16x, 0, 16y)) carved by a randomised depth-first walk, one move (a carve or a step back)
// every 0.05 s of game time, starting at cell (0, 0). Direction letters follow grid steps: "N"
// is (x, y - 1), "S" (x, y + 1), "E" (x - 1, y), "W" (x + 1, y). When every cell is visited the
// builder starts the scene manager's MazeCreated routine.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"

class MazeSceneManager;
class cell;

class MazeCreator : public platform::Component {
public:
    static constexpr float kCellPitch = 16.0f;
    static constexpr double kStepSeconds = 0.05;

    MazeCreator();

    platform::Ref<MazeSceneManager> mazeSceneManager;
    // View templates by wall mask 0 to 15.
    std::vector<platform::Ref<platform::GameObject>> cellTypes;
    platform::Ref<platform::GameObject> cellTemplate;
    // [x][y]
    std::vector<std::vector<platform::Ref<platform::GameObject>>> cells;
    std::vector<std::vector<platform::Ref<cell>>> cellScripts;
    int cellsX = 9;
    int cellsY = 9;
    std::vector<platform::Vector2> mazeStack;
    platform::Vector2 activeCell{0, 0};
    bool isMazeCreated = false;

    // A new grid (an earlier one is removed first), then the carving routine "MakingRoutine".
    void StartBuild();
    platform::Routine MakingRoutine();
    // One move of the walk; false only when every cell is already visited.
    bool VisitOneCell();
    bool allCellsVisited() const;
    void RemoveMazes();
    void pushVisitedCells();

    cell* CellAt(int x, int y) const;

private:
    bool Whole(int x, int y) const;  // the cell exists and has all four walls
    void ShowWalls(cell* c);
};
