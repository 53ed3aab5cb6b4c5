#pragma once
// The language's run-time semantics in one include.
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"
