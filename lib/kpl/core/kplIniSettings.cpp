#include "kpl/core/kplIniSettings.h"

#include <algorithm>

namespace kpl {

int ReadLimitedInteger(const TIniFile& ini, const std::string& section, const std::string& key,
                       int defaultValue, int min, int max, TOutside outside)
{
    const int v = ini.ReadInteger(section, key, defaultValue);
    if (v >= min && v <= max)
        return v;
    return outside == TOutside::Clamp ? std::clamp(v, min, max) : defaultValue;
}

} // namespace kpl
