// The model's header stands alone: it needs the standard library only.
#include "game_unit.h"

#ifdef QT_VERSION
#error "the model must not see Qt"
#endif

#include <gtest/gtest.h>

TEST(ModelHeader, StandsAlone) { EXPECT_EQ(fullMask[5], 62); }
