#pragma once
// The user's stand-ins' former path, for tests not yet moved over to
// "tests/support/user_actions.h". Only test programs see this folder.
#include "tests/support/user_actions.h"
