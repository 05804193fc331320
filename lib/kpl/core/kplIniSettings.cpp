/*
 * Brings an integer read from a settings file into min .. max, either clamping it or falling back
 * to the default.
 */
#include "kpl/core/kplIniSettings.h"

#include <algorithm>

namespace kpl {

int LimitInteger(int value, int defaultValue, int min, int max, TOutside outside)
{
    if (value >= min && value <= max)
        return value;
    // With Clamp, 500 in 0 .. 100 becomes 100; with Default it becomes defaultValue.
    return outside == TOutside::Clamp ? std::clamp(value, min, max) : defaultValue;
}

int ReadLimitedInteger(const TIniFile& ini, const std::string& section, const std::string& key,
                       int defaultValue, int min, int max, TOutside outside)
{
    return LimitInteger(ini.ReadInteger(section, key, defaultValue), defaultValue, min, max,
                        outside);
}

} // namespace kpl
