// The puzzle file.
#include "io_unit.h"
