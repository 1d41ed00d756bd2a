// The engine log.
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Formats printf-style messages into a stack buffer, then writes them to stderr and an optional
// sink under one mutex. Ordinary lines reach stderr only while logging is enabled, whereas
// warnings get there regardless. The two atomic flags let log return early without taking the
// lock.
std::atomic<bool> g_enabled{false};
std::function<void(const std::string&)> g_sink;
std::atomic<bool> g_hasSink{false};  // read without the lock, set under it
std::mutex g_mutex;
std::string g_program = "quenlar";
}  // namespace

void log(const char* format, ...) {
    // A line nobody reads is not formatted (the game logs in its frame step).
    if (!g_enabled.load(std::memory_order_relaxed) && !g_hasSink.load(std::memory_order_relaxed))
        return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Text beyond 2047 characters is cut, since vsnprintf keeps the last byte for the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_enabled) std::fprintf(stderr, "%s\n", buffer);
    // The sink runs with g_mutex held, so it must not call log, warn or setLogSink itself.
    if (g_sink) g_sink(buffer);
}

void warn(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "%s: warning: %s\n", g_program.c_str(), buffer);
    if (g_sink) g_sink(buffer);
}

void setProgramName(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_program = name;
}

const std::string& programName() {
    return g_program;
}

void setLogEnabled(bool enabled) {
    g_enabled = enabled;
}
bool isLogEnabled() {
    return g_enabled;
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
    g_hasSink = bool(g_sink);
}

LogCapture::LogCapture() {
    // Takes the place of any sink set before; the destructor leaves no sink rather than putting
    // the earlier one back.
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink({});
}

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
