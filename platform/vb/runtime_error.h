#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace vb {

// A run-time error with the number the original language gave it
// (6 overflow, 9 subscript, 13 type mismatch, 53 file not found,
// 482/484 printer, 3024/3051/3343 database, ...).
class RuntimeError : public std::exception {
public:
    // The description the program's language gives the number (ErrorText).
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description);
    const char* what() const noexcept override { return description.c_str(); }

    int number;
    std::string description;
};

// The description of one of the language's own run-time errors, in the
// program's language; "" for a number the table does not hold (the
// database engine's errors carry descriptions of their own).
std::string_view ErrorText(int number);

// What the user reads of an error: the table's text for the language's
// own numbers, wherever the error was raised, else its own description.
std::string DescribeError(const RuntimeError& error);

}  // namespace vb
