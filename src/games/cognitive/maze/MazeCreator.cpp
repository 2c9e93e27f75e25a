/*
 * Fills a grid with cell copies and opens it into a maze by a depth-first walk. StartBuild lays
 * out the grid and starts MakingRoutine, which calls VisitOneCell until no cell is left unvisited,
 * then hands over to the scene manager. The walk's state is activeCell, where it stands, and
 * mazeStack, the way back. Each carve enters a cell that still had all its walls, so two cells of
 * the finished maze are joined by exactly one path.
 */
#include "games/cognitive/maze/MazeCreator.h"

#include <string>

#include "games/cognitive/maze/MazeSceneManager.h"
#include "games/cognitive/maze/cell.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;

MazeCreator::MazeCreator() { RegisterRoutine("MakingRoutine", &MazeCreator::MakingRoutine); }

// Gives null outside the stored grid, and also for a cell whose object is gone, so callers have to
// check the result.
cell* MazeCreator::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(cellScripts.size())) return nullptr;
    const auto& column = cellScripts[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(y)].get();
}

void MazeCreator::StartBuild() {
    if (cellsX < 1 || cellsY < 1) {
        platform::Log::Error("MazeCreator: the grid needs at least one cell each way");
        return;
    }
    if (!cellTemplate) {
        platform::Log::Error("MazeCreator: no cell template");
        return;
    }
    // Comes after the checks, so a refused build leaves an earlier maze standing, and before
    // assign, which overwrites the references needed to destroy the old cells.
    RemoveMazes();
    cells.assign(static_cast<std::size_t>(cellsX), std::vector<platform::Ref<GameObject>>(static_cast<std::size_t>(cellsY)));
    cellScripts.assign(static_cast<std::size_t>(cellsX), std::vector<platform::Ref<cell>>(static_cast<std::size_t>(cellsY)));
    mazeStack.clear();
    activeCell = {0, 0};
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x) {
            GameObject* g = GameObject::Instantiate(*cellTemplate);
            // cell::Awake puts the first view at the cell's position, so the copy is moved before
            // it is activated. Cell (2, 3) goes to (32, 0, 48).
            g->transform().SetPosition({kCellPitch * static_cast<float>(x), 0, kCellPitch * static_cast<float>(y)});
            g->transform().SetRotation(platform::math::Identity());
            g->name += std::to_string(x) + "_" + std::to_string(y);
            g->SetActive(true);
            cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = g;
            cellScripts[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = g->GetComponent<cell>();
        }
    isMazeCreated = true;
    StartCoroutine("MakingRoutine");
}

platform::Routine MazeCreator::MakingRoutine() {
    for (;;) {
        if (allCellsVisited()) {
            if (MazeSceneManager* m = mazeSceneManager.get()) m->StartCoroutine("MazeCreated");
            StopCoroutine("MakingRoutine");
            co_return;
        }
        VisitOneCell();
        // On a 9 x 9 grid every cell but the first is entered by one carve, so 80 carves take at
        // least 4 s, and steps back add to that.
        co_await platform::WaitForSeconds(kStepSeconds);
    }
}

bool MazeCreator::allCellsVisited() const {
    for (const auto& column : cellScripts)
        for (const auto& c : column)
            if (c && !c->isVisited()) return false;  // a cell that is gone counts as done
    return true;
}

// A full mask marks a cell the walk has not entered, because entering one opens a wall of it.
bool MazeCreator::Whole(int x, int y) const {
    cell* c = CellAt(x, y);
    return c && c->getWalls() == 15;
}

void MazeCreator::ShowWalls(cell* c) {
    int mask = c->getWalls();
    const GameObject* view = mask < static_cast<int>(cellTypes.size()) ? cellTypes[static_cast<std::size_t>(mask)].get() : nullptr;
    c->changeView(view);
}

bool MazeCreator::VisitOneCell() {
    if (allCellsVisited()) return false;
    const int x = static_cast<int>(activeCell.x);
    const int y = static_cast<int>(activeCell.y);
    std::string candidates;
    if (x > 0 && Whole(x - 1, y)) candidates += 'E';
    if (x < cellsX - 1 && Whole(x + 1, y)) candidates += 'W';
    if (y < cellsY - 1 && Whole(x, y + 1)) candidates += 'S';
    if (y > 0 && Whole(x, y - 1)) candidates += 'N';
    cell* here = CellAt(x, y);
    if (!candidates.empty() && here) {
        // Stacked before leaving, so that a later dead end can return here and try the other
        // neighbours.
        mazeStack.emplace_back(static_cast<float>(x), static_cast<float>(y));
        here->visitCell();
        // A candidate has passed Whole, so CellAt finds it below. Picking 'S' at (0, 0) on the
        // first move lowers that cell's mask from 15 to 11 and that of (0, 1) from 15 to 14, which
        // select views 11 and 14.
        char pick = candidates[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
        int nx = x, ny = y;
        cell* next = nullptr;
        switch (pick) {
            case 'N':
                ny = y - 1;
                next = CellAt(nx, ny);
                here->crushNorthWall();
                next->crushSouthWall();
                break;
            case 'S':
                ny = y + 1;
                next = CellAt(nx, ny);
                here->crushSouthWall();
                next->crushNorthWall();
                break;
            case 'W':
                nx = x + 1;
                next = CellAt(nx, ny);
                here->crushWestWall();
                next->crushEastWall();
                break;
            default:  // 'E'
                nx = x - 1;
                next = CellAt(nx, ny);
                here->crushEastWall();
                next->crushWestWall();
                break;
        }
        ShowWalls(here);
        ShowWalls(next);
        activeCell = {static_cast<float>(nx), static_cast<float>(ny)};
        next->visitCell();
        return true;
    }
    if (!mazeStack.empty()) {
        activeCell = mazeStack.back();
        mazeStack.pop_back();
    } else if (here) {
        // Nowhere to go and no way back: the walk ends here (a one-cell grid), which would
        // otherwise stay unvisited and keep the carving going for ever.
        here->visitCell();
    }
    return true;
}

void MazeCreator::RemoveMazes() {
    if (!isMazeCreated) return;
    for (auto& column : cells)
        for (auto& c : column)
            if (GameObject* g = c.get()) GameObject::Destroy(g);
    isMazeCreated = false;
}

// Stacks the centre cell and its four neighbours as places to step back to, the last one first.
// With 9 x 9 cells, 9 / 2 gives 4, so the centre is (4, 4).
void MazeCreator::pushVisitedCells() {
    const float cx = static_cast<float>(cellsX / 2), cy = static_cast<float>(cellsY / 2);
    mazeStack.emplace_back(cx, cy);
    mazeStack.emplace_back(cx, cy - 1);
    mazeStack.emplace_back(cx, cy + 1);
    mazeStack.emplace_back(cx + 1, cy);
    mazeStack.emplace_back(cx - 1, cy);
}
