// One side of the peak memory comparison as a process of its own:
//   probe_editor_memory run|bulk <lines>
// fills the shown infantry editor by the placement run or by one insertion,
// lets one event pass through and prints its peak resident set in kB.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "placement_requests.h"
#include "qt_bench.h"

int main(int argc, char** argv) {
    using namespace cellforge::bench;
    if (argc != 3 || (std::strcmp(argv[1], "run") != 0 && std::strcmp(argv[1], "bulk") != 0)) {
        std::fprintf(stderr, "usage: %s run|bulk <lines>\n", argv[0]);
        return 2;
    }
    const bool byRun = std::strcmp(argv[1], "run") == 0;
    const std::int64_t lines = std::stoll(argv[2]);
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);

    const cellforge::PlacementRequest request = infantryRun(lines);
    cellforge::app::SectionEditor& memo4 = startWithInfantryShown();
    if (byRun) {
        runPlacement(memo4, request);
    } else {
        const QString text = textAfterRun(request);
        memo4.clear();
        bulkInsert(memo4, text);
    }
    eventPass();
    const bool complete = memo4.lineCount() == lines + 1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            std::printf("%s\n", line.substr(6).c_str());
    }
    // The peak is reached; taking a million lines apart again only costs time.
    std::fflush(nullptr);
    std::_Exit(complete ? 0 : 1);
}
