#pragma once
// The 3D part of a picture: what a camera sees, drawn as flat-shaded triangles into a depth
// buffer (at twice the resolution, then averaged down, for smooth edges) and painted into the
// Cairo context. Every active renderer (`MeshRenderer`) on a layer the camera sees is drawn in
// its material's colour with the mesh of its object's `MeshFilter`, or else with the shape of
// its object's collider (box, sphere, capsule or triangle mesh); a renderer with neither has
// nothing to draw. The light comes from above, left and behind the eye, so that the faces of a
// solid differ in shade; folds of a surface are outlined. Solids are seen from outside only,
// the near plane clips, and see-through colours are laid over the solid ones.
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
