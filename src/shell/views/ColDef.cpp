/*
 * Keeps a grid's column catalogue and the user's choice of shown columns and their order. A
 * TColDefList either owns the definitions it makes through AddColDefn or holds definitions
 * borrowed from elsewhere. FList keeps every definition and FUsedColDefs only the shown ones.
 * After IsUsed or PosIdx change, BuildUsedList must run to sort the used list and renumber its
 * positions; BuildGridColumns then turns that list into grid columns tagged by Idx. The choice is
 * stored as per-column IsUsed and Pos keys, and reading an older key form converts it and rewrites
 * it in the new form.
 */
#include "shell/views/ColDef.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"

#include <stdexcept>

namespace zlv {

// ---- TColDef ----

TColDef::TColDef()
{
    FFont.Name = "Trebuchet MS";
    FFont.Size = 9;
}

// A mandatory column is marked used at once, and clearing MustInclude later leaves FIsUsed set, so
// the column stays used until SetIsUsed(false).
void TColDef::SetMustInclude(bool value)
{
    FMustInclude = value;
    if (value)
        FIsUsed = true;
}

// The default position also becomes the current one, so any column given a default position is in
// the default layout.
void TColDef::SetDefaultPos(int value)
{
    FDefaultPos = value;
    FPosIdx = value;
    FIsUsed = true;
}

// Ties on PosIdx fall back to Idx, so the order is total: two columns at PosIdx 3 with Idx 7 and 2
// sort as Idx 2 first. Unused columns at PosIdx -1 come before all used ones.
int CompareColPosIdx(const TColDef* a, const TColDef* b)
{
    if (a == b)
        return 0;
    if (a->PosIdx() != b->PosIdx())
        return a->PosIdx() < b->PosIdx() ? -1 : 1;
    if (a->Idx() != b->Idx())
        return a->Idx() < b->Idx() ? -1 : 1;
    return 0;
}

// ---- TColDefList ----

TColDefList::TColDefList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

TColDef* TColDefList::AddColDefn()
{
    if (!FOwnsObjects)
        throw std::logic_error("Column definitions are only made by an owning list");
    FOwned.push_back(std::make_unique<TColDef>());
    TColDef* def = FOwned.back().get();
    // Idx is set before the push, so it equals the definition's index in FList: the first one made
    // gets 0.
    def->SetIdx(Count());
    FList.push_back(def);
    return def;
}

void TColDefList::Add(TColDef* colDef)
{
    if (!colDef)
        throw std::logic_error("No column definition to add");
    // An owning list holds only the definitions in FOwned, so Clear frees exactly what it lists.
    if (FOwnsObjects)
        throw std::logic_error("An owning column list makes its own definitions");
    FList.push_back(colDef);
}

void TColDefList::Clear()
{
    // The pointer lists are emptied before FOwned frees the definitions, so neither is left
    // holding a freed pointer.
    FUsedColDefs.clear();
    FList.clear();
    FOwned.clear();
}

TColDef* TColDefList::ColDefs(int i) const
{
    return i >= 0 && i < Count() ? FList[static_cast<std::size_t>(i)] : nullptr;
}

TColDef* TColDefList::UsedColDefs(int i) const
{
    return i >= 0 && i < NumberUsed() ? FUsedColDefs[static_cast<std::size_t>(i)] : nullptr;
}

TColDef* TColDefList::GetColDefWithIdx(int aIdx) const
{
    for (TColDef* def : FList)
        if (def->Idx() == aIdx)
            return def;
    return nullptr;
}

// Unused columns get PosIdx -1, and the used ones are sorted and renumbered without gaps.
void TColDefList::BuildUsedList()
{
    FUsedColDefs.clear();
    for (TColDef* def : FList) {
        if (def->IsUsed())
            FUsedColDefs.push_back(def);
        else
            def->SetPosIdx(-1);
    }
    SortByUsedPosIdx();
}

void TColDefList::SortByUsedPosIdx()
{
    kpl::FullQuickSort(FUsedColDefs, CompareColPosIdx);
    // Renumbering after the sort closes gaps: used positions 2, 5, 9 become 0, 1, 2.
    for (std::size_t i = 0; i < FUsedColDefs.size(); ++i)
        FUsedColDefs[i]->SetPosIdx(static_cast<int>(i));
}

void TColDefList::SortByPosIdx()
{
    kpl::FullQuickSort(FList, CompareColPosIdx);
}

// SetIsUsed(false) keeps mandatory columns used; without rebuild the used list still holds its old
// entries, now at PosIdx -1.
void TColDefList::ClearUsed(bool rebuild)
{
    for (TColDef* def : FList) {
        def->SetIsUsed(false);
        def->SetPosIdx(-1);
    }
    if (rebuild)
        BuildUsedList();
}

void TColDefList::BuildGridColumns(TGridData& aGrid, int pixelsPerInch) const
{
    aGrid.BeginUpdate();
    aGrid.SetRowCount(2);
    aGrid.ClearNormalCells();
    aGrid.ClearColumns();
    for (const TColDef* def : FUsedColDefs) {
        TGridColumn column;
        column.Tag = def->Idx();
        column.Alignment = def->Alignment();
        column.Name = def->Name();
        column.Header = def->Header();
        column.Editor = def->Editor();
        column.Font = def->ColFont();
        column.Font.Size = kpl::GetScaledFontSize(column.Font.Size, pixelsPerInch);
        column.Color = def->ColColor();
        column.Width = 10;
        aGrid.AddColumn(column);
    }
    aGrid.EndUpdate();
}

// Found when ColumnWithTag gives a non-negative column; aCol receives that result either way.
bool TColDefList::FindGridColumnWithIdx(const TGridData& aGrid, int aIdx, int& aCol)
{
    aCol = aGrid.ColumnWithTag(aIdx);
    return aCol >= 0;
}

int TColDefList::FindGridColumnWithIdx(const TGridData& aGrid, int aIdx)
{
    return aGrid.ColumnWithTag(aIdx);
}

void TColDefList::FixColumnNames(int year)
{
    // The column is found by Idx rather than by position, so the sort order does not matter;
    // nothing happens when it is absent.
    TColDef* def = GetColDefWithIdx(15);
    if (!def)
        return;
    if (year < 2014) {
        def->SetName(kpl::StringReplaceAll(def->Name(), "Major", "BCS"));
        def->SetDesc(kpl::StringReplaceAll(def->Desc(), "Major", "BCS"));
        def->SetHeader(kpl::StringReplaceAll(def->Header(), "mWL", "bWL"));
    } else {
        def->SetName(kpl::StringReplaceAll(def->Name(), "BCS", "Major"));
        def->SetDesc(kpl::StringReplaceAll(def->Desc(), "BCS", "Major"));
        def->SetHeader(kpl::StringReplaceAll(def->Header(), "bWL", "mWL"));
    }
}

void TColDefList::SetSettingsDir(const std::string& value)
{
    FSettingsDir = value.empty() ? value : kpl::IncludeTrailingPathDelimiter(value);
}

bool TColDefList::WriteIniSettings(const std::string& aIniFile, const std::string& aSection,
                                   const std::string& aIdent, bool isFile, std::string* error) const
{
    kpl::TIniFile ini(aIniFile);
    kpl::TIniUpdate update(ini); // the whole layout is one write of the file
    const std::string section = isFile ? aSection : aSection + "_" + aIdent;
    // The version key marks the new form, which ReadIniSettings checks before anything else.
    bool ok = ini.WriteInteger(section, "ColDef_IO_Version", 1);
    for (const TColDef* def : FList) {
        const std::string p = aIdent + "_" + std::to_string(def->Idx()) + "_";
        // A failed write clears ok but the remaining columns are still written; the reported error
        // prefers the commit's error, then the file's own write error.
        ok = ini.WriteBool(section, p + "IsUsed", def->IsUsed()) && ok;
        ok = ini.WriteInteger(section, p + "Pos", def->PosIdx()) && ok;
    }
    if (update.Commit() && ok)
        return true;
    if (error)
        *error = update.Error().empty() ? ini.WriteError() : update.Error();
    return false;
}

void TColDefList::ReadIniSettings(const std::string& aIniFile, const std::string& aSection,
                                  const std::string& aIdent, bool isFile)
{
    const std::string section = isFile ? aSection : aSection + "_" + aIdent;
    // Converting the old form (deleting its keys, writing the new ones) is one write.
    kpl::TIniUpdate update(aIniFile);
    {
        // The inner block destroys this TIniFile before WriteIniSettings opens the file itself.
        kpl::TIniFile ini(aIniFile);
        const int version = ini.ReadInteger(section, "ColDef_IO_Version", -1);
        if (version >= 1) {
            for (TColDef* def : FList) {
                const std::string p = aIdent + "_" + std::to_string(def->Idx()) + "_";
                def->SetIsUsed(ini.ReadBool(section, p + "IsUsed", false));
                // Missing keys fall back to unused (mandatory columns stay used through SetIsUsed)
                // and to the default position.
                def->SetPosIdx(ini.ReadInteger(section, p + "Pos", def->DefaultPos()));
            }
            BuildUsedList();
            return;
        }
        // The old key form (or nothing stored): converted once.
        int k = 0;
        for (TColDef* def : FList) {
            // Columns always used in the old form take the first places, in Idx order, and k
            // counts them.
            if (def->OldAlwaysUse()) {
                def->ForceUsed(true);
                def->SetPosIdx(def->Idx());
                ++k;
            }
        }
        for (TColDef* def : FList) {
            const std::string q = aIdent + std::to_string(def->Idx());
            if (!def->OldAlwaysUse()) {
                def->SetIsUsed(ini.ReadBool(aSection, q + "IsUsed", def->IsUsed()));
                def->SetPosIdx(ini.ReadInteger(aSection, q + "Pos", def->PosIdx()));
                // Stored positions shift past those k columns: with k = 2, an old Pos 0 becomes 2,
                // while -1 (unused) stays -1.
                if (def->PosIdx() != -1)
                    def->SetPosIdx(def->PosIdx() + k);
            }
            if (!isFile) {
                ini.DeleteKey(aSection, q + "IsUsed");
                ini.DeleteKey(aSection, q + "Pos");
            }
        }
        // Keys in the settings file are deleted one by one, whereas in a .cds file the whole
        // section is erased.
        if (isFile)
            ini.EraseSection(aSection);
    }
    BuildUsedList();
    // The new form is written with its version key, so the next read takes the version branch; a
    // write failure is not reported here.
    WriteIniSettings(aIniFile, aSection, aIdent, isFile);
}

} // namespace zlv
