/*
 * Paints the running scene into a new Picture: first the world through the topmost screen camera,
 * then the canvases over it in sorting order. Render collects the roots, and a Painter walks each
 * tree, parents before children, multiplying matrices and alpha on the way down. For each object
 * with a rect, Draw paints its components back to front. Two things outlive a Painter in the view:
 * files_, which caches loaded pictures by path, and texts_, which Render empties and DrawText
 * refills with the box of each text in picture pixels.
 */
#include "PictureView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/mat3x3.hpp>

#include "WorldPainter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/CanvasGroup.h"
#include "platform/media/Resources.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace {

constexpr const char* kFontFamilies = "Noto Sans CJK KR, Noto Sans CJK SC, Noto Sans CJK JP, Noto Sans, sans-serif";
constexpr std::size_t kMostCodePoints = 2000;
constexpr int kMostFilePixels = 4096 * 4096;
constexpr int kMostLines = 12;

// Text as Pango may take it: valid UTF-8, no control characters but line breaks and tabs, and
// at most kMostCodePoints code points.
std::string PlainText(std::string_view raw) {
    // Gives a new string, to be freed with g_free, in which invalid bytes are replaced. The loop
    // relies on that, as g_utf8_next_char takes a character's length from its first byte.
    gchar* valid = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
    std::string out;
    std::size_t count = 0;
    for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        // The 2001st code point becomes an ellipsis and the rest is dropped. Replaced control
        // characters count too.
        if (++count > kMostCodePoints) {
            out += "\u2026";
            break;
        }
        if ((c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7f && c < 0xa0)) {
            out += "\uFFFD";
            continue;
        }
        out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    g_free(valid);
    return out;
}

// Counts on a repaired copy because g_utf8_strlen needs valid input; "aé" gives 2 for its 3 bytes.
std::size_t CodePoints(const std::string& s) {
    gchar* valid = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
    const std::size_t n = static_cast<std::size_t>(g_utf8_strlen(valid, -1));
    g_free(valid);
    return n;
}

// A control that cannot be used now shows a dimmed face.
bool Dimmed(const GameObject* g) {
    // One unusable control is enough, even if others on the same object can be used; an object
    // without controls is never dimmed.
    if (auto* b = g->GetComponent<Button>(); b && !b->interactable) return true;
    if (auto* t = g->GetComponent<Toggle>(); t && !t->interactable) return true;
    if (auto* d = g->GetComponent<Dropdown>(); d && !d->interactable) return true;
    if (auto* s = g->GetComponent<Slider>(); s && !s->interactable) return true;
    if (auto* f = g->GetComponent<InputField>(); f && !f->interactable) return true;
    return false;
}

bool Finite(const glm::dmat3& m) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

cairo_matrix_t ToCairo(const glm::dmat3& m) {
    cairo_matrix_t out;
    // glm indexes by column, then row: m[0] and m[1] are where the x and y axes go, and m[2] is
    // the shift. The third row is dropped, as it is 0, 0, 1 here.
    cairo_matrix_init(&out, m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1]);
    return out;
}

}  // namespace

