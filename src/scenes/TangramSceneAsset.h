#pragma once
// Scene 60: the tangram "NJ-Tangram". The shared training layout (no best score) with the
// award texts "ScoreText" and "AcquireScoreText" in the HUD, and on the canvas (a 1920 x 1080
// canvas with a scaler matching the height) the "TangramPanel": the outline image
// "TangramFrameImage", the seven zones "DropZones/DropZone1" to "7" (small round 2D triggers),
// the seven pieces "Pieces/TangramPiece1" to "7" (three levels below the canvas: images with a
// canvas group and a 2D outline of their shape, on the tray "Pieces/PieceTray"), the strip of
// solved pictures "CorrectTangramZone" with its hidden template "CorrectTangramImage", and the
// solved-stage effect "CorrectParticle". Objects "TangramJsonReader", "DropZoneManager",
// "ScoreManager", "SoundManager"; manager object "TangramSceneManager".
#include "platform/math/Math.h"

class TangramSceneAsset {
public:
    static constexpr int kBuildIndex = 60;
    static constexpr const char* kName = "Tangram";
    static constexpr double kParticleSeconds = 1.5;

    // Where piece n (1 to 7) waits at the start of each stage.
    static platform::Vector2 PieceStart(int n);

    static void Build();
};
