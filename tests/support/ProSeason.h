#pragma once
// A small professional season written by the season's own writer, for the views that differ
// from a college season's: its primary level (the NFL) is a parent of the AFC and the NFC, and
// its only poll is the program's own.

#include <filesystem>

namespace zlv::test {

// The 2012 professional season into `file`: the AFC West ("San Diego Chargers", "Denver
// Broncos") and the NFC West ("San Francisco 49ers", "Seattle Seahawks"); San Diego beat Denver
// and San Francisco beat Seattle, both in September; the own poll of 31 December ranks
// Seattle, Denver, San Francisco, San Diego. False when the file was not written.
bool WriteProfessionalSeason(const std::filesystem::path& file);

} // namespace zlv::test
