#pragma once
// Snapshots of the run's own pages over the Login scene with the sample account and the shipped
// templates: each page opened as its opener does, filled with sample run data.
#include <functional>
#include <string>

namespace Velmora {

// "end_scores", "end_goals", "end_goods", "deck", "bless", "preview", "events".
std::function<bool()> RunPageAt(const std::string& page);
// The keep-and-retry panel of a lost normal run over the run window, as the run controller opens it.
std::function<bool()> LoserSelectOverTheRun();

}  // namespace Velmora
