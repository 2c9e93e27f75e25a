#include "WorldPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

// A triangle in the camera's space (x right, y up, z ahead) with the flags of its outlined
// edges (bit k: from corner k to the next).
struct Tri {
    std::array<Vector3, 3> p;
    Color colour;
    std::uint8_t creases = 0;
    bool twoSided = false;
};

struct Polygon {
    std::vector<Vector3> corners;  // camera space, then picture space (x, y) once projected
    std::vector<bool> outlined;    // the edge from corner k to the next
    Color colour;
    double depth = 0;
};

class Collector {
public:
    explicit Collector(const Camera& camera) : camera_(camera) {
        const Transform& t = camera.transform();
        eye_ = t.position();
        toCamera_ = glm::inverse(t.rotation());
    }

    void Add(const Mesh& mesh, const glm::mat4& toWorld, const Color& colour, bool twoSided) {
        const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
        const std::size_t count = mesh.triangles.size() / 3;
        for (std::size_t t = 0; t < count; ++t) {
            Tri tri;
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                const int index = mesh.triangles[3 * t + static_cast<std::size_t>(k)];
                if (index < 0 || static_cast<std::size_t>(index) >= mesh.vertices.size()) {
                    ok = false;
                    break;
                }
                tri.p[static_cast<std::size_t>(k)] =
                    ToCamera(Vector3(toWorld * Vector4(mesh.vertices[static_cast<std::size_t>(index)], 1.0f)));
            }
            if (!ok) continue;
            tri.creases = t < mesh.creases.size() ? mesh.creases[t] : 0;
            if (mirrored) {
                // Mirrored by its scale: the same corners wind the other way (a, c, b).
                std::swap(tri.p[1], tri.p[2]);
                const std::uint8_t f = tri.creases;
                tri.creases = static_cast<std::uint8_t>(((f >> 2) & 1) | (f & 2) | ((f & 1) << 2));
            }
            tri.colour = colour;
            tri.twoSided = twoSided || !mesh.closed;
            Subdivide(tri, 0);
        }
    }

    std::vector<Tri>& triangles() { return tris_; }

private:
    Vector3 ToCamera(const Vector3& world) const { return toCamera_ * (world - eye_); }

    // Triangles large against their distance are cut in four, so that the far-to-near order
    // holds between a floor and what stands on it.
    void Subdivide(const Tri& t, int level) {
        const float nearest = std::max({camera_.nearClipPlane, std::min({t.p[0].z, t.p[1].z, t.p[2].z})});
        const float longest = std::max({glm::length(t.p[0] - t.p[1]), glm::length(t.p[1] - t.p[2]),
                                        glm::length(t.p[2] - t.p[0])});
        if (camera_.orthographic || level >= 4 || longest < 0.75f * nearest ||
            std::max({t.p[0].z, t.p[1].z, t.p[2].z}) < camera_.nearClipPlane) {
            tris_.push_back(t);
            return;
        }
        const Vector3 ab = (t.p[0] + t.p[1]) * 0.5f, bc = (t.p[1] + t.p[2]) * 0.5f, ca = (t.p[2] + t.p[0]) * 0.5f;
        const std::uint8_t f = t.creases;
        auto part = [&](Vector3 a, Vector3 b, Vector3 c, std::uint8_t flags) {
            Tri s = t;
            s.p = {a, b, c};
            s.creases = flags;
            Subdivide(s, level + 1);
        };
        part(t.p[0], ab, ca, static_cast<std::uint8_t>((f & 1) | (f & 4)));
        part(ab, t.p[1], bc, static_cast<std::uint8_t>((f & 1) | (f & 2)));
        part(ca, bc, t.p[2], static_cast<std::uint8_t>((f & 2) | (f & 4)));
        part(ab, bc, ca, 0);
    }

    const Camera& camera_;
    Vector3 eye_;
    Quaternion toCamera_;
    std::vector<Tri> tris_;
};

// The world shape of a renderer's object: its mesh, or its collider's shape.
void CollectRenderer(Collector& out, const MeshRenderer& renderer) {
    GameObject* g = renderer.gameObject();
    const Color colour = renderer.material ? renderer.material->color : Color::White();
    if (auto* filter = g->GetComponent<MeshFilter>(); filter && filter->mesh) {
        out.Add(*filter->mesh, g->transform().localToWorldMatrix(), colour, false);
        return;
    }
    auto* collider = g->GetComponent<Collider>();
    if (!collider) return;
    const PhysicsShape s = collider->WorldShape();
    switch (s.kind) {
        case PhysicsShape::Kind::Box:
            out.Add(*Mesh::Cube(),
                    glm::translate(glm::mat4(1.0f), s.center) * glm::mat4_cast(s.rotation) *
                        glm::scale(glm::mat4(1.0f), s.halfExtents * 2.0f),
                    colour, false);
            break;
        case PhysicsShape::Kind::Sphere:
            out.Add(*Mesh::Sphere(),
                    glm::translate(glm::mat4(1.0f), s.center) * glm::scale(glm::mat4(1.0f), Vector3(2 * s.radius)),
                    colour, false);
            break;
        case PhysicsShape::Kind::Capsule: {
            const Vector3 axis = s.p1 - s.p0;
            const float length = glm::length(axis);
            const Quaternion turn =
                length > 1e-6f ? Quaternion(Vector3(0, 1, 0), axis / length) : math::Identity();
            out.Add(*Mesh::Capsule(s.radius, length + 2 * s.radius),
                    glm::translate(glm::mat4(1.0f), (s.p0 + s.p1) * 0.5f) * glm::mat4_cast(turn), colour, false);
            break;
        }
        case PhysicsShape::Kind::Mesh:
            if (s.triangles) {
                Mesh m;
                m.vertices = *s.triangles;
                for (int i = 0; i < static_cast<int>(m.vertices.size()); ++i) m.triangles.push_back(i);
                m.triangles.resize(m.triangles.size() / 3 * 3);
                m.closed = false;
                out.Add(m, glm::mat4(1.0f), colour, true);
            }
            break;
    }
}

