// The model stands alone: it needs the standard library only. Every header
// of the model is also compiled on its own (CMakeLists.txt), so that each one
// includes what it uses.
#include "game.h"

#ifdef QT_VERSION
#error "the model must not see Qt"
#endif

#include <gtest/gtest.h>

TEST(ModelHeader, StandsAlone) { EXPECT_EQ(fullMask[5], 62); }
