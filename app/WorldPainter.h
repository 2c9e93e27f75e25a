#pragma once
// The 3D part of a picture: what a camera sees, drawn with Cairo as flat-shaded polygons. Every
// active renderer (`MeshRenderer`) is drawn in its material's colour with the mesh of its
// object's `MeshFilter`, or else with the shape of its object's collider (box, sphere, capsule
// or triangle mesh); a renderer with neither has nothing to draw. The light comes from above,
// left and behind the eye, so that the faces of a solid differ in shade; folds of a surface are
// outlined. Triangles are drawn from the farthest to the nearest (large ones near the eye are
// cut smaller first), solids are seen from outside only, and the near plane clips.
#include <cairo.h>

namespace platform {
class Camera;
}

class WorldPainter {
public:
    // Draws the camera's view into the rectangle (0, 0)-(width, height) of the context's user
    // space (y down), filling it with the camera's background first.
    static void Paint(cairo_t* cr, const platform::Camera& camera, double width, double height);
};
