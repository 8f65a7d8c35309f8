#pragma once
// The model catalogue and channel plans: one record per ZQ-2 model, one channel
// number -> frequency text table per band, the destinations that decide which models
// the model list offers, and what choosing a model sets in the shared state.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/SharedState.h"
#include "base/Text.h"

namespace zq2 {

enum class ModelType : std::uint8_t { TxRx = 0, Tx = 1, Rx = 2 };

enum class ChannelPlanId : std::uint8_t {
    Plan429MHz,     // 47 entries: channels 0..6 "000", 7..46 from 429.2500 by 0.0125
    Plan434MHz128,  // 128 entries from 433.1875 by 0.0125
    Plan434MHzA,    // 64 entries from 433.1875 by 0.025
    Plan434MHzB,    // 64 entries from 433.2000 by 0.025
};

struct TModel {
    TextView Name;  // as shown in the model list; inner blanks are part of it
    std::int32_t MinCh;
    std::int32_t MaxCh;
    ModelType UnitKind;
    ChannelPlanId Hint;
    std::int32_t GWidth;  // bar width of the spectrum graph, percent
    std::int32_t Rate;
};

inline constexpr std::array<TModel, 10> Models{{
    {u"ZQ2-RS2    429MHz", 7, 46, ModelType::TxRx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2-USB    429MHz", 7, 46, ModelType::TxRx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2-LAN    429MHz", 7, 46, ModelType::TxRx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2R-RS2   429MHz", 7, 46, ModelType::Rx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2R-USB   429MHz", 7, 46, ModelType::Rx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2R-LAN   429MHz", 7, 46, ModelType::Rx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2-ADK    429MHz", 7, 46, ModelType::TxRx, ChannelPlanId::Plan429MHz, 100, 4800},
    {u"ZQ2-RS2    434MHz", 0, 127, ModelType::TxRx, ChannelPlanId::Plan434MHz128, 90, 4800},
    {u"ZQ2-RS2_1    434MHz", 0, 63, ModelType::TxRx, ChannelPlanId::Plan434MHzA, 100, 4800},
    {u"ZQ2-RS2_2    434MHz", 0, 63, ModelType::TxRx, ChannelPlanId::Plan434MHzB, 100, 4800},
}};

// Frequency texts in MHz with four decimals, indexed by channel number.
const std::vector<Text>& ChannelPlan(ChannelPlanId plan);

struct DestinationModels {
    TextView destination;         // compared exactly, case included
    std::span<const int> models;  // model indices, in list order
};
inline constexpr std::array<int, 3> JapanModels{0, 1, 2};
inline constexpr std::array<DestinationModels, 1> Destinations{{{u"Japan", JapanModels}}};

inline constexpr TextView LinkKindNormal = u"Normal";
inline constexpr TextView LinkKindTcpIp = u"TCP/IP";

// "TCP/IP" when the model name contains "LAN", else "Normal".
Text LinkKindOf(TextView modelName);
// The main window caption for a model: FormCaption + " for " + name, and
// " ( Uses TCP/IP )" for LAN models.
Text ModelCaption(TextView formCaption, TextView modelName);

// The frequency text of a channel in the plan of the chosen model (ModelIndex); empty
// for a channel outside that plan.
Text FrequencyOf(const SharedState& state, int channel);

// The model list of the main window without its widget.
class ModelChooser {
public:
    explicit ModelChooser(SharedState& state) : state_(state) {}

    // Offers the models of a destination; returns their names in list order (none for a
    // destination not in the table).
    std::vector<Text> FillModelList(TextView destination);
    const std::vector<int>& ModelList() const { return modelList_; }

    // Copies the model at a list index into the shared state. False, and nothing
    // changes, for an index outside the list.
    bool SelectModel(int listIndex);

    // A model chosen in the list: SelectModel, then LinkKind. Returns the window caption
    // (from FormCaption), or nullopt for an index outside the list.
    std::optional<Text> ChooseModel(int listIndex);

private:
    SharedState& state_;
    std::vector<int> modelList_;
};

}  // namespace zq2
