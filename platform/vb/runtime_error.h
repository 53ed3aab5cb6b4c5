#pragma once
#include <exception>
#include <string>

namespace vb {

// A run-time error with the number the original language gave it
// (6 overflow, 9 subscript, 13 type mismatch, 53 file not found,
// 482/484 printer, 3024/3051/3343 database, ...).
class RuntimeError : public std::exception {
public:
    RuntimeError(int number, std::string description);
    const char* what() const noexcept override { return description.c_str(); }

    int number;
    std::string description;
};

}  // namespace vb
