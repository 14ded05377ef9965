// Includes the folder above it: the fault the check must name.
#pragma once

#include "high/top.h"
