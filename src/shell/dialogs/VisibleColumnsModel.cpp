/*
 * Keeps the two column lists behind the dialog as vectors of TColDef pointers, each with one
 * selection flag per item. Changes reach the TColDefList through Apply, and also through Reset and
 * SaveLayout, which call it. Available is kept sorted by description; Using keeps the order the
 * user gives it, and Apply turns that order into positions. The constructor records each
 * definition's used flag and position so that Restore can undo everything. Each operation that
 * changes a list's length ends by rebuilding the flags, so they always match their lists. Layouts
 * go through the TColDefList's ini reader and writer under "ColDefs".
 */
#include "shell/dialogs/VisibleColumnsModel.h"

#include "kpl/core/kplIniFile.h"

#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/AppFolders.h"
#include "shell/views/ColDef.h"

#include <algorithm>

namespace zlv {

namespace {

// Equal descriptions are ordered by Idx, so the order is total and repeated sorts agree.
int CompareDesc(const TColDef* a, const TColDef* b)
{
    if (a == b)
        return 0;
    if (const int c = kpl::CompareText(a->Desc(), b->Desc()); c != 0)
        return c;
    return a->Idx() < b->Idx() ? -1 : (a->Idx() > b->Idx() ? 1 : 0);
}

// Example: default positions 0, 2 and 2 with Idx 5 and 3 for the two 2s sort as the 0, then Idx 3,
// then Idx 5.
int CompareDefault(const TColDef* a, const TColDef* b)
{
    if (a == b)
        return 0;
    if (a->DefaultPos() != b->DefaultPos())
        return a->DefaultPos() < b->DefaultPos() ? -1 : 1;
    return a->Idx() < b->Idx() ? -1 : (a->Idx() > b->Idx() ? 1 : 0);
}

} // namespace

TVisibleColumnsModel::TVisibleColumnsModel(TColDefList& colList) : FColList(colList)
{
    // The snapshot is taken before FillLists or any user change.
    for (TColDef* def : FColList.Items())
        FSaved.push_back({def, def->IsUsed(), def->PosIdx()});
    FillLists();
}

const std::vector<TColDef*>& TVisibleColumnsModel::Items(TColumnList list) const
{
    return list == TColumnList::clAvailable ? FAvailable : FUsing;
}

std::vector<TColDef*>& TVisibleColumnsModel::List(TColumnList list)
{
    return list == TColumnList::clAvailable ? FAvailable : FUsing;
}

std::vector<bool>& TVisibleColumnsModel::Selection(TColumnList list)
{
    return list == TColumnList::clAvailable ? FAvailableSel : FUsingSel;
}

const std::vector<bool>& TVisibleColumnsModel::Selection(TColumnList list) const
{
    return list == TColumnList::clAvailable ? FAvailableSel : FUsingSel;
}

void TVisibleColumnsModel::SortAvailable()
{
    kpl::FullQuickSort(FAvailable, CompareDesc);
}

void TVisibleColumnsModel::AddAvailableSorted(TColDef* def)
{
    FAvailable.push_back(def);
    SortAvailable();
}

void TVisibleColumnsModel::FillLists()
{
    FAvailable.clear();
    FUsing.clear();
    for (TColDef* def : FColList.Items())
        if (!def->IsUsed())
            FAvailable.push_back(def);
    SortAvailable();
    // UsedItems is rebuilt from the definitions before it is copied, and Using takes its order.
    FColList.BuildUsedList();
    FUsing = FColList.UsedItems();
    ClearSelection();
}

bool TVisibleColumnsModel::IsSelected(TColumnList list, int index) const
{
    const auto& sel = Selection(list);
    return index >= 0 && index < static_cast<int>(sel.size()) &&
           sel[static_cast<std::size_t>(index)];
}

void TVisibleColumnsModel::SetSelected(TColumnList list, int index, bool selected)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= Count(list))
        return;
    // Selecting in one list clears every flag of the other, so the model never has a selection in
    // both lists.
    if (selected) {
        const TColumnList other =
            list == TColumnList::clAvailable ? TColumnList::clUsing : TColumnList::clAvailable;
        Selection(other).assign(Items(other).size(), false);
    }
    Selection(list)[static_cast<std::size_t>(index)] = selected;
}

