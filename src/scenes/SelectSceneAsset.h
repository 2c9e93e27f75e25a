#pragma once
// Scene 20: the protocol choice by hand.
class SelectSceneAsset {
public:
    static constexpr int kBuildIndex = 20;
    static constexpr const char* kName = "ProtocolSelect";
    static void Build();
};
