// Log: printf-style diagnostic lines, quiet unless enabled, capturable by tests; and warnings,
// which a user always sees.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line the user must see whatever the log setting (progress that will not be saved, a store
// that was repaired): "PROGRAM: warning: TEXT" on stderr, and the text to the sink like a log line.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The PROGRAM of warnings ("quenlar" unless the program names itself).
void setProgramName(const std::string& name);
const std::string& programName();

// Lines go to stderr when enabled; off by default.
void setLogEnabled(bool enabled);
bool isLogEnabled();

// A sink sees every line (enabled or not), e.g. for tests. Pass an empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
