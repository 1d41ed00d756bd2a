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

namespace {
// Each canvas pairs a cairo image surface with a drawing context, so that painters work in drawing
// units while the surface holds the denser pixels. The scale between the two is shared by the
// whole program and copied into a canvas when it is made, so it must be set before painting
// starts; later changes leave existing canvases alone. The encoders read the finished pixels back
// and collect the compressed output in a byte vector through append callbacks.
int gDrawingScale = 1;
}  // namespace

void Canvas::setDrawingScale(int scale) {
    // Zero and negative scales become 1, which also keeps the divisions in withPixels() valid.
    gDrawingScale = scale > 0 ? scale : 1;
}

int Canvas::drawingScale() {
    return gDrawingScale;
}

Canvas::Canvas(int width, int height)
    : Canvas(width, height, width * gDrawingScale, height * gDrawingScale, gDrawingScale) {}

// For sizes fixed in pixels. The division rounds down: 101 pixels at scale 2 give a width of 50
// units, yet the surface keeps all 101.
Canvas Canvas::withPixels(int pixelWidth, int pixelHeight) {
    const int s = gDrawingScale;
    return Canvas(pixelWidth / s, pixelHeight / s, pixelWidth, pixelHeight, s);
}

Canvas::Canvas(int width, int height, int pixelWidth, int pixelHeight, int scale)
    : width_(width),
      height_(height),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      cr_(nullptr) {
    // One drawing unit now covers `scale` pixels on each axis, so 128 units at scale 2 fill 256
    // pixels and painters need no scaling of their own.
    cairo_surface_set_device_scale(surface_, scale, scale);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Uses the other canvas's scale, not the current global one, so pixels map one to one. Only the
// picture is copied; the path, line width and other drawing state start fresh.
Canvas::Canvas(const Canvas& other)
    : Canvas(other.width_, other.height_, other.pixelWidth_, other.pixelHeight_, other.scale_) {
    cairo_surface_flush(other.surface_);
    cairo_set_source_surface(cr_, other.surface_, 0, 0);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
    // Later drawing must blend again; under SOURCE, translucent paint would replace what lies
    // below it.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

// The source is left with null handles, which the destructor skips, and must not be drawn on or
// encoded. Being noexcept lets a growing vector move canvases instead of copying their pixels.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixelWidth_(other.pixelWidth_),
      pixelHeight_(other.pixelHeight_),
      scale_(other.scale_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// Swapping hands the old surface to `other`, whose destructor frees it, and makes self-assignment
// harmless.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(pixelWidth_, other.pixelWidth_);
    std::swap(pixelHeight_, other.pixelHeight_);
    std::swap(scale_, other.scale_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

// The encoder delivers the file in several pieces, so each must be appended.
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

// JPEG has no alpha, so transparency darkens towards black: half-transparent white, stored as
// 0x80808080, becomes grey 128.
Bytes Canvas::jpeg(int quality) const {
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgb(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 3);
    for (int y = 0; y < pixelHeight_; ++y) {
        for (int x = 0; x < pixelWidth_; ++x) {
            std::uint32_t p;
            // ARGB32 pixels are native-endian 32-bit words, so the shifts below hold on any byte
            // order. Rows are stepped by stride because cairo may pad them, while the rgb buffer
            // is packed tightly.
            std::memcpy(&p, src + y * stride + x * 4, 4);
            unsigned char* d = &rgb[(static_cast<size_t>(y) * pixelWidth_ + x) * 3];
            d[0] = (p >> 16) & 0xff;  // premultiplied over black is the colour itself
            d[1] = (p >> 8) & 0xff;
            d[2] = p & 0xff;
        }
    }
    Bytes out;
    stbi_write_jpg_to_func(appendStb, &out, pixelWidth_, pixelHeight_, 3, rgb.data(), quality);
    return out;
}

}  // namespace assetgen
