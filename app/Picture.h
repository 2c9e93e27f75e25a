#pragma once
// An image of the screen: 32-bit pixels that Cairo draws into, read back by position (row 0 at
// the top, as image files and viewers count) and written as a PNG file.
#include <cairo.h>

#include <cstdint>
#include <string>

class Picture {
public:
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    // An opaque black image; a size below one pixel is taken as one.
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }

    // The colour at a pixel (transparent black outside the image).
    Rgba Pixel(int x, int y) const;
    // The PNG file's bytes.
    std::string Png() const;
    // Writes the PNG so that a reader sees the old file or the new one, never half of it.
    // Empty on success, else what went wrong.
    std::string Save(const std::string& file) const;

private:
    int width_ = 1, height_ = 1;
    cairo_surface_t* surface_ = nullptr;
};
