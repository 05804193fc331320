#pragma once
// The season as one JSON object (what the season_dump tool prints): a stable text for
// comparing seasons in tests (items ordered by unique ID).

#include <functional>
#include <string>

namespace zlv {
class TFBSeason;
class TTeam;
} // namespace zlv

namespace zlv::test {

// A text as a JSON string literal (with its quotes).
std::string JsonQuote(const std::string& s);

// `version` is the file's layout version (the season does not keep it).
// `teamFields`, when set, gives more fields for each team object (", \"key\": value...").
std::string SeasonToJson(const TFBSeason& season, int version,
                         const std::function<std::string(const TTeam&)>& teamFields = {});

// The version in a season file's header, or -1 when it has none.
int SeasonFileVersion(const std::string& fileName);
// The same; when the version cannot be read, `why` names the field and what was found there.
int SeasonFileVersion(const std::string& fileName, std::string& why);

} // namespace zlv::test
