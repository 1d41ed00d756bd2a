// JpegDecoder: libjpeg-turbo with its fatal errors turned into a refusal and its scans bounded.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include "engine/resources/ImageDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace engine {
namespace {

// A progressive file can ask for thousands of scans over the same pixels; real ones use a few.
constexpr int kMaxScans = 500;

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void fail(j_common_ptr info) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings are not printed; a file that ends early is refused instead of padded with grey.
void warn(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorTrap*>(info->err)->truncated = true;
}

void boundScans(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMaxScans) {
        std::snprintf(reinterpret_cast<ErrorTrap*>(info->err)->message, JMSG_LENGTH_MAX,
                      "more than %d scans", kMaxScans);
        std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 2);
    }
}

// Everything libjpeg may jump over is plain data here: the pixels live in the caller's frame.
bool decodeInto(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
                int& width, int& height, ErrorTrap& trap, std::string& why) {
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = fail;
    trap.manager.emit_message = warn;
    progress.progress_monitor = boundScans;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!imageSizeAllowed(info.image_width, info.image_height, why)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    const std::size_t stride = std::size_t(width) * 4;
    pixels.resize(stride * std::size_t(height));
    while (info.output_scanline < info.output_height && !trap.truncated) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (!trap.truncated) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !trap.truncated;
}

}  // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& why) {
    ErrorTrap trap;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!decodeInto(data, size, pixels, width, height, trap, why)) {
        if (why.empty()) why = trap.truncated ? "the data ends early" : trap.message;
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace engine
