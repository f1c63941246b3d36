#include "platform/FileSet.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/FileWrite.h"
#include "platform/FolderLock.h"

namespace {

namespace fs = std::filesystem;

// The record's first line; then a line per file: its size in bytes, its
// checksum (CRC-32, eight hex digits) and its name, separated by spaces.
constexpr const char* RECORD_MAGIC = "orvex file set 2";

file_set_hook set_hook = nullptr;

// The step may go on: 0, or the error number a test hook makes it fail with.
int Announce(FileSetStep step, std::size_t index) { return set_hook != nullptr ? set_hook(step, index) : 0; }

// Makes renames and removals in the folder last across a power cut.
int Sync_Folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // A file system that cannot sync folders keeps its renames in order anyway.
    if (error == EINVAL) error = 0;
    ::close(fd);
    return error;
}

int Rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }

struct record_entry {
    std::uint64_t size;
    std::uint32_t checksum;
    std::string name;
};

std::uint32_t Crc32_Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t Checksum_Of(const std::vector<std::uint8_t>& bytes) {
    return ~Crc32_Update(0xFFFFFFFFu, bytes.data(), bytes.size());
}

// What the record says of a file, taken from the file on disk; nothing when
// it cannot be read (error says why).
std::optional<record_entry> Summary_Of_File(const fs::path& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    record_entry e{0, 0xFFFFFFFFu, path.filename().string()};
    std::array<std::uint8_t, 65536> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        e.size += static_cast<std::uint64_t>(n);
        e.checksum = Crc32_Update(e.checksum, buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    e.checksum = ~e.checksum;
    return e;
}

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string Record_Text(const std::vector<FileImage>& files) {
    std::string text = std::string(RECORD_MAGIC) + "\n";
    for (const FileImage& f : files)
        text += std::to_string(f.bytes->size()) + " " + Hex8(Checksum_Of(*f.bytes)) + " " + f.path.filename().string() +
                "\n";
    return text;
}

// Reads a decimal or hexadecimal field of a record line; false when it is
// not one.
bool Parse_Number(const std::string& text, int base, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (const char ch : text) {
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        if (base == 16 && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        if (digit < 0 || value > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return true;
}

// The record's entries, or nothing when it is not a record of ours.
std::optional<std::vector<record_entry>> Read_Record(const fs::path& record) {
    std::ifstream in(record, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != RECORD_MAGIC) return std::nullopt;
    std::vector<record_entry> entries;
    while (std::getline(in, line)) {
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos || second + 1 >= line.size()) return std::nullopt;
        std::uint64_t size = 0, checksum = 0;
        if (!Parse_Number(line.substr(0, first), 10, UINT64_MAX, size) ||
            !Parse_Number(line.substr(first + 1, second - first - 1), 16, UINT32_MAX, checksum))
            return std::nullopt;
        entries.push_back({size, static_cast<std::uint32_t>(checksum), line.substr(second + 1)});
    }
    return entries;
}

bool Names_A_File_Of(const std::vector<fs::path>& files, const std::string& name) {
    for (const fs::path& f : files)
        if (f.filename() == name) return true;
    return false;
}

// How a file on disk differs from what the record says of it; empty when
// it is the file the record names.
std::string Difference(const fs::path& path, const record_entry& e) {
    int error = 0;
    const std::optional<record_entry> found = Summary_Of_File(path, error);
    if (!found) return System_Reason(error);
    if (found->size != e.size)
        return "holds " + std::to_string(found->size) + " bytes where the commit record states " +
               std::to_string(e.size);
    if (found->checksum != e.checksum)
        return "its checksum " + Hex8(found->checksum) + " differs from the commit record's " + Hex8(e.checksum);
    return "";
}

// Every file of a committed save, checked against the record before
// anything is renamed: its temporary where it still stands, else the file
// in place, which an earlier finish has already renamed. True when all are
// the record's; otherwise fault names the first that is not.
bool Check_Committed_Set(const std::vector<record_entry>& entries, const fs::path& record, file_fault* fault) {
    const fs::path folder = record.parent_path();
    for (const record_entry& e : entries) {
        const fs::path target = folder / e.name;
        const fs::path temp = Temporary_Path_Of(target);
        std::error_code ec;
        const bool renamed = !fs::exists(temp, ec);
        const std::string difference = Difference(renamed ? target : temp, e);
        if (difference.empty()) continue;
        Set_Fault(fault, (renamed ? target : temp).string(),
                  difference + (renamed ? "; the save of " + record.filename().string() +
                                              " has no temporary of it left, so it is not put in place"
                                        : "; it does not match the commit record " + record.filename().string()));
        return false;
    }
    return true;
}

// Renames the temporaries the record names over their files (those already
// renamed are gone), then removes the record; nothing is renamed unless
// every file is the record's.
bool Put_Committed_Set_In_Place(const std::vector<fs::path>& files, const fs::path& record, file_fault* fault) {
    const std::optional<std::vector<record_entry>> entries = Read_Record(record);
    const fs::path folder = record.parent_path();
    if (!entries) {
        Set_Fault(fault, record.string(), "not a commit record of this program");
        return false;
    }
    for (const record_entry& e : *entries) {
        if (!Names_A_File_Of(files, e.name)) {
            Set_Fault(fault, record.string(), "names \"" + e.name + "\", which is no file of this set");
            return false;
        }
    }
    if (!Check_Committed_Set(*entries, record, fault)) return false;
    for (const record_entry& e : *entries) {
        const fs::path target = folder / e.name;
        const fs::path temp = Temporary_Path_Of(target);
        std::error_code ec;
        if (!fs::exists(temp, ec)) continue;
        if (const int error = Rename(temp, target)) {
            Set_Fault(fault, target.string(), System_Reason(error));
            return false;
        }
    }
    int error = Sync_Folder(folder);
    if (error == 0 && ::unlink(record.c_str()) != 0) error = errno;
    if (error == 0) error = Sync_Folder(folder);
    if (error != 0) {
        Set_Fault(fault, record.string(), System_Reason(error));
        return false;
    }
    return true;
}

// Removes what a save cut short before its record left (files only: a
// folder of that name is not ours); true when there was anything.
bool Remove_Uncommitted(const std::vector<fs::path>& files, const fs::path& record) {
    bool removed = false;
    for (const fs::path& f : files) removed |= ::unlink(Temporary_Path_Of(f).c_str()) == 0;
    removed |= ::unlink(Temporary_Path_Of(record).c_str()) == 0;
    return removed;
}

std::vector<fs::path> Paths_Of(const std::vector<FileImage>& files) {
    std::vector<fs::path> paths;
    for (const FileImage& f : files) paths.push_back(f.path);
    return paths;
}

// Writes and syncs every temporary; on a fault removes those written.
bool Write_Temporaries(const std::vector<FileImage>& files, const std::vector<fs::path>& paths, const fs::path& record,
                       std::size_t& failed, file_fault* fault) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        // A folder in the file's place could not be renamed over later.
        fs::path at_fault = files[i].path;
        int error = fs::is_directory(at_fault, ec) ? EISDIR : 0;
        if (error == 0) {
            at_fault = Temporary_Path_Of(files[i].path);
            error = Announce(FileSetStep::WRITE_TEMPORARY, i);
            if (error == 0) error = Write_Whole_File(at_fault, *files[i].bytes, true);
        }
        if (error != 0) {
            failed = i;
            Set_Fault(fault, at_fault.string(), System_Reason(error));
            Remove_Uncommitted(paths, record);
            return false;
        }
    }
    return true;
}

// The record, written to its temporary and renamed into place: from then on
// the new set is the one that stands. 0, or the error with the file it
// concerns in at_fault.
int Commit(const std::vector<FileImage>& files, const fs::path& record, fs::path& at_fault) {
    const fs::path temp = Temporary_Path_Of(record);
    at_fault = temp;
    if (const int error = Announce(FileSetStep::WRITE_RECORD, 0)) return error;
    const std::string text = Record_Text(files);
    if (const int error = Write_Whole_File(temp, std::vector<std::uint8_t>(text.begin(), text.end()), true))
        return error;
    at_fault = record;
    if (const int error = Rename(temp, record)) return error;
    return Sync_Folder(record.parent_path());
}

// A commit that failed is taken back: the record first (the folder synced,
// so no record outlives the temporaries it names), then the temporaries.
void Take_Back_Commit(const std::vector<fs::path>& paths, const fs::path& record) {
    if (::unlink(record.c_str()) == 0) Sync_Folder(record.parent_path());
    Remove_Uncommitted(paths, record);
}

constexpr const char* SET_BUSY = "another program is using the database in this folder";

}  // namespace

