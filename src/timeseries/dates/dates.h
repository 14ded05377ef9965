// The dates library: day numbers, times of day, intervals, date and time
// texts, the clock, and pathname parts.
#pragma once

#include "timeseries/dates/date_clock.h"
#include "timeseries/dates/date_text_in.h"
#include "timeseries/dates/date_text_out.h"
#include "timeseries/dates/day_number.h"
#include "timeseries/dates/interval_offset.h"
#include "timeseries/dates/interval_step.h"
#include "timeseries/dates/interval_table.h"
#include "timeseries/dates/month_names.h"
#include "timeseries/dates/pathname_form.h"
#include "timeseries/dates/pathname_keys.h"
#include "timeseries/dates/pathname_split.h"
#include "timeseries/dates/time_of_day.h"
#include "timeseries/dates/time_text.h"
