// A set of files saved whole or not at all: a save killed before each of
// its steps, a rename that fails half-way, a write that fails, a commit
// record that does not describe the set or whose file is not the one it
// names, and another program holding the set's folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileSet.h"
#include "platform/FileWrite.h"
#include "support/OtherProgramLock.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t FILES = 3;

Bytes Contents(const std::string& name, int generation) {
    // Files of a generation differ in size too, so a mix is easy to see.
    const std::string text = name + " of save " + std::to_string(generation) + std::string(generation * 7, '+');
    return Bytes(text.begin(), text.end());
}

Bytes File_Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where a step stops the save: (step, index) to kill at or to fail.
FileSetStep stop_step;
std::size_t stop_index;
int stop_error;  // 0: the process is killed there

int Stop_There(FileSetStep step, std::size_t index) {
    if (step != stop_step || index != stop_index) return 0;
    if (stop_error == 0) ::raise(SIGKILL);
    return stop_error;
}

// Saves stop at that step: killed there (error 0), or failing with error.
void Stop_At(FileSetStep step, std::size_t index, int error) {
    stop_step = step;
    stop_index = index;
    stop_error = error;
    Set_File_Set_Hook(&Stop_There);
}

class FileSet : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orvex-fileset-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (std::size_t i = 0; i < FILES; ++i) paths.push_back(folder / ("file" + std::to_string(i) + ".dat"));
        record = folder / "set.commit";
        ASSERT_TRUE(Save(1)) << "the first generation";
    }
    void TearDown() override {
        Set_File_Set_Hook(nullptr);
        fs::remove_all(folder);
    }

    bool Save(int generation, std::size_t* failed_at = nullptr, file_fault* fault = nullptr) {
        std::vector<Bytes> bytes;
        for (const fs::path& p : paths) bytes.push_back(Contents(p.filename().string(), generation));
        std::vector<FileImage> images;
        for (std::size_t i = 0; i < FILES; ++i) images.push_back({paths[i], &bytes[i]});
        std::size_t failed = 0;
        const bool saved = Write_File_Set(images, record, failed, fault);
        if (failed_at != nullptr) *failed_at = failed;
        return saved;
    }

    // A save of generation 2 that fails at file failed_at (FILES: the
    // record); what it names. The stop is lifted again.
    file_fault Failed_Save(std::size_t failed_at) {
        std::size_t failed = FILES + 1;
        file_fault fault;
        EXPECT_FALSE(Save(2, &failed, &fault));
        Set_File_Set_Hook(nullptr);
        EXPECT_EQ(failed, failed_at);
        return fault;
    }

    // The generation every file holds, or -1 for a mix or a damaged file.
    int Generation_On_Disk() const {
        for (int g : {1, 2}) {
            bool all = true;
            for (const fs::path& p : paths) all = all && File_Bytes(p) == Contents(p.filename().string(), g);
            if (all) return g;
        }
        return -1;
    }

    // Nothing of a save is left beside the files.
    void Expect_No_Leftovers() const {
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.starts_with("file") && name.ends_with(".dat")) << "left over: " << name;
        }
    }

    fs::path folder, record;
    std::vector<fs::path> paths;
};

// Every step of a save, in order, with the generation a kill before it
// leaves: the old set until the record stands, the new one after.
struct step_case {
    FileSetStep step;
    std::size_t index;
    int generation;
    FileSetState found;
};

std::vector<step_case> Every_Step() {
    std::vector<step_case> steps;
    for (std::size_t i = 0; i < FILES; ++i)
        steps.push_back({FileSetStep::WRITE_TEMPORARY, i, 1, i == 0 ? FileSetState::CLEAN : FileSetState::DISCARDED});
    steps.push_back({FileSetStep::WRITE_RECORD, 0, 1, FileSetState::DISCARDED});
    for (std::size_t i = 0; i < FILES; ++i) steps.push_back({FileSetStep::RENAME_FILE, i, 2, FileSetState::FINISHED});
    steps.push_back({FileSetStep::REMOVE_RECORD, 0, 2, FileSetState::FINISHED});
    return steps;
}

