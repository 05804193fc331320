#pragma once
// The rank-method editor without a window: the value being edited (weight, margin cap or poll
// limit), its range, the step buttons that fit, the texts, and the values applied to the method
// at once ("Auto update") or at OK, restored at Cancel.

#include "pages/rankings/RankTreeModel.h"

#include <array>
#include <memory>
#include <string>

namespace zlv {

class TRankMethod;

struct TEditRange
{
    int Min;
    int Max;
};
inline constexpr std::array<TEditRange, 3> MINMAX = {{{0, 100}, {0, 1000}, {0, 1000}}};
inline constexpr std::array<std::array<int, 4>, 3> BTNVALUES = {
    {{1, 5, 10, 25}, {1, 3, 7, 10}, {1, 5, 10, 25}}};
// Under the value when it is 0.
extern const char* const EditZeroTexts[3];
extern const char* const EditPageCaptions[3];
extern const char* const EditPageHints[3];

// The step buttons: P1, P5, P10, P25, then M1, M5, M10, M25.
inline constexpr int EditStepButtons = 8;

class TEditRankMethodModel
{
public:
    TEditRankMethodModel();
    ~TEditRankMethodModel();

    // Opens on `method` (a method, or a group's proxy when `isMethod` is false).
    void Open(TRankMethod* method, TrmEditType type, bool isMethod);
    // Closes: with OK and "Auto update" off the edited values reach the method; without OK the
    // values the method had at opening are restored (for a group, closing is always OK).
    void Close(bool ok);

    TRankMethod* Method() const { return FRankMethod; }
    TrmEditType Type() const { return FType; }
    bool PageVisible(TrmEditType type) const;
    std::string Title() const;
    bool CancelEnabled() const { return FIsMethod; }
    // Switches to another page (its value read from the method).
    void SetupForType(TrmEditType type);

    int Value() const { return FValue; }
    TEditRange Range() const { return MINMAX[FType]; }
    // Sets the value (brought into range) and applies it.
    void ChangeTheValue(int value);
    int Step(int button) const;
    std::string StepCaption(int button) const;
    bool StepVisible(int button) const;
    void PressStep(int button) { ChangeTheValue(FValue + Step(button)); }
    std::string ValueLabel() const { return FValue == 0 ? EditZeroTexts[FType] : ""; }
    // The direct-value buttons: V100 sets 100 for a weight, else 0 ("No Limit", "Any Rank").
    int V100Value() const { return FType == trmWeight ? 100 : 0; }
    std::string V100Caption() const;
    bool V0Visible() const { return FType == trmWeight; }

    bool AutoUpdate() const { return FAutoUpdate; }
    void SetAutoUpdate(bool value);

private:
    int MethodValue(const TRankMethod* m, TrmEditType type) const;
    void SetMethodValue(TRankMethod* m, TrmEditType type, int value) const;
    static void UpdateRankMethodValues(TRankMethod* dest, const TRankMethod* source);

    std::unique_ptr<TRankMethod> FSaveValues;
    std::unique_ptr<TRankMethod> FEditValues;
    TrmEditType FType = trmWeight;
    TRankMethod* FRankMethod = nullptr;
    bool FIsMethod = true;
    bool FAutoUpdate = true;
    int FValue = 0;
    std::array<bool, 3> FEdited{};
};

} // namespace zlv
