// What the card reader keeps from deck to deck.
#pragma once

namespace kavri {

// The FIX/FREE switch: FIX when the program starts, changed only by *F cards.
struct CardReaderState {
    bool fixMode = true;
};

}  // namespace kavri
