#pragma once
// Settings declared once: the keys a window or view keeps in a section of the settings file,
// each with its default and limits, bound to the fields of a plain struct and read and written
// by one table. Reading takes the default for a missing key or a value that does not parse and
// brings an integer into its limits; writing puts the keys in table order, as one write of the
// file.

#include "kpl/core/kplIniFile.h"

#include <climits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kpl {

// What reading does with an integer outside its limits.
enum class TOutside
{
    Clamp,  // the nearer limit
    Default // the default
};

// The integer of a key: the default when it is missing or not a number; outside min .. max as
// `outside` says.
int ReadLimitedInteger(const TIniFile& ini, const std::string& section, const std::string& key,
                       int defaultValue, int min, int max, TOutside outside);

template <class T> class TIniSettings
{
public:
    TIniSettings& Bool(std::string key, bool T::*field, bool defaultValue)
    {
        Add(std::move(key), field).Default = defaultValue ? 1 : 0;
        return *this;
    }
    TIniSettings& Int(std::string key, int T::*field, int defaultValue, int min = INT_MIN,
                      int max = INT_MAX, TOutside outside = TOutside::Clamp)
    {
        TRow& row = Add(std::move(key), field);
        row.Default = defaultValue;
        row.Min = min;
        row.Max = max;
        row.Outside = outside;
        return *this;
    }
    TIniSettings& Text(std::string key, std::string T::*field, std::string defaultValue)
    {
        Add(std::move(key), field).Text = std::move(defaultValue);
        return *this;
    }
    // A day number; the date part is written.
    TIniSettings& Date(std::string key, double T::*field, double defaultValue)
    {
        Add(std::move(key), field).Date = defaultValue;
        return *this;
    }
    // The row declared last is read but never written.
    TIniSettings& NotSaved()
    {
        if (!FRows.empty())
            FRows.back().Saved = false;
        return *this;
    }

    // Every field at its default.
    T Defaults() const
    {
        T values{};
        for (const TRow& r : FRows)
            std::visit(
                [&](auto field) {
                    using F = std::remove_cvref_t<decltype(values.*field)>;
                    if constexpr (std::is_same_v<F, bool>)
                        values.*field = r.Default != 0;
                    else if constexpr (std::is_same_v<F, int>)
                        values.*field = r.Default;
                    else if constexpr (std::is_same_v<F, std::string>)
                        values.*field = r.Text;
                    else
                        values.*field = r.Date;
                },
                r.Field);
        return values;
    }

    T Load(const TIniFile& ini, const std::string& section) const
    {
        T values{};
        for (const TRow& r : FRows)
            std::visit(
                [&](auto field) {
                    using F = std::remove_cvref_t<decltype(values.*field)>;
                    if constexpr (std::is_same_v<F, bool>)
                        values.*field = ini.ReadBool(section, r.Key, r.Default != 0);
                    else if constexpr (std::is_same_v<F, int>)
                        values.*field = ReadLimitedInteger(ini, section, r.Key, r.Default, r.Min,
                                                           r.Max, r.Outside);
                    else if constexpr (std::is_same_v<F, std::string>)
                        values.*field = ini.ReadString(section, r.Key, r.Text);
                    else
                        values.*field = ini.ReadDate(section, r.Key, r.Date);
                },
                r.Field);
        return values;
    }

    // False when the file could not be written.
    bool Save(const T& values, TIniFile& ini, const std::string& section) const
    {
        TIniUpdate update(ini);
        bool ok = true;
        for (const TRow& r : FRows)
            if (r.Saved)
                std::visit(
                    [&](auto field) {
                        using F = std::remove_cvref_t<decltype(values.*field)>;
                        if constexpr (std::is_same_v<F, bool>)
                            ok = ini.WriteBool(section, r.Key, values.*field) && ok;
                        else if constexpr (std::is_same_v<F, int>)
                            ok = ini.WriteInteger(section, r.Key, values.*field) && ok;
                        else if constexpr (std::is_same_v<F, std::string>)
                            ok = ini.WriteString(section, r.Key, values.*field) && ok;
                        else
                            ok = ini.WriteDate(section, r.Key, values.*field) && ok;
                    },
                    r.Field);
        return update.Commit() && ok;
    }

private:
    struct TRow
    {
        std::string Key;
        std::variant<bool T::*, int T::*, std::string T::*, double T::*> Field;
        int Default = 0;
        int Min = INT_MIN;
        int Max = INT_MAX;
        TOutside Outside = TOutside::Clamp;
        std::string Text;
        double Date = -1;
        bool Saved = true;
    };
    template <class F> TRow& Add(std::string key, F T::*field)
    {
        TRow& row = FRows.emplace_back();
        row.Key = std::move(key);
        row.Field = field;
        return row;
    }

    std::vector<TRow> FRows;
};

} // namespace kpl
