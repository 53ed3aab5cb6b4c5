#pragma once
#include "core/report_steps.h"

// The receipt program from its start to its exit status: its state and
// services installed, the single-instance lock taken, the receipt run.
// `steps` hears the steps of keeping its receipt (only harnesses set it).
int RunReceiptProgram(int argc, char** argv, core::ReportStepHook steps = {});
