#pragma once
#include <string>

namespace declaration {

class TxtValor;
class BoxEntryContext;

// The KeyPress handling of the box array: Enter moves on (with the balance
// sheet's two checks and the four panel jumps on the declaration form), keys
// in boxes 103, 105, 128 and 150 open their assistants, each box keeps only
// its own characters, and a key that reaches the filter marks the
// declaration as changed. Also pTemCasillas, the question that keeps two
// boxes from both holding a value, which the change routing asks.
//
// It wires nothing: the owning form's constructor sets the array's
// KeyPress to call KeyPress(n, key).
class BoxKeys {
public:
    BoxKeys(TxtValor& boxes, BoxEntryContext& form);
    BoxKeys(const BoxKeys&) = delete;
    BoxKeys& operator=(const BoxKeys&) = delete;

    void KeyPress(int Index, int& KeyAscii);

    // Enter in a monetary balance-sheet item whose two values differ asks
    // whether to adjust it; false (No) empties the historical box N.
    bool ValidaAjuste(int N);
    // Warns when the adjusted value (N + 100) is smaller than the historical.
    void ValidaAjustado(int N);
    // Boxes Index and indexSgt exclude each other: asks which one to keep.
    void pTemCasillas(int Index, int indexSgt);

private:
    void keyPressDeclaration(int n, int& key);
    void keyPressView(int n, int& key);
    // Enter in a box without an assistant; false when the Enter was refused.
    bool enterChecks(int n);
    // Scroll bar and focus of a panel jump; false when n jumps nowhere.
    bool panelJump(int n);
    // Runs the assistant of box n with the RUC given; writes its total back.
    void openAssistant(int n, const std::string& ruc);
    void filter(int n, int& key);
    void EnterComoTab();

    TxtValor& boxes_;
    BoxEntryContext& form_;
};

}  // namespace declaration
