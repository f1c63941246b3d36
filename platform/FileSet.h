// A set of files that belong together (the type database), saved whole or
// not at all, even when the program is killed half-way: every file is
// written to a temporary beside it and synced; a commit record naming the
// temporaries is put in place (itself written to a temporary and renamed);
// then each temporary is renamed over its file and the record removed.
// Before a set is read, Finish_File_Set completes a save whose record
// stands and removes the temporaries of one cut short before its record, so
// a reader finds the whole old set or the whole new one. The record states
// each file's size and checksum; a committed save is put in place only when
// every file, its temporary or (already renamed) the file itself, is the
// one the record names.
//
// One program at a time: a save, a finish, and a read from its finishing to
// its end hold the lock on the set's folder (Lock_File_Set), so a read never
// takes another program's temporaries for leftovers and two saves never
// interleave. A program that cannot get it in a few seconds fails with the
// folder and "another program is using the database in this folder", and
// touches nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/FileFault.h"
#include "platform/FolderLock.h"

struct FileImage {
    std::filesystem::path path;
    const std::vector<std::uint8_t>* bytes;
};

// Writes the set; every file lies in the record's folder. A set an earlier
// save left is finished first. False when it could not be written: failed
// is the index of the file at fault (files.size() for the record or an
// earlier set that could not be finished) and fault names the file (its
// temporary when that could not be written, the folder when another program
// holds it) and the reason. Until the record stands every temporary is
// removed again and every file keeps its old contents; after it, the new
// set is complete on disk and Finish_File_Set puts the rest in place.
bool Write_File_Set(const std::vector<FileImage>& files, const std::filesystem::path& record, std::size_t& failed,
                    file_fault* fault = nullptr);

// What Finish_File_Set found: nothing left over, a committed save it put in
// place, or the temporaries of an uncommitted one it removed.
enum class FileSetState { CLEAN, FINISHED, DISCARDED };

// Called before reading the set (the files as the save names them), under
// the set's lock. False, with the file and the reason in fault, when the
// lock cannot be had or a committed save could not be put in place (a
// temporary that cannot be renamed, a record that does not describe this
// set, or a file whose temporary is gone and that is not the record's).
// Nothing is renamed unless every file is the record's, nothing is removed
// without the lock, and what is left is finished by the next try.
bool Finish_File_Set(const std::vector<std::filesystem::path>& files, const std::filesystem::path& record,
                     file_fault* fault = nullptr, FileSetState* state = nullptr);

// The lock a read of the set holds from its Finish_File_Set to its end;
// Held() is false (fault says why) when another program kept it.
FolderLock Lock_File_Set(const std::filesystem::path& record, file_fault* fault = nullptr);

// The steps of Write_File_Set, each announced before it is taken (index:
// the file of the set, 0 for the record's steps).
enum class FileSetStep { WRITE_TEMPORARY, WRITE_RECORD, RENAME_FILE, REMOVE_RECORD };
// Tests watch the steps through this hook, and may make one fail by
// returning a system error number (0 lets it go on; a failed removal of the
// record leaves it for the next finish). None by default;
// nullptr removes it.
using file_set_hook = int (*)(FileSetStep step, std::size_t index);
void Set_File_Set_Hook(file_set_hook hook);
