#pragma once
// The Rankings page without a window: the list of rank configurations ("<None>" first), reading
// the chosen one and ranking once, saving and the names refused, and the page's activation.

#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TRankMethodsList;

inline constexpr const char* NoneConfigName = "<None>";

// The three views, also the tags of their buttons and menu items.
enum TRankPageView
{
    rpvMethods = 0,
    rpvGrid = 1,
    rpvGraph = 2
};

// What the page's model tells its window, which implements this.
class TRankPageEvents
{
public:
    // The graph, that the page was activated.
    virtual void OnGraphActivated() = 0;
    // The shown view, that it is shown.
    virtual void OnViewShown(TRankPageView view) = 0;
    // The tree, after a configuration was read ("Optimal").
    virtual void OnExpandCollapse() = 0;

protected:
    ~TRankPageEvents() = default;
};

class TRankPageModel
{
public:
    // `events` (none: nobody is told) outlives the model.
    explicit TRankPageModel(TRankMethodsList& rr, TRankPageEvents* events = nullptr)
        : FRR(rr), FEvents(events)
    {
    }

    // The ".rcc" names of the configuration folder without extension, "<None>" first; selects
    // `select`, or "<None>" when it is not in the list.
    void FillConfigList(const std::string& select);
    const std::vector<std::string>& ConfigNames() const { return FNames; }
    int SelectedIndex() const { return FSelected; }
    std::string SelectedName() const;
    void Select(int index);
    bool NoneSelected() const { return FSelected <= 0; }

    // LoadGUICriteriaFile: false with "<None>"; else reads the chosen file and ranks once when
    // it was read. A failed read leaves `error` naming the file and the reason.
    bool LoadSelected(std::string* error = nullptr);
    // OnPageActivate from step 2 on. A configuration that could not be read is reported at
    // the first activation that tries it, not at the next ones.
    void Activate(TFBSeason* season, std::string* error = nullptr);

    // "<None>" (in any case) and empty names are refused.
    static bool IsUsableName(const std::string& name);
    // Saves the weights as `name` and selects it in the refilled list; a failure leaves the
    // list as it was and `error` naming the file and the reason.
    bool Save(const std::string& name, std::string* error = nullptr);
    // After files were deleted: the list refilled keeping the selection when it still exists.
    void AfterDelete();

    TRankPageView View() const { return FView; }
    void SetView(TRankPageView view) { FView = view; }
    bool ReportsEnabled() const { return FView == rpvMethods; }
    bool ClearWeightsEnabled() const { return FView == rpvMethods; }

    // Every weight 0: one share recalculation at the end.
    void ClearAllWeights();

private:
    TRankMethodsList& FRR;
    TRankPageEvents* FEvents = nullptr;
    std::vector<std::string> FNames{NoneConfigName};
    int FSelected = 0;
    // The configuration whose last read failed (empty: none).
    std::string FFailedName;
    TRankPageView FView = rpvMethods;
};

} // namespace zlv
