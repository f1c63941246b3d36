// Two programs on one working folder: a loader beside a saver, two savers
// side by side and then killed, two programs saving one map, a committed
// save whose temporary of a file is gone, and another program holding the
// folder's database. The programs take turns: every load is one whole
// save, no save fails, and nothing is mixed or lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "datafiles/MapFile.h"
#include "platform/FileSet.h"
#include "platform/FileWrite.h"
#include "support/OtherProgramLock.h"
#include "support/WorldBuilder.h"
#include "tests/datafiles/DatabaseFixture.h"

using namespace fixture;

namespace {

namespace fs = std::filesystem;

// How long the two programs run side by side.
constexpr auto SIDE_BY_SIDE = std::chrono::seconds(2);

// A program of the test, run as a child process that tells the test what it
// did, a line each: "S" a save made, "F text" a save that failed.
class ChildProgram {
  public:
    explicit ChildProgram(const std::function<void(ChildProgram&)>& body) {
        if (::pipe(pipe_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_[0]);
            body(*this);
            ::_exit(0);
        }
        ::close(pipe_[1]);
        // Read as it comes, so a child that tells much never waits on a
        // full pipe.
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    }
    ~ChildProgram() {
        if (pid_ > 0 && !ended_) Kill();
        ::close(pipe_[0]);
    }

    bool Started() const { return pid_ > 0; }
    // Child side: one line to the test.
    void Tell(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(pipe_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(2);
    }
    // Test side: whether it has ended by itself.
    bool Ended() {
        Drain();
        int status = 0;
        if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
    }
    // Test side, once it has ended: what it told.
    std::vector<std::string> Lines() {
        Drain();
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = told_.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(told_.substr(at, end - at));
        return lines;
    }

  private:
    // Takes what the child has told so far.
    void Drain() {
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;)
            told_.append(buffer, static_cast<size_t>(n));
    }

    std::string told_;
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ended_ = false;
};

// What a saver told: its saves and the texts of those that failed.
struct saver_report {
    std::size_t saves = 0;
    std::vector<std::string> failures;
};

saver_report Report_Of(ChildProgram& saver) {
    saver_report r;
    for (const std::string& line : saver.Lines()) {
        if (line == "S")
            ++r.saves;
        else
            r.failures.push_back(line.substr(2));
    }
    return r;
}

class DatabaseSharing : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // File faults are recorded with the file and the reason.
        Datafiles_Hooks().file_message = [](const char* text, const char* detail) {
            messages().push_back(std::string(text) + ": " + detail);
        };
        // A loaded machine may keep the other program's lock longer than
        // the few seconds a designer waits; the programs here wait on.
        Set_Folder_Lock_Wait_Hook(&Wait_Long);
    }
    void TearDown() override {
        Set_Folder_Lock_Wait_Hook(nullptr);
        DatabaseTest::TearDown();
    }

    // A saver: from the database in memory, save after save, one more type
    // each (named after its mark), with a pause between; until time runs
    // out, or for ever.
    static void Save_In_A_Loop(ChildProgram& self, const std::string& mark, std::chrono::milliseconds pause,
                               std::chrono::steady_clock::time_point until) {
        for (std::size_t n = 1; std::chrono::steady_clock::now() < until; ++n) {
            Add_Numbered_Types(n, mark);
            messages().clear();
            self.Tell(Save_Database() ? "S" : "F " + (messages().empty() ? std::string("?") : messages().back()));
            std::this_thread::sleep_for(pause);
        }
    }

    static bool Wait_Long(const fs::path&, int tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return tries < 60000;
    }

    // The database loaded now is save n of the saver with that mark.
    static bool Is_Save_Of(const DatabaseFiles& loaded, std::size_t n, const std::string& mark) {
        return loaded == Files_Of_Save(n, mark);
    }
};

