// Uses the folder below it, as declared.
#pragma once

#include "low/reader.h"
