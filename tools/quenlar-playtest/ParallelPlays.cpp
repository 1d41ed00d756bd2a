// ParallelPlays: fork, a shared request counter, one pipe of fixed-size results, in-order output.
#include "ParallelPlays.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

// One write of this size is atomic on a pipe, so the workers can share one.
struct Message {
    int index;
    PlayResult result;
};
// Larger writes could be interleaved with another worker's, and the parent would then read
// mixed-up messages. Message also travels as raw bytes, so PlayResult must hold no pointers or
// owning members.
static_assert(sizeof(Message) <= PIPE_BUF);

bool writeWhole(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// False at the end of the pipe (every worker gone).
bool readWhole(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Runs in a forked child. fetch_add hands each index to exactly one worker, so a slow play holds
// up only its own process; a worker leaves once the counter passes the end.
[[noreturn]] void workerLoop(const std::vector<PlayRequest>& requests, const PlayLimits& limits,
                             std::atomic<int>& next, int out) {
    for (;;) {
        const int i = next.fetch_add(1);
        if (i >= int(requests.size())) break;
        Message m{i, playLevel(requests[i].level, requests[i].seed, requests[i].bot, limits)};
        if (!writeWhole(out, &m, sizeof m)) break;
    }
    // _exit skips the stdio flush, so anything a play has printed would be lost without this.
    std::fflush(nullptr);
    ::_exit(0);  // the parent owns every global; nothing here is torn down
}

}  // namespace

bool runPlays(const std::vector<PlayRequest>& requests, const PlayLimits& limits, int jobs,
              const std::function<void(const PlayResult&)>& done) {
    // A count of 0 lands here as well, so "one per core" has to be turned into a number before the
    // call.
    if (jobs <= 1 || requests.size() <= 1) {
        for (const PlayRequest& r : requests) done(playLevel(r.level, r.seed, r.bot, limits));
        return true;
    }
    // The counter must sit in a MAP_SHARED page: in ordinary memory each child would get its own
    // copy after the fork, and every worker would play every request.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return runPlays(requests, limits, 1, done);
    auto* next = new (shared) std::atomic<int>(0);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return runPlays(requests, limits, 1, done);

    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::vector<pid_t> workers;
    for (int j = 0; j < jobs && j < int(requests.size()); ++j) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            workerLoop(requests, limits, *next, pipeFds[1]);
        }
        // A failed fork just means fewer workers, as the others take up its share. If none starts,
        // the pipe ends at once and the count below turns that into false.
        if (pid > 0) workers.push_back(pid);
    }
    ::close(pipeFds[1]);

    std::vector<std::optional<PlayResult>> results(requests.size());
    std::size_t printed = 0;
    Message m;
    // Ends when no process holds the write end, which is why the parent closes its own copy first;
    // otherwise this read would wait forever.
    while (readWhole(pipeFds[0], &m, sizeof m)) {
        if (m.index < 0 || m.index >= int(results.size())) continue;
        // Results arrive in any order and wait here for their turn: if 2 and 1 come before 0,
        // nothing is handed on until 0 arrives, then all three go out.
        results[m.index] = m.result;
        while (printed < results.size() && results[printed]) done(*results[printed++]);
    }
    ::close(pipeFds[0]);
    bool allExited = true;
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        allExited = allExited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::munmap(shared, sizeof(std::atomic<int>));
    // A worker that crashed or exited with an error makes the run fail even when every result got
    // through.
    if (printed < results.size() || !allExited) {
        std::fprintf(stderr, "quenlar-playtest: a worker died; %zu of %zu plays reported\n",
                     printed, results.size());
        return false;
    }
    return true;
}
