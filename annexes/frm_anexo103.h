#pragma once
#include "annexes/assistant_detail.h"
#include "platform/forms/frame.h"
#include "platform/forms/scroll_bar.h"

namespace core { struct AppState; }

namespace annexes {

// The assistant of box 103: the 26 additions (boxes 520-545) on two pages,
// rows 0-12 in fraAdicion01 and 13-25 in fraAdicion02, switched by VScroll1.
class FrmAnexo103 : public DetailAssistant {
public:
    FrmAnexo103(forms::Platform& platform, core::AppState& state);

    forms::Frame fraAdicion01{*this, "fraAdicion01"};
    forms::Frame fraAdicion02{*this, "fraAdicion02"};
    forms::ScrollBar VScroll1{*this, "VScroll1"};

protected:
    // Enter in row 12, the last of page 1, turns to page 2.
    bool EnterInRow(int index) override;

private:
    void VScroll1_Change();
};

}  // namespace annexes
