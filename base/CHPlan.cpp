/*
 * Builds the channel-to-frequency tables from kRules and answers model questions for the main
 * window. FrequencyOf looks a channel up in the plan of the model held in SharedState.
 * ModelChooser keeps the Models indices offered by FillModelList, so SelectModel and ChooseModel
 * can map a list row to a Models entry and copy it into the shared state.
 */
#include "base/CHPlan.h"

namespace zq2 {

namespace {

// Frequencies are counted in units of 0.0001 MHz so every entry is exact.
struct PlanRule {
    int placeholders;  // leading channels without a frequency ("000")
    int count;
    long first;  // frequency of the first channel after the placeholders
    long step;
};

// ChannelPlan builds plan i from row i, so the rows must stay in ChannelPlanId's order.
constexpr PlanRule kRules[] = {
    {7, 47, 4292500, 125},
    {0, 128, 4331875, 125},
    {0, 64, 4331875, 250},
    {0, 64, 4332000, 250},
};

Text megahertz(long tenthousandths) {
    Text fraction = decimal(tenthousandths % 10000);
    // The fraction is zero-padded to four digits: channel 65 of Plan434MHz128 is 4331875 + 65 *
    // 125 = 4340000, which gives "434" + "." + "000" + "0" = "434.0000".
    return decimal(tenthousandths / 10000) + u"." + Text(4 - fraction.size(), u'0') + fraction;
}

std::vector<Text> build(const PlanRule& rule) {
    std::vector<Text> plan(static_cast<std::size_t>(rule.placeholders), u"000");
    // Only count - placeholders frequencies follow, so each plan has count entries in all: 7 + 40
    // = 47 for the 429 MHz band.
    for (int c = 0; c < rule.count - rule.placeholders; ++c)
        plan.push_back(megahertz(rule.first + c * rule.step));
    return plan;
}

}  // namespace

const std::vector<Text>& ChannelPlan(ChannelPlanId plan) {
    // Built once on first use and then shared; at() throws std::out_of_range for an id beyond the
    // four plans.
    static const std::array<std::vector<Text>, 4> plans{build(kRules[0]), build(kRules[1]),
                                                        build(kRules[2]), build(kRules[3])};
    return plans.at(static_cast<std::size_t>(plan));
}

Text LinkKindOf(TextView modelName) {
    return Text(modelName.find(u"LAN") != TextView::npos ? LinkKindTcpIp : LinkKindNormal);
}

Text ModelCaption(TextView formCaption, TextView modelName) {
    Text caption = Text(formCaption) + u" for " + Text(modelName);
    if (LinkKindOf(modelName) == LinkKindTcpIp) caption += u" ( Uses TCP/IP )";
    return caption;
}

Text FrequencyOf(const SharedState& state, int channel) {
    // Channels 0..6 of a 429 MHz model give "000", which is a plan entry and not the empty result.
    if (state.ModelIndex < 0 || state.ModelIndex >= static_cast<int>(Models.size())) return {};
    const auto& plan = ChannelPlan(Models[static_cast<std::size_t>(state.ModelIndex)].Hint);
    if (channel < 0 || channel >= static_cast<int>(plan.size())) return {};
    return plan[static_cast<std::size_t>(channel)];
}

std::vector<Text> ModelChooser::FillModelList(TextView destination) {
    modelList_.clear();
    std::vector<Text> names;
    // Every table row with this destination adds its models, so a destination listed twice offers
    // both sets.
    for (const auto& entry : Destinations) {
        if (entry.destination != destination) continue;
        for (int index : entry.models) {
            modelList_.push_back(index);
            names.emplace_back(Models[static_cast<std::size_t>(index)].Name);
        }
    }
    return names;
}

bool ModelChooser::SelectModel(int listIndex) {
    if (listIndex < 0 || listIndex >= static_cast<int>(modelList_.size())) return false;
    // modelList_ maps a list row to a Models index, so row 0 for "Japan" is Models[0].
    state_.ModelIndex = modelList_[static_cast<std::size_t>(listIndex)];
    const TModel& model = Models[static_cast<std::size_t>(state_.ModelIndex)];
    state_.ModelName = Text(model.Name);
    state_.MinCh = model.MinCh;
    state_.MaxCh = model.MaxCh;
    state_.UnitKind = static_cast<int>(model.UnitKind);
    state_.GWidth = model.GWidth;
    state_.Rate = model.Rate;
    return true;
}

std::optional<Text> ModelChooser::ChooseModel(int listIndex) {
    if (!SelectModel(listIndex)) return std::nullopt;
    // For Models[2], whose name holds "LAN", LinkKind becomes "TCP/IP" and the caption ends in " (
    // Uses TCP/IP )".
    state_.LinkKind = LinkKindOf(state_.ModelName);
    return ModelCaption(state_.FormCaption, state_.ModelName);
}

}  // namespace zq2
