// FileSizeSignal: SIGXFSZ ignored once, where nothing else handles it.
#include "engine/base/FileSizeSignal.h"

#include <csignal>

namespace engine {

void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            return false;
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    }();
    (void)ignored;
}

}  // namespace engine