void TVisibleColumnsModel::SelectOnly(TColumnList list, int index)
{
    ClearSelection();
    SetSelected(list, index, true);
}

void TVisibleColumnsModel::ClearSelection()
{
    FAvailableSel.assign(FAvailable.size(), false);
    FUsingSel.assign(FUsing.size(), false);
}

std::vector<int> TVisibleColumnsModel::SelectedIndexes(TColumnList list) const
{
    std::vector<int> out;
    const auto& sel = Selection(list);
    for (std::size_t i = 0; i < sel.size(); ++i)
        if (sel[i])
            out.push_back(static_cast<int>(i));
    return out;
}

void TVisibleColumnsModel::Include()
{
    std::vector<TColDef*> keep;
    for (std::size_t i = 0; i < FAvailable.size(); ++i)
        (FAvailableSel[i] ? FUsing : keep).push_back(FAvailable[i]);
    FAvailable = std::move(keep);
    ClearSelection();
}

void TVisibleColumnsModel::IncludeAll()
{
    FAvailableSel.assign(FAvailable.size(), true);
    Include();
}

void TVisibleColumnsModel::Exclude()
{
    std::vector<TColDef*> keep;
    for (std::size_t i = 0; i < FUsing.size(); ++i) {
        // A mandatory column stays in Using even when selected, so ExcludeAll leaves every
        // mandatory column in place.
        if (FUsingSel[i] && !FUsing[i]->MustInclude())
            FAvailable.push_back(FUsing[i]);
        else
            keep.push_back(FUsing[i]);
    }
    FUsing = std::move(keep);
    SortAvailable();
    ClearSelection();
}

void TVisibleColumnsModel::ExcludeAll()
{
    FUsingSel.assign(FUsing.size(), true);
    Exclude();
}

void TVisibleColumnsModel::DoubleClick(TColumnList list, int index)
{
    if (index < 0 || index >= Count(list))
        return;
    SelectOnly(list, index);
    if (list == TColumnList::clAvailable)
        Include();
    else
        Exclude();
}

void TVisibleColumnsModel::MoveUp()
{
    const auto sel = SelectedIndexes(TColumnList::clUsing);
    // Moves only a single selected item that is not already at the top.
    if (sel.size() != 1 || sel[0] == 0)
        return;
    const auto i = static_cast<std::size_t>(sel[0]);
    std::swap(FUsing[i], FUsing[i - 1]);
    SelectOnly(TColumnList::clUsing, sel[0] - 1);
}

void TVisibleColumnsModel::MoveDown()
{
    const auto sel = SelectedIndexes(TColumnList::clUsing);
    if (sel.size() != 1 || sel[0] + 1 >= Count(TColumnList::clUsing))
        return;
    const auto i = static_cast<std::size_t>(sel[0]);
    std::swap(FUsing[i], FUsing[i + 1]);
    SelectOnly(TColumnList::clUsing, sel[0] + 1);
}

bool TVisibleColumnsModel::CanDrop(TColumnList from, int fromIndex, TColumnList to) const
{
    if (fromIndex < 0 || fromIndex >= Count(from))
        return false;
    // Any column can go to Using, including a drop from Using onto itself, which reorders it.
    if (to == TColumnList::clUsing)
        return true;
    // Onto "Available": only from "Using", and never a mandatory column.
    return from == TColumnList::clUsing &&
           !FUsing[static_cast<std::size_t>(fromIndex)]->MustInclude();
}

