/*
 * Keeps the TV network editor's state apart from its window. The constructor picks the list to
 * edit, and Begin sorts it and copies its order into the rows. SetTVData and GetTVData move the
 * edit fields into and out of the shown network, and NewTV and DeleteShown change the list and the
 * rows together. Every change of the shown network goes through SetTVData, so the edits of the one
 * shown before are stored first. Finish stores the last edits, sorts the list and writes the
 * master file, unless the list's own read had failed.
 */
#include "shell/dialogs/TVInfoModel.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "season/Season.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zlv {

TEditTVInfoModel::TEditTVInfoModel(TFBSeason* loadedSeason, std::string fileName,
                                   std::string tvFolder)
    : FSeason(loadedSeason), FFileName(std::move(fileName))
{
    // With a season, its own TV list is edited in place and FOwnList stays empty. Without one, the
    // model owns a list read from the master file. FList points at whichever is used.
    if (FSeason) {
        FList = &FSeason->TVList;
    } else {
        FOwnList = std::make_unique<TTVList>();
        FOwnList->ReadMasterTVData(FFileName, tvFolder);
        FList = FOwnList.get();
    }
}

TEditTVInfoModel::~TEditTVInfoModel() = default;

void TEditTVInfoModel::Begin()
{
    // Pending edits are stored and the fields cleared before sorting, so no network is shown while
    // the rows are rebuilt.
    SetTVData(nullptr);
    FList->SortByName();
    // FRows holds copies of the pointers, so later sorts of the list do not reorder the rows;
    // NewTV and DeleteShown keep the two in step by hand.
    FRows.assign(FList->begin(), FList->end());
}

void TEditTVInfoModel::SetTVData(TTV* tv)
{
    // Also for the network already shown: its fields are stored before they are shown again.
    GetTVData();
    FTV = tv;
    Name = tv ? tv->Name() : "";
    GraphicText = tv ? tv->Graphic() : "";
}

void TEditTVInfoModel::GetTVData()
{
    if (!FTV)
        return;
    // A blank or whitespace-only name is stored as "?".
    FTV->SetName(kpl::Trim(Name).empty() ? "?" : Name);
    // A path whose file does not exist is stored as an empty picture. The comparison below ignores
    // case, so changing only the case of a path does not fire OnImageChanged.
    const std::string graphic = kpl::FileExists(GraphicText) ? GraphicText : "";
    const bool changed = !kpl::SameText(graphic, FTV->Graphic());
    FTV->SetGraphic(graphic);
    if (changed)
        OnImageChanged(FTV);
}

TTV* TEditTVInfoModel::NewTV()
{
    TTV* tv = FList->GetNewTVInfo();
    tv->SetName(NewTVName);
    // The new network is appended to the rows rather than sorted in, so it shows last until the
    // next Begin.
    FRows.push_back(tv);
    SetTVData(tv);
    return tv;
}

std::string TEditTVInfoModel::DeleteQuestion(const std::string& name)
{
    return "If you deleting a TV station, it will remove all game references in this datafile "
           "and OTHER datafiles as well.\n\nAre you sure you want to delete \"" +
           name + "\"?";
}

int TEditTVInfoModel::DeleteShown(bool& deleted)
{
    deleted = false;
    TTV* tv = FTV;
    if (!tv)
        return -1;
    // The edits are stored before the question, so the question shows the name as just edited.
    GetTVData();
    const auto at = std::find(FRows.begin(), FRows.end(), tv);
    const int index = static_cast<int>(at - FRows.begin());
    // When the answer is No, the shown network's row is returned and `deleted` stays false.
    if (!kpl::ConfirmDlg(DeleteQuestion(tv->Name()), "Delete " + tv->Name() + "?"))
        return index;
    FTV = nullptr;
    // With a season, the removal goes through the season rather than only the list.
    if (FSeason)
        FSeason->RemoveThisTV(tv);
    else
        FList->Remove(tv);
    if (at != FRows.end())
        FRows.erase(at);
    deleted = true;
    const int count = static_cast<int>(FRows.size());
    // Example: deleting row 4 of 5 leaves 4 rows, and next = min(4, 3) = 3, the new last row.
    // Deleting row 1 of 5 keeps 1, which is now the network that followed.
    const int next = count == 0 ? -1 : std::min(index, count - 1);
    SetTVData(next < 0 ? nullptr : FRows[static_cast<std::size_t>(next)]);
    return next;
}

bool TEditTVInfoModel::Finish(std::string& error)
{
    SetTVData(nullptr);
    FList->SortByName();
    // When the list's read had failed, nothing is written and the read's reason is returned.
    if (FList->ReadFailed()) {
        error = FList->ReadError() + "; the file is left as it is";
        return false;
    }
    return FList->SaveMasterTVData(FFileName, &error);
}

} // namespace zlv
