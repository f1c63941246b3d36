// Writing a whole file safely: a temporary file beside the target, renamed
// over it only after a complete, checked write.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/FileFault.h"

// False when the file could not be written whole; the temporary is then
// removed and fault names the file (path) and the system's reason ("No
// space left on device", "File too large"), or the folder when another
// program kept it locked for a few seconds. The write holds the folder's
// lock (FolderLock), so two programs never write one temporary at once.
bool Write_File_Atomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                       file_fault* fault = nullptr);

// The temporary a file is written to before it is renamed over the file:
// "name.tmp" beside it.
std::filesystem::path Temporary_Path_Of(const std::filesystem::path& path);

// Creates or truncates the file and writes every byte, synced to the disk
// when sync is set; the system's error number, or 0.
int Write_Whole_File(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, bool sync);

// Called with the path of each file once it stands complete in place (a
// test watches in which order files are written). None by default; nullptr
// removes it.
using file_written_hook = void (*)(const std::filesystem::path& path);
void Set_File_Written_Hook(file_written_hook hook);
// Tells the hook that the file stands complete in place.
void Tell_File_Written(const std::filesystem::path& path);

// A program that writes files calls this first: a write past the file-size
// limit (ulimit -f) then fails with "File too large" and the writer's
// message, instead of the signal killing the program half-way.
void Ignore_File_Size_Signal();

// Little-endian appenders for building file images.
void Put_U8(std::vector<std::uint8_t>& out, unsigned value);
void Put_U16(std::vector<std::uint8_t>& out, unsigned value);
void Put_U32(std::vector<std::uint8_t>& out, std::uint32_t value);
void Put_Bytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size);
void Set_U16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value);
void Set_U32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value);
