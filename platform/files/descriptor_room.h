#pragma once
// How many more files the process may open: a run started with a low limit
// of open files (ulimit -n) is told so before its libraries fail for want
// of one with words of their own, or end the process.
#include <optional>
#include <string>

namespace files {

// The limit of open files (RLIMIT_NOFILE) and how many more may be opened
// now under it.
struct DescriptorRoom {
    long limit = 0;
    long free = 0;
};
DescriptorRoom RoomForDescriptors();

// What the program `program` says when fewer than `needed` more files may
// be opened: the limit, what is free and what it needs; nothing when there
// is room.
std::optional<std::string> TooFewDescriptors(const std::string& program, long needed);

}  // namespace files
