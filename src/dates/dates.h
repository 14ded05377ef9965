// The dates library: day numbers, times of day, intervals, date and time
// texts, the clock, and pathname parts.
#pragma once

#include "dates/date_clock.h"
#include "dates/date_text_in.h"
#include "dates/date_text_out.h"
#include "dates/day_number.h"
#include "dates/interval_offset.h"
#include "dates/interval_step.h"
#include "dates/interval_table.h"
#include "dates/month_names.h"
#include "dates/pathname_form.h"
#include "dates/pathname_keys.h"
#include "dates/pathname_split.h"
#include "dates/time_of_day.h"
#include "dates/time_text.h"
