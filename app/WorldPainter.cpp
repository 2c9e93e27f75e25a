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
    explicit Collector(const Camera& camera) {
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
            tris_.push_back(tri);
        }
    }

    std::vector<Tri>& triangles() { return tris_; }

private:
    Vector3 ToCamera(const Vector3& world) const { return toCamera_ * (world - eye_); }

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


// A depth-buffered image of `w` x `h` pixels: premultiplied colours and the inverse depth of
// what is nearest at each pixel (0: nothing, the background).
class Raster {
public:
    // Draws into the given buffers (kept from picture to picture, so that their memory is not
    // asked for again each time).
    Raster(int w, int h, const Color& sky, std::vector<std::uint32_t>& colour, std::vector<float>& depth)
        : w_(w), h_(h), colour_(colour), depth_(depth) {
        const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        colour_.assign(n, Pack(sky, 1.0f));
        depth_.assign(n, 0.0f);
    }

    // A triangle with its corners in pixels (x, y) and inverse depth (z), in one colour. Each
    // row is filled over the span where the three edges' functions are not negative.
    void Triangle(const Vector3& a, Vector3 b, Vector3 c, const Color& colour) {
        double area = Edge(a, b, c);
        if (!(std::abs(area) > 1e-9)) return;
        if (area < 0) {
            std::swap(b, c);
            area = -area;
        }
        // Edge k's function w_k(x, y) = A_k x + B_k y + C_k, positive inside; w_k / area weighs
        // the corner opposite edge k.
        const Vector3* p[3] = {&a, &b, &c};
        double A[3], B[3], C[3];
        for (int k = 0; k < 3; ++k) {
            const Vector3& s = *p[(k + 1) % 3];
            const Vector3& e = *p[(k + 2) % 3];
            A[k] = -(static_cast<double>(e.y) - s.y);
            B[k] = static_cast<double>(e.x) - s.x;
            C[k] = (static_cast<double>(e.y) - s.y) * s.x - (static_cast<double>(e.x) - s.x) * s.y;
        }
        // Depth across the triangle: z(x, y) = zA x + zB y + zC.
        double zA = 0, zB = 0, zC = 0;
        for (int k = 0; k < 3; ++k) {
            zA += A[k] * p[k]->z / area;
            zB += B[k] * p[k]->z / area;
            zC += C[k] * p[k]->z / area;
        }
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        const bool opaque = colour.a >= 1.0f;
        const std::uint32_t packed = Pack(colour, 1.0f);
        for (int y = y0; y <= y1; ++y) {
            const double py = y + 0.5;
            double lo = 0, hi = w_ - 1;  // pixel centres x + 0.5 within [lo + 0.5, hi + 0.5]
            bool empty = false;
            for (int k = 0; k < 3 && !empty; ++k) {
                const double K = B[k] * py + C[k];
                if (A[k] > 0) lo = std::max(lo, -K / A[k] - 0.5);
                else if (A[k] < 0) hi = std::min(hi, -K / A[k] - 0.5);
                else empty = K < 0;
            }
            if (empty) continue;
            const int x0 = std::max(0, static_cast<int>(std::ceil(lo)));
            const int x1 = std::min(w_ - 1, static_cast<int>(std::floor(hi)));
            if (x0 > x1) continue;
            std::uint32_t* row = colour_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
            float* depth = depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
            double z = zA * (x0 + 0.5) + zB * py + zC;
            for (int x = x0; x <= x1; ++x, z += zA) {
                const float zf = static_cast<float>(z);
                if (zf <= depth[x]) continue;
                if (opaque) {
                    depth[x] = zf;
                    row[x] = packed;
                } else {
                    row[x] = Blend(row[x], colour);
                }
            }
        }
    }

    // A line of `width` pixels between two points (pixels and inverse depth), seen where it
    // lies on the nearest surface.
    void Line(const Vector3& a, const Vector3& b, float width, const Color& colour) {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        const int r = std::max(0, static_cast<int>(width / 2));
        const std::uint32_t packed = Pack(colour, 1.0f);
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float px = a.x + (b.x - a.x) * t, py = a.y + (b.y - a.y) * t;
            const float z = (a.z + (b.z - a.z) * t) * 1.002f;  // a little nearer than its surface
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = static_cast<int>(px) + dx, y = static_cast<int>(py) + dy;
                    if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
                    if (z >= depth_[i] * 0.999f) colour_[i] = packed;
                }
        }
    }

    // The image averaged down by two in each direction, as a Cairo surface.
    cairo_surface_t* HalfSurface() const {
        const int w = w_ / 2, h = h_ / 2;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            const std::uint32_t* r0 = colour_.data() + static_cast<std::size_t>(2 * y) * static_cast<std::size_t>(w_);
            const std::uint32_t* r1 = r0 + w_;
            for (int x = 0; x < w; ++x) {
                // Two channels at a time in 16-bit lanes: four samples cannot overflow them.
                const std::uint32_t c[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
                std::uint32_t even = 0x00020002u, odd = 0x00020002u;  // rounding
                for (std::uint32_t v : c) {
                    even += v & 0x00ff00ffu;
                    odd += (v >> 8) & 0x00ff00ffu;
                }
                out[x] = ((even >> 2) & 0x00ff00ffu) | (((odd >> 2) & 0x00ff00ffu) << 8);
            }
        }
        cairo_surface_mark_dirty(s);
        return s;
    }

