// One program at a time in a folder: holds taken in one program share the
// lock, another program's lock is waited for through the wait hook (no
// time passes here) and then refused with the folder's name, and a program
// that dies lets its lock go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/FolderLock.h"
#include "support/OtherProgramLock.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* BUSY = "another program is busy here";

class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orvex-folderlock-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Set_Folder_Lock_Wait_Hook(nullptr);
        fs::remove_all(folder);
    }

    // Whether another program could take the folder's lock now.
    bool Free_For_Others() const { return OtherProgramLock(folder).Held(); }

    fs::path folder;
};

TEST_F(FolderLockTest, HoldsInOneProgramShareTheLockUntilTheLastLetsGo) {
    {
        const FolderLock outer(folder, BUSY);
        ASSERT_TRUE(outer.Held());
        EXPECT_FALSE(Free_For_Others());
        {
            // Another spelling of the same folder is the same folder.
            const FolderLock inner(folder / "." / "", BUSY);
            EXPECT_TRUE(inner.Held());
        }
        EXPECT_FALSE(Free_For_Others()) << "the inner hold let the lock go";
    }
    EXPECT_TRUE(Free_For_Others());
}

TEST_F(FolderLockTest, AnotherProgramsLockIsWaitedForThenRefusedWithTheFolder) {
    OtherProgramLock other(folder);
    ASSERT_TRUE(other.Held());
    {
        const ScriptedLockWait wait(3);
        file_fault fault;
        const FolderLock lock(folder, BUSY, &fault);
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(lock.Error(), EWOULDBLOCK);
        EXPECT_EQ(ScriptedLockWait::tries, 3);
        EXPECT_EQ(fault.Text(), folder.string() + ": " + BUSY);
    }
    {
        // The other program lets go while this one waits.
        const ScriptedLockWait wait(10, &other, 2);
        const FolderLock lock(folder, BUSY);
        EXPECT_TRUE(lock.Held());
        EXPECT_EQ(ScriptedLockWait::tries, 2);
    }
}

TEST_F(FolderLockTest, AProgramKilledWhileHoldingTheLockLetsItGo) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FolderLock lock(folder, BUSY);
        const char held = lock.Held() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(3);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(Free_For_Others());
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);

    const ScriptedLockWait no_wait(0);
    const FolderLock lock(folder, BUSY);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(ScriptedLockWait::tries, 0);
}

TEST_F(FolderLockTest, AFolderThatCannotBeOpenedIsNamedWithTheReason) {
    file_fault fault;
    const FolderLock lock(folder / "missing", BUSY, &fault);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.Error(), ENOENT);
    EXPECT_EQ(fault.Text(), (folder / "missing").string() + ": No such file or directory");
    EXPECT_EQ(Folder_Of("edit.edt"), fs::path("."));
    EXPECT_EQ(Folder_Of(folder / "edit.edt"), folder);
}

}  // namespace
