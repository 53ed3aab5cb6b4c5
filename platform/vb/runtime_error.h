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
    // An error with a description of its own, for a number the table of
    // descriptions does not hold.
    RuntimeError(int number, std::string description);
    const char* what() const noexcept override { return description.c_str(); }

    // The table's description naming what the error is about: the file, the
    // table, the column ("No se encuentra la tabla 'CAB'.").
    static RuntimeError naming(int number, std::string_view name);

    int number;
    std::string description;
    // What the number alone leaves unsaid (the group a file could not be
    // given), said after its description; "" when nothing.
    std::string detail;
};

// The language's number of a system error (an errno): disk full 61,
// permission 70, file not found 53 (76 where `missingIsFolder`: what is
// missing is the folder), path not found 76, file already exists 58, the
// device's failure 57, memory 7, too many files open 67, any other 75.
int SystemErrorNumber(int err, bool missingIsFolder = false);

// The description of a run-time or database engine error in the program's
// language, naming `name` where the description has a place for it (and
// leaving that place out when `name` is empty); "" for a number the table
// does not hold.
std::string ErrorText(int number, std::string_view name = {});

// What the user reads of an error: its description when it is the table's
// (with whatever name it holds), else the table's text for its number,
// whoever raised it and in whatever words; a number the table does not hold
// keeps its own description.
std::string DescribeError(const RuntimeError& error);

// What the user reads of any failure: a RuntimeError as DescribeError tells
// it, running out of memory as error 7, a system failure by its cause as
// SystemErrorNumber numbers it (no space 61, no such file 53, permission 70,
// any other 75; a failure outside the system's errors 57), else its own words.
std::string DescribeError(const std::exception& error);

// The number a failure is reported with: a RuntimeError's own, 7 for memory,
// the system failures as DescribeError tells them, else 0.
int ErrorNumber(const std::exception& error);

}  // namespace vb