// Owns one surface reference. A null surface is a result too: the path was tried and has no
// picture to draw.
struct PictureView::SpriteFile {
    cairo_surface_t* surface = nullptr;
    ~SpriteFile() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// One picture's drawing: the canvases' walk with the Cairo context and the Pango layout.
class PictureView::Painter {
public:
    Painter(PictureView& view, cairo_t* cr) : view_(view), cr_(cr), layout_(pango_cairo_create_layout(cr)) {
        font_ = pango_font_description_from_string(kFontFamilies);
    }
    ~Painter() {
        pango_font_description_free(font_);
        g_object_unref(layout_);
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Canvas(GameObject* root) {
        const auto* canvas = root->GetComponent<platform::Canvas>();
        if (canvas && !canvas->isActiveAndEnabled()) return;
        // Canvas units to picture pixels: the canvas centre is the screen centre, y points up.
        const double scale = canvas ? canvas->scaleFactor() : 1.0;
        const double w = Screen::width(), h = Screen::height();
        // Given column by column. On an 800 x 600 screen with scale 2 the point (10, 20) lands at
        // (400 + 20, 300 - 40) = (420, 260).
        const glm::dmat3 toPicture(scale, 0, 0, 0, -scale, 0, w / 2, h / 2, 1);
        Walk(root, toPicture, Vector2(0), 1.0);
    }

private:
    // An object's placement under its parent in canvas units, as the 2D colliders place it
    // (anchored position, anchor point in the parent's rect, local position, scale), with the
    // whole turn of its transform seen from the front (a turn about Y mirrors it).
    static glm::dmat3 Placement(const GameObject* g, const Vector2& parentSize, bool parentIsRect) {
        const Transform& t = g->transform();
        glm::dvec2 pos(t.localPosition.x, t.localPosition.y);
        if (auto* rt = g->GetComponent<RectTransform>()) {
            pos += glm::dvec2(rt->anchoredPosition);
            if (parentIsRect) {
                const auto* prt = g->parent()->GetComponent<RectTransform>();
                const Vector2 anchor = rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot;
                // The anchor is measured from the parent's lower left corner, the position from
                // its pivot. In a parent 200 wide with pivot 0.5 an anchor of 1 adds -100 + 200 =
                // 100, the right edge.
                pos += glm::dvec2(-prt->pivot * parentSize + parentSize * anchor);
            }
        }
        // The axes are scaled, then turned in 3D, and their depth is dropped: half a turn about Y
        // makes x.x negative, which mirrors the object, and a quarter turn leaves it no width.
        const Vector3 x = t.localRotation * Vector3(t.localScale.x, 0, 0);
        const Vector3 y = t.localRotation * Vector3(0, t.localScale.y, 0);
        return glm::dmat3(x.x, x.y, 0, y.x, y.y, 0, pos.x, pos.y, 1);
    }

    // Goes through the tree depth first, so children cover their parent and later siblings cover
    // earlier ones. The parent's matrix, size and alpha come as arguments; an early return drops
    // the whole subtree.
    void Walk(GameObject* g, const glm::dmat3& parent, const Vector2& parentSize, double alpha) {
        if (!g->activeSelf()) return;
        const auto* rt = g->GetComponent<RectTransform>();
        const bool parentIsRect = g->parent() && g->parent()->GetComponent<RectTransform>();
        const glm::dmat3 m = parent * Placement(g, parentSize, parentIsRect);
        const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        // Finite is needed because a NaN compares false with the limit and would slip through.
        // Cairo goes into an error state on a matrix that cannot be inverted and would draw
        // nothing more.
        if (!Finite(m) || std::abs(det) < 1e-9) return;  // shrunk to nothing: nothing under it shows
        if (auto* group = g->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
            alpha *= std::clamp(static_cast<double>(group->alpha), 0.0, 1.0);
        if (alpha <= 0) return;
        Vector2 size(0);
        // sizeDelta is added to the stretched part: between anchors 0 and 1 in a parent 200 wide,
        // -20 gives 180. Where the anchors coincide, sizeDelta alone is the size.
        if (rt) size = rt->sizeDelta + (rt->anchorMax - rt->anchorMin) * (parentIsRect ? parentSize : Vector2(0));
        if (rt) {
            const cairo_matrix_t cm = ToCairo(m);
            cairo_set_matrix(cr_, &cm);
            const Vector2 lo = -rt->pivot * size;
            Draw(g, lo, lo + size, alpha);
        }
        // A scroll view shows its content within its own rect.
        const auto* scroll = g->GetComponent<ScrollRect>();
        const bool clip = rt && scroll && scroll->isActiveAndEnabled();
        if (clip) {
            const Vector2 lo = -rt->pivot * size;
            cairo_save(cr_);
            cairo_rectangle(cr_, lo.x, lo.y, size.x, size.y);
            // The clip is kept in picture pixels, so the new matrices set for the children do not
            // move it. It lasts until the restore after the last child, and nested clips
            // intersect.
            cairo_clip(cr_);
        }
        for (int i = 0; i < g->childCount(); ++i) Walk(g->GetChild(i), m, size, alpha);
        if (clip) cairo_restore(cr_);
    }

    void SetColour(const Color& c, double alpha) {
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, std::clamp(static_cast<double>(c.a) * alpha, 0.0, 1.0));
    }

    void FillRect(const Vector2& lo, const Vector2& hi) {
        cairo_rectangle(cr_, lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        cairo_fill(cr_);
    }

    // The order is the stacking: face, then the control's marks, then text on top. lo and hi are
    // the rect's corners in the object's own units, y up, under the matrix Walk has set; a helper
    // that changes the matrix has to restore it for the next.
    void Draw(GameObject* g, const Vector2& lo, const Vector2& hi, double alpha) {
        const bool dimmed = Dimmed(g);
        if (auto* img = g->GetComponent<Image>(); img && img->isActiveAndEnabled()) {
            Color c = img->color;
            if (dimmed) c = Color(c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f);
            DrawImage(img, c, lo, hi, alpha);
        }
        if (auto* raw = g->GetComponent<RawImage>(); raw && raw->isActiveAndEnabled()) DrawRawImage(raw, lo, hi, alpha);
        if (auto* t = g->GetComponent<Toggle>(); t && t->isActiveAndEnabled()) DrawToggle(*t, lo, hi, alpha);
        if (auto* s = g->GetComponent<Slider>(); s && s->isActiveAndEnabled()) DrawSlider(*s, lo, hi, alpha);
        if (auto* f = g->GetComponent<InputField>(); f && f->isActiveAndEnabled()) DrawField(*f, lo, hi, alpha);
        if (auto* d = g->GetComponent<Dropdown>(); d && d->isActiveAndEnabled()) DrawArrow(lo, hi, alpha);
        if (auto* t = g->GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
            const double size = std::max(1.0f, t->fontSize);
            const double least = t->enableAutoSizing ? std::max(1.0f, t->fontSizeMin) : size;
            // Never below least, so the size search in DrawText runs downwards; without auto
            // sizing both are equal and one pass is enough.
            const double most = t->enableAutoSizing ? std::max(least, static_cast<double>(t->fontSizeMax)) : size;
            DrawText(t->text, most, least, t->color, alpha, lo, hi, PANGO_ALIGN_CENTER);
        }
    }

    // The picture of a sprite or texture file, or null when it has none (missing, unreadable, or
    // one colour all over: a placeholder).
    cairo_surface_t* FileOf(const std::string& path) {
        auto it = view_.files_.find(path);
        if (it != view_.files_.end()) return it->second->surface;
        auto entry = std::make_shared<SpriteFile>();
        // Stored before the file is tried, so a failure is remembered as a null surface and not
        // tried again in each picture.
        view_.files_[path] = entry;
        const auto file = Resources::Locate(path);
        if (!file || file->extension() != ".png") return nullptr;
        cairo_surface_t* s = cairo_image_surface_create_from_png(file->c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        bool uniform = true;
        // The product is widened first to keep it from overflowing an int. The limit is 16777216
        // pixels; a larger picture has been decoded by now but is dropped.
        if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMostFilePixels) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        cairo_surface_flush(s);
        // Each pixel is compared with the first; one that differs ends both loops. Rows are stride
        // bytes apart, which may be more than the width needs.
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const int bytes = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
        for (int y = 0; y < h && uniform; ++y)
            for (int x = 0; x < w && uniform; ++x)
                uniform = std::equal(data, data + bytes, data + y * stride + x * bytes);
        if (uniform) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        entry->surface = s;
        return s;
    }

    // Paints a file's picture over the rect (tinted by the colour), keeping its aspect if asked.
    void PaintFile(cairo_surface_t* s, const Color& c, double alpha, Vector2 lo, Vector2 hi, bool keepAspect) {
        const double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
        double w = hi.x - lo.x, h = hi.y - lo.y;
        if (keepAspect && w > 0 && h > 0) {
            // The smaller ratio fits the whole picture: 100 x 50 in a rect of 200 x 200 gives k =
            // 2, a size of 200 x 100 and 50 free above and below.
            const double k = std::min(w / iw, h / ih);
            lo += Vector2(static_cast<float>((w - iw * k) / 2), static_cast<float>((h - ih * k) / 2));
            w = iw * k;
            h = ih * k;
        }
        if (std::abs(w) < 1e-6 || std::abs(h) < 1e-6) return;
        cairo_save(cr_);
        // The origin goes to the top left corner, so that row 0 of the file is on top after the
        // flip.
        cairo_translate(cr_, lo.x, lo.y + h);
        cairo_scale(cr_, w / iw, -h / ih);  // image rows run down
        cairo_set_source_surface(cr_, s, 0, 0);
        cairo_paint_with_alpha(cr_, std::clamp(static_cast<double>(c.a) * alpha, 0.0, 1.0));
        if (!(c.r == 1 && c.g == 1 && c.b == 1)) {
            // The tint is a second pass, masked by the picture's own alpha so that the
            // surroundings keep their colour. Where both are opaque, a channel of 0.8 under a tint
            // of 0.5 becomes 0.4. White would change nothing and skips this.
            cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgba(cr_, c.r, c.g, c.b, std::clamp(static_cast<double>(c.a) * alpha, 0.0, 1.0));
            cairo_mask_surface(cr_, s, 0, 0);
        }
        cairo_restore(cr_);
    }

    // A plain rect of the tint, with the name of the asset it stands for.
    void PaintStandIn(const std::string& name, const Color& c, double alpha, const Vector2& lo, const Vector2& hi) {
        SetColour(c, alpha);
        FillRect(lo, hi);
        if (name.empty() || c.a * alpha <= 0.05) return;
        // Brightness weighted as the eye sees it: pure blue has 0.11 and gets light ink, pure
        // green has 0.59 and gets dark ink.
        const double light = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        const Color ink = light > 0.5 ? Color(0.1f, 0.1f, 0.1f) : Color(0.95f, 0.95f, 0.95f);
        const double size = std::clamp(static_cast<double>(hi.y - lo.y) / 4, 8.0, 20.0);
        DrawText(name, size, size, ink, alpha, lo, hi, PANGO_ALIGN_CENTER);
    }

    void DrawImage(const Image* img, const Color& c, Vector2 lo, Vector2 hi, double alpha) {
        // Only the right edge moves: 200 wide at a fill of 0.25 ends 50 from the left. hi is a
        // copy.
        if (img->type == Image::Type::Filled) hi.x = lo.x + (hi.x - lo.x) * std::clamp(img->fillAmount, 0.0f, 1.0f);
        cairo_surface_t* s = img->sprite ? FileOf(img->sprite->path) : nullptr;
        if (s)
            PaintFile(s, c, alpha, lo, hi, img->preserveAspect);
        else
            PaintStandIn(img->sprite ? img->sprite->name : std::string(), c, alpha, lo, hi);
    }

    void DrawRawImage(const RawImage* raw, const Vector2& lo, const Vector2& hi, double alpha) {
        if (raw->texture) {
            for (Camera* cam : GameObject::FindObjectsOfType<Camera>()) {
                if (!cam->IsAlive() || !cam->isActiveAndEnabled() || cam->targetTexture != raw->texture) continue;
                cairo_save(cr_);
                cairo_translate(cr_, lo.x, hi.y);
                cairo_scale(cr_, 1, -1);
                WorldPainter::Paint(cr_, *cam, hi.x - lo.x, hi.y - lo.y);
                cairo_restore(cr_);
                return;
            }
            if (cairo_surface_t* s = FileOf(raw->texture->path)) {
                PaintFile(s, raw->color, alpha, lo, hi, false);
                return;
            }
        }
        PaintStandIn(raw->texture ? raw->texture->name : std::string(), raw->color, alpha, lo, hi);
    }

    void DrawToggle(const Toggle& t, const Vector2& lo, const Vector2& hi, double alpha) {
        const double side = std::min({44.0, static_cast<double>(hi.x - lo.x), static_cast<double>(hi.y - lo.y)});
        if (side <= 0) return;
        const double x = lo.x + 4, y = (lo.y + hi.y - side) / 2;
        cairo_rectangle(cr_, x, y, side, side);
        SetColour(t.interactable ? Color::White() : Color(0.75f, 0.75f, 0.75f), alpha);
        cairo_fill_preserve(cr_);
        SetColour(Color(0.15f, 0.15f, 0.15f), alpha);
        cairo_set_line_width(cr_, std::max(1.0, side / 14));
        cairo_stroke(cr_);
        if (!t.isOn()) return;
        cairo_move_to(cr_, x + side * 0.2, y + side * 0.5);
        cairo_line_to(cr_, x + side * 0.42, y + side * 0.25);
        cairo_line_to(cr_, x + side * 0.82, y + side * 0.8);
        SetColour(Color(0.05f, 0.5f, 0.2f), alpha);
        cairo_set_line_width(cr_, std::max(1.0, side / 7));
        cairo_stroke(cr_);
    }

    void DrawSlider(const Slider& s, const Vector2& lo, const Vector2& hi, double alpha) {
        const double w = hi.x - lo.x, mid = (lo.y + hi.y) / 2;
        const double track = std::min(12.0, static_cast<double>(hi.y - lo.y));
        if (w <= 0 || track <= 0) return;
        const double at = lo.x + w * std::clamp(static_cast<double>(s.normalizedValue()), 0.0, 1.0);
        SetColour(Color(0.35f, 0.35f, 0.35f), alpha);
        cairo_rectangle(cr_, lo.x, mid - track / 2, w, track);
        cairo_fill(cr_);
        SetColour(Color(0.2f, 0.6f, 1.0f), alpha);
        cairo_rectangle(cr_, lo.x, mid - track / 2, at - lo.x, track);
        cairo_fill(cr_);
        // The radius is never below the track's height: a rect 40 high gives 18, one 20 high gives
        // 12 rather than 10.
        cairo_arc(cr_, at, mid, std::max(track, std::min(18.0, static_cast<double>(hi.y - lo.y) / 2)), 0, 2 * M_PI);
        SetColour(s.interactable ? Color::White() : Color(0.75f, 0.75f, 0.75f), alpha);
        cairo_fill(cr_);
    }

    void DrawField(const InputField& f, const Vector2& lo, const Vector2& hi, double alpha) {
        std::string shown = f.text();
        if (f.contentType == InputField::ContentType::Password) {
            shown.clear();
            // One bullet per character. Since DrawText also records what it draws, texts_ receives
            // the bullets and not the password.
            for (std::size_t i = CodePoints(f.text()); i > 0; --i) shown += "\u2022";
        }
        if (f.isFocused()) shown += "|";
        if (shown.empty()) return;
        const double size = std::clamp(static_cast<double>(hi.y - lo.y) * 0.55, 8.0, 36.0);
        const Vector2 pad(12, 0);
        // The last argument cuts a long text at its start, which keeps its end and the caret in
        // view.
        DrawText(shown, size, size, Color(0.1f, 0.1f, 0.1f), alpha, lo + pad, hi - pad, PANGO_ALIGN_LEFT, true);
    }

    void DrawArrow(const Vector2& lo, const Vector2& hi, double alpha) {
        const double h = std::min(16.0, static_cast<double>(hi.y - lo.y) / 3), x = hi.x - 20 - h, y = (lo.y + hi.y) / 2;
        if (h <= 0) return;
        cairo_move_to(cr_, x - h, y + h / 2);
        cairo_line_to(cr_, x + h, y + h / 2);
        cairo_line_to(cr_, x, y - h / 2);
        cairo_close_path(cr_);
        SetColour(Color(0.2f, 0.2f, 0.2f), alpha);
        cairo_fill(cr_);
    }

    // A text in the rect (y up in the object's own units), at the largest size from `most`
    // down to `least` that fits, centred vertically; one line cut with an ellipsis if asked.
    void DrawText(const std::string& raw, double most, double least, const Color& c, double alpha, const Vector2& lo,
                  const Vector2& hi, PangoAlignment align, bool oneLine = false) {
        const std::string text = PlainText(raw);
        if (text.empty()) return;
        const double w = hi.x - lo.x, h = hi.y - lo.y;
        cairo_save(cr_);
        cairo_translate(cr_, lo.x, hi.y);
        cairo_scale(cr_, 1, -1);  // text lines run down
        pango_cairo_update_layout(cr_, layout_);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        pango_layout_set_alignment(layout_, align);
        if (w > 1) {
            pango_layout_set_width(layout_, static_cast<int>(w * PANGO_SCALE));
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        } else {
            pango_layout_set_width(layout_, -1);
        }
        // A text runs over its rect rather than lose words, up to a dozen lines.
        pango_layout_set_ellipsize(layout_, oneLine ? PANGO_ELLIPSIZE_START : PANGO_ELLIPSIZE_END);
        // To Pango a negative height is a number of lines per paragraph, not a length.
        pango_layout_set_height(layout_, oneLine ? -1 : -kMostLines);
        PangoRectangle ink, logical;
        // From 30 down to 20 the sizes are 30, 27, 24.3, 21.87 and 20. A step is at least 1 and is
        // cut off at least, so the loop ends; that smallest size is used even if the text is still
        // too tall.
        for (double size = most;; size = std::max(least, size - std::max(1.0, size / 10))) {
            pango_font_description_set_absolute_size(font_, size * PANGO_SCALE);
            // The layout copies the description, so each new size has to be handed over again.
            pango_layout_set_font_description(layout_, font_);
            pango_layout_get_pixel_extents(layout_, &ink, &logical);
            if (size <= least || logical.height <= h) break;
        }
        // Negative for a text taller than its rect, which then sticks out equally above and below:
        // a height of 50 in 20 gives -15.
        const double top = (h - logical.height) / 2;
        cairo_move_to(cr_, 0, top);
        SetColour(c, alpha);
        pango_cairo_show_layout(cr_, layout_);
        // The ink's box in picture pixels.
        double xs[4] = {static_cast<double>(ink.x), static_cast<double>(ink.x + ink.width), static_cast<double>(ink.x),
                        static_cast<double>(ink.x + ink.width)};
        double ys[4] = {top + ink.y, top + ink.y, top + ink.y + ink.height, top + ink.y + ink.height};
        // Starts inside out, so the first corner sets all four sides. All corners are converted
        // because a turn or a mirroring may make any of them the outermost. This has to happen
        // before the restore below, which takes the text's matrix away.
        DrawnText drawn{raw, 1e18, 1e18, -1e18, -1e18};
        for (int k = 0; k < 4; ++k) {
            cairo_user_to_device(cr_, &xs[k], &ys[k]);
            drawn.left = std::min(drawn.left, xs[k]);
            drawn.right = std::max(drawn.right, xs[k]);
            drawn.top = std::min(drawn.top, ys[k]);
            drawn.bottom = std::max(drawn.bottom, ys[k]);
        }
        // Text without ink, such as blanks, leaves no record. The record holds raw, not the
        // cleaned or shortened text.
        if (ink.width > 0 && ink.height > 0) view_.texts_.push_back(std::move(drawn));
        cairo_restore(cr_);
    }

    PictureView& view_;
    cairo_t* cr_;
    PangoLayout* layout_;
    PangoFontDescription* font_;
};

PictureView::PictureView() = default;
PictureView::~PictureView() = default;

Picture PictureView::Render() {
    texts_.clear();
    Picture picture(Screen::width(), Screen::height());
    Engine& e = Engine::Get();
    if (e.QuitRequested() || e.Quitted()) return picture;  // the scenes are closing
    cairo_t* cr = cairo_create(picture.surface());

    // The world through the screen's camera: of the cameras that draw to the screen, the one
    // drawn last (the highest depth) is the one seen.
    Camera* screenCamera = nullptr;
    // Of two cameras with equal depth the later one found wins. Cameras with a target texture are
    // left to DrawRawImage.
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->IsAlive() && c->isActiveAndEnabled() && !c->targetTexture && (!screenCamera || c->depth >= screenCamera->depth))
            screenCamera = c;
    if (screenCamera) WorldPainter::Paint(cr, *screenCamera, picture.width(), picture.height());

    // The canvases: the roots with a rect transform, by sorting order, the active scene's first.
    std::vector<std::pair<int, GameObject*>> canvases;
    for (Scene* scene : {&e.ActiveScene(), &e.KeptScene()})
        for (auto& root : scene->roots) {
            GameObject* g = root.get();
            if (!g->GetComponent<RectTransform>() && !g->GetComponent<platform::Canvas>()) continue;
            const auto* canvas = g->GetComponent<platform::Canvas>();
            canvases.emplace_back(canvas ? canvas->sortingOrder : 0, g);
        }
    // Stable, so that roots of equal order stay as collected: the active scene's lie under the
    // kept scene's.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    {
        // The block ends the painter, and with it the Pango layout, before the context is
        // destroyed.
        Painter painter(*this, cr);
        for (auto& [order, root] : canvases) painter.Canvas(root);
    }
    // A Cairo error stays with the context, so one test at the end finds a failure in the drawing
    // calls before it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        Log::Warning(std::string("picture: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(picture.surface());
    return picture;
}

std::string PictureView::Save(const std::string& file) { return Render().Save(file); }
