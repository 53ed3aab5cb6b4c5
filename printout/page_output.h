#pragma once
#include "printout/command.h"

namespace printout {

// Where the pages' commands go: the drawing surface of the run and, when
// printing, the report spool file.
class PageOutput {
public:
    virtual void pImpritext(const Command& sComando) = 0;

protected:
    ~PageOutput() = default;
};

}  // namespace printout
