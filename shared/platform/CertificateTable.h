// Reading a PE image's certificate table (the Authenticode signatures a
// signing tool appends): whether it is laid out as Windows reads it, and who
// signed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The certificates the table's signatures carry, as they are in the file, one
// entry after another: two tables signed with the same certificate give the
// same text, whatever they sign. nullopt when the table is not well formed:
// an entry's length that does not fit, padding to 8 bytes that is not zeros
// or runs past that, or an entry that is no PKCS#7 signature carrying
// certificates.
std::optional<std::string> SignerOfCertificateTable(std::string_view table);

}  // namespace platform
