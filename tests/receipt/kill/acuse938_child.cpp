// The receipt program as its harnesses run it: what acuse938 is, made of the
// same parts, and beside that stopped at a step of keeping its receipt when
// REPORT_STEP_KILL or REPORT_STEP_PAUSE says so
// (tests/support/report_step_signal.h). The program itself hears no steps.
#include "apps/acuse938/receipt_program.h"
#include "tests/support/report_step_signal.h"

int main(int argc, char** argv) { return RunReceiptProgram(argc, argv, kill_harness::StepSignalsFromEnvironment()); }