TEST_F(FileSet, ASaveKilledBeforeAnyStepLeavesTheWholeOldOrTheWholeNewSet) {
    for (const step_case& c : Every_Step()) {
        SCOPED_TRACE("killed before step " + std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.index));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Stop_At(c.step, c.index, 0);
            Save(2);
            ::_exit(3);  // not reached: the hook kills the save
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        FileSetState found = FileSetState::CLEAN;
        file_fault fault;
        ASSERT_TRUE(Finish_File_Set(paths, record, &fault, &found)) << fault.Text();
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(Generation_On_Disk(), c.generation);
        Expect_No_Leftovers();
        // Back to the first generation for the next case.
        ASSERT_TRUE(Save(1));
    }
}

TEST_F(FileSet, ARenameThatFailsHalfWayIsFinishedByTheNextRead) {
    for (std::size_t k = 0; k < FILES; ++k) {
        SCOPED_TRACE("rename " + std::to_string(k) + " fails");
        Stop_At(FileSetStep::RENAME_FILE, k, EBUSY);
        file_fault fault = Failed_Save(k);
        EXPECT_EQ(fault.path, paths[k].string());
        EXPECT_EQ(fault.reason, "Device or resource busy");
        EXPECT_TRUE(fs::exists(record)) << "the set stands committed";

        FileSetState found = FileSetState::CLEAN;
        ASSERT_TRUE(Finish_File_Set(paths, record, &fault, &found)) << fault.Text();
        EXPECT_EQ(found, FileSetState::FINISHED);
        EXPECT_EQ(Generation_On_Disk(), 2);
        Expect_No_Leftovers();
        ASSERT_TRUE(Save(1));
    }
}

TEST_F(FileSet, ASaveStartsByFinishingTheOneBeforeIt) {
    Stop_At(FileSetStep::RENAME_FILE, 1, EBUSY);
    ASSERT_FALSE(Save(2));
    Set_File_Set_Hook(nullptr);
    // Its temporaries are not written over half-way: the save of generation
    // 2 is put in place, then generation 1 is written whole.
    ASSERT_TRUE(Save(1));
    EXPECT_EQ(Generation_On_Disk(), 1);
    Expect_No_Leftovers();
}

TEST_F(FileSet, AWriteThatFailsKeepsTheOldSetAndRemovesTheTemporaries) {
    for (std::size_t k = 0; k < FILES; ++k) {
        SCOPED_TRACE("temporary " + std::to_string(k) + " cannot be written");
        Stop_At(FileSetStep::WRITE_TEMPORARY, k, ENOSPC);
        const file_fault fault = Failed_Save(k);
        EXPECT_EQ(fault.Text(), Temporary_Path_Of(paths[k]).string() + ": No space left on device");
        EXPECT_EQ(Generation_On_Disk(), 1);
        Expect_No_Leftovers();
    }
    // The record cannot be written: the same, told by the record's own
    // temporary.
    Stop_At(FileSetStep::WRITE_RECORD, 0, ENOSPC);
    EXPECT_EQ(Failed_Save(FILES).Text(), Temporary_Path_Of(record).string() + ": No space left on device");
    EXPECT_EQ(Generation_On_Disk(), 1);
    Expect_No_Leftovers();
}

