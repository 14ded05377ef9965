# Two folders: high uses low, and low must not use high.
set(KAVRI_LAYERS low high)
set(KAVRI_DEPS_low "")
set(KAVRI_DEPS_high low)