// Clips a triangle to the plane z = nearZ, keeping which edges are outlined (the cut edge is
// not).
Polygon Clip(const Tri& t, float nearZ) {
    Polygon poly;
    for (int k = 0; k < 3; ++k) {
        const Vector3& s = t.p[static_cast<std::size_t>(k)];
        const Vector3& e = t.p[static_cast<std::size_t>((k + 1) % 3)];
        const bool edge = (t.creases >> k) & 1;
        const bool sIn = s.z >= nearZ, eIn = e.z >= nearZ;
        auto cut = [&] { return s + (e - s) * ((nearZ - s.z) / (e.z - s.z)); };
        if (sIn) {
            poly.corners.push_back(s);
            poly.outlined.push_back(edge);
            if (!eIn) {
                poly.corners.push_back(cut());
                poly.outlined.push_back(false);
            }
        } else if (eIn) {
            poly.corners.push_back(cut());
            poly.outlined.push_back(edge);
        }
    }
    double depth = 0;
    for (const Vector3& p : poly.corners) depth += p.z;
    poly.depth = poly.corners.empty() ? 0 : depth / static_cast<double>(poly.corners.size());
    return poly;
}

}  // namespace

void WorldPainter::Paint(cairo_t* cr, const Camera& camera, double width, double height) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    Color sky = camera.backgroundColor;
    if (RenderSettings::skybox) sky = RenderSettings::skybox->color;
    cairo_set_source_rgb(cr, sky.r, sky.g, sky.b);
    cairo_paint(cr);

    Collector collector(camera);
    const int mask = camera.cullingMask;
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsAlive() || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer;
        if (layer >= 0 && layer < 32 && !(mask & (1 << layer))) continue;
        CollectRenderer(collector, *r);
    }

    const bool ortho = camera.orthographic;
    const float nearZ = std::max(1e-4f, camera.nearClipPlane), farZ = camera.farClipPlane;
    const double focal = ortho ? height / 2 / std::max(1e-4f, camera.orthographicSize)
                               : height / 2 / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5 * M_PI / 180);
    // Towards the light, in the camera's space.
    const Vector3 light = glm::normalize(Vector3(-0.35f, 0.55f, -0.75f));

    std::vector<Polygon> polys;
    for (const Tri& t : collector.triangles()) {
        if (std::min({t.p[0].z, t.p[1].z, t.p[2].z}) > farZ) continue;
        Vector3 n = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        const float len = glm::length(n);
        if (!(len > 1e-12f)) continue;
        n /= len;
        const Vector3 view = ortho ? Vector3(0, 0, 1) : t.p[0];
        if (glm::dot(n, view) > 0) {
            if (!t.twoSided) continue;  // the back of a solid
            n = -n;
        }
        Polygon poly = Clip(t, ortho ? std::numeric_limits<float>::lowest() : nearZ);
        if (poly.corners.size() < 3) continue;
        for (Vector3& c : poly.corners) {
            const double s = ortho ? focal : focal / c.z;
            c.x = static_cast<float>(std::clamp(width / 2 + c.x * s, -1e6, 1e6));
            c.y = static_cast<float>(std::clamp(height / 2 - c.y * s, -1e6, 1e6));
        }
        const float shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, light));
        poly.colour = Color(t.colour.r * shade, t.colour.g * shade, t.colour.b * shade, t.colour.a);
        polys.push_back(std::move(poly));
    }
    std::stable_sort(polys.begin(), polys.end(), [](const Polygon& a, const Polygon& b) { return a.depth > b.depth; });

    double lineX = 1, lineY = 0;
    cairo_device_to_user_distance(cr, &lineX, &lineY);
    const double pixel = std::max(1e-6, std::hypot(lineX, lineY));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Polygon& p : polys) {
        cairo_new_path(cr);
        cairo_move_to(cr, p.corners[0].x, p.corners[0].y);
        for (std::size_t i = 1; i < p.corners.size(); ++i) cairo_line_to(cr, p.corners[i].x, p.corners[i].y);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
        cairo_fill_preserve(cr);
        // The same colour along the edges closes the hairline gaps between neighbours.
        cairo_set_line_width(cr, pixel);
        if (p.colour.a >= 1.0f) cairo_stroke(cr);
        cairo_new_path(cr);
        bool any = false;
        for (std::size_t i = 0; i < p.corners.size(); ++i) {
            if (!p.outlined[i]) continue;
            const Vector3& a = p.corners[i];
            const Vector3& b = p.corners[(i + 1) % p.corners.size()];
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            any = true;
        }
        if (any) {
            cairo_set_source_rgba(cr, p.colour.r * 0.35, p.colour.g * 0.35, p.colour.b * 0.35, p.colour.a);
            cairo_set_line_width(cr, 1.5 * pixel);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}
