#pragma once
// The scene assets of the app: for each build index, the factory that builds its object tree.

// Registers every built scene with the engine.
void RegisterAllScenes();
