// The subnet scanner: finds the two device models on a /24 segment and reports them on
// a results queue. No GUI dependency; safe to use from any thread.
#pragma once

#include "scanner/default_subnet.h"
#include "scanner/probe.h"
#include "scanner/results_queue.h"
#include "scanner/scan_result.h"
#include "scanner/sweep.h"
#include "scanner/validate_subnet.h"