TEST_F(DatabaseSharing, EveryLoadBesideASavingProgramIsOneWholeSaveAndNoSaveFails) {
    Save_Sample();
    Build_Sample_Database();
    const auto until = std::chrono::steady_clock::now() + SIDE_BY_SIDE;
    ChildProgram saver([&](ChildProgram& self) { Save_In_A_Loop(self, "", std::chrono::milliseconds(5), until); });
    ASSERT_TRUE(saver.Started());
    Reset_Database_State();

    std::size_t loads = 0, refused = 0, mixed = 0, went_back = 0, last = 0;
    std::set<std::size_t> seen;
    std::string first_refusal;
    while (!saver.Ended()) {
        messages().clear();
        Load_Database();
        ++loads;
        if (messages() != std::vector<std::string>{"Database loaded"}) {
            if (refused++ == 0) first_refusal = messages().empty() ? "?" : messages().back();
        } else {
            const std::size_t n = item_types.size() - SAMPLE_ITEMS;
            const DatabaseFiles loaded = Database_Files_Of_Tables();
            if (char_data.size() - SAMPLE_CHARS != n || !Is_Save_Of(loaded, n, ""))
                ++mixed;
            else
                seen.insert(n);
            went_back += n < last ? 1 : 0;
            last = std::max(last, n);
        }
        Reset_Database_State();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const saver_report saves = Report_Of(saver);
    std::cout << loads << " loads beside " << saves.saves << " saves: " << refused << " refused, " << mixed
              << " mixed, " << seen.size() << " different saves seen; " << saves.failures.size() << " saves failed\n";
    EXPECT_EQ(refused, 0u) << first_refusal;
    EXPECT_EQ(mixed, 0u);
    EXPECT_EQ(went_back, 0u) << "a load found an older save than one before it";
    EXPECT_TRUE(saves.failures.empty()) << saves.failures.front();
    EXPECT_GT(saves.saves, 0u);
    EXPECT_GE(seen.size(), 2u) << "the loads did not run beside the saves";
    Expect_No_Leftovers();
}

TEST_F(DatabaseSharing, TwoProgramsSavingSideBySideAndKilledLeaveOneWholeSave) {
    Save_Sample();
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> moment_ms(20, 250);
    constexpr int ROUNDS = 8;
    std::size_t saves = 0, failed = 0;
    std::map<std::string, int> last_saver;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both begin from the sample in memory and save for ever.
        Build_Sample_Database();
        const auto forever = std::chrono::steady_clock::time_point::max();
        ChildProgram a([&](ChildProgram& self) { Save_In_A_Loop(self, "A ", std::chrono::milliseconds(0), forever); });
        ChildProgram b([&](ChildProgram& self) { Save_In_A_Loop(self, "B ", std::chrono::milliseconds(0), forever); });
        ASSERT_TRUE(a.Started() && b.Started());
        Reset_Database_State();
        std::this_thread::sleep_for(std::chrono::milliseconds(moment_ms(random)));
        a.Kill();
        b.Kill();
        for (ChildProgram* saver : {&a, &b}) {
            const saver_report r = Report_Of(*saver);
            saves += r.saves;
            failed += r.failures.size();
            EXPECT_TRUE(r.failures.empty()) << r.failures.front();
        }

        messages().clear();
        Load_Database();
        ASSERT_EQ(messages(), std::vector<std::string>{"Database loaded"});
        const std::size_t n = item_types.size() - SAMPLE_ITEMS;
        EXPECT_EQ(char_data.size() - SAMPLE_CHARS, n) << "a mixed set";
        const DatabaseFiles loaded = Database_Files_Of_Tables();
        const std::string mark = n == 0 ? "" : std::string(item_types.back().name).substr(0, 2);
        EXPECT_TRUE(Is_Save_Of(loaded, n, mark)) << "not save " << n << " of saver \"" << mark << "\" whole";
        ++last_saver[mark];
        Expect_No_Leftovers();
        if (HasFailure()) break;
    }
    std::cout << ROUNDS << " rounds of two savers killed: " << saves << " saves made, " << failed
              << " failed; the set left was saver A's " << last_saver["A "] << " times, saver B's " << last_saver["B "]
              << " times\n";
}

TEST_F(DatabaseSharing, TwoProgramsSavingOneMapLeaveOneWholeSaveOfOneOfThem) {
    // Two worlds that write maps of different sizes.
    Reset_World(8, 8);
    Place_Char(10, "Alpha");
    ASSERT_TRUE(Save_Map("alpha.map"));
    const Bytes alpha = File("alpha.map");
    ChildProgram first([&](ChildProgram& self) {
        for (int i = 0; i < 150; ++i) {
            file_fault fault;
            self.Tell(Write_Map_File("shared.map", &fault) ? "S" : "F " + fault.Text());
        }
    });
    Reset_World(9, 7, 2);
    Place_Char(12, "Beta");
    ASSERT_TRUE(Save_Map("beta.map"));
    const Bytes beta = File("beta.map");
    ASSERT_NE(alpha.size(), beta.size());
    ChildProgram second([&](ChildProgram& self) {
        for (int i = 0; i < 150; ++i) {
            file_fault fault;
            self.Tell(Write_Map_File("shared.map", &fault) ? "S" : "F " + fault.Text());
        }
    });
    ASSERT_TRUE(first.Started() && second.Started());

    std::size_t reads = 0, whole = 0, other = 0;
    while (!first.Ended() || !second.Ended()) {
        const Bytes now = File("shared.map");
        if (now.empty()) continue;  // not written yet
        ++reads;
        (now == alpha || now == beta ? whole : other) += 1;
    }
    const Bytes last = File("shared.map");
    EXPECT_TRUE(last == alpha || last == beta);
    const saver_report a = Report_Of(first), b = Report_Of(second);
    std::cout << a.saves + b.saves << " saves of one map by two programs, " << reads << " reads: " << whole
              << " whole, " << other << " other\n";
    EXPECT_EQ(a.saves + b.saves, 300u);
    EXPECT_TRUE(a.failures.empty()) << a.failures.front();
    EXPECT_TRUE(b.failures.empty()) << b.failures.front();
    EXPECT_EQ(other, 0u);
    Expect_No_Leftovers();
}

