#pragma once

#include <cstdint>

namespace corvane {

// The kind of proposal the general entry form builds: 1 general products,
// 2 joint products. The main menu writes it just before it shows the form.
namespace ProposalModes {
inline constexpr std::int16_t General = 1;
inline constexpr std::int16_t Joint = 2;
}  // namespace ProposalModes

extern std::int16_t ProposalMode;

}  // namespace corvane
