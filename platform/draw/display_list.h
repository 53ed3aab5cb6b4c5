#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace draw {

// One drawing call as a display list keeps it.
struct DrawOp {
    enum class Kind {
        FontName, FontSize, FontBold, FontItalic, FontUnderline, DrawWidth, ForeColor,
        Text, Line, Box, NewPage, EndDoc, AbortDoc
    };
    Kind kind;
    std::string text;               // FontName, Text
    double number = 0;              // FontSize, DrawWidth, ForeColor, flags (0/1)
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Text uses x1/y1
    bool operator==(const DrawOp&) const = default;
};

// The persistent drawing of a page: every call is kept, in order, and can
// be replayed onto any other surface (the renderer paints a preview page
// by replaying it onto a screen painter).
class DisplayList : public Surface {
public:
    void setFontName(const std::string& name) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontUnderline(bool on) override;
    void setDrawWidth(int width) override;
    void setForeColor(std::uint32_t color) override;
    void drawText(double x, double y, const std::string& text) override;
    void box(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;

    const std::vector<DrawOp>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }
    // Forgets everything drawn (the original's Cls) and the font state.
    void clear();
    // Runs every kept call on `target`, in order.
    void replay(Surface& target) const;
    // One line per call, for tests and failure messages:
    //   FontName "Courier new" / FontBold 1 / Text 150,300 "hello" / Line 0,0-10,10
    std::string dump() const;

    // Called after every change (a picture box tells its renderer).
    std::function<void()> onChanged;

protected:
    void drawLine(double x1, double y1, double x2, double y2) override;
    // Every call passes here; a recorder may refuse it.
    virtual void add(DrawOp op);

private:
    std::vector<DrawOp> ops_;
};

// Describes one op as dump() writes it.
std::string describe(const DrawOp& op);

}  // namespace draw