bool TVisibleColumnsModel::Drop(TColumnList from, int fromIndex, TColumnList to, int toIndex)
{
    if (!CanDrop(from, fromIndex, to))
        return false;
    std::vector<TColDef*>& source = List(from);
    TColDef* def = source[static_cast<std::size_t>(fromIndex)];
    // The item is removed before it is inserted, so a target in Using counts positions after the
    // removal. Example: with [A,B,C], dropping A on row 2 gives [B,C] and then [B,C,A].
    source.erase(source.begin() + fromIndex);
    if (to == TColumnList::clAvailable) {
        AddAvailableSorted(def);
        ClearSelection();
        return true;
    }
    if (toIndex < 0 || toIndex > Count(TColumnList::clUsing))
        toIndex = Count(TColumnList::clUsing);
    FUsing.insert(FUsing.begin() + toIndex, def);
    ClearSelection();
    // The dropped item is left selected, so Up and Down act on it next.
    SetSelected(TColumnList::clUsing, toIndex, true);
    return true;
}

TVisibleColumnsButtons TVisibleColumnsModel::Buttons() const
{
    TVisibleColumnsButtons b;
    b.Include = !SelectedIndexes(TColumnList::clAvailable).empty();
    b.IncludeAll = !FAvailable.empty();
    const auto sel = SelectedIndexes(TColumnList::clUsing);
    b.Exclude = !sel.empty();
    b.ExcludeAll = !FUsing.empty();
    b.Up = sel.size() == 1 && sel[0] > 0;
    b.Down = sel.size() == 1 && sel[0] + 1 < Count(TColumnList::clUsing);
    return b;
}

void TVisibleColumnsModel::Reset()
{
    FAvailable.clear();
    FUsing.clear();
    for (TColDef* def : FColList.Items()) {
        // A negative default position means the column is not in the default layout.
        if (def->DefaultPos() >= 0) {
            def->SetPosIdx(def->DefaultPos());
            FUsing.push_back(def);
        } else {
            FAvailable.push_back(def);
        }
    }
    kpl::FullQuickSort(FUsing, CompareDefault);
    SortAvailable();
    // Reset is written to the definitions at once; Restore undoes it when the dialog is not closed
    // with OK.
    Apply();
    ClearSelection();
}

void TVisibleColumnsModel::Apply()
{
    // Positions become 0 to n-1 in Using's order.
    FColList.ClearUsed(false);
    for (std::size_t i = 0; i < FUsing.size(); ++i) {
        FUsing[i]->SetIsUsed(true);
        FUsing[i]->SetPosIdx(static_cast<int>(i));
    }
    FColList.BuildUsedList();
}

void TVisibleColumnsModel::Restore()
{
    for (const TSaved& s : FSaved) {
        s.Def->ForceUsed(s.Used);
        s.Def->SetPosIdx(s.PosIdx);
    }
    FColList.BuildUsedList();
    FillLists();
}

bool TVisibleColumnsModel::LoadLayout(const std::string& fileName, std::string* error)
{
    const kpl::TIniFile ini(fileName);
    std::string why = ini.ReadError();
    // Anything reads as a settings file; a layout has its section.
    if (why.empty() && !ini.SectionExists("ColDefs"))
        why = "\"" + kpl::ElideMiddle(kpl::ExtractFileName(fileName)) +
              "\" is not a column configuration (it has no [ColDefs] section)";
    if (!why.empty()) {
        if (error)
            *error = why;
        return false;
    }
    // The file is read only after both checks pass, so a refused file leaves the definitions
    // unchanged.
    FColList.ReadIniSettings(fileName, "ColDefs", "ColDef", true);
    FillLists();
    return true;
}

bool TVisibleColumnsModel::SaveLayout(const std::string& fileName, std::string* error)
{
    Apply();
    return FColList.WriteIniSettings(fileName, "ColDefs", "ColDef", true, error);
}

std::vector<std::string> TVisibleColumnsModel::LayoutNames() const
{
    std::vector<std::string> names;
    // Without a settings folder, no names are listed.
    if (!FColList.SettingsDir().empty())
        GetFileList(FColList.SettingsDir() + "*.cds", names);
    return names;
}

std::string TVisibleColumnsModel::LayoutFileName(const std::string& name) const
{
    // The folder is used as a plain prefix, so "cols/" and "Wide" give "cols/Wide.cds".
    return FColList.SettingsDir() + name + ".cds";
}

} // namespace zlv
