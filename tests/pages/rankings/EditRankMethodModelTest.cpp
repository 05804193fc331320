/*
 * Tests TEditRankMethodModel on a season built by RankPageFixture. The cases cover which step
 * buttons show for a value, the captions and direct-value buttons of each edit type, and the
 * fallback to the weight when the method lacks the asked kind. They also cover Cancel restoring
 * every value with its events, the AutoUpdate switch, and group edits through a TRankGroupEdit
 * proxy. Each test opens the editor on a method, changes values through the model, and closes it
 * with OK or Cancel before checking the method.
 */
#include "pages/rankings/EditRankMethodModel.h"

#include "support/RankPageFixture.h"

#include <array>
#include <vector>

using namespace zlv;

namespace {

// Gives each test a fresh editor and a list that records, in order, the events a watched method
// raises.
class EditRankMethod : public test::RankPageFixture
{
protected:
    TEditRankMethodModel editor;
    std::vector<TRMEvent> events;

    // A method offering both the cap and the poll limit.
    TRankMethod* Both()
    {
        // Returns the first method that is not excluded and uses both the cap and the poll limit.
        // It returns nullptr when there is none, which the callers assert against.
        for (TRankMethod* m : *rr)
            if (m->UsesMovLimit() && m->UsesPollLimit() && !m->IsExcluded())
                return m;
        return nullptr;
    }
    void Watch(TRankMethod* m)
    {
        // Registers the handler with `this` as its holder, so every event the method raises is
        // appended to `events`.
        m->SetOnRankMethodEvent([this](TRankMethod*, TRMEvent e) { events.push_back(e); }, this);
    }
    std::array<bool, EditStepButtons> Visible() const
    {
        // Reads StepVisible for each step index in order, giving the P1…M25 pattern that the cases
        // below compare against.
        std::array<bool, EditStepButtons> v{};
        for (int i = 0; i < EditStepButtons; ++i)
            v[i] = editor.StepVisible(i);
        return v;
    }
};

struct TButtonsCase
{
    TrmEditType Type;
    int Value;
    std::array<bool, EditStepButtons> Visible; // P1 P5 P10 P25 M1 M5 M10 M25
    const char* Label;
};

class EditRankMethodButtons : public EditRankMethod,
                              public ::testing::WithParamInterface<TButtonsCase>
{
};

TEST_P(EditRankMethodButtons, OnlyStepsThatStayInRangeAreShown)
{
    // Each case sets a value and checks which steps stay in range. At weight 95, P1 and P5 stay
    // shown (96 and 100) while P10 and P25 hide. At weight 7, M10 and M25 hide because they would
    // go below 0.
    const TButtonsCase& c = GetParam();
    MakeSeason(3);
    TRankMethod* m = Both();
    ASSERT_NE(m, nullptr);
    editor.Open(m, c.Type, true);
    editor.ChangeTheValue(c.Value);
    EXPECT_EQ(editor.Type(), c.Type);
    EXPECT_EQ(Visible(), c.Visible);
    EXPECT_EQ(editor.ValueLabel(), c.Label);
    editor.Close(true);
}

// At 0, every minus step hides, and the label gives the type's meaning of 0. For the cap at 995,
// the third and fourth plus steps hide. The test below shows the cap's third step is 7, not 10.
INSTANTIATE_TEST_SUITE_P(
    Values, EditRankMethodButtons,
    ::testing::Values(
        TButtonsCase{trmWeight, 95, {true, true, false, false, true, true, true, true}, ""},
        TButtonsCase{trmWeight, 100, {false, false, false, false, true, true, true, true}, ""},
        TButtonsCase{trmWeight,
                     0,
                     {true, true, true, true, false, false, false, false},
                     "Method will not be used"},
        TButtonsCase{trmWeight, 7, {true, true, true, true, true, true, false, false}, ""},
        TButtonsCase{trmMov,
                     0,
                     {true, true, true, true, false, false, false, false},
                     "No points limitation"},
        TButtonsCase{trmMov, 995, {true, true, false, false, true, true, true, true}, ""},
        TButtonsCase{TrmPollLimit,
                     0,
                     {true, true, true, true, false, false, false, false},
                     "All rankings will be used"}));

// Each SetupForType call switches the editor's page on the same open method. The V100 button, the
// V0 button and the step sizes change with the type.
TEST_F(EditRankMethod, DirectValueButtonsAndCaptionsPerType)
{
    MakeSeason(3);
    TRankMethod* m = Both();
    editor.Open(m, trmWeight, true);
    EXPECT_EQ(editor.V100Caption(), "100");
    EXPECT_TRUE(editor.V0Visible());
    editor.ChangeTheValue(editor.V100Value());
    EXPECT_EQ(m->GetWeight(), 100);
    EXPECT_EQ(editor.StepCaption(6), "10");
    editor.SetupForType(trmMov);
    EXPECT_EQ(editor.V100Caption(), "No Limit");
    EXPECT_EQ(editor.V100Value(), 0);
    EXPECT_FALSE(editor.V0Visible());
    EXPECT_EQ(editor.StepCaption(2), "7");
    // For the cap, step index 6 is minus 7, so the cap's steps are not the weight's 1, 5, 10 and
    // 25.
    EXPECT_EQ(editor.Step(6), -7);
    editor.SetupForType(TrmPollLimit);
    EXPECT_EQ(editor.V100Caption(), "Any Rank");
    // After the switch, the editor shows the poll limit the method currently holds.
    EXPECT_EQ(editor.Value(), m->PollLimit());
    editor.Close(true);
}

// Asking for the cap on a method without one opens the weight instead and hides the cap's page.
// The title is the method's name.
TEST_F(EditRankMethod, AKindTheMethodDoesNotOfferOpensOnTheWeight)
{
    MakeSeason(3);
    TRankMethod* m = M(0); // "Win Percentage": no cap
    ASSERT_FALSE(m->UsesMovLimit());
    editor.Open(m, trmMov, true);
    EXPECT_EQ(editor.Type(), trmWeight);
    EXPECT_FALSE(editor.PageVisible(trmMov));
    EXPECT_EQ(editor.Title(), m->Name());
    editor.Close(false);
}

// The values are 30, 14 and 25. PressStep(1) makes the weight 35, the cap is set to 0, and
// PressStep(7) takes the poll limit from 25 to 0. Close(false) puts all three back.
TEST_F(EditRankMethod, CancelRestoresEveryValueWithItsEvents)
{
    MakeSeason(3);
    TRankMethod* m = Both();
    m->SetWeight(30);
    m->SetMovLimit(14);
    m->SetPollLimit(25);
    Watch(m);
    editor.Open(m, trmWeight, true);
    ASSERT_TRUE(editor.CancelEnabled());
    editor.PressStep(1); // +5
    EXPECT_EQ(m->GetWeight(), 35);
    editor.SetupForType(trmMov);
    editor.ChangeTheValue(0);
    editor.SetupForType(TrmPollLimit);
    editor.PressStep(7); // -25
    EXPECT_EQ(m->PollLimit(), 0);
    editor.Close(false);
    EXPECT_EQ(m->GetWeight(), 30);
    EXPECT_EQ(m->MovLimit(), 14);
    EXPECT_EQ(m->PollLimit(), 25);
    // There are three events from the edits and then three more from the restore, in the same
    // order: weight, cap, poll limit.
    EXPECT_EQ(events, (std::vector<TRMEvent>{reWeight, reMovLimit, rePollLimit, reWeight,
                                             reMovLimit, rePollLimit}));
}

// With AutoUpdate off, a changed value stays in the editor and reaches the method only when it is
// closed with OK.
TEST_F(EditRankMethod, WithoutAutoUpdateNothingReachesTheMethodBeforeOk)
{
    MakeSeason(3);
    TRankMethod* m = Both();
    m->SetWeight(10);
    editor.Open(m, trmWeight, true);
    editor.SetAutoUpdate(false);
    editor.ChangeTheValue(60);
    EXPECT_EQ(m->GetWeight(), 10);
    editor.Close(true);
    EXPECT_EQ(m->GetWeight(), 60);
    editor.SetAutoUpdate(true);
}

// A group edit goes through the proxy of TRankGroupEdit. The editor opens with Cancel disabled,
// and closing with false still applies the edit.
TEST_F(EditRankMethod, GroupEditWithoutAutoUpdateCopiesOnlyTheEditedValue)
{
    MakeSeason(3);
    const TRankTreeNode* all = nullptr;
    TRankTreeModel tree;
    tree.Build(*rr);
    all = tree.FindGroup("All Games");
    ASSERT_NE(all, nullptr);
    TRankMethodsGroup* g = all->Data.MethodGroup;
    std::vector<int> caps;
    for (int i = 0; i < g->Count(); ++i) {
        // The caps become 5, 6, 7 and so on, so the methods differ. They are recorded so the loop
        // below can show that the weight edit left them alone.
        g->GetMethod(i)->SetMovLimit(5 + i);
        caps.push_back(g->GetMethod(i)->MovLimit());
    }
    TRankGroupEdit edit(*rr, g);
    editor.Open(edit.Proxy(), trmWeight, false);
    EXPECT_FALSE(editor.CancelEnabled());
    EXPECT_EQ(editor.Value(), 0); // the methods differ (-1)
    editor.SetAutoUpdate(false);
    editor.ChangeTheValue(40);
    editor.Close(false); // a group edit cannot be cancelled
    for (int i = 0; i < g->Count(); ++i) {
        EXPECT_EQ(g->GetMethod(i)->GetWeight(), 40);
        // Only the weight was edited, so each method keeps its own cap instead of a shared value.
        EXPECT_EQ(g->GetMethod(i)->MovLimit(), caps[static_cast<size_t>(i)]);
    }
    editor.SetAutoUpdate(true);
}

} // namespace
