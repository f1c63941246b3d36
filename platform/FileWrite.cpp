#include "platform/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/FolderLock.h"

namespace {

file_written_hook written_hook = nullptr;

// Writes every byte to the open file; the system's error number, or 0.
int Write_All(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::filesystem::path Temporary_Path_Of(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

int Write_Whole_File(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = Write_All(fd, bytes.data(), bytes.size());
    if (error == 0 && sync && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

bool Write_File_Atomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, file_fault* fault) {
    // One writer at a time in the folder: two programs saving one file never
    // share its temporary, and a crash's leftover is written over by the
    // next save.
    const FolderLock lock(Folder_Of(path), "another program is writing in this folder", fault);
    if (!lock.Held()) {
        // A folder that cannot be opened is told as the file that cannot be
        // written there.
        if (lock.Error() != EWOULDBLOCK) Set_Fault(fault, path.string(), System_Reason(lock.Error()));
        return false;
    }
    const std::filesystem::path temp = Temporary_Path_Of(path);
    if (const int error = Write_Whole_File(temp, bytes, false)) {
        Set_Fault(fault, path.string(), System_Reason(error));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Set_Fault(fault, path.string(), System_Reason(errno));
        ::unlink(temp.c_str());
        return false;
    }
    Tell_File_Written(path);
    return true;
}

void Set_File_Written_Hook(file_written_hook hook) { written_hook = hook; }

void Tell_File_Written(const std::filesystem::path& path) {
    if (written_hook != nullptr) written_hook(path);
}

void Ignore_File_Size_Signal() { std::signal(SIGXFSZ, SIG_IGN); }

void Put_U8(std::vector<std::uint8_t>& out, unsigned value) { out.push_back(static_cast<std::uint8_t>(value)); }

void Put_U16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put_U32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put_U16(out, value & 0xFFFF);
    Put_U16(out, value >> 16);
}

void Put_Bytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

void Set_U16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Set_U32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Set_U16(out, at, value & 0xFFFF);
    Set_U16(out, at + 2, value >> 16);
}
