// Under a file-size limit the world map's sound files cannot be written:
// worldmap-artgen says which file and why and ends with status 1 instead of
// being killed, leaving no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(FileSizeLimit, TheSoundFilesThatCannotBeWrittenAreNamedWithTheReason) {
    const fs::path dir = fs::temp_directory_path() / ("worldmap-limit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command =
        "bash -c 'ulimit -f 64; exec " + std::string(ORVEX_WORLDMAP_ARTGEN) + " \"" + dir.string() + "\"' 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int raw = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw)) << "killed by a signal:\n" << out;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << out;
    EXPECT_EQ(out, "worldmap-artgen: cannot write " + (dir / "MainMap.mus").string() + ": File too large\n");
    for (const auto& e : fs::directory_iterator(dir)) ADD_FAILURE() << "left: " << e.path();
    fs::remove_all(dir);
}

}  // namespace
