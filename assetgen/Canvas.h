// A Cairo image surface that one asset is drawn on, with PNG and JPEG encoding to memory.
#pragma once

#include <cairo.h>

#include <vector>

namespace assetgen {

using Bytes = std::vector<unsigned char>;

// Sizes and drawing are in points; the surface has scale() pixels a point (a Cairo device
// scale), so the same drawing code paints every art set.
class Canvas {
public:
    // Points; the surface is width x height times the current drawing scale in pixels.
    Canvas(int width, int height);
    // A surface of exactly these pixels at the current drawing scale (a packed sheet).
    static Canvas withPixels(int pixelWidth, int pixelHeight);
    ~Canvas();
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    int scale() const { return scale_; }

    // Pixels per point of the canvases made from now on: 1 for the base set, 2 or 3 for the
    // sets drawn for denser screens.
    static void setDrawingScale(int scale);
    static int drawingScale();
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // PNG with no time chunk, so equal pixels give equal bytes.
    Bytes png() const;
    // Baseline JPEG of the pixels over opaque black.
    Bytes jpeg(int quality) const;

private:
    Canvas(int width, int height, int pixelWidth, int pixelHeight, int scale);

    int width_;
    int height_;
    int pixelWidth_;
    int pixelHeight_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
