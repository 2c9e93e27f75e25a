#pragma once
// The per-scene minutes setting as the training scenes see it: the minutes index of the scene
// that loaded or saved it last, loaded from and saved to the settings store of this user and
// scene. One place for the scenes' calls into the store.
class TrainMinSetting {
public:
    // The minutes index in memory (as the store holds it; callers range-check it).
    static int Order();
    // Sets the index and saves it for this user and the active scene.
    static void Store(int order);
    // Reads the saved index of this user and the active scene into memory.
    static void Load();
    // True when a settings store is registered.
    static bool Available();
    // Forgets the in-memory value (a new run; tests).
    static void Reset();
};