std::size_t failing_rename;
int Fail_Rename(FileSetStep step, std::size_t index) {
    return step == FileSetStep::RENAME_FILE && index == failing_rename ? EIO : 0;
}

TEST_F(DatabaseSharing, AFileWhoseTemporaryIsGoneIsCheckedBeforeTheSaveIsFinished) {
    // A save that stands committed with the renames from item.dat on still
    // to do; char.dat's temporary is then removed by hand.
    Save_Sample();
    const Bytes old_char = File(CHAR_DATA_FILE);
    Load_Database();
    Add_Numbered_Types(1);
    failing_rename = DB_ITEM_FILE;
    Set_File_Set_Hook(&Fail_Rename);
    const char* text = nullptr;
    file_fault fault;
    EXPECT_FALSE(Write_Database(text, fault));
    Set_File_Set_Hook(nullptr);
    const fs::path char_temp = Temporary_Path_Of(Path(CHAR_DATA_FILE));
    const Bytes new_char = File_Bytes(char_temp);
    fs::remove(char_temp);
    Reset_Database_State();
    const auto before = Database_Snapshot();

    // char.dat in place is the old one: refused, with its name, and nothing
    // renamed.
    messages().clear();
    Load_Database();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Unable to open database file: " + Path(CHAR_DATA_FILE).string() +
                                          ": holds " + std::to_string(old_char.size()) + " bytes"))
        << messages()[0];
    EXPECT_TRUE(Database_Snapshot() == before) << "the database in memory changed";
    EXPECT_TRUE(fs::exists(Temporary_Path_Of(Path(ITEM_DATA_FILE))));
    EXPECT_TRUE(File(CHAR_DATA_FILE) == old_char);
    EXPECT_TRUE(fs::exists(Database_Commit_Record()));

    // The new char.dat in place (a finish renamed it, then was cut short):
    // the save is finished and loads whole.
    Write_Bytes(Path(CHAR_DATA_FILE), new_char);
    messages().clear();
    Load_Database();
    EXPECT_EQ(messages(), std::vector<std::string>{"Database loaded"});
    const DatabaseFiles loaded = Database_Files_Of_Tables();
    EXPECT_TRUE(loaded == Files_Of_Save(1));
    Expect_No_Leftovers();
}

// Each way a program reaches the database files or saves into the folder,
// while another program holds the folder for longer than it waits: it
// fails with the folder and why, and touches nothing.
TEST_F(DatabaseSharing, WhileAnotherProgramHoldsTheFolderNothingIsReadOrWritten) {
    Save_Sample();
    Reset_World(8, 8);
    Place_Char(10, "Hero");
    ASSERT_TRUE(Save_Map("world.map"));
    Load_Database();
    Add_Numbered_Types(1);
    // A save cut short: its temporaries stand, and no record.
    for (const fs::path& p : Database_File_Paths()) Write_Bytes(Temporary_Path_Of(p), Bytes(7, 1));

    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(folder_)) files[e.path().filename().string()] = File_Bytes(e.path());
    const auto database = Database_Snapshot();
    const auto world = World_Snapshot();
    const std::string busy_database =
        "Unable to open database file: " + folder_.string() + ": another program is using the database in this folder";
    const struct {
        const char* what;
        std::function<void()> act;
        std::string message;
    } cases[] = {
        {"Load Data", [] { Load_Data(); }, busy_database},
        {"Save Data", [] { Save_Database(); }, busy_database},
        {"the game's modifier pool", [] { EXPECT_FALSE(Load_Mod_Database()); }, busy_database},
        {"a map load's item types", [] { EXPECT_FALSE(Load_Map("world.map")); }, busy_database},
        {"a map save", [] { Save_Map("world.map"); },
         std::string(TEXT_MAP_NOT_SAVED) + ": " + folder_.string() + ": another program is writing in this folder"},
    };
    OtherProgramLock other(folder_);
    ASSERT_TRUE(other.Held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptedLockWait wait(3);
        messages().clear();
        c.act();
        EXPECT_EQ(ScriptedLockWait::tries, 3) << "it did not wait";
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Database_Snapshot() == database) << "the database in memory changed";
        EXPECT_EQ(Snapshot_Differences(World_Snapshot(), world), "");
        std::map<std::string, Bytes> now;
        for (const auto& e : fs::directory_iterator(folder_)) now[e.path().filename().string()] = File_Bytes(e.path());
        EXPECT_TRUE(now == files) << "a file was written, renamed or removed";
    }

    // The other program lets go while Load Data waits: the load goes on.
    const ScriptedLockWait wait(10, &other, 2);
    messages().clear();
    Load_Data();
    EXPECT_EQ(messages(), std::vector<std::string>{"Database loaded"});
    EXPECT_EQ(ScriptedLockWait::tries, 2);
    Expect_No_Leftovers();
}

}  // namespace
