// What the editor's start costs next to a bare Qt program's. The host (kest-sandbox --report-idle) starts as the
// editor does (the add-in's window, its Initialize, the bridge, the view house and the tools) and reports once
// its welcome page is shown and its event loop idle; BareMainWindow shows a main window of the same size with
// the same kind of Chinese captions and reports the same moment the same way. Both run offscreen, from the
// start of the process to that report; each repetition starts both, one after the other.
//
//   StartupBench [--repetitions=15]
#include "BenchSupport.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The directory of this program, where the host and the bare program are built too.
std::string ownDirectory()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return "./";
    const std::string whole(path.data(), static_cast<std::size_t>(length));
    return whole.substr(0, whole.rfind('/') + 1);
}

// Seconds from starting the program to its "idle" line; negative when it never reported.
double secondsToIdle(const std::string& program, const std::vector<std::string>& arguments)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addclose(&actions, pipe[1]);
    // Qt's complaints about the offscreen platform are not the measure's business.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const kest::bench::Clock::time_point start = kest::bench::Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return -1;
    }
    std::string output;
    double seconds = -1;
    char buffer[256];
    while (true) {
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
        if (output.find("idle\n") != std::string::npos) {
            seconds = kest::bench::secondsSince(start);
            break;
        }
    }
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    kest::bench::chooseOffscreenPlatform();
    const int repetitions = kest::bench::intArgument(argc, argv, "repetitions", 15);
    const std::string directory = ownDirectory();
    const std::string host = directory + "kest-sandbox";
    const std::string bare = directory + "BareMainWindow";

    // Once each first, so that both run from a warm page cache.
    if (secondsToIdle(host, {"--report-idle"}) < 0 || secondsToIdle(bare, {}) < 0) {
        std::fprintf(stderr, "a program did not report idle\n");
        return 1;
    }
    const kest::bench::PairedMeasures measures = kest::bench::measurePaired(
        repetitions, [&] { return secondsToIdle(host, {"--report-idle"}); }, [&] { return secondsToIdle(bare, {}); });
    if (!measures.complete) {
        std::fprintf(stderr, "a program did not report idle\n");
        return 1;
    }
    std::printf("start to the first idle event loop, offscreen, in ms: the host %s, the bare Qt program %s\n",
                kest::bench::medianText(measures.first, 1e3).c_str(),
                kest::bench::medianText(measures.second, 1e3).c_str());
    kest::bench::reportRatio("host / bare Qt program", measures.ratios, 1.3);
    return 0;
}
