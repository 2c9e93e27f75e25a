/*
 * Wraps one Cairo image surface, which the object owns and releases. Others draw through
 * surface(); Pixel and Png read the result back. Moving hands the surface over and leaves the
 * source without one, a state in which Pixel returns transparent black, Png returns nothing and
 * Save reports an error.
 */
#include "Picture.h"

#include <algorithm>
#include <utility>

#include "platform/device/AtomicFile.h"

Picture::Picture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Picture::~Picture() {
    if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::exchange(other.surface_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

Picture::Rgba Picture::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Finishes pending drawing, without which the bytes read directly could be out of date.
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t p = 0;
    std::copy_n(row + 4 * x, 4, reinterpret_cast<unsigned char*>(&p));
    // Premultiplied ARGB in native byte order.
    const unsigned a = p >> 24;
    // Undoes the premultiplication with rounding: with a = 128 a stored 64 gives (64 * 255 + 64) /
    // 128 = 128. Alpha 0 gives 0 instead of a division by zero.
    auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
    return {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), static_cast<std::uint8_t>(a)};
}

std::string Picture::Png() const {
    std::string bytes;
    if (!surface_) return bytes;
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands over the file in pieces; each is appended to bytes.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

std::string Picture::Save(const std::string& file) const {
    if (file.empty()) return "no file name for the picture";
    const std::string png = Png();
    if (png.empty()) return "the picture could not be encoded";
    if (!platform::AtomicFile::Write(file, png)) return "cannot write the picture to " + file;
    return {};
}
