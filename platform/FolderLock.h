// One program at a time in a folder's files: an exclusive lock (flock) on
// the folder itself, so nothing is left behind in it and a read-only folder
// can be locked too. The kernel lets the lock go when the program ends,
// however it ends, so a crash never leaves it held.
//
// Within one program the lock is taken once per folder: a second FolderLock
// on a folder the program already holds shares that hold (a save that
// finishes an earlier save, a load that reads under its own finishing).
// Only the game's one thread takes it; a child made by fork while a lock is
// held would share it, so programs fork only without one.
#pragma once
#include <filesystem>
#include <string>

#include "platform/FileFault.h"

class FolderLock {
  public:
    // Takes the lock, waiting while another program holds it (see
    // Set_Folder_Lock_Wait_Hook). When it cannot be had, Held() is false and
    // fault names the folder with busy_reason, or the system's reason when
    // the folder cannot be opened.
    FolderLock(const std::filesystem::path& folder, const char* busy_reason, file_fault* fault = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }
    // Why it is not held: EWOULDBLOCK while another program holds it, else
    // the system's error number; 0 when held.
    int Error() const { return error_; }

  private:
    bool held_ = false;
    int error_ = 0;
    // The registry's entry this hold counts in.
    std::size_t entry_ = 0;
};

// The folder a file lies in, "." for a bare name.
std::filesystem::path Folder_Of(const std::filesystem::path& file);

// How long a program waits for a lock another program holds: called after
// each refused try (1, 2, ...) with the folder; true tries again. The
// default sleeps FOLDER_LOCK_POLL_MS and gives up after FOLDER_LOCK_TRIES
// tries (about five seconds). Tests set their own; nullptr restores the
// default.
using folder_lock_wait_hook = bool (*)(const std::filesystem::path& folder, int tries);
void Set_Folder_Lock_Wait_Hook(folder_lock_wait_hook hook);

constexpr int FOLDER_LOCK_POLL_MS = 2;
constexpr int FOLDER_LOCK_TRIES = 2500;
