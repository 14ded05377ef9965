// The font caches freed once the tests that draw in-process are done, as
// kavri-figures frees them before it exits, so that the leak checker of the
// sanitizer build sees nothing left.
#include <gtest/gtest.h>

#include "figures/text_metrics.h"

namespace {

class FontRelease : public ::testing::Environment {
  public:
    void TearDown() override { kavri::figures::releaseFonts(); }
};

const auto* const kRelease = ::testing::AddGlobalTestEnvironment(new FontRelease);

}  // namespace
