/*
 * Implements TZLVItem's out-of-line members and the helpers that build candidate unique IDs.
 * Graphic, notes and the attached object live in an extras block made only on first write. The
 * graphic and notes setters compare first, so assigning the same text neither allocates nor
 * reports an edit.
 */
#include "season/ZLVItem.h"

#include "kpl/core/kplLib.h"
#include "season/Season.h"

namespace zlv {

// Each default-made item draws a random value; the NoRandom form keeps 0.
TZLVItem::TZLVItem() : FRandomValue(kpl::RandomFloat()) {}

TZLVItem::TZLVItem(NoRandom) {}

TZLVItem::~TZLVItem() = default;

void TZLVItem::AssignNewRandom()
{
    FRandomValue = kpl::RandomFloat();
}

bool TZLVItem::HasUniqueID() const
{
    // An ID that is empty after kpl::Trim counts as no ID.
    return !kpl::Trim(FUniqueID).empty();
}

void TZLVItem::SetSelected(bool value)
{
    // Selecting keeps a non-zero tag as it is (tag 5 stays 5); deselecting sets 0.
    if (!value)
        FTag = 0;
    else if (FTag == 0)
        FTag = 1;
}

double TZLVItem::GetSortValue(int index) const
{
    // Only indices 0 and 1 are valid.
    if (index < 0 || index > HighSortValueIndex())
        throw std::out_of_range("Range check error: sort value index " + std::to_string(index));
    return FSortValue[index];
}

void TZLVItem::SetSortValue(int index, double value)
{
    if (index < 0 || index > HighSortValueIndex())
        throw std::out_of_range("Range check error: sort value index " + std::to_string(index));
    FSortValue[index] = value;
}

const std::string& TZLVItem::NoText()
{
    // A shared empty string lets the getters return a reference when no extras exist.
    static const std::string none;
    return none;
}

TZLVItem::TExtras& TZLVItem::Extras()
{
    if (!FExtras)
        FExtras = std::make_unique<TExtras>();
    return *FExtras;
}

void TZLVItem::SetGraphic(const std::string& value)
{
    if (value == Graphic())
        return;
    Extras().Graphic = value;
    Edited();
}

void TZLVItem::SetNotes(const std::string& value)
{
    if (value == Notes())
        return;
    Extras().Notes = value;
    Edited();
}

void TZLVItem::SetObj(std::unique_ptr<TZLVItemObj> value)
{
    // A null object on an item without extras does not create them.
    if (FExtras || value)
        Extras().Obj = std::move(value);
}

std::string UniqueIdYearSuffix()
{
    // For year 2023 the suffix is "_23". A year text shorter than four characters is filled with
    // '0'.
    const std::string year = std::to_string(FBYear());
    std::string suffix = "_";
    // The third and fourth characters of the year text.
    suffix += year.size() > 2 ? year[2] : '0';
    suffix += year.size() > 3 ? year[3] : '0';
    return suffix;
}

std::string RandomUniqueIdCandidate(const std::string& yearSuffix)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string id(4, ' ');
    for (char& c : id)
        c = alphabet[kpl::Random(36)];
    return id + yearSuffix;
}

} // namespace zlv
