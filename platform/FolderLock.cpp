#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A folder this program holds locked: the descriptor the lock is on and how
// many FolderLocks share it.
struct held_folder {
    dev_t device;
    ino_t inode;
    int fd;
    int holds;
};

std::mutex registry_mutex;
std::vector<held_folder> held_folders;

bool Wait_A_Little(const std::filesystem::path&, int tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(FOLDER_LOCK_POLL_MS));
    return tries < FOLDER_LOCK_TRIES;
}

folder_lock_wait_hook wait_hook = &Wait_A_Little;

// The entry of a held folder, or held_folders.size().
std::size_t Find_Held(const struct stat& st) {
    for (std::size_t i = 0; i < held_folders.size(); ++i)
        if (held_folders[i].holds > 0 && held_folders[i].device == st.st_dev && held_folders[i].inode == st.st_ino)
            return i;
    return held_folders.size();
}

std::size_t Register(const struct stat& st, int fd) {
    for (std::size_t i = 0; i < held_folders.size(); ++i)
        if (held_folders[i].holds == 0) {
            held_folders[i] = {st.st_dev, st.st_ino, fd, 1};
            return i;
        }
    held_folders.push_back({st.st_dev, st.st_ino, fd, 1});
    return held_folders.size() - 1;
}

// Tries until the lock is had or the wait hook gives up; 0, or the error.
int Lock_Exclusively(int fd, const std::filesystem::path& folder) {
    for (int tries = 1;; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        if (!wait_hook(folder, tries)) return EWOULDBLOCK;
    }
}

}  // namespace

std::filesystem::path Folder_Of(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

FolderLock::FolderLock(const std::filesystem::path& folder, const char* busy_reason, file_fault* fault) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error_ = errno;
        Set_Fault(fault, folder.string(), System_Reason(error_));
        if (fd >= 0) ::close(fd);
        return;
    }
    std::unique_lock<std::mutex> guard(registry_mutex);
    entry_ = Find_Held(st);
    if (entry_ < held_folders.size()) {
        ++held_folders[entry_].holds;
        ::close(fd);
        held_ = true;
        return;
    }
    // The wait happens outside the registry: other folders stay usable.
    guard.unlock();
    error_ = Lock_Exclusively(fd, folder);
    if (error_ != 0) {
        Set_Fault(fault, folder.string(), error_ == EWOULDBLOCK ? busy_reason : System_Reason(error_));
        ::close(fd);
        return;
    }
    guard.lock();
    entry_ = Register(st, fd);
    held_ = true;
}

FolderLock::~FolderLock() {
    if (!held_) return;
    const std::lock_guard<std::mutex> guard(registry_mutex);
    held_folder& h = held_folders[entry_];
    if (--h.holds == 0) ::close(h.fd);  // closing lets the lock go
}

void Set_Folder_Lock_Wait_Hook(folder_lock_wait_hook hook) { wait_hook = hook != nullptr ? hook : &Wait_A_Little; }
