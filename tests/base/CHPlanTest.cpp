/*
 * Checks CHPlan's model list, channel plans and model choice. ModelChooser fills its list from a
 * destination name and writes the chosen model's data into SharedState. ChannelPlan and
 * FrequencyOf turn channel numbers into frequency text for the model in state. Each test builds
 * its own SharedState, so nothing carries from one test to the next.
 */
#include "base/CHPlan.h"

#include <gtest/gtest.h>

namespace zq2 {
namespace {

// Only the exact name "Japan" gives the three models, with indices 0 to 2. A different case, a
// trailing space or any other name gives an empty list and also empties ModelList.
TEST(CHPlan, OnlyJapanOffersModels) {
    SharedState state;
    ModelChooser chooser(state);
    EXPECT_EQ(
        chooser.FillModelList(u"Japan"),
        (std::vector<Text>{u"ZQ2-RS2    429MHz", u"ZQ2-USB    429MHz", u"ZQ2-LAN    429MHz"}));
    EXPECT_EQ(chooser.ModelList(), (std::vector<int>{0, 1, 2}));
    for (TextView other : {u"japan", u"All", u"", u"Japan "}) {
        EXPECT_TRUE(chooser.FillModelList(other).empty()) << toUtf8(other);
        EXPECT_TRUE(chooser.ModelList().empty());
    }
}

TEST(CHPlan, ChannelPlansAreExact) {
    struct Case {
        ChannelPlanId plan;
        std::size_t size;
        Text first;  // channel 0
        Text firstFrequency;
        int firstFrequencyChannel;
        Text last;
    };
    // The 429 MHz plan fills channels 0 to 6 with "000" and starts its frequencies at channel 7.
    // Its last entry is 429.2500 + 39 × 0.0125 = 429.7375. The 128-channel plan steps 12.5 kHz
    // from 433.1875, and both 64-channel plans step 25 kHz: 433.1875 + 63 × 0.025 = 434.7625.
    const Case cases[] = {
        {ChannelPlanId::Plan429MHz, 47, u"000", u"429.2500", 7, u"429.7375"},
        {ChannelPlanId::Plan434MHz128, 128, u"433.1875", u"433.1875", 0, u"434.7750"},
        {ChannelPlanId::Plan434MHzA, 64, u"433.1875", u"433.1875", 0, u"434.7625"},
        {ChannelPlanId::Plan434MHzB, 64, u"433.2000", u"433.2000", 0, u"434.7750"},
    };
    for (const Case& c : cases) {
        const auto& plan = ChannelPlan(c.plan);
        ASSERT_EQ(plan.size(), c.size);
        EXPECT_EQ(plan.front(), c.first);
        EXPECT_EQ(plan[static_cast<std::size_t>(c.firstFrequencyChannel)], c.firstFrequency);
        EXPECT_EQ(plan.back(), c.last);
    }
    EXPECT_EQ(ChannelPlan(ChannelPlanId::Plan429MHz)[6], u"000");
    // 433.1875 + 64 × 0.0125 = 433.9875.
    EXPECT_EQ(ChannelPlan(ChannelPlanId::Plan434MHz128)[64], u"433.9875");
}

TEST(CHPlan, FrequencyOfFollowsTheChosenModel) {
    SharedState state;
    ModelChooser chooser(state);
    chooser.FillModelList(u"Japan");
    ASSERT_TRUE(chooser.SelectModel(1));
    // The plan comes from state.ModelIndex, so after choosing index 1, channel 46 is the 429 MHz
    // plan's last frequency.
    EXPECT_EQ(FrequencyOf(state, 46), u"429.7375");
    EXPECT_EQ(FrequencyOf(state, 7), u"429.2500");
    EXPECT_EQ(FrequencyOf(state, 0), u"000");
    // Channels outside the plan (a damaged graph file) give no text.
    EXPECT_EQ(FrequencyOf(state, 47), u"");
    EXPECT_EQ(FrequencyOf(state, -1), u"");
    // Setting ModelIndex directly changes the plan, with no SelectModel call; channel 127 is only
    // valid in a 128-entry plan.
    state.ModelIndex = 7;
    EXPECT_EQ(FrequencyOf(state, 127), u"434.7750");
}

TEST(CHPlan, ChoosingAModelSetsStateLinkKindAndCaption) {
    SharedState state;
    state.FormCaption = u"ZQ-2 評価ﾂｰﾙ";
    ModelChooser chooser(state);
    chooser.FillModelList(u"Japan");

    // The caption is the form caption, " for " and the model name. TCP/IP models add " ( Uses
    // TCP/IP )".
    EXPECT_EQ(chooser.ChooseModel(2), u"ZQ-2 評価ﾂｰﾙ for ZQ2-LAN    429MHz ( Uses TCP/IP )");
    EXPECT_EQ(state.LinkKind, u"TCP/IP");
    EXPECT_EQ(state.ModelIndex, 2);
    EXPECT_EQ(state.ModelName, u"ZQ2-LAN    429MHz");
    EXPECT_EQ(state.MinCh, 7);
    EXPECT_EQ(state.MaxCh, 46);
    EXPECT_EQ(state.UnitKind, static_cast<int>(ModelType::TxRx));
    EXPECT_EQ(state.GWidth, 100);
    EXPECT_EQ(state.Rate, 4800);

    EXPECT_EQ(chooser.ChooseModel(0), u"ZQ-2 評価ﾂｰﾙ for ZQ2-RS2    429MHz");
    EXPECT_EQ(state.LinkKind, u"Normal");

    // The list's prompt (no entry) changes nothing.
    for (int index : {-1, 3}) {
        // -1 and 3 are outside the three-entry list, so ChooseModel returns false and leaves state
        // from the last choice.
        EXPECT_FALSE(chooser.ChooseModel(index));
        EXPECT_EQ(state.ModelIndex, 0);
    }
    // ModelCaption works on any Models entry, even one that the filled list does not offer.
    EXPECT_EQ(ModelCaption(u"T", Models[5].Name), u"T for ZQ2R-LAN   429MHz ( Uses TCP/IP )");
}

}  // namespace
}  // namespace zq2
