// A word on the command line that belongs to no keyword=value substitution
// and is no help request: most likely a file name given without its keyword.
#pragma once

#include <string>

#include "cmdline/stop_status.h"
#include "common/stop.h"

namespace kavri {

// Stops the run with exit status 2; the program may add a hint naming the
// keyword it expects.
class StrayWord : public ProgramStop {
  public:
    explicit StrayWord(std::string word)
        : ProgramStop("kavri: '" + word + "' is not KEYWORD=value", kExitStatusRefused),
          word_(std::move(word)) {}
    const std::string& word() const { return word_; }

  private:
    std::string word_;
};

}  // namespace kavri
