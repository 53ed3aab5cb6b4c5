#pragma once
// A headless program around the box assistants: the suite's tables in a
// small SQLite file, the scripted platform, the assistants registered as
// the program registers them, and helpers that write and read the rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/forms/textbox.h"
#include "tests/support/app_fixture.h"

namespace annextest {

inline const std::string kRuc = "20100070970";
inline const std::string kOtherRuc = "20504311342";

// A row read back, every column as text (Null as "<null>").
using Row = std::vector<std::string>;

class AssistantTest : public test_support::AppFixture<> {
protected:
    void SetUp() override;

    // core::AbrirAsistente with the registered factory; 0 when it returns nothing.
    double openForm(const std::string& nameText, int iAccion = 0, const std::string& s481 = "",
                 const std::string& s483 = "", const std::string& ruc = kRuc);

    void addDetail(const std::string& ruc, const std::string& boxNumber, const std::string& valueText);
    void addHdet(const std::string& correl, const std::string& boxNumber, const std::string& valueText);
    void addRecord(const std::string& ruc, const std::string& month, const std::string& typeCode,
                 const std::string& saluti, const std::string& compen = " ",
                 const std::string& otrcre = " ", const std::string& paymentR = " ");
    void addHacta(const std::string& correl, const std::string& month, const std::string& saluti);
    void addPriceIndex(const std::string& month, const std::string& index);
    // A header as the declaration form's save writes it.
    void addSavedHeader(const std::string& ruc = kRuc);

    // Rows of a query, every column as text.
    std::vector<Row> rowList(const std::string& sql, const db::Params& params = {});
    // Every row of the declaration tables, to compare before and after.
    std::vector<Row> everything();

    // Types text into a field as the user does (focus, keys one by one).
    static void keyIn(forms::TextBox& field, const std::string& text);

    db::Database& db() { return *state().gDB; }
};

}  // namespace annextest
