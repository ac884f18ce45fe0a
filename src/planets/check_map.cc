/*
 * Does nothing with the report context, so calling it changes no state.
 */
#include "planets/check_map.h"

#include "driver/report_context.h"

void CheckMap(ReportContext&) {}
