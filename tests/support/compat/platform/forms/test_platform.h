#pragma once
// The test platform's former path, for tests not yet moved over to
// "tests/support/test_platform.h". Only test programs see this folder.
#include "tests/support/test_platform.h"
