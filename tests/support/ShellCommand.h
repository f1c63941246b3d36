// Running a command line through the shell from a test, as a user would run
// a program: what it printed on standard output and how it ended.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

struct Command_Result {
    int status = -1;      // its exit status; -1 when it could not run or did not exit
    std::string out;      // what it printed on standard output
    bool exited = false;  // false when a signal ended it
};

inline Command_Result Run_Command(const std::string& command) {
    Command_Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.out += buffer;
    const int raw = ::pclose(pipe);
    r.exited = WIFEXITED(raw);
    r.status = r.exited ? WEXITSTATUS(raw) : -1;
    return r;
}

// A path as one word of a shell command. (Built up in steps: gcc 12 warns
// falsely of an overlapping copy in "'" + s + "'".)
inline std::string Quoted(const std::filesystem::path& p) {
    std::string out(1, '\'');
    out += p.string();
    out += '\'';
    return out;
}
