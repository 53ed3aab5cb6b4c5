#pragma once
// The tables of the suite's database. The suite brings them (the program
// never creates a table), so they are defined with the suite's stand-in;
// the program's code and tests name them from here.
#include "suite/esquema.h"

namespace core {

using suite::CrearEsquema;
using suite::TablasSuite;

}  // namespace core
