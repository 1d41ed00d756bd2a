// A Cairo image surface that one asset is drawn on, with PNG and JPEG encoding to memory.
#pragma once

#include <cairo.h>

#include <vector>

namespace assetgen {

using Bytes = std::vector<unsigned char>;

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // PNG with no time chunk, so equal pixels give equal bytes.
    Bytes png() const;
    // Baseline JPEG of the pixels over opaque black.
    Bytes jpeg(int quality) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
