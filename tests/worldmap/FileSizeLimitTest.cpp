// Under a file-size limit the world map's files cannot be written: its
// sound files (worldmap-artgen) and the runner's wav. Each program says
// which file and why and ends with status 1 instead of being killed,
// leaving no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct limited_run {
    bool exited = false;  // not killed by a signal
    int status = -1;
    std::string out;  // standard output and error
};

// Runs the command line with a file-size limit of 64 KiB.
limited_run Run_Limited(const std::string& command) {
    limited_run r;
    FILE* pipe = ::popen(("bash -c 'ulimit -f 64; exec " + command + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.out += buffer;
    const int raw = ::pclose(pipe);
    r.exited = WIFEXITED(raw);
    r.status = r.exited ? WEXITSTATUS(raw) : -1;
    return r;
}

class FileSizeLimit : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("worldmap-limit-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Expect_No_Temporary(const fs::path& folder) {
        for (const auto& e : fs::directory_iterator(folder)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    }
    fs::path dir;
};

TEST_F(FileSizeLimit, TheSoundFilesThatCannotBeWrittenAreNamedWithTheReason) {
    const limited_run r = Run_Limited(std::string(ORVEX_WORLDMAP_ARTGEN) + " \"" + dir.string() + "\"");
    ASSERT_TRUE(r.exited) << "killed by a signal:\n" << r.out;
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, "worldmap-artgen: cannot write " + (dir / "MainMap.mus").string() + ": File too large\n");
    for (const auto& e : fs::directory_iterator(dir)) ADD_FAILURE() << "left: " << e.path();
}

TEST_F(FileSizeLimit, AWavTheRunnerCannotWriteEndsTheRunWithItsReason) {
    std::ofstream(dir / "script.txt") << "tick 20\nwav long\nstate\n";
    const limited_run r = Run_Limited(std::string(ORVEX_WORLDMAP_RUNNER) + " \"" + dir.string() + "\" \"" +
                                      (dir / "script.txt").string() + "\" \"" + (dir / "out").string() + "\"");
    ASSERT_TRUE(r.exited) << "killed by a signal:\n" << r.out;
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("script.txt:2: cannot write " + (dir / "out" / "long.wav").string() + ": File too large"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("state player"), std::string::npos) << "the run went on";
    Expect_No_Temporary(dir / "out");
}

}  // namespace