bool Write_File_Set(const std::vector<FileImage>& files, const fs::path& record, std::size_t& failed,
                    file_fault* fault) {
    failed = files.size();
    const FolderLock lock = Lock_File_Set(record, fault);
    if (!lock.Held()) return false;
    const std::vector<fs::path> paths = Paths_Of(files);
    // The temporaries of a set that stands committed must not be written over.
    if (!Finish_File_Set(paths, record, fault)) return false;
    if (!Write_Temporaries(files, paths, record, failed, fault)) return false;
    fs::path at_fault;
    if (const int error = Commit(files, record, at_fault)) {
        Set_Fault(fault, at_fault.string(), System_Reason(error));
        Take_Back_Commit(paths, record);
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        int error = Announce(FileSetStep::RENAME_FILE, i);
        if (error == 0) error = Rename(Temporary_Path_Of(files[i].path), files[i].path);
        if (error != 0) {
            // Committed: the rest is put in place by the next finish.
            failed = i;
            Set_Fault(fault, files[i].path.string(), System_Reason(error));
            return false;
        }
    }
    if (const int error = Sync_Folder(record.parent_path())) {
        Set_Fault(fault, record.string(), System_Reason(error));
        return false;
    }
    // The set stands whole; a record that cannot be removed now is removed
    // by the next finish, which finds nothing left to rename.
    if (Announce(FileSetStep::REMOVE_RECORD, 0) == 0) ::unlink(record.c_str());
    for (const FileImage& f : files) Tell_File_Written(f.path);
    return true;
}

bool Finish_File_Set(const std::vector<fs::path>& files, const fs::path& record, file_fault* fault,
                     FileSetState* state) {
    const FolderLock lock = Lock_File_Set(record, fault);
    if (!lock.Held()) return false;
    FileSetState found = FileSetState::CLEAN;
    std::error_code ec;
    if (fs::exists(record, ec)) {
        if (!Put_Committed_Set_In_Place(files, record, fault)) return false;
        found = FileSetState::FINISHED;
    }
    if (Remove_Uncommitted(files, record) && found == FileSetState::CLEAN) found = FileSetState::DISCARDED;
    if (state != nullptr) *state = found;
    return true;
}

FolderLock Lock_File_Set(const fs::path& record, file_fault* fault) {
    return FolderLock(Folder_Of(record), SET_BUSY, fault);
}

void Set_File_Set_Hook(file_set_hook hook) { set_hook = hook; }
