/*
 * Wraps DisplayList::add to count pages, ended documents and aborts, and to throw the stored error
 * instead of keeping a call once failWith has set a nonzero number.
 */
#include "platform/draw/recording_surface.h"

#include "platform/vb/runtime_error.h"

namespace draw {

void RecordingSurface::failWith(int number, std::string description) {
    failNumber_ = number;
    failText_ = std::move(description);
}

void RecordingSurface::add(DrawOp op) {
    // Cancelling a job is always possible, also on a failing printer.
    if (failNumber_ != 0 && op.kind != DrawOp::Kind::AbortDoc) {
        // Thrown before anything is counted or kept, so a failed call leaves no op.
        if (failText_.empty()) throw vb::RuntimeError(failNumber_);
        throw vb::RuntimeError(failNumber_, failText_);
    }
    if (op.kind == DrawOp::Kind::NewPage) ++newPages_;
    if (op.kind == DrawOp::Kind::EndDoc) ++endDocs_;
    if (op.kind == DrawOp::Kind::AbortDoc) ++aborts_;
    DisplayList::add(std::move(op));
}

}  // namespace draw
