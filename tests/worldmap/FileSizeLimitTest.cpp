// Under a file-size limit the world map's files cannot be written: its
// sound files (worldmap-artgen) and the runner's wav. Each program says
// which file and why and ends with status 1 instead of being killed,
// leaving no temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "worldmap/WorldMapFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the command line with a file-size limit of 64 KiB.
Command_Result Run_Limited(const std::string& command) {
    return Run_Command("bash -c 'ulimit -f 64; exec " + command + "' 2>&1");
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
    const Command_Result r = Run_Limited(std::string(ORVEX_WORLDMAP_ARTGEN) + " \"" + dir.string() + "\"");
    ASSERT_TRUE(r.exited) << "killed by a signal:\n" << r.out;
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, "worldmap-artgen: cannot write " + (dir / "MainMap.mus").string() + ": File too large\n");
    for (const auto& e : fs::directory_iterator(dir)) ADD_FAILURE() << "left: " << e.path();
}

TEST_F(FileSizeLimit, AWavTheRunnerCannotWriteEndsTheRunWithItsReason) {
    std::ofstream(dir / "script.txt") << "tick 20\nwav long\nstate\n";
    const Command_Result r = Run_Limited(std::string(ORVEX_WORLDMAP_RUNNER) + " \"" + dir.string() + "\" \"" +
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
