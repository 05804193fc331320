#pragma once
// Column definitions of the configurable grids: one TColDef per possible column, identified
// by an id that never changes; a TColDefList holds a grid's catalogue, knows which columns are
// shown in which order, builds the grid's columns and keeps the choice in the settings file or
// in a named ".cds" layout.

#include "kpl/core/kplAppUtils.h"
#include "shell/views/GridData.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

// Background of the columns about the other team.
inline constexpr kpl::TColor SOPPCOLOR = 0xE0EEE0;

class TColDef
{
public:
    TColDef();

    // Chosen by the user; a mandatory column is always shown.
    bool IsUsed() const { return FIsUsed || FMustInclude; }
    void SetIsUsed(bool value) { FIsUsed = value || FMustInclude; }
    bool MustInclude() const { return FMustInclude; }
    void SetMustInclude(bool value);
    int DefaultPos() const { return FDefaultPos; }
    // Also puts the column in the default layout (PosIdx and IsUsed).
    void SetDefaultPos(int value);
    bool OldAlwaysUse() const { return FOldAlwaysUse; }
    void SetOldAlwaysUse(bool value) { FOldAlwaysUse = value; }
    // For the conversion of old settings: chosen regardless of MustInclude.
    void ForceUsed(bool value) { FIsUsed = value; }

    int Idx() const { return FIdx; }
    void SetIdx(int value) { FIdx = value; }
    int PosIdx() const { return FPosIdx; }
    void SetPosIdx(int value) { FPosIdx = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    const std::string& Header() const { return FHeader; }
    void SetHeader(const std::string& value) { FHeader = value; }
    const std::string& Desc() const { return FDesc; }
    void SetDesc(const std::string& value) { FDesc = value; }
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType value) { FEditor = value; }
    // The font as designed at 96 dpi.
    TGridFont& ColFont() { return FFont; }
    const TGridFont& ColFont() const { return FFont; }
    // '\0' = none.
    char CenterChr() const { return FCenterChr; }
    void SetCenterChr(char value) { FCenterChr = value; }
    bool UseWhenNoGame() const { return FUseWhenNoGame; }
    void SetUseWhenNoGame(bool value) { FUseWhenNoGame = value; }
    bool NotFutureGame() const { return FNotFutureGame; }
    void SetNotFutureGame(bool value) { FNotFutureGame = value; }
    bool NotForIndpendant() const { return FNotForInd; }
    void SetNotForIndpendant(bool value) { FNotForInd = value; }
    kpl::TColor ColColor() const { return FColor; }
    void SetColColor(kpl::TColor value) { FColor = value; }
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value) { FMinWidth = value; }

private:
    bool FIsUsed = false;
    int FIdx = 0;
    std::string FName;
    std::string FHeader;
    std::string FDesc;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TEditorType FEditor = TEditorType::edNormal;
    TGridFont FFont;
    int FPosIdx = -1;
    bool FNotFutureGame = false;
    bool FUseWhenNoGame = false;
    kpl::TColor FColor = rgbWhite;
    int FMinWidth = -1;
    bool FNotForInd = false;
    bool FMustInclude = false;
    int FDefaultPos = -1;
    bool FOldAlwaysUse = false;
    char FCenterChr = '\0';
};

// By PosIdx, ties by Idx (-1, 0, 1).
int CompareColPosIdx(const TColDef* a, const TColDef* b);

class TColDefList
{
public:
    // An owning list (the grids) or a scratch list of borrowed definitions (the dialog).
    explicit TColDefList(bool ownsObjects = true);
    TColDefList(const TColDefList&) = delete;
    TColDefList& operator=(const TColDefList&) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    int Count() const { return static_cast<int>(FList.size()); }
    // A new definition with the initial values, Idx = its index; owning lists only.
    TColDef* AddColDefn();
    // Adds a borrowed definition (scratch lists).
    void Add(TColDef* colDef);
    void Clear();

    // nullptr when out of range.
    TColDef* ColDefs(int i) const;
    TColDef* UsedColDefs(int i) const;
    TColDef* GetColDefWithIdx(int aIdx) const;
    int NumberUsed() const { return static_cast<int>(FUsedColDefs.size()); }
    const std::vector<TColDef*>& Items() const { return FList; }
    const std::vector<TColDef*>& UsedItems() const { return FUsedColDefs; }

    void BuildUsedList();
    void ClearUsed(bool rebuild);
    void SortByPosIdx();
    void SortByUsedPosIdx();

    // (Re)creates the grid's columns from the used list: tag = Idx, fonts scaled for a screen
    // of pixelsPerInch. A grid view also auto-sizes them (BuildGridColumns in GridView.h).
    void BuildGridColumns(TGridData& aGrid, int pixelsPerInch = kpl::DESIGNED_PPI) const;
    static bool FindGridColumnWithIdx(const TGridData& aGrid, int aIdx, int& aCol);
    static int FindGridColumnWithIdx(const TGridData& aGrid, int aIdx);

    // The wording of conference column 15 by season year ("BCS" before 2014, "Major" after).
    void FixColumnNames(int year);

    // The choice in an INI-format file: section ASection + "_" + AIdent, or ASection alone for
    // a ".cds" file (isFile). Reading converts the old key form once and writes the new one.
    void ReadIniSettings(const std::string& aIniFile, const std::string& aSection,
                         const std::string& aIdent, bool isFile);
    // False when the file could not be written, with the reason in `error`.
    bool WriteIniSettings(const std::string& aIniFile, const std::string& aSection,
                          const std::string& aIdent, bool isFile,
                          std::string* error = nullptr) const;

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }
    const std::string& SettingsDir() const { return FSettingsDir; }
    // Adds a trailing path delimiter.
    void SetSettingsDir(const std::string& value);

private:
    bool FOwnsObjects;
    std::vector<std::unique_ptr<TColDef>> FOwned;
    std::vector<TColDef*> FList;
    std::vector<TColDef*> FUsedColDefs;
    int FHelpContext = 0;
    std::string FSettingsDir;
};

// The three catalogues; each fills an empty list (throws std::logic_error otherwise).
void DefineColumnsForConferences(TColDefList& aColDefList);
void DefineColumnsForTeamSchedules(TColDefList& aColDefList);
void DefineColumnsForGameListing(TColDefList& aColDefList);

} // namespace zlv
