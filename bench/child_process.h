#pragma once

// Runs a program of the benchmark build as a process of its own, for what only
// whole processes show: start-up time and peak memory. (A spawned child's
// ru_maxrss would not do for the peak: Linux carries the parent's high-water
// mark over the exec of a vfork-style spawn, so the child reports its own.)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace cellforge::bench {

struct ChildRun {
    double seconds = 0; // from spawn to reaped
    std::string output; // what it wrote to its standard output
};

namespace detail {
inline std::string takeFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string text{std::istreambuf_iterator<char>(file), {}};
    file.close();
    std::filesystem::remove(path);
    return text;
}
} // namespace detail

// A program beside the running benchmark, in the same bin directory.
inline std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

inline ChildRun runChild(const std::filesystem::path& program, std::vector<std::string> args = {}) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The toolkit's warnings would drown the tables; they are shown when the
    // child fails.
    const std::filesystem::path stem =
        std::filesystem::temp_directory_path() / ("bench-child-" + std::to_string(getpid()));
    const std::filesystem::path output = stem.string() + ".out";
    const std::filesystem::path errors = stem.string() + ".err";
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&redirect, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &redirect, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&redirect);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program.string());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("lost " + program.string());
    const auto end = std::chrono::steady_clock::now();
    ChildRun run{std::chrono::duration<double>(end - start).count(), detail::takeFile(output)};
    const std::string said = detail::takeFile(errors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program.string() + " failed:\n" + said);
    return run;
}

// The same inside a benchmark: a child that fails ends the benchmark with its
// message instead of the whole program.
inline std::optional<ChildRun> runChild(benchmark::State& state,
                                        const std::filesystem::path& program,
                                        std::vector<std::string> args = {}) {
    try {
        return runChild(program, std::move(args));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return std::nullopt;
    }
}

} // namespace cellforge::bench
