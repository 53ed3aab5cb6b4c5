#pragma once
#include <string>

namespace printout {

class PrintJob;

// The amount cell of pages 1 to 3: box n's stored text in thousands with
// negatives in parentheses, right-aligned to 16 characters (17 when the
// stored number is negative, so the closing parenthesis sticks out). A
// longer text comes back whole. Its form fits a table step's value.
std::string amountCell(PrintJob& job, int n);

}  // namespace printout
