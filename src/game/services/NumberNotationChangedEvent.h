#pragma once

namespace Services {

// Published on the message bus after the price format's notation changed, so texts that
// only reformat when their value changes (the top bar's counters) write themselves again.
struct NumberNotationChangedEvent {};

}  // namespace Services
