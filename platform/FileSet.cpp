#include "platform/FileSet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/FileWrite.h"

namespace {

namespace fs = std::filesystem;

// The record's first line; then a line per file: its size in bytes, a space
// and its name.
constexpr const char* RECORD_MAGIC = "orvex file set";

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
    std::string name;
};

std::string Record_Text(const std::vector<FileImage>& files) {
    std::string text = std::string(RECORD_MAGIC) + "\n";
    for (const FileImage& f : files) text += std::to_string(f.bytes->size()) + " " + f.path.filename().string() + "\n";
    return text;
}

// The record's entries, or nothing when it is not a record of ours.
std::optional<std::vector<record_entry>> Read_Record(const fs::path& record) {
    std::ifstream in(record, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != RECORD_MAGIC) return std::nullopt;
    std::vector<record_entry> entries;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string::npos) return std::nullopt;
        record_entry e{0, line.substr(space + 1)};
        for (std::size_t i = 0; i < space; ++i) {
            if (line[i] < '0' || line[i] > '9' || e.size > (UINT64_MAX - 9) / 10) return std::nullopt;
            e.size = e.size * 10 + static_cast<std::uint64_t>(line[i] - '0');
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool Names_A_File_Of(const std::vector<fs::path>& files, const std::string& name) {
    for (const fs::path& f : files)
        if (f.filename() == name) return true;
    return false;
}

// Renames the temporaries the record names over their files (those already
// renamed are gone), then removes the record.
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
        const fs::path target = folder / e.name;
        const fs::path temp = Temporary_Path_Of(target);
        std::error_code ec;
        if (!fs::exists(temp, ec)) continue;
        if (fs::file_size(temp, ec) != e.size || ec) {
            Set_Fault(fault, temp.string(), "does not match the commit record " + record.filename().string());
            return false;
        }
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
// the new set is the one that stands.
int Commit(const std::vector<FileImage>& files, const fs::path& record) {
    if (const int error = Announce(FileSetStep::WRITE_RECORD, 0)) return error;
    const std::string text = Record_Text(files);
    const fs::path temp = Temporary_Path_Of(record);
    if (const int error = Write_Whole_File(temp, std::vector<std::uint8_t>(text.begin(), text.end()), true))
        return error;
    if (const int error = Rename(temp, record)) return error;
    return Sync_Folder(record.parent_path());
}

}  // namespace

bool Write_File_Set(const std::vector<FileImage>& files, const fs::path& record, std::size_t& failed,
                    file_fault* fault) {
    const std::vector<fs::path> paths = Paths_Of(files);
    // The temporaries of a set that stands committed must not be written over.
    if (!Finish_File_Set(paths, record, fault)) {
        failed = files.size();
        return false;
    }
    if (!Write_Temporaries(files, paths, record, failed, fault)) return false;
    if (const int error = Commit(files, record)) {
        failed = files.size();
        Set_Fault(fault, record.string(), System_Reason(error));
        Remove_Uncommitted(paths, record);
        std::error_code ec;
        fs::remove(record, ec);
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
        failed = files.size();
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

void Set_File_Set_Hook(file_set_hook hook) { set_hook = hook; }
