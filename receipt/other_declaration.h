#pragma once
#include <string>
#include <string_view>

namespace receipt {

// The plain receipt's name holds the form, the period and the receipt
// number, not the taxpayer: a receipt number typed wrong names another
// taxpayer's receipt. Returns the DOCUMENTO line's value (UTF-8) of the
// plain receipt at `plainPath` when it names a document number other than
// `pNumDoc`; "" when nothing is there, it is no regular file or cannot be
// read (its writer then says what stands there), it has no DOCUMENTO line,
// or it is this document's.
std::string OtherDeclaration(const std::string& plainPath, std::string_view pNumDoc);

}  // namespace receipt