private:
    static double Edge(const Vector3& a, const Vector3& b, const Vector3& p) {
        return (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
               (static_cast<double>(b.y) - a.y) * (static_cast<double>(p.x) - a.x);
    }
    // Premultiplied ARGB, as Cairo keeps it.
    static std::uint32_t Pack(const Color& c, float alpha) {
        const float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
        auto ch = [a](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * a * 255.0f)); };
        return (static_cast<std::uint32_t>(std::lround(a * 255.0f)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
    static std::uint32_t Blend(std::uint32_t under, const Color& c) {
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        std::uint32_t out = 0xff000000u;
        const float top[3] = {c.b, c.g, c.r};
        for (int ch = 0; ch < 3; ++ch) {
            const float u = static_cast<float>((under >> (8 * ch)) & 0xff) / 255.0f;
            const float v = top[ch] * a + u * (1 - a);
            out |= static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << (8 * ch);
        }
        return out;
    }

    int w_, h_;
    std::vector<std::uint32_t>& colour_;
    std::vector<float>& depth_;
};

}  // namespace

void WorldPainter::Paint(cairo_t* cr, const Camera& camera, double width, double height) {
    // Full-screen views are the common case: their buffers are kept for the next picture.
    thread_local std::vector<std::uint32_t> colourBuffer;
    thread_local std::vector<float> depthBuffer;
    if (!(width > 0) || !(height > 0)) return;
    // The rectangle's size in device pixels, drawn at twice that.
    double dw = width, dh = 0, ew = 0, eh = height;
    cairo_user_to_device_distance(cr, &dw, &dh);
    cairo_user_to_device_distance(cr, &ew, &eh);
    constexpr int kSamples = 2, kMostPixels = 4096;
    const int pw = std::clamp(static_cast<int>(std::lround(std::hypot(dw, dh))), 1, kMostPixels);
    const int ph = std::clamp(static_cast<int>(std::lround(std::hypot(ew, eh))), 1, kMostPixels);
    const int rw = pw * kSamples, rh = ph * kSamples;

    Color sky = camera.backgroundColor;
    if (RenderSettings::skybox) sky = RenderSettings::skybox->color;
    sky.a = 1;
    Raster raster(rw, rh, sky, colourBuffer, depthBuffer);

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
    const double focal = ortho ? rh / 2.0 / std::max(1e-4f, camera.orthographicSize)
                               : rh / 2.0 / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5 * M_PI / 180);
    // Towards the light, in the camera's space.
    const Vector3 light = glm::normalize(Vector3(-0.35f, 0.55f, -0.75f));
    // Depth kept in the buffer: the inverse distance for a perspective (linear across the
    // picture), a falling distance for an orthographic view.
    const float orthoFar = std::max(farZ, 1.0f) * 2.0f;
    auto project = [&](const Vector3& c) {
        const double s = ortho ? focal : focal / c.z;
        return Vector3(static_cast<float>(std::clamp(rw / 2.0 + c.x * s, -1e7, 1e7)),
                       static_cast<float>(std::clamp(rh / 2.0 - c.y * s, -1e7, 1e7)),
                       ortho ? (orthoFar - c.z) / orthoFar : 1.0f / c.z);
    };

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
        Polygon poly = Clip(t, nearZ);
        if (poly.corners.size() < 3) continue;
        for (Vector3& c : poly.corners) c = project(c);
        const float shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, light));
        poly.colour = Color(t.colour.r * shade, t.colour.g * shade, t.colour.b * shade, t.colour.a);
        polys.push_back(std::move(poly));
    }
    // Solid colours first; see-through ones after, from the farthest.
    std::stable_sort(polys.begin(), polys.end(), [](const Polygon& a, const Polygon& b) {
        const bool sa = a.colour.a >= 1.0f, sb = b.colour.a >= 1.0f;
        if (sa != sb) return sa;
        return !sa && a.depth > b.depth;
    });
    for (const Polygon& p : polys)
        for (std::size_t i = 1; i + 1 < p.corners.size(); ++i) raster.Triangle(p.corners[0], p.corners[i], p.corners[i + 1], p.colour);
    const float lineWidth = 1.5f * kSamples;
    for (const Polygon& p : polys) {
        const Color ink(p.colour.r * 0.35f, p.colour.g * 0.35f, p.colour.b * 0.35f, 1.0f);
        for (std::size_t i = 0; i < p.corners.size(); ++i)
            if (p.outlined[i]) raster.Line(p.corners[i], p.corners[(i + 1) % p.corners.size()], lineWidth, ink);
    }

    cairo_surface_t* image = raster.HalfSurface();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_scale(cr, width / pw, height / ph);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}
