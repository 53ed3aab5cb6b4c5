#include "platform/draw/recording_surface.h"

#include "platform/vb/runtime_error.h"

namespace draw {

void RecordingSurface::failWith(int number, std::string description) {
    failNumber_ = number;
    failText_ = std::move(description);
}

void RecordingSurface::add(DrawOp op) {
    if (failNumber_ != 0) {
        std::string text = failText_;
        if (text.empty())
            text = failNumber_ == 482 ? "Printer error" : failNumber_ == 484
                                                              ? "Problem getting printer information from the system"
                                                              : "Printer error";
        throw vb::RuntimeError(failNumber_, text);
    }
    if (op.kind == DrawOp::Kind::NewPage) ++newPages_;
    if (op.kind == DrawOp::Kind::EndDoc) ++endDocs_;
    DisplayList::add(std::move(op));
}

}  // namespace draw
