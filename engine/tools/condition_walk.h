#pragma once
// The walk over a condition chain that the tools share is the model's.

#include "model/condition_walk.h"
