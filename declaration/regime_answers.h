#pragma once
#include <array>
#include <memory>
#include <string>

#include "declaration/answer_steps.h"

namespace declaration {

class Frm938Controls;

// The yes/no regime questions of the identification tab, on the
// declaration form and on the sent-declaration view: each click records its
// answer flag first, then runs the answer's list of steps. The view's lists
// are its own where its handling differs; the form's date field of the
// agrarian question has handlers on Frm938 only.
class RegimeAnswers {
public:
    // The questions, in the order of their lists.
    enum class Question { OptRectifica, OptAgraria, OptTipoCont, OptConvEstab, OptDomiciliado,
                          OptLeyAmazonia, OptUbicAmazonia };
    static constexpr int kQuestions = 7;

    explicit RegimeAnswers(Frm938Controls& form);
    ~RegimeAnswers();

    void OptRectifica_Click(int Index) { answer(Question::OptRectifica, Index); }
    void OptAgraria_Click(int Index) { answer(Question::OptAgraria, Index); }
    void OptTipoCont_Click(int Index) { answer(Question::OptTipoCont, Index); }
    void OptConvEstab_Click(int Index) { answer(Question::OptConvEstab, Index); }
    void OptDomiciliado_Click(int Index) { answer(Question::OptDomiciliado, Index); }
    void OptLeyAmazonia_Click(int Index) { answer(Question::OptLeyAmazonia, Index); }
    void OptUbicAmazonia_Click(int Index) { answer(Question::OptUbicAmazonia, Index); }

    // The agrarian date (Frm938 only).
    void MkePeriodo_Change();
    void MkePeriodo_KeyPress(int& KeyAscii);

    // Index 0 or 1 of a question: its flag, then its steps.
    void answer(Question q, int Index);

    // The steps an answer runs on this form (its variant's list).
    const AnswerStepList& steps(Question q, int Index);

    // Every answer's steps on one form, by question and index.
    struct Lists;

private:
    const Lists& lists();
    std::string& flag(Question q);

    Frm938Controls& f_;
    // Built at the first answer, when the design has made every element.
    std::unique_ptr<Lists> lists_;
};

}  // namespace declaration
