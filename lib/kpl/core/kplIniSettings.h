#pragma once
// Settings declared once: the keys a window or view keeps in a section of the settings file,
// each with its default and limits, bound to the fields of a plain struct and read and written
// by one table. Reading takes the default for a missing key or a value that does not parse and
// brings an integer into its limits; writing puts the keys in table order, as one write of the
// file.

#include "kpl/core/kplIniFile.h"

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kpl {

// What reading does with an integer outside its limits.
enum class TOutside
{
    Clamp,  // the nearer limit
    Default // the default
};

// The value, or outside min .. max as `outside` says.
int LimitInteger(int value, int defaultValue, int min, int max, TOutside outside);
// The integer of a key: the default when it is missing or not a number; outside min .. max as
// `outside` says.
int ReadLimitedInteger(const TIniFile& ini, const std::string& section, const std::string& key,
                       int defaultValue, int min, int max, TOutside outside);

// A window's place and size, as its settings keep them.
struct TPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

template <class T> class TIniSettings
{
public:
    TIniSettings& Bool(std::string key, bool T::*field, bool defaultValue)
    {
        return Add(
            std::move(key), [=](T& v) { v.*field = defaultValue; },
            [=](T& v, const TIniFile& ini, const std::string& section, const std::string& k) {
                v.*field = ini.ReadBool(section, k, defaultValue);
            },
            [=](const T& v, TIniFile& ini, const std::string& section, const std::string& k) {
                return ini.WriteBool(section, k, v.*field);
            });
    }
    TIniSettings& Int(std::string key, int T::*field, int defaultValue, int min = INT_MIN,
                      int max = INT_MAX, TOutside outside = TOutside::Clamp)
    {
        return Add(
            std::move(key),
            [=](T& v) { v.*field = LimitInteger(defaultValue, defaultValue, min, max, outside); },
            [=](T& v, const TIniFile& ini, const std::string& section, const std::string& k) {
                v.*field = ReadLimitedInteger(ini, section, k, defaultValue, min, max, outside);
            },
            [=](const T& v, TIniFile& ini, const std::string& section, const std::string& k) {
                return ini.WriteInteger(section, k, v.*field);
            });
    }
    TIniSettings& Text(std::string key, std::string T::*field, std::string defaultValue)
    {
        return Add(
            std::move(key), [=](T& v) { v.*field = defaultValue; },
            [=](T& v, const TIniFile& ini, const std::string& section, const std::string& k) {
                v.*field = ini.ReadString(section, k, defaultValue);
            },
            [=](const T& v, TIniFile& ini, const std::string& section, const std::string& k) {
                return ini.WriteString(section, k, v.*field);
            });
    }
    // A day number; the date part is written.
    TIniSettings& Date(std::string key, double T::*field, double defaultValue)
    {
        return Add(
            std::move(key), [=](T& v) { v.*field = defaultValue; },
            [=](T& v, const TIniFile& ini, const std::string& section, const std::string& k) {
                v.*field = ini.ReadDate(section, k, defaultValue);
            },
            [=](const T& v, TIniFile& ini, const std::string& section, const std::string& k) {
                return ini.WriteDate(section, k, v.*field);
            });
    }
    // The row declared last is read but never written.
    TIniSettings& NotSaved()
    {
        if (!FRows.empty())
            FRows.back().Saved = false;
        return *this;
    }

    // Every field at its default (an integer's brought into its limits, as reading does).
    T Defaults() const
    {
        T values{};
        for (const TRow& r : FRows)
            r.SetDefault(values);
        return values;
    }

    T Load(const TIniFile& ini, const std::string& section) const
    {
        T values{};
        for (const TRow& r : FRows)
            r.Load(values, ini, section, r.Key);
        return values;
    }

    // False when the file could not be written.
    bool Save(const T& values, TIniFile& ini, const std::string& section) const
    {
        TIniUpdate update(ini);
        bool ok = true;
        for (const TRow& r : FRows)
            if (r.Saved)
                ok = r.Save(values, ini, section, r.Key) && ok;
        return update.Commit() && ok;
    }

private:
    struct TRow
    {
        std::string Key;
        std::function<void(T&)> SetDefault;
        std::function<void(T&, const TIniFile&, const std::string&, const std::string&)> Load;
        std::function<bool(const T&, TIniFile&, const std::string&, const std::string&)> Save;
        bool Saved = true;
    };

    template <class D, class L, class S> TIniSettings& Add(std::string key, D d, L l, S s)
    {
        FRows.push_back(TRow{std::move(key), std::move(d), std::move(l), std::move(s)});
        return *this;
    }

    std::vector<TRow> FRows;
};

} // namespace kpl
