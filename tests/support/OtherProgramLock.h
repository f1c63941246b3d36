// A folder locked the way another program locks it (an flock of its own on
// the folder), and a scripted wait that stands in for the program's wait
// for it: it counts the program's refused tries, lets the other program go
// at one of them, or gives up, and no time passes.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FolderLock.h"

class OtherProgramLock {
  public:
    explicit OtherProgramLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherProgramLock() { Release(); }
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    // False when the folder was already locked (or cannot be opened).
    bool Held() const { return held_; }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

  private:
    int fd_;
    bool held_ = false;
};

// While it lives, a program that finds a folder locked asks it: at try
// release_at (0: never) the other program lets go and the program tries
// again; after give_up refused tries it gives up.
class ScriptedLockWait {
  public:
    ScriptedLockWait(int give_up, OtherProgramLock* other = nullptr, int release_at = 0) {
        tries = 0;
        give_up_ = give_up;
        other_ = other;
        release_at_ = release_at;
        Set_Folder_Lock_Wait_Hook(&Wait);
    }
    ~ScriptedLockWait() { Set_Folder_Lock_Wait_Hook(nullptr); }
    ScriptedLockWait(const ScriptedLockWait&) = delete;
    ScriptedLockWait& operator=(const ScriptedLockWait&) = delete;

    // The refused tries the program has made.
    static inline int tries = 0;

  private:
    static bool Wait(const std::filesystem::path&, int t) {
        tries = t;
        if (other_ != nullptr && t == release_at_) other_->Release();
        return t < give_up_;
    }
    static inline int give_up_ = 0;
    static inline OtherProgramLock* other_ = nullptr;
    static inline int release_at_ = 0;
};
