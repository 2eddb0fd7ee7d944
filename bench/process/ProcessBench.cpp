// kinfolio_process_bench: opening a GEDCOM file as a user meets it, the whole process from start
// to exit, against the floor's process on the same file. Each command runs several times; the
// table gives the median wall time and the median peak resident memory (the kernel's count of
// the child, file bytes included), and their ratios to the floor and to the file's size.
//
//   kinfolio_process_bench --cli PATH --floor PATH --dir DIR [--runs N] [--sizes N,N,...]
//
// The synthetic files are written to DIR once and kept (making a million persons takes longer
// than reading them).
#include "bench/BenchData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMB = 0;
};

// One run of the command with its output sent to /dev/null; the child's own peak memory.
Run RunOnce(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0], status);
        std::exit(1);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Run MedianOf(const std::vector<std::string>& argv, int runs) {
    std::vector<double> seconds, peaks;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(argv);
        seconds.push_back(r.seconds);
        peaks.push_back(r.peakMB);
    }
    return {Median(seconds), Median(peaks)};
}

std::string SyntheticPath(const std::string& dir, size_t persons) {
    return dir + "/synthetic-" + std::to_string(persons) + ".ged";
}

void WriteSyntheticFile(const std::string& dir, size_t persons) {
    const std::string path = SyntheticPath(dir, persons);
    const std::string& text = GedcomOf(persons);
    std::ofstream(path + ".part", std::ios::binary)
        .write(text.data(), std::streamsize(text.size()));
    std::filesystem::rename(path + ".part", path);
}

// The file, made by a process of its own when it is not there yet: a child's peak memory counts
// what it shared with this process before it started the command, so this one stays small.
std::string SyntheticFile(const char* self, const std::string& dir, size_t persons) {
    const std::string path = SyntheticPath(dir, persons);
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "writing %s\n", path.c_str());
        RunOnce({self, "--write", std::to_string(persons), "--dir", dir});
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    std::string cli, floor, dir = ".";
    size_t write = 0;
    int runs = 5;
    std::vector<size_t> sizes = {100000, 1000000};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], value = argv[i + 1];
        if (opt == "--cli")
            cli = value;
        else if (opt == "--floor")
            floor = value;
        else if (opt == "--dir")
            dir = value;
        else if (opt == "--write")
            write = std::strtoul(value.c_str(), nullptr, 10);
        else if (opt == "--runs")
            runs = std::max(1, std::atoi(value.c_str()));
        else if (opt == "--sizes") {
            sizes.clear();
            for (size_t at = 0; at < value.size();) {
                const size_t comma = std::min(value.find(',', at), value.size());
                sizes.push_back(std::strtoul(value.substr(at, comma - at).c_str(), nullptr, 10));
                at = comma + 1;
            }
        }
    }
    if (write > 0) {
        WriteSyntheticFile(dir, write);
        return 0;
    }
    if (cli.empty() || floor.empty()) {
        std::fprintf(stderr, "usage: kinfolio_process_bench --cli PATH --floor PATH --dir DIR "
                             "[--runs N] [--sizes N,N]\n");
        return 2;
    }

    std::printf("Whole process, median of %d runs: kinfolio-cli info FILE.ged against the "
                "floor's process on the same file\n\n",
                runs);
    std::printf("| individuals | file MB | floor s | floor MB | info s | info MB | time ÷ floor "
                "| memory ÷ file |\n|---|---|---|---|---|---|---|---|\n");
    for (size_t persons : sizes) {
        const std::string file = SyntheticFile("/proc/self/exe", dir, persons);
        const double fileMB =
            static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
        const Run f = MedianOf({floor, file}, runs);
        const Run c = MedianOf({cli, "info", file}, runs);
        std::printf("| %zu | %.0f | %.3f | %.0f | %.3f | %.0f | %.1f | %.2f |\n", persons, fileMB,
                    f.seconds, f.peakMB, c.seconds, c.peakMB, c.seconds / f.seconds,
                    c.peakMB / fileMB);
        std::fflush(stdout);
    }
    return 0;
}