TEST_F(FileSet, ARecordThatDoesNotDescribeTheSetIsLeftAlone) {
    const struct {
        const char* what;
        const char* text;
        const char* reason;
    } cases[] = {
        {"not a record", "something else\n", "not a commit record of this program"},
        {"the record of an older program", "orvex file set\n1 file0.dat\n", "not a commit record of this program"},
        {"a line without a checksum", "orvex file set 2\n1 file0.dat\n", "not a commit record of this program"},
        {"another file", "orvex file set 2\n5 00000000 ../elsewhere\n",
         "names \"../elsewhere\", which is no file of this set"},
        {"a temporary of another size", "orvex file set 2\n1 00000000 file0.dat\n",
         "holds 33 bytes where the commit record states 1; it does not match the commit record"},
        {"a temporary of another checksum", "orvex file set 2\n33 00000000 file0.dat\n",
         "differs from the commit record's 00000000; it does not match the commit record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes temp = Contents("file0.dat", 2);
        std::ofstream(Temporary_Path_Of(paths[0]), std::ios::binary)
            .write(reinterpret_cast<const char*>(temp.data()), static_cast<std::streamsize>(temp.size()));
        std::ofstream(record) << c.text;
        file_fault fault;
        EXPECT_FALSE(Finish_File_Set(paths, record, &fault));
        EXPECT_NE(fault.reason.find(c.reason), std::string::npos) << fault.Text();
        EXPECT_EQ(Generation_On_Disk(), 1) << "nothing was renamed";
        EXPECT_TRUE(fs::exists(record));
        fs::remove(record);
        fs::remove(Temporary_Path_Of(paths[0]));
    }
}

TEST_F(FileSet, AFileWhoseTemporaryIsGoneMustBeTheOneTheRecordNames) {
    const struct {
        const char* what;
        std::function<void(const fs::path& file, const Bytes& named)> in_place;
        const char* reason;  // empty: it is the record's, and the save is finished
    } cases[] = {
        {"the old file, of another size", [](const fs::path&, const Bytes&) {},
         "holds 26 bytes where the commit record states 33"},
        {"of the size named, one byte other",
         [](const fs::path& file, const Bytes& named) {
             Bytes other = named;
             other[3] ^= 1;
             std::ofstream(file, std::ios::binary)
                 .write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
         },
         "its checksum"},
        {"the file named", [](const fs::path& file, const Bytes&) { fs::rename(Temporary_Path_Of(file), file); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stop_At(FileSetStep::RENAME_FILE, 1, EIO);
        Failed_Save(1);
        // File 1's temporary is gone (removed by hand, or renamed by a
        // finish that was cut short), and another file stands in its place.
        const Bytes named = Contents(paths[1].filename().string(), 2);
        c.in_place(paths[1], named);
        fs::remove(Temporary_Path_Of(paths[1]));
        const Bytes before = File_Bytes(paths[1]);

        file_fault fault;
        FileSetState found = FileSetState::CLEAN;
        const bool finished = Finish_File_Set(paths, record, &fault, &found);
        if (*c.reason != 0) {
            EXPECT_FALSE(finished);
            EXPECT_EQ(fault.path, paths[1].string());
            EXPECT_NE(fault.reason.find(c.reason), std::string::npos) << fault.Text();
            // Nothing renamed: file 2 still waits in its temporary, the
            // record stands, file 1 is as it was.
            EXPECT_EQ(File_Bytes(paths[2]), Contents(paths[2].filename().string(), 1));
            EXPECT_TRUE(fs::exists(Temporary_Path_Of(paths[2])));
            EXPECT_TRUE(fs::exists(record));
            EXPECT_EQ(File_Bytes(paths[1]), before);
            fs::remove(record);
            fs::remove(Temporary_Path_Of(paths[2]));
        } else {
            ASSERT_TRUE(finished) << fault.Text();
            EXPECT_EQ(found, FileSetState::FINISHED);
            EXPECT_EQ(Generation_On_Disk(), 2);
            Expect_No_Leftovers();
        }
        ASSERT_TRUE(Save(1));
    }
}

TEST_F(FileSet, AnotherProgramsLockIsWaitedForAndNothingIsTouchedWhenItIsKept) {
    // What a save cut short left: its temporaries, as another program
    // writing them would have them, and no record yet.
    for (const fs::path& p : paths) {
        const Bytes temp = Contents(p.filename().string(), 2);
        std::ofstream(Temporary_Path_Of(p), std::ios::binary)
            .write(reinterpret_cast<const char*>(temp.data()), static_cast<std::streamsize>(temp.size()));
    }
    OtherProgramLock other(folder);
    ASSERT_TRUE(other.Held());
    const std::string busy = folder.string() + ": another program is using the database in this folder";
    {
        const ScriptedLockWait wait(4);
        file_fault fault;
        EXPECT_FALSE(Finish_File_Set(paths, record, &fault));
        EXPECT_EQ(fault.Text(), busy);
        EXPECT_EQ(ScriptedLockWait::tries, 4);
        for (const fs::path& p : paths) EXPECT_TRUE(fs::exists(Temporary_Path_Of(p))) << "a temporary was removed";
        EXPECT_EQ(Failed_Save(FILES).Text(), busy);
        EXPECT_EQ(Generation_On_Disk(), 1);
        for (const fs::path& p : paths)
            EXPECT_EQ(File_Bytes(Temporary_Path_Of(p)), Contents(p.filename().string(), 2)) << "written over";
    }
    // The other program lets go while the save waits: the save goes on.
    const ScriptedLockWait wait(10, &other, 3);
    EXPECT_TRUE(Save(2));
    EXPECT_EQ(ScriptedLockWait::tries, 3);
    EXPECT_EQ(Generation_On_Disk(), 2);
    Expect_No_Leftovers();
}

}  // namespace
