// The world map's headless runner: a script of moves, clicks, passes, path
// searches and shots, its exit statuses, and the sound it keeps for a wav
// (the last minute, however long the script).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "worldmap/WorldMapFixture.h"

namespace {

namespace fs = std::filesystem;

class WorldMapRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("worldmap-runner-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    Command_Result Run(const std::string& script, const fs::path& folder) {
        std::ofstream(dir / "script.txt") << script;
        return Run_Command(std::string(ORVEX_WORLDMAP_RUNNER) + " '" + folder.string() + "' '" +
                           (dir / "script.txt").string() + "' '" + (dir / "shots").string() + "' 2>/dev/null");
    }
    // The most memory (kB) the runner held playing the script; -1 when it
    // did not end with status 0. In a sanitizer build the blocks it freed
    // are not held back for checking, so that what it keeps is measured.
    long Peak_Kilobytes(const std::string& script, const fs::path& folder) {
        const fs::path file = dir / "measured.txt", shots = dir / "measured";
        std::ofstream(file) << script;
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) environment.emplace_back(*e);
        const char* asan = std::getenv("ASAN_OPTIONS");
        environment.push_back("ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":quarantine_size_mb=0");
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execle(ORVEX_WORLDMAP_RUNNER, ORVEX_WORLDMAP_RUNNER, folder.c_str(), file.c_str(), shots.c_str(),
                     static_cast<char*>(nullptr), envp.data());
            ::_exit(127);
        }
        int status = 0;
        rusage use{};
        if (pid < 0 || ::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        return use.ru_maxrss;
    }
    std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(WorldMapRunner, PlaysAScriptAndEndsWithStatusZero) {
    const Command_Result r =
        Run("# the start\n"
            "state\n"
            "path 182 140\n"
            "path 380 20\n"
            "path 190 145\n"
            "click 7 100\n"
            "state\n"
            "move 300 200\n"
            "click 8 8\n"
            "pass 3\n"
            "shot start\n",
            dir);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string expected_start =
        "state player 365 280 scroll 120 120 walking 0 steps 0\n"
        "path 1 0 0\n"
        "path 0 0 0\n";
    EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start);
    EXPECT_NE(r.out.find("state player 365 280 scroll 120 120 walking 0 steps"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(dir / "shots" / "start.png"));
    EXPECT_GT(fs::file_size(dir / "shots" / "start.png"), 10000u);
}

// The ticks run on the runner's clock, the sound mixed as they go.
TEST_F(WorldMapRunner, TicksWalkTheMarkerAndRecordTheSound) {
    const Command_Result r =
        Run("click 150 250\n"
            "state\n"
            "tick 10\n"
            "state\n"
            "wav ten\n"
            "tick 5\n"
            "wav five\n",
            WorldMapTest::Sound_Folder());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("state player 365 280 scroll 120 120 walking 1 steps 80\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("walking 1 steps 70\n"), std::string::npos) << r.out;
    constexpr std::uintmax_t HEADER = 44, TICK = 4410 * 4;
    EXPECT_EQ(fs::file_size(dir / "shots" / "ten.wav"), HEADER + 10 * TICK);
    EXPECT_EQ(fs::file_size(dir / "shots" / "five.wav"), HEADER + 5 * TICK);
}

// A wav of more than a minute of ticks gets their last minute, the same
// sound as a wav of only those ticks; and six minutes of ticks keep no more
// memory than a minute and ten seconds.
TEST_F(WorldMapRunner, AWavGetsTheLastMinuteAndTheKeptSoundIsBounded) {
    constexpr std::uintmax_t HEADER = 44, TICK = 4410 * 4;
    ASSERT_EQ(Run("click 150 250\ntick 700\nwav whole\n", WorldMapTest::Sound_Folder()).status, 0);
    const std::string whole = Bytes(dir / "shots" / "whole.wav");
    ASSERT_EQ(Run("click 150 250\ntick 100\nwav first\ntick 600\nwav last\n", WorldMapTest::Sound_Folder()).status, 0);
    EXPECT_EQ(whole.size(), HEADER + 600 * TICK);
    EXPECT_EQ(fs::file_size(dir / "shots" / "first.wav"), HEADER + 100 * TICK);
    EXPECT_TRUE(whole == Bytes(dir / "shots" / "last.wav")) << "the last minute";

    const long minute = Peak_Kilobytes("tick 700\nwav end\n", WorldMapTest::Sound_Folder());
    const long six_minutes = Peak_Kilobytes("tick 3600\nwav end\n", WorldMapTest::Sound_Folder());
    ASSERT_GT(minute, 0);
    ASSERT_GT(six_minutes, 0);
    // Keeping all of it would take 51 MB more.
    EXPECT_LT(six_minutes - minute, 16 * 1024) << minute << " kB, then " << six_minutes << " kB";
}

TEST_F(WorldMapRunner, ABadScriptOrFolderEndsWithStatusTwo) {
    EXPECT_EQ(Run("pass 1\njump 3\n", dir).status, 2);
    EXPECT_EQ(Run("pass\n", dir).status, 2);
    EXPECT_EQ(Run("state\n", dir / "missing").status, 2);
}

}  // namespace
