#pragma once
// Scene 14: the fireworks.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                the shared training layout (start, pause, clock, minutes
//                                  dropdown, protocol label, popups); no score text
//   FireworkLight                  the scene light, unlit (range 0)
//   LaunchPoints                   "LaunchPoint00" .. "LaunchPoint12": each pool's spawn point
//   FireworkTemplates              the 13 rocket templates "Firework00" .. "Firework12"
//                                  (inactive), each with its FireworkController, burst sound
//                                  and sound delay
//   PoolContainer                  parent of the pooled copies
//   ObjectPooler                   the pool: one pool per tag "Firework00" .. "Firework12"
//   FireworksSceneManager          the scene manager and the audio source the bursts play on
class FireworksSceneAsset {
public:
    static constexpr int kBuildIndex = 14;
    static constexpr const char* kName = "Fireworks";
    // Copies per pool: the first set (a score of exactly 1, at most one rocket a second among
    // four kinds) and the second set (up to five rockets a second among nine kinds, 10 s each).
    static constexpr int kFirstSetPoolSize = 4;
    static constexpr int kSecondSetPoolSize = 8;
    // Sound delay of rocket n: kBlowDelayBase + kBlowDelayStep x (n mod 4) seconds.
    static constexpr float kBlowDelayBase = 1.2f;
    static constexpr float kBlowDelayStep = 0.3f;
    static void Build();
};
