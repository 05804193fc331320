#pragma once
// The TV network editor without its window: the list it edits (the loaded season's, or the
// master list read from its file when no season is loaded), the network shown and its edit
// fields, new and delete, and the sorted list written back when the editor closes.

#include "kpl/core/kplHeldSlot.h"
#include "season/TV.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;

inline constexpr const char* EditTVInfoSection = "EditTVInfoDialog";
inline constexpr const char* NewTVName = "<new>";

class TEditTVInfoModel
{
public:
    // With a loaded season its TV list is edited (deleting clears the network from its games);
    // without one the master list is read from fileName (pictures in tvFolder).
    TEditTVInfoModel(TFBSeason* loadedSeason, std::string fileName, std::string tvFolder);
    ~TEditTVInfoModel();

    TTVList& List() { return *FList; }
    bool EditsSeason() const { return FSeason != nullptr; }
    // Sorts the list by name and takes its order as the rows.
    void Begin();
    // The networks in the order of the window's rows (new ones at the end).
    const std::vector<TTV*>& Rows() const { return FRows; }

    // The network shown, or none.
    TTV* Shown() const { return FTV; }
    // Stores the edits of the network shown first; then the fields show the new one (empty
    // without one).
    void SetTVData(TTV* tv);
    // The fields into the network shown: a blank name is "?"; the picture is kept only when
    // its file exists; a changed picture (ignoring case) tells OnImageChanged.
    void GetTVData();

    // The edit fields as the window shows them: the name and the picture line (the picture's
    // path, or the loader's message).
    std::string Name;
    std::string GraphicText;

    // "New": a network "<new>" with a new unique ID, appended and shown.
    TTV* NewTV();
    // "Delete" of the network shown, after the question (No is the default). Returns the row
    // to show next (the same position, clamped), -1 when none is left or nothing was
    // deleted; `deleted` tells which.
    int DeleteShown(bool& deleted);
    static std::string DeleteQuestion(const std::string& name);

    // However the editor closes: the edits stored, the list sorted by name and written to the
    // file. False with the reason in `error` when it could not be written (the old file stays).
    bool Finish(std::string& error);
    const std::string& FileName() const { return FFileName; }

    // Called when a network's picture changed (its cached logos are dropped).
    kpl::THeldSlot<void(TTV*)> OnImageChanged;

private:
    TFBSeason* FSeason;
    std::unique_ptr<TTVList> FOwnList; // the master list without a season
    TTVList* FList;
    std::string FFileName;
    TTV* FTV = nullptr;
    std::vector<TTV*> FRows;
};

} // namespace zlv
