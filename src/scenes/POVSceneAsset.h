#pragma once
// Scene 31: the point-of-view task (build index from the question tasks' range 30 to 39).
class POVSceneAsset {
public:
    static constexpr int kBuildIndex = 31;
    static constexpr const char* kName = "PointOfView";
    static void Build();
};
