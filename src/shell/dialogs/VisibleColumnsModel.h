#pragma once
// What the "Visible Grid Columns" dialog shows and does, without a window: the "Available" list
// (sorted by description) and the "Using" list (display order) of a grid's column definitions,
// their selections, the moves between them, Reset, and the button states. The definitions are
// changed by loading or saving a layout and by Reset; Restore puts back what they were when the
// model was made (Cancel), Apply commits the lists (OK).

#include <string>
#include <vector>

namespace zlv {

class TColDef;
class TColDefList;

enum class TColumnList
{
    clAvailable,
    clUsing
};

struct TVisibleColumnsButtons
{
    bool Include = false;
    bool IncludeAll = false;
    bool Exclude = false;
    bool ExcludeAll = false;
    bool Up = false;
    bool Down = false;
    bool operator==(const TVisibleColumnsButtons&) const = default;
};

class TVisibleColumnsModel
{
public:
    explicit TVisibleColumnsModel(TColDefList& colList);
    TVisibleColumnsModel(const TVisibleColumnsModel&) = delete;
    TVisibleColumnsModel& operator=(const TVisibleColumnsModel&) = delete;

    TColDefList& ColList() const { return FColList; }
    const std::vector<TColDef*>& Items(TColumnList list) const;
    const std::vector<TColDef*>& Available() const { return FAvailable; }
    const std::vector<TColDef*>& Using() const { return FUsing; }
    int Count(TColumnList list) const { return static_cast<int>(Items(list).size()); }

    // Both lists from the definitions: the unused ones sorted by description, the used ones in
    // the used list's order. Selections are cleared.
    void FillLists();

    // ---- Selections ----
    bool IsSelected(TColumnList list, int index) const;
    // Selecting in one list clears the other's selection.
    void SetSelected(TColumnList list, int index, bool selected);
    void SelectOnly(TColumnList list, int index);
    void ClearSelection();
    std::vector<int> SelectedIndexes(TColumnList list) const;

    // ---- Moves ----
    // The selected available items go to the end of "Using".
    void Include();
    void IncludeAll();
    // The selected using items that are not mandatory go to "Available".
    void Exclude();
    // Everything but the mandatory columns.
    void ExcludeAll();
    // Double-click: the item alone is selected and moved to the other list (a mandatory using
    // item stays).
    void DoubleClick(TColumnList list, int index);
    void MoveUp();
    void MoveDown();
    // Drag and drop of the item at `fromIndex`; `toIndex` is the place under the mouse in the
    // target list, -1 (or past the end) for below the last item. False when refused.
    bool CanDrop(TColumnList from, int fromIndex, TColumnList to) const;
    bool Drop(TColumnList from, int fromIndex, TColumnList to, int toIndex);

    TVisibleColumnsButtons Buttons() const;

    // ---- The definitions ----
    // Every definition with a default position goes to "Using" by (default position, Idx),
    // the others to "Available"; the definitions take their default positions.
    void Reset();
    // The lists into the definitions (OK, and before a layout is saved).
    void Apply();
    // The definitions as they were when the model was made.
    void Restore();
    // Loads a ".cds" layout into the definitions and refills the lists. A file that is there
    // but cannot be read changes nothing: false, with the reason in `error`.
    bool LoadLayout(const std::string& fileName, std::string* error = nullptr);
    // Apply, then writes the layout; false when the file could not be written, with the
    // reason in `error`.
    bool SaveLayout(const std::string& fileName, std::string* error = nullptr);
    // The names of the ".cds" files of the grid's settings folder, without extension.
    std::vector<std::string> LayoutNames() const;
    std::string LayoutFileName(const std::string& name) const;

    // OK is refused while "Using" is empty.
    bool CanAccept() const { return !FUsing.empty(); }

private:
    struct TSaved
    {
        TColDef* Def;
        bool Used;
        int PosIdx;
    };
    std::vector<TColDef*>& List(TColumnList list);
    std::vector<bool>& Selection(TColumnList list);
    const std::vector<bool>& Selection(TColumnList list) const;
    void AddAvailableSorted(TColDef* def);
    void SortAvailable();

    TColDefList& FColList;
    std::vector<TSaved> FSaved;
    std::vector<TColDef*> FAvailable;
    std::vector<TColDef*> FUsing;
    std::vector<bool> FAvailableSel;
    std::vector<bool> FUsingSel;
};

} // namespace zlv
