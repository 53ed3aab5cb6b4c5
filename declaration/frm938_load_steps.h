#pragma once
#include <cstdint>

namespace declaration {

// What the Load event of the declaration form and that of the
// sent-declaration view do differently, as data; everything else of their
// set-up is one sequence (Frm938Controls::runLoadSteps) with a few steps
// each form takes its own way.
struct LoadVariant {
    bool gEnviada;                // the declaration on screen is a sent one
    int16_t repLegalListWidth;    // drop-down width of cboTipDocRepLegal, in characters
    bool blankPartnerItems;       // partner types and countries begin with a blank item
    bool longRepLegalNames;       // the representative's document types by their long names
    // The answers set from the loaded flags.
    bool rerunSelectedAnswer;     // an answer already selected runs its handling again
    bool zoneEnablesUbigeo;       // a zone answer enables CmdZona1
    bool rectifyNoGreysDate;      // 805 "0" without an agrarian answer greys the agrarian date
};

inline constexpr LoadVariant kLoadFrm938{
    .gEnviada = false, .repLegalListWidth = 15, .blankPartnerItems = true,
    .longRepLegalNames = false, .rerunSelectedAnswer = true, .zoneEnablesUbigeo = true,
    .rectifyNoGreysDate = true};

// The view keeps what the history rows hold: an answer it shows already is
// not run again (that would empty boxes the load has just filled), and it
// enables nothing.
inline constexpr LoadVariant kLoadFrm938E{
    .gEnviada = true, .repLegalListWidth = 40, .blankPartnerItems = false,
    .longRepLegalNames = true, .rerunSelectedAnswer = false, .zoneEnablesUbigeo = false,
    .rectifyNoGreysDate = false};

}  // namespace declaration
