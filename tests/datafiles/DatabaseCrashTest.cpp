// The type database across crashes and full disks: a child process saves
// it over and over (one more item and character type each save) and is
// killed at random moments; renames fail half-way; a file-size limit stops
// a save. Every following load finds one complete save and no leftovers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "datafiles/MapFile.h"
#include "platform/FileSet.h"
#include "platform/FileWrite.h"
#include "support/WorldBuilder.h"
#include "tests/datafiles/DatabaseFixture.h"

using namespace fixture;

namespace {

namespace fs = std::filesystem;

class DatabaseCrash : public DatabaseTest {
  protected:
    // The saves a load finds on disk: the types added since the sample.
    std::size_t Saves_Loaded() const {
        EXPECT_EQ(item_types.size() - SAMPLE_ITEMS, char_data.size() - SAMPLE_CHARS) << "a mixed set";
        return item_types.size() - SAMPLE_ITEMS;
    }

    // The files on disk are those of one complete save, read whole, with
    // nothing of a save left beside them; which save.
    std::size_t Expect_One_Complete_Save(const std::string& when) {
        SCOPED_TRACE(when);
        messages().clear();
        Load_Database();
        EXPECT_EQ(messages(), std::vector<std::string>{"Database loaded"});
        const std::size_t n = Saves_Loaded();
        const DatabaseFiles expected = Files_Of_Save(n);
        for (int f = 0; f < DATABASE_FILES; ++f)
            EXPECT_TRUE(File(DATABASE_FILE_NAMES[f]) == expected[static_cast<std::size_t>(f)])
                << DATABASE_FILE_NAMES[f] << " is not as save " << n << " wrote it";
        Expect_No_Leftovers();
        return n;
    }

    // What the next read finds of a save cut short, without reading.
    FileSetState Left_By_The_Kill() {
        FileSetState state = FileSetState::CLEAN;
        file_fault fault;
        EXPECT_TRUE(Finish_File_Set(Database_File_Paths(), Database_Commit_Record(), &fault, &state)) << fault.Text();
        return state;
    }
};

// The child: the database on disk, then saves for ever, one more type each.
[[noreturn]] void Save_Until_Killed() {
    Load_Database();
    if (!database_in_memory) ::_exit(3);
    for (std::size_t n = item_types.size() - SAMPLE_ITEMS + 1;; ++n) {
        Add_Numbered_Types(n);
        if (!Save_Database()) ::_exit(4);
    }
}

TEST_F(DatabaseCrash, ASaveKilledAtRandomMomentsLeavesOneCompleteSave) {
    Save_Sample();
    // How long a save takes here: the kills fall within a few saves.
    Build_Sample_Database();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Save_Database());
    const auto save_time =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    Reset_Database_State();

    std::mt19937 random(20261212);
    std::uniform_int_distribution<long> moment(0, 500 + 4 * save_time.count());
    constexpr int KILLS = 60;
    int finished = 0, discarded = 0, clean = 0;
    std::size_t last = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) Save_Until_Killed();
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << WEXITSTATUS(status);

        switch (Left_By_The_Kill()) {
            case FileSetState::FINISHED: ++finished; break;
            case FileSetState::DISCARDED: ++discarded; break;
            case FileSetState::CLEAN: ++clean; break;
        }
        const std::size_t n = Expect_One_Complete_Save("after kill " + std::to_string(kill));
        EXPECT_GE(n, last) << "a load went back to an older save";
        last = n;
        Reset_Database_State();
        if (HasFailure()) break;
    }
    EXPECT_GT(last, 0u) << "no save was ever completed";
    std::cout << KILLS << " kills, " << last << " saves completed; the next read finished a committed save " << finished
              << " times, removed an uncommitted one " << discarded << " times, found nothing left " << clean
              << " times\n";
}

std::size_t failing_file;
int Fail_Rename(FileSetStep step, std::size_t index) {
    return step == FileSetStep::RENAME_FILE && index == failing_file ? EIO : 0;
}

TEST_F(DatabaseCrash, ARenameThatFailsHalfWayLeavesTheNewSaveForTheNextLoad) {
    const char* texts[] = {"Unable to open database file", "Unable to open item datafile",
                           "Unable to open fixitem data file", "Unable to open char data file",
                           "Unable to open mod data file"};
    Save_Sample();
    std::mt19937 random(4512);
    std::uniform_int_distribution<std::size_t> file(0, DATABASE_FILES - 1);
    for (std::size_t n = 1; n <= 50; ++n) {
        Load_Database();
        Add_Numbered_Types(n);
        failing_file = file(random);
        Set_File_Set_Hook(&Fail_Rename);
        const char* text = nullptr;
        file_fault fault;
        EXPECT_FALSE(Write_Database(text, fault));
        Set_File_Set_Hook(nullptr);
        EXPECT_STREQ(text, texts[failing_file]);
        EXPECT_EQ(fault.Text(), Path(DATABASE_FILE_NAMES[failing_file]).string() + ": Input/output error");
        Reset_Database_State();
        EXPECT_EQ(Expect_One_Complete_Save("rename of " + std::string(DATABASE_FILE_NAMES[failing_file]) +
                                           " failed in save " + std::to_string(n)),
                  n);
        Reset_Database_State();
        if (HasFailure()) break;
    }
}

// Run in a child: the program's own set-up for a file-size limit, then a
// limit below the size of the files to write; exits 0 when the writes
// failed with "File too large".
[[noreturn]] void Save_Under_A_File_Size_Limit(rlim_t limit) {
    Ignore_File_Size_Signal();
    const rlimit l{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(5);
    const char* text = nullptr;
    file_fault fault;
    const bool database_failed = !Write_Database(text, fault) && fault.reason == "File too large";
    file_fault map_fault;
    const bool map_failed = !Write_Map_File("world.map", &map_fault) && map_fault.reason == "File too large";
    ::_exit(database_failed && map_failed ? 0 : 6);
}

TEST_F(DatabaseCrash, AFileSizeLimitFailsTheSaveWithItsMessage) {
    Save_Sample();
    Reset_World(8, 8);
    Place_Char(10, "Hero");
    ASSERT_TRUE(Save_Map("world.map"));
    const Bytes old_map = File("world.map");
    Load_Database();
    for (std::size_t n = 1; n <= 20; ++n) Add_Numbered_Types(n);
    std::map<std::string, Bytes> old;
    for (const char* name : DATABASE_FILE_NAMES) old[name] = File(name);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) Save_Under_A_File_Size_Limit(1024);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the saves did not fail with \"File too large\"";
    for (const char* name : DATABASE_FILE_NAMES) EXPECT_TRUE(File(name) == old[name]) << name;
    EXPECT_TRUE(File("world.map") == old_map);
    Expect_No_Leftovers();
}

}  // namespace
