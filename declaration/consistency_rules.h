#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace declaration {

class ValidationReader;

// Which runner applies a rule: the inconsistency report, the completeness
// test, or both. The halves of rules 25, 34 and 37 ("25a", "25b"...) are
// the completeness test's own rows; the report writes the whole rule once.
enum class RuleScope { Report, Completeness, Both };

// One evaluation of a rule. The report wants every failure with its line
// (`lines`); the completeness test only whether it failed.
struct RuleRun {
    ValidationReader& r;
    bool report;
    std::vector<std::string> lines;
};

struct ConsistencyRule {
    std::string_view id;    // "1" .. "50", "25a" ...
    int number;
    RuleScope scope;
    // The report's line; empty: the text the rule left in gMensajeRegla
    // (or the lines it gathered itself, for the box pairs and triples).
    std::string_view line;
    // True when the rule fails.
    bool (*fails)(RuleRun& run);
};

// The whole catalogue in the report's order.
std::span<const ConsistencyRule> consistencyRules();
// A row by id; nullptr when there is none.
const ConsistencyRule* findRule(std::string_view id);
// The completeness test's order of rows.
std::span<const std::string_view> completenessOrder();

// Box pairs of rule 28 (historic N, adjusted N + 100) and the triples
// (X, Y, Z) of rule 29.
struct BoxTriple { int x, y, z; };
std::span<const int> rule28Pairs();
std::span<const BoxTriple> rule29Triples();

// Evaluates one rule: the lines the report would write for it (report), or
// one empty line when the completeness test fails it. Nothing when it passes.
std::vector<std::string> evaluateRule(const ConsistencyRule& rule, ValidationReader& r, bool report);

}  // namespace declaration
