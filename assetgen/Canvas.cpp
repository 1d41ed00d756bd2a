// Canvas: surface lifetime and the two encoders.
#include "assetgen/Canvas.h"

#include <cstdint>
#include <cstring>
#include <utility>

// The single-header JPEG writer, kept private to this file and quiet about its own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

// Owns a Cairo surface together with the context that draws on it, and turns the pixels into PNG
// or JPEG bytes in memory. Painters draw through the context; png() and jpeg() flush the surface
// first and collect the encoder's output piece by piece through a callback.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    // A canvas that was moved from holds null pointers, so there is nothing to release.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Copies the pixels, not the drawing state: line width, dashes and font of the new context are
// Cairo's defaults.
Canvas::Canvas(const Canvas& other) : Canvas(other.width_, other.height_) {
    cairo_surface_flush(other.surface_);
    cairo_set_source_surface(cr_, other.surface_, 0, 0);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
    // Back to Cairo's default, so that later drawing blends over the copied pixels.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// Swapping hands the old surface to the other canvas, whose destructor releases it.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

Bytes Canvas::png() const {
    Bytes out;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
    return out;
}

static void appendStb(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

Bytes Canvas::jpeg(int quality) const {
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p;
            // Cairo stores a pixel as a 32-bit number in native byte order with alpha on top.
            // Reading it whole makes the shifts below right on any byte order, and the stride
            // accounts for padding at the end of a row.
            std::memcpy(&p, src + y * stride + x * 4, 4);
            unsigned char* d = &rgb[(static_cast<size_t>(y) * width_ + x) * 3];
            // Half-transparent white is stored as 0x80808080 and becomes the grey 128, 128, 128.
            d[0] = (p >> 16) & 0xff;  // premultiplied over black is the colour itself
            d[1] = (p >> 8) & 0xff;
            d[2] = p & 0xff;
        }
    }
    Bytes out;
    stbi_write_jpg_to_func(appendStb, &out, width_, height_, 3, rgb.data(), quality);
    return out;
}

}  // namespace assetgen
