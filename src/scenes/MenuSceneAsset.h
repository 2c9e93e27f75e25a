#pragma once
// Scene 5: the menu. Buttons open each training by its number or its build index, the server
// set, the protocol choice (by hand or the brain check), the reports; the SMR/low-beta switch,
// the server-set icon row and the protocol popup.
class MenuSceneAsset {
public:
    static constexpr int kBuildIndex = 5;
    static constexpr const char* kName = "Menu";
    static void Build();
};
