/*
 * Holds the editing state for one value of a rank method, with no widgets. Two private TRankMethod
 * holders carry all three values: FSaveValues is a snapshot taken at Open for restoring on Cancel,
 * and FEditValues is a staging copy written while auto update is off. Changes go either straight
 * to the method or to the staging copy. FEdited records which pages were changed, so only those
 * values are written back at OK or when auto update is switched on again. Open must come first;
 * Close releases the method pointer.
 */
#include "pages/rankings/EditRankMethodModel.h"

#include "ranking/RankMethodsBase.h"

#include <algorithm>

namespace zlv {

const char* const EditZeroTexts[3] = {"Method will not be used", "No points limitation",
                                      "All rankings will be used"};
const char* const EditPageCaptions[3] = {"Weight", "Margin of Victory", "Poll Limit"};
const char* const EditPageHints[3] = {"Change the weight", "Change the Margin of Victory",
                                      "Set the Poll Limit"};

namespace {
std::unique_ptr<TRankMethod> MakeHolder()
{
    auto m = std::make_unique<TRankMethod>();
    // Both limits are switched on so the holders accept every value copied from any method.
    m->SetUsesMovLimit(true);
    m->SetUsersPollLimit(true);
    return m;
}
} // namespace

TEditRankMethodModel::TEditRankMethodModel() : FSaveValues(MakeHolder()), FEditValues(MakeHolder())
{
}

TEditRankMethodModel::~TEditRankMethodModel() = default;

int TEditRankMethodModel::MethodValue(const TRankMethod* m, TrmEditType type) const
{
    switch (type) {
    case trmMov:
        return m->MovLimit();
    case TrmPollLimit:
        return m->PollLimit();
    // Any type other than the two limits is treated as the weight.
    default:
        return m->GetWeight();
    }
}

void TEditRankMethodModel::SetMethodValue(TRankMethod* m, TrmEditType type, int value) const
{
    switch (type) {
    case trmMov:
        m->SetMovLimit(value);
        break;
    case TrmPollLimit:
        m->SetPollLimit(value);
        break;
    default:
        m->SetWeight(value);
        break;
    }
}

void TEditRankMethodModel::UpdateRankMethodValues(TRankMethod* dest, const TRankMethod* source)
{
    dest->SetWeight(source->GetWeight());
    dest->SetMovLimit(source->MovLimit());
    dest->SetPollLimit(source->PollLimit());
}

void TEditRankMethodModel::Open(TRankMethod* method, TrmEditType type, bool isMethod)
{
    FRankMethod = method;
    FIsMethod = isMethod;
    FEdited = {};
    // A page the method does not use falls back to the weight page.
    if ((type == trmMov && !method->UsesMovLimit()) ||
        (type == TrmPollLimit && !method->UsesPollLimit()))
        type = trmWeight;
    UpdateRankMethodValues(FSaveValues.get(), method);
    UpdateRankMethodValues(FEditValues.get(), method);
    SetupForType(type);
}

bool TEditRankMethodModel::PageVisible(TrmEditType type) const
{
    if (FRankMethod == nullptr)
        return type == trmWeight;
    if (type == trmMov)
        return FRankMethod->UsesMovLimit();
    if (type == TrmPollLimit)
        return FRankMethod->UsesPollLimit();
    return true;
}

std::string TEditRankMethodModel::Title() const
{
    return FRankMethod != nullptr ? FRankMethod->Name() : std::string();
}

void TEditRankMethodModel::SetupForType(TrmEditType type)
{
    FType = type;
    // With auto update off, the value is read from the staging copy, so switching pages keeps
    // showing edits not yet applied.
    const TRankMethod* source = FAutoUpdate ? FRankMethod : FEditValues.get();
    const int v = source != nullptr ? MethodValue(source, type) : 0;
    // The value is clamped for display only, and the method is left untouched. For example, a
    // stored weight of 150 would show as 100.
    FValue = std::clamp(v, Range().Min, Range().Max);
}

void TEditRankMethodModel::ChangeTheValue(int value)
{
    FValue = std::clamp(value, Range().Min, Range().Max);
    // The page counts as edited even when the value did not change.
    FEdited[FType] = true;
    if (FRankMethod == nullptr)
        return;
    SetMethodValue(FAutoUpdate ? FRankMethod : FEditValues.get(), FType, FValue);
}

int TEditRankMethodModel::Step(int button) const
{
    // The row of BTNVALUES is chosen by page and the column by button % 4. For example, button 5
    // on the margin page gives 3, negated to -3.
    const int v = BTNVALUES[FType][button % 4];
    return button < 4 ? v : -v;
}

std::string TEditRankMethodModel::StepCaption(int button) const
{
    return std::to_string(BTNVALUES[FType][button % 4]);
}

bool TEditRankMethodModel::StepVisible(int button) const
{
    // For example, with a weight of 98, +1 (99) is shown and +5 (103) is hidden.
    const int v = FValue + Step(button);
    return v >= Range().Min && v <= Range().Max;
}

std::string TEditRankMethodModel::V100Caption() const
{
    switch (FType) {
    case trmMov:
        return "No Limit";
    case TrmPollLimit:
        return "Any Rank";
    default:
        return "100";
    }
}

void TEditRankMethodModel::SetAutoUpdate(bool value)
{
    if (value == FAutoUpdate)
        return;
    FAutoUpdate = value;
    if (FRankMethod == nullptr)
        return;
    // Switching auto update on pushes only the staged values that were edited. Switching it off
    // reloads the staging copy from the method, so it starts from the current values.
    if (value) {
        for (int t = 0; t < 3; ++t)
            if (FEdited[t])
                SetMethodValue(FRankMethod, static_cast<TrmEditType>(t),
                               MethodValue(FEditValues.get(), static_cast<TrmEditType>(t)));
    } else {
        UpdateRankMethodValues(FEditValues.get(), FRankMethod);
    }
}

void TEditRankMethodModel::Close(bool ok)
{
    if (FRankMethod == nullptr)
        return;
    if (!FIsMethod)
        ok = true;
    if (!ok) {
        // Cancel restores all three values from the snapshot, which also undoes changes already
        // applied by auto update.
        UpdateRankMethodValues(FRankMethod, FSaveValues.get());
    } else if (!FAutoUpdate) {
        // Only what was edited: a group's members keep their other values.
        for (int t = 0; t < 3; ++t)
            if (FEdited[t])
                SetMethodValue(FRankMethod, static_cast<TrmEditType>(t),
                               MethodValue(FEditValues.get(), static_cast<TrmEditType>(t)));
    }
    // Cleared so that a later Close or SetAutoUpdate does nothing until the next Open.
    FRankMethod = nullptr;
}

} // namespace zlv
