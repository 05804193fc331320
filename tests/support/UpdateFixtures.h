#pragma once
// Fixtures of the data-file update: small season files written by the program's writer and
// update indexes, served by the test web server.

#include "season/Enums.h"

#include <optional>
#include <string>

namespace zlv::test {

// The bytes of a season file of that year and type with two teams, the first named `team`.
std::string SmallSeasonFileBytes(int year, TDatafileType type, const std::string& team);
// The same written to `path`.
void WriteSmallSeasonFile(const std::string& path, int year, TDatafileType type,
                          const std::string& team);

// An update index (values escaped); an attribute left out when not given.
std::string UpdateIndexXml(const std::optional<std::string>& dt,
                           const std::optional<std::string>& c,
                           const std::optional<std::string>& d);

} // namespace zlv::test
