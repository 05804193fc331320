/*
 * Lists, for college and professional data files, the polls a season of a given year uses, with
 * years on both sides of each change (2004/2005, 2013/2014) and far-off years.
 */
#include "support/PollSetups.h"

namespace zlv::test {

const std::vector<TPollSetupCase>& PollSetupCases()
{
    const std::vector<TPollType> early = {ptAP, ptCoaches, ptBCS, ptZLV};
    const std::vector<TPollType> harris = {ptAP, ptCoaches, ptHarris, ptBCS, ptZLV};
    const std::vector<TPollType> playoff = {ptAP, ptCoaches, ptCFP, ptZLV};
    const TPollTypeSet apc = {ptAP, ptCoaches};
    const TPollTypeSet apch = {ptAP, ptCoaches, ptHarris};
    // Built once, on the first call; the local lists above only feed this initialiser.
    // Professional seasons use only the program's own poll and have empty voter and special sets.
    static const std::vector<TPollSetupCase> cases = {
        {1990, dtCollege, early, apc, {ptAP, ptCoaches, ptBCS}},
        {2004, dtCollege, early, apc, {ptAP, ptCoaches, ptBCS}},
        {2005, dtCollege, harris, apch, {ptAP, ptCoaches, ptBCS, ptHarris}},
        {2006, dtCollege, harris, apch, {ptAP, ptCoaches, ptBCS, ptHarris}},
        {2012, dtCollege, harris, apch, {ptAP, ptCoaches, ptBCS, ptHarris}},
        {2013, dtCollege, harris, apch, {ptAP, ptCoaches, ptBCS, ptHarris}},
        {2014, dtCollege, playoff, apc, {ptAP, ptCoaches, ptCFP}},
        {2030, dtCollege, playoff, apc, {ptAP, ptCoaches, ptCFP}},
        {1990, dtPro, {ptZLV}, {}, {}},
        {2004, dtPro, {ptZLV}, {}, {}},
        {2005, dtPro, {ptZLV}, {}, {}},
        {2013, dtPro, {ptZLV}, {}, {}},
        {2014, dtPro, {ptZLV}, {}, {}},
    };
    return cases;
}

} // namespace zlv::test
