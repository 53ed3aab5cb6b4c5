#pragma once
#include <string>

#include "platform/draw/display_list.h"

namespace draw {

// A printer stand-in for tests: keeps the exact sequence of calls (see
// DisplayList::dump), counts pages, and can fail like a real printer.
class RecordingSurface : public DisplayList {
public:
    // Every later call but abortDoc throws vb::RuntimeError(number) (482
    // no printer, 484 printer not available); 0 stops failing. The
    // description is the language's own unless one is given.
    void failWith(int number, std::string description = "");
    int pagesEnded() const { return newPages_; }
    bool documentEnded() const { return endDocs_ > 0; }
    int documentsEnded() const { return endDocs_; }
    int documentsAborted() const { return aborts_; }

protected:
    void add(DrawOp op) override;

private:
    int failNumber_ = 0;
    std::string failText_;
    int newPages_ = 0;
    int endDocs_ = 0;
    int aborts_ = 0;
};

}  // namespace draw
